/*
 * Converts a FreeDict dictd database into dictionary entries. ReadFreedictArticles checks the
 * index against the data and parses each distinct article. BuildForwardEntries merges the articles
 * into headword → numbered senses. BuildReverseEntries turns them into translation → English
 * headwords with their parts of speech. Both builders keep keys in first-seen order through
 * TFirstSeenMap. TEntryEncoder then converts text to CP1252 with transliteration, tallies what was
 * transliterated or dropped, and sorts the entries by headword order in Finish, which must come
 * last.
 */
#include "uDictdConversion.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "uDictdDatabase.h"
#include "uHeadwordOrder.h"
#include "uSenseText.h"

namespace {

// The glosses, joined by "; ", go into SenseText as the note, and the part of speech goes in as
// ShownPartOfSpeech renders it.
std::string DescribeSense(const TFreedictSense& Sense, const std::string& PartOfSpeech) {
  return SenseText(Sense.Translations, ShownPartOfSpeech(PartOfSpeech),
                   JoinTexts(Sense.Glosses, "; "));
}

// Keys in order of first appearance, each with what was gathered for it.
template <typename TValue>
class TFirstSeenMap {
 public:
  // FIndex maps each key to its position in FItems, which keeps first-appearance order. A returned
  // reference lasts only until the next new key, because FItems may reallocate then.
  TValue& operator[](const std::string& Key) {
    const auto [at, added] = FIndex.emplace(Key, FItems.size());
    if (added) {
      FItems.emplace_back(Key, TValue{});
    }
    return FItems[at->second].second;
  }
  // The items, moved out: the map is left empty.
  std::vector<std::pair<std::string, TValue>> TakeItems() {
    FIndex.clear();
    return std::move(FItems);
  }

 private:
  std::map<std::string, size_t> FIndex;
  std::vector<std::pair<std::string, TValue>> FItems;
};

}  // namespace

std::vector<TFreedictArticle> ReadFreedictArticles(const std::vector<TDictdIndexEntry>& Index,
                                                   std::string_view Data) {
  // All non-information entries go through the overlap check before any article is parsed.
  std::vector<TArticleSpan> spans;
  for (const TDictdIndexEntry& entry : Index) {
    if (!IsDatabaseInformation(entry.Headword)) {
      spans.push_back({entry.Offset, entry.Length, entry.Line, entry.Headword});
    }
  }
  RefuseOverlappingArticles(spans);
  std::vector<TFreedictArticle> articles;
  std::set<std::pair<uint64_t, uint64_t>> seen;
  for (const TDictdIndexEntry& entry : Index) {
    if (IsDatabaseInformation(entry.Headword)) {
      continue;
    }
    const std::string where = DescribeIndexLine(entry.Line, entry.Headword);
    // Written as two comparisons so that Offset + Length cannot wrap: Offset 10 with Length 2^64-5
    // passes the first test but fails the second.
    if (entry.Offset > Data.size() || entry.Length > Data.size() - entry.Offset) {
      throw std::runtime_error(where + "article lies beyond the end of the data");
    }
    // Index lines that give the same offset and length parse that article once, under the first
    // such line.
    if (!seen.insert({entry.Offset, entry.Length}).second) {
      continue;
    }
    TFreedictArticle article = ParseCheckedArticle(Data.substr(entry.Offset, entry.Length), where);
    // Articles that parse to an empty headword are dropped.
    if (!article.Headword.empty()) {
      articles.push_back(std::move(article));
    }
  }
  return articles;
}

std::vector<TTextEntry> BuildForwardEntries(std::vector<TFreedictArticle> Articles) {
  TFirstSeenMap<std::vector<std::string>> senses;
  for (TFreedictArticle& article : Articles) {
    // Articles that share a headword merge into one entry, with their senses in article order.
    std::vector<std::string>& described = senses[article.Headword];
    for (const TFreedictSense& sense : article.Senses) {
      described.push_back(DescribeSense(sense, article.PartOfSpeech));
    }
    article = TFreedictArticle();  // its memory serves the entries being built
  }
  // Swapping with an empty vector releases the array itself, which clear() would keep.
  std::vector<TFreedictArticle>().swap(Articles);
  auto items = senses.TakeItems();
  std::vector<TTextEntry> entries;
  entries.reserve(items.size());
  for (auto& [headword, described] : items) {
    entries.push_back({std::move(headword), NumberedSenses(described)});
    // Freed once numbered, so the sense texts and the finished entries are not all held at once.
    std::vector<std::string>().swap(described);
  }
  return entries;
}

