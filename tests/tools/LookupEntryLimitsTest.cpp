// vokabo-lookup on a file another program made with texts beyond the entry
// limits: both modes print such an entry cut at the limit with the mark, as
// the window shows it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/uLookupCommand.h"
#include "dictionary/uEntryLimits.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

TEST(LookupEntryLimits, BothModesPrintTextsBeyondTheLimitsCutWithTheMark) {
  const std::string word(size_t{8} << 20, 'x');
  TTempFolder folder;
  folder.WriteDictionary("en_to_id.dic", {{"kata", word}, {std::string(word.size(), 'y'), "arti"}});
  const std::string mark = " [\xE2\x80\xA6]";  // U+2026 in UTF-8
  const std::string meaning = std::string(kMaxMeaningBytes, 'x') + mark;
  const std::string headword = std::string(kMaxHeadwordBytes, 'y') + mark;
  const struct {
    std::vector<std::string> Arguments;
    std::string Input;
    std::string Output;
  } cases[] = {
      {{"kata"}, "", "kata\n" + meaning + "\n"},
      {{"yyy"}, "", headword + "\narti\n"},
      {{"-"}, "kata\nyyy\n", "kata\tkata\t" + meaning + "\nyyy\t" + headword + "\tarti\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments[0]);
    std::vector<std::string> arguments = {"--dir", folder.Path()};
    arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
    std::istringstream in(c.Input);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunLookupCommand(arguments, in, out, err), 0) << err.str();
    EXPECT_TRUE(out.str() == c.Output)
        << out.str().size() << " bytes printed, " << c.Output.size() << " expected";
  }
}

}  // namespace
