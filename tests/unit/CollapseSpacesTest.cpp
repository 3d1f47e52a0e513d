/*
 * Checks in one table that CollapseSpaces drops leading and trailing 0x20 bytes and shrinks each
 * inner run to a single space.
 */
#include <string>

#include <gtest/gtest.h>

#include "lookup/uCollapseSpaces.h"

using namespace std::string_literals;

namespace {

// " \r\n " shows that CR, LF, tab, 0xA0 and zero bytes count as word bytes, not spaces.
TEST(CollapseSpaces, JoinsTheWordsWithSingleSpaces) {
  const struct {
    std::string Input;
    std::string Expected;
  } cases[] = {
      {"", ""},
      {" ", ""},
      {"     ", ""},
      {"air", "air"},
      {"air minum", "air minum"},
      {"  air   minum ", "air minum"},
      {" a b  c   d ", "a b c d"},
      {"x ", "x"},
      {" x", "x"},
      // Only 0x20 is a space: tabs, line breaks and other bytes stay.
      {"\tair\t", "\tair\t"},
      {"air\nminum", "air\nminum"},
      {" \r\n ", "\r\n"},
      {"air \xA0 minum", "air \xA0 minum"},
      {"a\0b  c"s, "a\0b c"s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CollapseSpaces(c.Input), c.Expected) << "input \"" << c.Input << '"';
  }
}

}  // namespace
