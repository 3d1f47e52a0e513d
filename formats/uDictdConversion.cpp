#include "formats/uDictdConversion.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "formats/uDictdDatabase.h"
#include "formats/uSenseText.h"

namespace {

std::string DescribeSense(const TFreedictSense& Sense, const std::string& PartOfSpeech) {
  return SenseText(Sense.Translations, ShownPartOfSpeech(PartOfSpeech),
                   JoinTexts(Sense.Glosses, "; "));
}

// Keys in order of first appearance, each with what was gathered for it.
template <typename TValue>
class TFirstSeenMap {
 public:
  TValue& operator[](std::string_view Key) { return FItems[IndexOf(Key)].second; }
  // The position of Key among the keys, added at the end when it is new.
  size_t IndexOf(std::string_view Key) {
    const auto found = FIndex.find(Key);
    if (found != FIndex.end()) {
      return found->second;
    }
    // The index views the key kept with the item, which a deque never moves.
    FItems.emplace_back(std::string(Key), TValue{});
    FIndex.emplace(FItems.back().first, FItems.size() - 1);
    return FItems.size() - 1;
  }
  TValue& At(size_t Index) { return FItems[Index].second; }
  // The items, moved out: the map is left empty.
  std::deque<std::pair<std::string, TValue>> TakeItems() {
    FIndex.clear();
    return std::move(FItems);
  }

 private:
  std::map<std::string_view, size_t> FIndex;
  std::deque<std::pair<std::string, TValue>> FItems;
};

}  // namespace

std::vector<TFreedictArticle> ReadFreedictArticles(const std::vector<TDictdIndexEntry>& Index,
                                                   std::string_view Data) {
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

TArticleTexts ForwardTexts(TFreedictArticle&& Article) {
  TArticleTexts texts(Article.Headword, {});
  for (const TFreedictSense& sense : Article.Senses) {
    texts.AddText(DescribeSense(sense, Article.PartOfSpeech));
  }
  texts.Fit();
  return texts;
}

TArticleTexts ReverseTexts(TFreedictArticle&& Article) {
  TArticleTexts texts(Article.Headword, ShownPartOfSpeech(Article.PartOfSpeech));
  for (const TFreedictSense& sense : Article.Senses) {
    for (const std::string& translation : sense.Translations) {
      texts.AddText(translation);
    }
  }
  texts.Fit();
  return texts;
}

void ForEachForwardEntry(std::vector<TArticleTexts> Articles,
                         const std::function<void(TTextEntry&&)>& Take) {
  // The articles of each headword brought together by a stable sort of their
  // positions, which keeps them in index order: their texts are never copied
  // into a map. The entries come out in headword order.
  std::vector<uint32_t> order(Articles.size());
  std::iota(order.begin(), order.end(), uint32_t{0});
  std::stable_sort(order.begin(), order.end(), [&Articles](uint32_t A, uint32_t B) {
    return Articles[A].Headword() < Articles[B].Headword();
  });
  std::vector<std::string> texts;
  for (size_t first = 0; first < order.size();) {
    const std::string_view headword = Articles[order[first]].Headword();
    size_t end = first + 1;
    while (end < order.size() && Articles[order[end]].Headword() == headword) {
      ++end;
    }
    texts.clear();
    for (size_t i = first; i < end; ++i) {
      for (const std::string_view text : Articles[order[i]].Texts()) {
        texts.emplace_back(text);
      }
    }
    TTextEntry entry{std::string(headword), NumberedSenses(texts)};
    for (size_t i = first; i < end; ++i) {
      Articles[order[i]] = TArticleTexts();  // its memory serves the entries being built
    }
    Take(std::move(entry));
    first = end;
  }
}

std::vector<TTextEntry> BuildForwardEntries(std::vector<TFreedictArticle> Articles) {
  std::vector<TArticleTexts> reduced;
  for (TFreedictArticle& article : Articles) {
    reduced.push_back(ForwardTexts(std::move(article)));
  }
  std::vector<TTextEntry> entries;
  ForEachForwardEntry(std::move(reduced),
                      [&entries](TTextEntry&& Entry) { entries.push_back(std::move(Entry)); });
  return entries;
}

void ForEachReverseEntry(std::vector<TArticleTexts> Articles,
                         const std::function<void(TTextEntry&&)>& Take) {
  // Every translation of every article becomes one link of three numbers:
  // the translation, the English headword and its part of speech, each kept
  // once as text. The links are then grouped by translation.
  TFirstSeenMap<char> translations;
  TFirstSeenMap<char> headwords;
  TFirstSeenMap<char> partNames;
  struct TLink {
    uint32_t Translation;
    uint32_t Headword;
    uint32_t Part;  // 0 for none, else its number + 1
  };
  std::vector<TLink> links;
  for (TArticleTexts& article : Articles) {
    const std::string_view part = article.PartOfSpeech();
    const auto headword = static_cast<uint32_t>(headwords.IndexOf(article.Headword()));
    const auto partName = static_cast<uint32_t>(part.empty() ? 0 : partNames.IndexOf(part) + 1);
    for (const std::string_view translation : article.Texts()) {
      links.push_back(
          {static_cast<uint32_t>(translations.IndexOf(translation)), headword, partName});
    }
    article = TArticleTexts();
  }
  std::vector<TArticleTexts>().swap(Articles);
  // Translations in the order first met, and each one's links in the order
  // of the articles.
  std::stable_sort(links.begin(), links.end(),
                   [](const TLink& A, const TLink& B) { return A.Translation < B.Translation; });
  const auto headwordTexts = headwords.TakeItems();
  const auto partTexts = partNames.TakeItems();
  auto translationTexts = translations.TakeItems();

  // A translation's English headwords, each once in the order first met, with
  // its parts of speech, each once.
  std::vector<std::pair<uint32_t, std::vector<uint32_t>>> sources;
  std::unordered_map<uint32_t, size_t> placeOf;
  std::vector<std::string> parts;
  for (size_t first = 0; first < links.size();) {
    const uint32_t translation = links[first].Translation;
    sources.clear();
    placeOf.clear();
    size_t end = first;
    for (; end < links.size() && links[end].Translation == translation; ++end) {
      const TLink& link = links[end];
      const auto [place, added] = placeOf.emplace(link.Headword, sources.size());
      if (added) {
        sources.push_back({link.Headword, {}});
      }
      std::vector<uint32_t>& partsOf = sources[place->second].second;
      if (link.Part != 0 && std::find(partsOf.begin(), partsOf.end(), link.Part) == partsOf.end()) {
        partsOf.push_back(link.Part);
      }
    }
    std::string meaning;
    for (const auto& [headword, partsOf] : sources) {
      if (!meaning.empty()) {
        meaning += "; ";
      }
      meaning += headwordTexts[headword].first;
      if (!partsOf.empty()) {
        parts.clear();
        for (const uint32_t name : partsOf) {
          parts.push_back(partTexts[name - 1].first);
        }
        meaning += " (" + JoinTexts(parts, ", ") + ")";
      }
    }
    Take({std::move(translationTexts[translation].first), std::move(meaning)});
    first = end;
  }
}

std::vector<TTextEntry> BuildReverseEntries(std::vector<TFreedictArticle> Articles) {
  std::vector<TArticleTexts> reduced;
  for (TFreedictArticle& article : Articles) {
    reduced.push_back(ReverseTexts(std::move(article)));
  }
  std::vector<TTextEntry> entries;
  ForEachReverseEntry(std::move(reduced),
                      [&entries](TTextEntry&& Entry) { entries.push_back(std::move(Entry)); });
  return entries;
}
