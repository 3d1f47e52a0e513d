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

// An article reduced to what one direction of the conversion needs, held in
// one string, which costs far less memory than its parts: the headword, a
// part of speech, and a list of texts.
class TArticleTexts {
 public:
  TArticleTexts() = default;
  TArticleTexts(std::string_view Headword, std::string_view PartOfSpeech);

  // Adds Text, which holds no zero byte, to the list.
  void AddText(std::string_view Text);
  std::string_view Headword() const;
  std::string_view PartOfSpeech() const;
  // The texts in the order added.
  std::vector<std::string_view> Texts() const;
  // Gives back the memory spare beyond what is held.
  void Fit() { FBytes.shrink_to_fit(); }

 private:
  std::string FBytes;  // the headword, the part of speech and each text, each ended by a zero byte
};

// The article's parts, UTF-8 as in the source, without pronunciations and
// without wiki link markup.
TFreedictArticle ParseFreedictArticle(std::string_view Text);

// Text with wiki links resolved to what they show: "[[target|shown]]" gives
// "shown" and "[[word]]" gives "word".
std::string StripWikiLinks(std::string_view Text);
