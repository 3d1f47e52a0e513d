// The collection vokabo-mkdic gathers entries in: equal meanings stored once,
// the size of the file counted as entries come, and the gathering stopped at
// the format's 4 GiB before anything more is held.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryWriter.h"
#include "dictionary/uEntryCollection.h"
#include "dictionary/uEntryLimits.h"
#include "tests/fixtures/TestDictionaries.h"
#include "tests/unit/AllocationWatch.h"

using namespace std::string_literals;

namespace {

TEST(EntryCollection, StoresEqualMeaningsOnceAndWritesEveryEntry) {
  TEntryCollection entries;
  const TEntryCollection::TMeaningId cat = entries.AddMeaning("kucing");
  EXPECT_EQ(entries.AddMeaning("kucing"), cat);
  EXPECT_NE(entries.AddMeaning("anjing"), cat);
  entries.Add("cat", cat);
  entries.Add("Kater", "kucing");
  entries.Add("dog", "anjing");
  entries.Add("empty", "");
  EXPECT_EQ(entries.Count(), 4u);
  EXPECT_EQ(entries.Meaning(1), "kucing");
  EXPECT_EQ(entries.Meaning(1).data(), entries.Meaning(0).data()) << "kept once";
  // Header, four entries' texts with their zero bytes, four offsets.
  EXPECT_EQ(entries.FileSize(), 8u + (3 + 6 + 2) + (5 + 6 + 2) + (3 + 6 + 2) + (5 + 0 + 2) + 16);

  entries.Sort([](std::string_view A, std::string_view B) { return A < B; });
  TTempFolder folder;
  std::string error;
  ASSERT_TRUE(WriteDictionaryFile(folder.File("d.dic"), entries, error)) << error;
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(folder.File("d.dic")));
  EXPECT_EQ(EntriesOf(dictionary),
            (TEntries{{"Kater", "kucing"}, {"cat", "kucing"}, {"dog", "anjing"}, {"empty", ""}}));
  EXPECT_EQ(BuildCollectionImage(entries), DictionaryImage(EntriesOf(dictionary)));
}

// Entries that share a meaning as long as a meaning may be: the file passes
// 4 GiB after 16,383 of them, the entry that would take it there is refused,
// and none of them costs more than its headword.
TEST(EntryCollection, StopsAtFourGibibytesBeforeHoldingMore) {
  TEntryCollection entries;
  const TEntryCollection::TMeaningId meaning =
      entries.AddMeaning(std::string(kMaxMeaningBytes, 'm'));
  size_t added = 0;
  {
    const TAllocationWatch watch;
    try {
      for (;; ++added) {
        entries.Add("w" + std::to_string(100000 + added), meaning);
      }
    } catch (const std::length_error& e) {
      EXPECT_STREQ(e.what(), "the dictionary would reach 4 GiB, beyond the file format");
    }
    EXPECT_LT(watch.Largest(), size_t{1} << 20);
  }
  const uint64_t perEntry = 7 + kMaxMeaningBytes + 2 + 4;
  EXPECT_EQ(added, (0xFFFFFFFFull - 8) / perEntry);
  EXPECT_EQ(entries.Count(), added);
  EXPECT_EQ(entries.FileSize(), 8 + added * perEntry);
}

TEST(EntryCollection, RefusesTextsBeyondTheLimitsAndZeroBytes) {
  TEntryCollection entries;
  EXPECT_NO_THROW(
      entries.Add(std::string(kMaxHeadwordBytes, 'h'), std::string(kMaxMeaningBytes, 'm')));
  try {
    entries.AddMeaning(std::string(kMaxMeaningBytes + 1, 'm'));
    ADD_FAILURE() << "a meaning a byte too long was taken";
  } catch (const EEntryOverLimit& e) {
    EXPECT_STREQ(e.what(), "meaning of 262145 bytes, more than the 262144 allowed");
  }
  try {
    entries.Add(std::string(kMaxHeadwordBytes + 1, 'h'), "m");
    ADD_FAILURE() << "a headword a byte too long was taken";
  } catch (const EEntryOverLimit& e) {
    EXPECT_STREQ(e.what(), "headword of 4097 bytes, more than the 4096 allowed");
  }
  EXPECT_THROW(entries.Add("c\0t"s, "m"), std::invalid_argument);
  EXPECT_THROW(entries.AddMeaning("ku\0cing"s), std::invalid_argument);
  EXPECT_EQ(entries.Count(), 1u);
}

}  // namespace
