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

std::string DescribeSense(const TFreedictSense& Sense, const std::string& PartOfSpeech) {
  return SenseText(Sense.Translations, ShownPartOfSpeech(PartOfSpeech),
                   JoinTexts(Sense.Glosses, "; "));
}

// Keys in order of first appearance, each with what was gathered for it.
template <typename TValue>
class TFirstSeenMap {
 public:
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
  std::vector<TFreedictArticle> articles;
  std::set<std::pair<uint64_t, uint64_t>> seen;
  for (const TDictdIndexEntry& entry : Index) {
    if (IsDatabaseInformation(entry.Headword)) {
      continue;
    }
    const std::string where = DescribeIndexLine(entry.Line, entry.Headword);
    if (entry.Offset > Data.size() || entry.Length > Data.size() - entry.Offset) {
      throw std::runtime_error(where + "article lies beyond the end of the data");
    }
    if (!seen.insert({entry.Offset, entry.Length}).second) {
      continue;
    }
    TFreedictArticle article = ParseCheckedArticle(Data.substr(entry.Offset, entry.Length), where);
    if (!article.Headword.empty()) {
      articles.push_back(std::move(article));
    }
  }
  return articles;
}

std::vector<TTextEntry> BuildForwardEntries(std::vector<TFreedictArticle> Articles) {
  TFirstSeenMap<std::vector<std::string>> senses;
  for (TFreedictArticle& article : Articles) {
    std::vector<std::string>& described = senses[article.Headword];
    for (const TFreedictSense& sense : article.Senses) {
      described.push_back(DescribeSense(sense, article.PartOfSpeech));
    }
    article = TFreedictArticle();  // its memory serves the entries being built
  }
  std::vector<TFreedictArticle>().swap(Articles);
  auto items = senses.TakeItems();
  std::vector<TTextEntry> entries;
  entries.reserve(items.size());
  for (auto& [headword, described] : items) {
    entries.push_back({std::move(headword), NumberedSenses(described)});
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
        std::vector<std::string>& parts = sources[translation][article.Headword];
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

namespace {

void EncodeEntry(const TTextEntry& Entry, TEncodedEntries& Encoded) {
  TDictionaryEntry converted{Utf8ToCp1252Transliterated(Entry.Headword, Encoded.Counts),
                             Utf8ToCp1252Transliterated(Entry.Meaning, Encoded.Counts)};
  if (converted.Headword.empty()) {
    ++Encoded.EmptyHeadwords;
  } else {
    Encoded.Entries.push_back(std::move(converted));
  }
}

void SortEncoded(TEncodedEntries& Encoded) {
  std::stable_sort(
      Encoded.Entries.begin(), Encoded.Entries.end(),
      [](const TDictionaryEntry& A, const TDictionaryEntry& B) {
        const int order = CompareHeadwords(A.Headword, B.Headword);
        // Unsigned bytes: lower-case ASCII letters are the larger.
        return order != 0 ? order < 0 : std::string_view(B.Headword) < std::string_view(A.Headword);
      });
}

}  // namespace

TEncodedEntries EncodeEntries(const std::vector<TTextEntry>& Entries) {
  TEncodedEntries encoded;
  encoded.Entries.reserve(Entries.size());
  for (const TTextEntry& entry : Entries) {
    EncodeEntry(entry, encoded);
  }
  SortEncoded(encoded);
  return encoded;
}

TEncodedEntries EncodeEntries(std::vector<TTextEntry>&& Entries) {
  TEncodedEntries encoded;
  encoded.Entries.reserve(Entries.size());
  for (TTextEntry& entry : Entries) {
    EncodeEntry(entry, encoded);
    entry = TTextEntry();  // its memory goes back before the next is made
  }
  std::vector<TTextEntry>().swap(Entries);
  SortEncoded(encoded);
  return encoded;
}
