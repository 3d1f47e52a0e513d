// What the result pane holds, on bytes: the entry shown last is not shown
// again, Clear and a dictionary switch, the bound, Go's skip-ahead, and the
// exact text Copy All copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/uDictionary.h"
#include "lookup/uResultHistory.h"
#include "tests/fixtures/TestDictionaries.h"

using namespace std::string_literals;

namespace {

// Entries held in memory, as a store that reads on demand would serve them.
class TMemorySource final : public TEntrySource {
 public:
  explicit TMemorySource(TEntries Entries) : FEntries(std::move(Entries)) {}
  int32_t Count() const override { return static_cast<int32_t>(FEntries.size()); }
  std::string Headword(int32_t Index) const override { return At(Index).first; }
  std::string Meaning(int32_t Index) const override { return At(Index).second; }

 private:
  const std::pair<std::string, std::string>& At(int32_t Index) const {
    return FEntries.at(static_cast<size_t>(Index));
  }
  TEntries FEntries;
};

// Six entries named by letters: "A" is index 0 with meaning "a  1" (shown
// "a 1"), up to "F".
const TMemorySource& Letters() {
  static const TMemorySource source([] {
    TEntries entries;
    for (char letter = 'A'; letter <= 'F'; ++letter) {
      entries.emplace_back(std::string(1, letter),
                           std::string(1, static_cast<char>(letter - 'A' + 'a')) + "  1");
    }
    return entries;
  }());
  return source;
}

// Indices named by letters, "-" standing for -1 and "Z" for one beyond the
// six entries.
std::vector<int32_t> Indices(const std::string& Names) {
  std::vector<int32_t> indices;
  for (const char name : Names) {
    indices.push_back(name == '-' ? -1 : name - 'A');
  }
  return indices;
}

// The headwords of the history's entries, top first.
std::string Shown(const TResultHistory& History) {
  std::string names;
  for (const TShownEntry& entry : History.Entries()) {
    names += entry.Headword;
  }
  return names;
}

// Follows a history as the window's pane does, line by line.
class TPaneLines final : public TResultHistoryObserver {
 public:
  void EntryAdded(const TShownEntry& Entry) override {
    if (!FLines.empty()) {
      FLines.insert(FLines.begin(), "");
    }
    FLines.insert(FLines.begin(), {Entry.Headword, Entry.Meaning});
    ++Added;
  }
  void OldestDropped(const TShownEntry& Entry) override {
    ASSERT_GE(FLines.size(), 5u);
    EXPECT_EQ(FLines[FLines.size() - 2], Entry.Headword);
    FLines.resize(FLines.size() - 3);
  }
  void Cleared() override { FLines.clear(); }

  std::string Text() const {
    std::string text;
    for (const std::string& line : FLines) {
      text += line + "\n";
    }
    return text;
  }
  int Added = 0;

