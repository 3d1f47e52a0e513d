// A small dictionary and a query, both from the fuzzer, through the writer,
// the store and the lookups, each answer checked against the brute-force
// reference so that wrong answers are found, not only crashes.
//
// Input: the query, a line break, then one headword per line. Zero bytes,
// which no text of the format can hold, are dropped from headwords.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFileReader.h"
#include "dictionary/uDictionaryWriter.h"
#include "dictionary/uHeadwordOrder.h"
#include "dictionary/uMemoryFile.h"
#include "lookup/uCollapseSpaces.h"
#include "lookup/uFindWord.h"
#include "lookup/uPhraseLookup.h"
#include "lookup/uResultHistory.h"
#include "lookup/uSuggestions.h"
#include "tests/fixtures/ReferenceLookup.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// Enough entries for deep binary searches; more only slows the reference.
constexpr size_t kMaxHeadwords = 300;

std::vector<TDictionaryEntry> Entries(std::string_view Lines) {
  std::vector<TDictionaryEntry> entries;
  while (!Lines.empty() && entries.size() < kMaxHeadwords) {
    const size_t end = Lines.find('\n');
    std::string headword(Lines.substr(0, end));
    Lines.remove_prefix(end == std::string_view::npos ? Lines.size() : end + 1);
    headword.erase(std::remove(headword.begin(), headword.end(), '\0'), headword.end());
    // The meaning records where the entry came from, to check the sort.
    entries.push_back({std::move(headword), std::to_string(entries.size())});
  }
  return entries;
}

std::string Joined(const std::vector<std::string>& Words) {
  std::string out;
  for (auto word = Words.rbegin(); word != Words.rend(); ++word) {
    out += (out.empty() ? "" : " ") + *word;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view input(reinterpret_cast<const char*>(Data), Size);
  const size_t lineEnd = input.find('\n');
  const std::string_view query = input.substr(0, lineEnd);
  std::vector<TDictionaryEntry> entries =
      Entries(lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1));

  // The writer's order: sorted, and stable among equal headwords.
  SortEntries(entries);
  std::vector<std::string> headwords;
  for (size_t k = 0; k < entries.size(); ++k) {
    headwords.push_back(entries[k].Headword);
    if (k > 0) {
      FUZZ_REQUIRE(!reference::SortsBefore(headwords[k], headwords[k - 1]), "sorted headwords");
      if (CompareHeadwords(headwords[k], headwords[k - 1]) == 0) {
        FUZZ_REQUIRE(std::stoul(entries[k].Meaning) > std::stoul(entries[k - 1].Meaning),
                     "equal headwords keep their order");
      }
    }
  }

  const std::string image = BuildDictionaryImage(entries);
  TDictionary dictionary;
  FUZZ_REQUIRE(dictionary.LoadFromFile("lookup.dic", MemoryFileOpener(image)),
               "the writer's file loads");
  FUZZ_REQUIRE(dictionary.Count() == static_cast<int32_t>(entries.size()), "entry count");
  for (size_t k = 0; k < entries.size(); ++k) {
    const int32_t index = static_cast<int32_t>(k);
    FUZZ_REQUIRE(dictionary.GetEntryText(index, epHeadword) == entries[k].Headword, "headword");
    FUZZ_REQUIRE(dictionary.GetEntryText(index, epMeaning) == entries[k].Meaning, "meaning");
  }

  FUZZ_REQUIRE(FindLongestPrefix(dictionary, query) == reference::Lookup(headwords, query),
               "lookup of the whole query");
  // The same file read on demand, piece by piece and through a one-block cache.
  for (const size_t cachedBlocks : {size_t{0}, size_t{1}}) {
    TDictionaryFileReader reader(MemoryFileOpener(image)("lookup.dic"), cachedBlocks);
    FUZZ_REQUIRE(FindLongestPrefix(reader, query) == reference::Lookup(headwords, query),
                 "lookup of the file read on demand");
  }

  // Go: every word, last first, each through the lookup.
  const std::vector<std::string> words = reference::WordsFromRight(query);
  std::vector<std::string> visited;
  ForEachWordFromRight(query, [&](std::string_view Word) { visited.emplace_back(Word); });
  FUZZ_REQUIRE(visited == words, "words from the right");
  std::vector<int32_t> expected;
  for (const std::string& word : words) {
    const int32_t index = reference::Lookup(headwords, word);
    if (index != -1) {
      expected.push_back(index);
    }
  }
  // The entries of the words and of the runs of words that are headwords.
  std::vector<reference::TShown> shown;
  for (const TPhraseEntry& entry : LookupPhrase(dictionary, query)) {
    shown.push_back({entry.Index, entry.HasEntry});
  }
  FUZZ_REQUIRE(shown == reference::PhraseEntries(headwords, query), "phrase lookup");
  FUZZ_REQUIRE(CollapseSpaces(query) == Joined(words), "spaces collapsed");

  // The suggestions for the first words and the whole query, from the store
  // and from the file read on demand.
  std::vector<std::string> suggestFor(words.begin(),
                                      words.begin() + std::min<size_t>(words.size(), 3));
  suggestFor.push_back(std::string(query));
  for (const std::string& word : suggestFor) {
    const std::vector<int32_t> suggested = reference::Suggestions(headwords, word);
    FUZZ_REQUIRE(SuggestHeadwords(dictionary, word) == suggested, "suggestions");
    for (const size_t cachedBlocks : {size_t{0}, size_t{1}}) {
      TDictionaryFileReader reader(MemoryFileOpener(image)("lookup.dic"), cachedBlocks);
      FUZZ_REQUIRE(SuggestHeadwords(reader, word) == suggested, "suggestions from the file");
    }
  }

  // Go into a pane that keeps a few entries, its first entry already shown:
  // skipping ahead must end as showing every entry in turn does.
  const TDictionaryEntrySource source(dictionary);
  TResultHistory go(3);
  TResultHistory each(3);
  for (TResultHistory* pane : {&go, &each}) {
    pane->Show(source, 0);
  }
  go.ShowAll(source, expected);
  for (const int32_t index : expected) {
    each.Show(source, index);
  }
  FUZZ_REQUIRE(go.Text() == each.Text() && go.LastIndex() == each.LastIndex(), "Go's skip-ahead");
  return 0;
}
