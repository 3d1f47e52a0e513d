// Entries beyond the limits of a headword and a meaning, in a file another
// program made: the store and the reader both open it, and both show such an
// entry cut at the limit with the mark, without holding the whole text.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFileReader.h"
#include "dictionary/uEntryLimits.h"
#include "lookup/uResultHistory.h"
#include "tests/fixtures/TestDictionaries.h"
#include "tests/unit/AllocationWatch.h"

using namespace std::string_literals;

namespace {

const size_t kEightMegabytes = size_t{8} << 20;

TEST(EntryLimits, CutAtLimitKeepsShortTextsAndMarksCutOnes) {
  EXPECT_EQ(CutAtLimit("kucing", 6), "kucing");
  EXPECT_EQ(CutAtLimit("kucing", 5), "kucin [\x85]");
  EXPECT_EQ(CutAtLimit("", 0), "");
  EXPECT_EQ(CutAtLimit("k", 0), " [\x85]");
}

// The entries, in headword order, and what the pane shows of each.
struct TLongEntry {
  std::string Headword;
  std::string Meaning;
  std::string ShownHeadword;
  std::string ShownMeaning;
};

std::vector<TLongEntry> LongEntries() {
  const std::string word(kEightMegabytes, 'w');
  std::string spaced(kMaxMeaningBytes - 2, 'm');
  spaced += "      tail";  // the limit falls among the spaces
  return {
      {"a word", word, "a word", std::string(kMaxMeaningBytes, 'w') + " [\x85]"},
      {"at the limits", std::string(kMaxMeaningBytes, 'x'), "at the limits",
       std::string(kMaxMeaningBytes, 'x')},
      {"spaces", spaced, "spaces", std::string(kMaxMeaningBytes - 2, 'm') + " [\x85]"},
      {word, "arti", std::string(kMaxHeadwordBytes, 'w') + " [\x85]", "arti"},
  };
}

TEST(EntryLimits, StoreAndReaderShowTextsBeyondTheLimitsCutWithTheMark) {
  const std::vector<TLongEntry> entries = LongEntries();
  TEntries pairs;
  for (const TLongEntry& entry : entries) {
    pairs.emplace_back(entry.Headword, entry.Meaning);
  }
  TTempFolder folder;
  const std::string path = folder.WriteBytes("long.dic", DictionaryImage(pairs));
  TDictionary store;
  ASSERT_TRUE(store.LoadFromFile(path)) << store.LastError();
  const TDictionaryEntrySource stored(store);
  TDictionaryFileReader reader(OpenFileForReading(path));
  const TReaderEntrySource read(reader);

  for (const TEntrySource* source :
       {static_cast<const TEntrySource*>(&stored), static_cast<const TEntrySource*>(&read)}) {
    for (size_t k = 0; k < entries.size(); ++k) {
      SCOPED_TRACE(std::string(source == &stored ? "store, " : "reader, ") + "entry " +
                   std::to_string(k));
      // The reader holds the headwords it has searched whole, as the search
      // compares them; what is shown of an entry is neither held nor copied
      // whole.
      reader.Headword(static_cast<int32_t>(k));
      TShownEntry shown;
      {
        const TAllocationWatch watch;
        shown = ShownEntry(*source, static_cast<int32_t>(k));
        EXPECT_LT(watch.Largest(), size_t{2} << 20);
      }
      EXPECT_EQ(shown.Headword, entries[k].ShownHeadword);
      EXPECT_EQ(shown.Meaning, entries[k].ShownMeaning);
    }
  }
}

}  // namespace