std::vector<TTextEntry> BuildReverseEntries(std::vector<TFreedictArticle> Articles) {
  // translation -> English headword -> its parts of speech
  TFirstSeenMap<TFirstSeenMap<std::vector<std::string>>> sources;
  for (TFreedictArticle& article : Articles) {
    const std::string part = ShownPartOfSpeech(article.PartOfSpeech);
    for (const TFreedictSense& sense : article.Senses) {
      for (const std::string& translation : sense.Translations) {
        // Indexing registers the headword even when the article has no part of speech, so the
        // headword still appears, just without parentheses.
        std::vector<std::string>& parts = sources[translation][article.Headword];
        // A part is listed once per headword, however many articles or senses repeat it.
        if (!part.empty() && std::find(parts.begin(), parts.end(), part) == parts.end()) {
          parts.push_back(part);
        }
      }
    }
    article = TFreedictArticle();
  }
  std::vector<TFreedictArticle>().swap(Articles);
  auto items = sources.TakeItems();
  std::vector<TTextEntry> entries;
  entries.reserve(items.size());
  // For translation "baik", coming from "good" with parts P and Q and from "well" with none, the
  // meaning is "good (P, Q); well".
  for (auto& [translation, headwords] : items) {
    std::string meaning;
    for (const auto& [headword, parts] : headwords.TakeItems()) {
      if (!meaning.empty()) {
        meaning += "; ";
      }
      meaning += headword;
      if (!parts.empty()) {
        meaning += " (" + JoinTexts(parts, ", ") + ")";
      }
    }
    entries.push_back({std::move(translation), std::move(meaning)});
  }
  return entries;
}

std::string TEntryEncoder::EncodeHeadword(std::string_view Headword) {
  // Transliteration counts go straight into the totals. A headword that converts to nothing is
  // counted, and its entry is later left out.
  std::string converted = Utf8ToCp1252Transliterated(Headword, FEncoded.Counts);
  if (converted.empty()) {
    ++FEncoded.EmptyHeadwords;
  }
  return converted;
}

TEntryEncoder::TMeaning TEntryEncoder::AddMeaning(std::string_view Meaning) {
  TMeaning meaning;
  // The meaning is converted once and stored under an Id that several entries can share. Its
  // counts are kept apart here and added for each use in Add.
  meaning.Id = FEncoded.Entries.AddMeaning(Utf8ToCp1252Transliterated(Meaning, meaning.Counts));
  return meaning;
}

void TEntryEncoder::Add(std::string_view Headword, const TMeaning& Meaning) {
  const std::string headword = EncodeHeadword(Headword);
  // The meaning counts once for every entry that has it, as if each entry
  // had been converted on its own.
  FEncoded.Counts.Transliterated += Meaning.Counts.Transliterated;
  FEncoded.Counts.Dropped += Meaning.Counts.Dropped;
  // The meaning's counts were added above even when the headword is empty. This matches the other
  // Add, which converts the meaning before the same check.
  if (!headword.empty()) {
    FEncoded.Entries.Add(headword, Meaning.Id);
  }
}

void TEntryEncoder::Add(std::string_view Headword, std::string_view Meaning) {
  const std::string headword = EncodeHeadword(Headword);
  const std::string meaning = Utf8ToCp1252Transliterated(Meaning, FEncoded.Counts);
  if (!headword.empty()) {
    FEncoded.Entries.Add(headword, meaning);
  }
}

// Rvalue-qualified: the encoder is spent and its entries are moved out.
TEncodedEntries TEntryEncoder::Finish() && {
  FEncoded.Entries.Sort([](std::string_view A, std::string_view B) {
    // Ties under CompareHeadwords are broken by reverse byte order, so if "apple" and "Apple"
    // compare equal, "apple" comes first.
    const int order = CompareHeadwords(A, B);
    // Unsigned bytes: lower-case ASCII letters are the larger.
    return order != 0 ? order < 0 : B < A;
  });
  return std::move(FEncoded);
}

TEncodedEntries EncodeEntries(const std::vector<TTextEntry>& Entries) {
  TEntryEncoder encoder;
  for (const TTextEntry& entry : Entries) {
    encoder.Add(entry.Headword, entry.Meaning);
  }
  return std::move(encoder).Finish();
}

// Consumes Entries so that each one is freed as soon as it is encoded, rather than holding the
// text and encoded forms of every entry at once.
TEncodedEntries EncodeEntries(std::vector<TTextEntry>&& Entries) {
  TEntryEncoder encoder;
  for (TTextEntry& entry : Entries) {
    encoder.Add(entry.Headword, entry.Meaning);
    entry = TTextEntry();  // its memory goes back before the next is made
  }
  std::vector<TTextEntry>().swap(Entries);
  return std::move(encoder).Finish();
}