 private:
  std::vector<std::string> FLines;
};

enum class TOp { Show, Go, Clear, Switch };

struct TStep {
  TOp Op;
  std::string Names;  // the indices for Show (one call each) and Go
};

void Apply(TResultHistory& History, const TEntrySource& Source, const TStep& Step) {
  switch (Step.Op) {
    case TOp::Show:
      for (const int32_t index : Indices(Step.Names)) {
        History.Show(Source, index);
      }
      break;
    case TOp::Go:
      History.ShowAll(Source, Indices(Step.Names));
      break;
    case TOp::Clear:
      History.Clear();
      break;
    case TOp::Switch:
      History.ForgetLastIndex();
      break;
  }
}

TEST(ResultHistory, FollowsTheRulesOfThePane) {
  const struct {
    const char* Name;
    size_t MaxEntries;
    std::vector<TStep> Steps;
    const char* Shown;  // top first
    int32_t LastIndex;
  } cases[] = {
      {"the same entry twice in a row is shown once", 0, {{TOp::Show, "AA"}}, "A", 0},
      {"A, B, A shows three entries, A on top", 0, {{TOp::Show, "ABA"}}, "ABA", 0},
      {"Clear lets the entry shown last show again",
       0,
       {{TOp::Show, "AB"}, {TOp::Clear, ""}, {TOp::Show, "B"}},
       "B",
       1},
      {"Clear empties", 0, {{TOp::Show, "AB"}, {TOp::Clear, ""}}, "", -1},
      {"indices outside the source change nothing", 0, {{TOp::Show, "B-Z"}}, "B", 1},
      {"a switch keeps the entries and forgets the index",
       0,
       {{TOp::Show, "A"}, {TOp::Switch, ""}, {TOp::Show, "A"}},
       "AA",
       0},
      {"the oldest entries go beyond the bound", 3, {{TOp::Show, "ABCDE"}}, "EDC", 4},
      {"Go shows the first word's entry on top, repeats in a row once",
       0,
       {{TOp::Go, "CBBA"}},
       "ABC",
       0},
      {"Go does not repeat the entry shown last",
       0,
       {{TOp::Show, "C"}, {TOp::Go, "CBA"}},
       "ABC",
       0},
      {"Go skips what matches nothing", 0, {{TOp::Go, "B-ZA"}}, "AB", 0},
      {"Go on nothing changes nothing", 2, {{TOp::Show, "A"}, {TOp::Go, ""}}, "A", 0},
      {"Go beyond the bound keeps the newest",
       3,
       {{TOp::Show, "F"}, {TOp::Go, "ABCDEAB"}},
       "BAE",
       1},
      {"Go of exactly the bound's entries", 3, {{TOp::Show, "A"}, {TOp::Go, "BCD"}}, "DCB", 3},
      {"Go beyond the bound starting with the entry shown last",
       2,
       {{TOp::Show, "A"}, {TOp::Go, "AABC"}},
       "CB",
       2},
      {"Go after a switch may repeat the index shown last",
       2,
       {{TOp::Show, "A"}, {TOp::Switch, ""}, {TOp::Go, "AB"}},
       "BA",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPaneLines pane;
    TResultHistory history(c.MaxEntries, &pane);
    for (const TStep& step : c.Steps) {
      Apply(history, Letters(), step);
    }
    EXPECT_EQ(Shown(history), c.Shown);
    EXPECT_EQ(history.LastIndex(), c.LastIndex);
    EXPECT_EQ(pane.Text(), history.Text());
  }
}

TEST(ResultHistory, ShowReportsWhetherTheEntryWasAdded) {
  TResultHistory history;
  EXPECT_TRUE(history.Show(Letters(), 2));
  EXPECT_FALSE(history.Show(Letters(), 2));
  EXPECT_FALSE(history.Show(Letters(), -1));
  EXPECT_FALSE(history.Show(Letters(), Letters().Count()));
  EXPECT_TRUE(history.Show(Letters(), 3));
  EXPECT_EQ(history.LastIndex(), 3);
}

// Go skips the entries the bound would drop again, yet ends exactly as
// showing every entry in turn does, from any state and with any bound.
TEST(ResultHistory, GoEndsAsShowingEveryEntryInTurn) {
  uint32_t seed = 7;
  auto next = [&seed](uint32_t Range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % Range;
  };
  for (int round = 0; round < 300; ++round) {
    const size_t bound = 1 + next(5);
    std::string before;
    std::string words;
    for (uint32_t k = next(4); k > 0; --k) {
      before += static_cast<char>('A' + next(6));
    }
    for (uint32_t k = next(16); k > 0; --k) {
      words += next(8) == 0 ? 'Z' : static_cast<char>('A' + next(3 + bound));
    }
    SCOPED_TRACE("bound " + std::to_string(bound) + ", shown " + before + ", Go on " + words);
    TPaneLines goPane;
    TResultHistory go(bound, &goPane);
    TResultHistory each(bound);
    Apply(go, Letters(), {TOp::Show, before});
    Apply(each, Letters(), {TOp::Show, before});
    goPane.Added = 0;
    Apply(go, Letters(), {TOp::Go, words});
    Apply(each, Letters(), {TOp::Show, words});
    EXPECT_EQ(go.Text(), each.Text());
    EXPECT_EQ(go.LastIndex(), each.LastIndex());
    EXPECT_EQ(goPane.Text(), go.Text());
    EXPECT_LE(static_cast<size_t>(goPane.Added), bound);
  }
}

// A phrase of many words into a bounded pane adds no more entries than the
// pane keeps: those that would be dropped again are never read.
TEST(ResultHistory, GoOnManyWordsAddsOnlyWhatThePaneKeeps) {
  std::vector<int32_t> indices;
  for (int k = 0; k < 100000; ++k) {
    indices.push_back(k % 6);
  }
  TPaneLines pane;
  TResultHistory history(5000, &pane);
  history.ShowAll(Letters(), indices);
  EXPECT_EQ(pane.Added, 5000);
  EXPECT_EQ(history.Entries().size(), 5000u);
  EXPECT_EQ(history.LastIndex(), 3);  // 99999 mod 6
  EXPECT_EQ(history.Entries().front().Headword, "D");
  EXPECT_EQ(history.Entries().back().Headword, "C");  // 95000 mod 6
}

TEST(ResultHistory, WithoutABoundKeepsEveryEntry) {
  TResultHistory history;
  EXPECT_EQ(history.MaxEntries(), TResultHistory::kUnbounded);
  std::vector<int32_t> indices;
  for (int k = 0; k < 20000; ++k) {
    indices.push_back(k % 2);
  }
  history.ShowAll(Letters(), indices);
  EXPECT_EQ(history.Entries().size(), 20000u);
}

// Copy All's text is the dictionary's bytes: spaces (0x20 only) collapsed in
// the meaning, everything else as stored, code page 1252's 0x80-0x9F, the
// no-break space 0xA0 and line breaks inside a meaning included.
TEST(ResultHistory, TextIsTheStoresBytes) {
  const TEntries entries = {
      {"euro", "\x80 5  \x85\x8A\x9F "},
      {"nbsp",
       "  satu\xA0"
       "dua \xA0 tiga"},
      {"lines", "one\r\ntwo\tthree"},
      {"empty", ""},
      {"\x93quoted\x94", "\xA0"},
  };
  TTempFolder folder;
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(folder.WriteBytes("bytes.dic", DictionaryImage(entries))));
  const std::string expected =
      "\x93quoted\x94\n\xA0\n"
      "\n"
      "empty\n\n"
      "\n"
      "lines\none\r\ntwo\tthree\n"
      "\n"
      "nbsp\nsatu\xA0"
      "dua \xA0 tiga\n"
      "\n"
      "euro\n\x80 5 \x85\x8A\x9F\n"s;
  const TMemorySource memory(entries);
  const TDictionaryEntrySource stored(dictionary);
  for (const TEntrySource* source :
       {static_cast<const TEntrySource*>(&memory), static_cast<const TEntrySource*>(&stored)}) {
    TResultHistory history;
    EXPECT_EQ(history.Text(), "");
    history.ShowAll(*source, {0, 1, 2, 3, 4});
    EXPECT_EQ(history.Text(), expected);
  }
}

}  // namespace
