#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/uDictionary.h"
#include "lookup/uPhraseLookup.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

TEST(PhraseLookup, SplitsOnSpacesFromTheLastWordToTheFirst) {
  const struct {
    std::string Text;
    std::vector<std::string> Words;
  } cases[] = {
      {"", {}},
      {" ", {}},
      {"    ", {}},
      {"good", {"good"}},
      {"x", {"x"}},
      {"good morning", {"morning", "good"}},
      {"  good  morning  ", {"morning", "good"}},
      {"a b c", {"c", "b", "a"}},
      {" a", {"a"}},
      {"a ", {"a"}},
      // Everything but the space belongs to a word.
      {"good, morning!", {"morning!", "good,"}},
      {"(x) -y-", {"-y-", "(x)"}},
      {"tab\tsep line\nbreak", {"line\nbreak", "tab\tsep"}},
      {"caf\xE9 au", {"au", "caf\xE9"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    ForEachWordFromRight(c.Text, [&words](std::string_view Word) { words.emplace_back(Word); });
    EXPECT_EQ(words, c.Words) << "text \"" << c.Text << '"';
  }
}

TEST(PhraseLookup, FindsTheEntryOfEveryWordLastWordFirst) {
  TTempFolder folder;
  TDictionary dictionary;
  // Indices in headword order: 0 good, 1 morning, 2 night, 3 the.
  ASSERT_TRUE(dictionary.LoadFromFile(folder.WriteDictionary(
      "phrase.dic", {{"the", "-"}, {"morning", "pagi"}, {"good", "baik"}, {"night", "malam"}})));
  const struct {
    std::string Text;
    std::vector<int32_t> Found;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"good morning", {1, 0}},
      {"  Good   MORNING  ", {1, 0}},
      {"the the", {3, 3}},           // repeats are left for the pane to skip
      {"xyz good qqq", {0}},         // words whose first letter begins nothing are skipped
      {"12 good", {0}},              // "12" holds no letter
      {"good, mornings!", {1, 0}},   // punctuation and endings still find the entry
      {"nighttime (good)", {0, 2}},  // leading punctuation is dropped by the lookup
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IndicesOf(LookupPhrase(dictionary, c.Text)), c.Found) << "text \"" << c.Text << '"';
  }
}

TEST(PhraseLookup, EmptyDictionaryFindsNothing) {
  TDictionary dictionary;
  EXPECT_TRUE(LookupPhrase(dictionary, "good morning").empty());
}

}  // namespace
