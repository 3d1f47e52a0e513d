// One article of a FreeDict dictd database, as its conversion lays it out:
//
//   good /ɡʊd/ <adj>                 headword, pronunciations, part of speech
//   1. baik, bagus                   sense 1: its translations
//   acting in the interest of good   an English gloss
//   2. bagus, baik 2.                sense 2; " 2." announces numbered glosses
//   beneficial; worthwhile           gloss 1 of sense 2
//    3.
//   effective                        gloss 2 of sense 2
//
// An article with one sense gives its translations without the number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TFreedictSense {
  std::vector<std::string> Translations;
  std::vector<std::string> Glosses;
};

struct TFreedictArticle {
  std::string Headword;
  std::string PartOfSpeech;  // empty when the article names none
  std::vector<TFreedictSense> Senses;
};

// The article's parts, UTF-8 as in the source, without pronunciations and
// without wiki link markup.
TFreedictArticle ParseFreedictArticle(std::string_view Text);

// Text with wiki links resolved to what they show: "[[target|shown]]" gives
// "shown" and "[[word]]" gives "word".
std::string StripWikiLinks(std::string_view Text);
