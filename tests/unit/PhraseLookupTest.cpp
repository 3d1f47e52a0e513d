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

// Go also shows the entry of each run of two to six words that together are a
// headword, read left to right, longest first, each word starting at most one
// run; a run's entry comes right after its first word's, so that the
// newest-first pane shows it above its words.
TEST(PhraseLookup, RunsOfWordsThatAreHeadwordsAddTheirEntry) {
  TTempFolder folder;
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(folder.WriteDictionary("runs.dic", {{"terima", ""},
                                                                          {"kasih", ""},
                                                                          {"terima kasih", ""},
                                                                          {"good", ""},
                                                                          {"morning", ""},
                                                                          {"good morning", ""},
                                                                          {"morning star", ""},
                                                                          {"star", ""},
                                                                          {"new", ""},
                                                                          {"york", ""},
                                                                          {"new york", ""},
                                                                          {"york city", ""},
                                                                          {"city", ""},
                                                                          {"ice", ""},
                                                                          {"ice cream", ""},
                                                                          {"ice cream cone", ""},
                                                                          {"cream", ""},
                                                                          {"cone", ""},
                                                                          {"a", ""},
                                                                          {"a a a a a a", ""},
                                                                          {"a a a a a a a", ""}})));
  // Each entry as its headword; a run's, and every entry reached by a word
  // without an entry of its own, marked.
  auto shown = [&](std::string_view Text) {
    std::vector<std::string> out;
    for (const TPhraseEntry& entry : LookupPhrase(dictionary, Text)) {
      const std::string headword = dictionary.GetEntryText(entry.Index, epHeadword);
      const bool run = entry.Words.find(' ') != std::string_view::npos;
      out.push_back((run ? "[" + std::string(entry.Words) + "] " : "") + headword +
                    (entry.HasEntry ? "" : " ?"));
    }
    return out;
  };
  const struct {
    std::string Text;
    std::vector<std::string> Shown;
  } cases[] = {
      {"terima kasih", {"kasih", "terima", "[terima kasih] terima kasih"}},
      // At the text's start and end, and with the search's punctuation and
      // letter case, the words' spaces folded to one.
      {"the good morning", {"morning", "good", "[good morning] good morning", "terima ?"}},
      {"good morning new", {"new", "morning", "good", "[good morning] good morning"}},
      {"(Good   MORNING).", {"morning", "good", "[(Good   MORNING).] good morning"}},
      // Words a run covers start no other: "morning star" is not taken after
      // "good morning", but is when "morning" starts the text.
      {"good morning star", {"star", "morning", "good", "[good morning] good morning"}},
      {"morning star", {"star", "morning", "[morning star] morning star"}},
      // The run from the left wins over one starting further right, the
      // longest over shorter ones, and a run has six words at most.
      {"new york city", {"city", "york", "new", "[new york] new york"}},
      {"ice cream cone", {"cone", "cream", "ice", "[ice cream cone] ice cream cone"}},
      {"a a a a a a a", {"a", "a", "a", "a", "a", "a", "a", "[a a a a a a] a a a a a a"}},
      // Each run in its place among the words, last word first.
      {"terima kasih good morning",
       {"morning", "good", "[good morning] good morning", "kasih", "terima",
        "[terima kasih] terima kasih"}},
      // A run is not made by setting aside a whole word, nor by punctuation
      // inside it.
      {"12 good morning", {"morning", "good", "[good morning] good morning"}},
      {"good !!", {"good"}},
      {"good, morning", {"morning", "good"}},
      {"morning-star", {"morning ?"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(c.Text), c.Shown) << "text \"" << c.Text << '"';
  }
  // After Go the list moves to the leftmost word's entry, not to a run's.
  const auto leftmost = [&](std::string_view Text) {
    const int32_t index = LeftmostWordEntry(LookupPhrase(dictionary, Text));
    return index < 0 ? std::string() : dictionary.GetEntryText(index, epHeadword);
  };
  EXPECT_EQ(leftmost("terima kasih"), "terima");
  EXPECT_EQ(leftmost("12 good morning"), "good");
  EXPECT_EQ(leftmost("12"), "");
}

TEST(PhraseLookup, EmptyDictionaryFindsNothing) {
  TDictionary dictionary;
  EXPECT_TRUE(LookupPhrase(dictionary, "good morning").empty());
}

}  // namespace
