// The tools' command-line reader, run many times in one process as the tests
// of the commands run it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/uCommandLine.h"

namespace {

// Long-only option ids start at 256, above any single-byte character, so they cannot clash with
// 'o' or 'h'. kValue is 257.
enum : int { kFlag = 256, kValue };

// The third field tells whether the option takes a value.
const std::vector<TOptionSpec> kSpecs = {
    {"flag", kFlag, false}, {"value", kValue, true}, {"output", 'o', true}, {"help", 'h', false}};

using TOptions = std::vector<std::pair<int, std::string>>;

// Options may come before, between or after operands. A long value splits at its first '=', a lone
// "-" is either an operand or a value, and a short option may carry its value attached. Everything
// after "--" is an operand.
TEST(CommandLine, ReadsOptionsAnywhereUntilDoubleDash) {
  const struct {
    std::vector<std::string> Arguments;
    TOptions Options;
    std::vector<std::string> Operands;
  } cases[] = {
      {{"a", "--flag", "b"}, {{kFlag, ""}}, {"a", "b"}},
      {{"--value", "v", "a"}, {{kValue, "v"}}, {"a"}},
      {{"--value=v=w", "a"}, {{kValue, "v=w"}}, {"a"}},
      {{"a", "--value", "-"}, {{kValue, "-"}}, {"a"}},
      {{"-ofile", "-o", "x", "--output=y"}, {{'o', "file"}, {'o', "x"}, {'o', "y"}}, {}},
      {{"--fl", "--val=3"}, {{kFlag, ""}, {kValue, "3"}}, {}},  // unambiguous abbreviations
      {{"a", "--", "--flag", "-h"}, {}, {"a", "--flag", "-h"}},
      {{"-", "a"}, {}, {"-", "a"}},
      {{}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    // A fresh line for each case, since the reader runs many times in one process.
    TCommandLine line;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(c.Arguments, kSpecs, line, error)) << error;
    EXPECT_EQ(line.Options, c.Options);
    EXPECT_EQ(line.Operands, c.Operands);
  }
}

// A fault names the option without any =value, uses the full name when an abbreviation was typed,
// and in a group such as -hx names the first bad letter.
TEST(CommandLine, NamesTheFaultyOption) {
  const struct {
    std::vector<std::string> Arguments;
    const char* Error;
  } cases[] = {
      {{"a", "--bogus"}, "unrecognized option '--bogus'"},
      {{"--bogus=1"}, "unrecognized option '--bogus'"},
      {{"--value"}, "option '--value' needs a value"},
      {{"a", "--val"}, "option '--value' needs a value"},
      {{"--flag=1"}, "option '--flag' takes no value"},
      {{"-o"}, "option '-o' needs a value"},
      {{"-x"}, "invalid option '-x'"},
      {{"-hx"}, "invalid option '-x'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    TCommandLine line;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.Arguments, kSpecs, line, error));
    EXPECT_EQ(error, c.Error);
  }
}

}  // namespace
