// Turns a FreeDict dictd database into dictionary entries, in both
// directions: English to Indonesian as the database has it, and Indonesian to
// English by inverting it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/uDictionaryWriter.h"
#include "dictionary/uEntryCollection.h"
#include "formats/uDictdIndex.h"
#include "formats/uFreedictArticle.h"
#include "formats/uUtf8ToCp1252.h"

// A headword and its meaning, UTF-8, before conversion to code page 1252.
struct TTextEntry {
  std::string Headword;
  std::string Meaning;
};

// The articles the index points at, in index order, parsed. Leaves out the
// database's own "00-database-..." entries and index lines that repeat an
// article. Throws std::runtime_error naming the index line for articles that
// overlap (RefuseOverlappingArticles), an article beyond the end of Data, or
// one that is not UTF-8 or holds a zero byte.
std::vector<TFreedictArticle> ReadFreedictArticles(const std::vector<TDictdIndexEntry>& Index,
                                                   std::string_view Data);

// One entry per headword, the articles of one headword (one per part of
// speech) merged. The meaning lists each sense on one line: its translations,
// then part of speech and glosses in brackets, the senses numbered when there
// are several: "1. baik, bagus (adj: beneficial) 2. bagus (n: good result)".
// Each article is let go once it is used, so that a large database and its
// entries are not held whole at once: pass the articles with std::move.
std::vector<TTextEntry> BuildForwardEntries(std::vector<TFreedictArticle> Articles);
// An article reduced to what BuildForwardEntries needs: its headword and the
// text of each sense.
TArticleTexts ForwardTexts(TFreedictArticle&& Article);
// The entries of BuildForwardEntries, from the reduced articles, handed to
// Take one by one as each is made, so that they need not be held together.
void ForEachForwardEntry(std::vector<TArticleTexts> Articles,
                         const std::function<void(TTextEntry&&)>& Take);

// One entry per translation, whose meaning lists the headwords it translates
// with their parts of speech, each once: "good (adj, n); well (adv)". Lets go
// of the articles as BuildForwardEntries does.
std::vector<TTextEntry> BuildReverseEntries(std::vector<TFreedictArticle> Articles);
// An article reduced to what BuildReverseEntries needs: its headword, its part
// of speech as shown, and its translations.
TArticleTexts ReverseTexts(TFreedictArticle&& Article);
void ForEachReverseEntry(std::vector<TArticleTexts> Articles,
                         const std::function<void(TTextEntry&&)>& Take);

struct TEncodedEntries {
  TEntryCollection Entries;  // code page 1252
  TConversionCounts Counts;
  size_t EmptyHeadwords = 0;  // entries left out: nothing of the headword survived
};

// Brings entries into code page 1252 one at a time, transliterating what it
// lacks, and gathers them: a meaning that several entries share is converted
// and stored once, and the gathering stops at the file format's 4 GiB.
class TEntryEncoder {
 public:
  // A meaning converted for entries to share, with what its conversion did.
  struct TMeaning {
    TEntryCollection::TMeaningId Id = 0;
    TConversionCounts Counts;
  };

  // Converts and stores Meaning (UTF-8). Throws EEntryOverLimit when it is
  // longer than a meaning may be.
  TMeaning AddMeaning(std::string_view Meaning);
  // Adds the entry of Headword (UTF-8) and Meaning. One whose headword keeps
  // no character is left out and counted. Throws EEntryOverLimit for a text
  // beyond its limit and std::length_error when the file would reach 4 GiB.
  void Add(std::string_view Headword, const TMeaning& Meaning);
  void Add(std::string_view Headword, std::string_view Meaning);

  // The entries, ordered as the file will hold them. Among headwords that
  // differ only in letter case the lower-case spelling comes first, since a
  // lookup finds the first of them.
  TEncodedEntries Finish() &&;

 private:
  // Headword in code page 1252, counted; empty, and counted as left out,
  // when none of it survives.
  std::string EncodeHeadword(std::string_view Headword);

  TEncodedEntries FEncoded;
};

// Entries in code page 1252, as TEntryEncoder gathers them.
TEncodedEntries EncodeEntries(const std::vector<TTextEntry>& Entries);
// The same, letting go of each UTF-8 entry as soon as it is converted, so
// that the two forms of a large dictionary are not held at once.
TEncodedEntries EncodeEntries(std::vector<TTextEntry>&& Entries);
