/*
 * Checks that FindExactHeadword returns the index of the first entry whose headword equals the
 * query once ASCII letters are case-folded, and -1 when none does or the dictionary is empty.
 */
#include <gtest/gtest.h>

#include "dictionary/uDictionary.h"
#include "lookup/uExactHeadword.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

TEST(ExactHeadword, FindsTheFirstEqualHeadwordIgnoringAsciiCase) {
  TTempFolder folder;
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(folder.WriteDictionary("d.dic", {{"a", "1"},
                                                                       {"apple", "2"},
                                                                       {"Apple", "3"},
                                                                       {"apples", "4"},
                                                                       {"good day", "5"},
                                                                       {"\xE9t\xE9", "6"}})));
  // "APPLE" gives 1 rather than 2 because "apple" comes before "Apple". Bytes above 0x7F are not
  // folded, so "\xC9T\xC9" misses while "\xE9T\xE9" matches. Doubled spaces are not collapsed, and
  // a prefix like "appl" is not a match.
  const struct {
    const char* Headword;
    int32_t Index;
  } cases[] = {
      {"apple", 1},      {"APPLE", 1},     {"a", 0},    {"apples", 3},
      {"good day", 4},   {"appl", -1},     {"", -1},    {"good  day", -1},
      {"\xC9T\xC9", -1}, {"\xE9T\xE9", 5}, {"zzz", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindExactHeadword(dictionary, c.Headword), c.Index) << c.Headword;
  }
  TDictionary empty;
  ASSERT_TRUE(empty.LoadFromFile(folder.WriteDictionary("e.dic", {})));
  // With no entries, the search finds nothing and returns -1.
  EXPECT_EQ(FindExactHeadword(empty, "a"), -1);
}

}  // namespace
