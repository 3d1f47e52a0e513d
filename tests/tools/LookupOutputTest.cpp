// What vokabo-lookup writes for entries whose meanings hold several senses,
// line breaks, blank lines or control characters, and for queries that are
// not UTF-8: every line reads as what it is, nothing reaches the terminal as
// a control character, and the window's Copy All keeps its own text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/uLookupCommand.h"
#include "dictionary/uDictionary.h"
#include "formats/uUtf8ToCp1252.h"
#include "lookup/uPhraseLookup.h"
#include "lookup/uResultHistory.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

class LookupOutput : public testing::Test {
 protected:
  void SetUp() override {
    // Code page 1252 bytes, as the file holds them.
    FPath = FFolder.WriteDictionary("en_to_id.dic", {{"senses", "1. satu\n2. dua"},
                                                     {"crlf", "a\r\nb"},
                                                     {"blank", "x\n\n   \ny"},
                                                     {"gap", "\n"},
                                                     {"trail", "pertama \n kedua"},
                                                     {"cr", "satu\rdua"},
                                                     {"esc", "\x1B[31mred\x07"},
                                                     {"del", "a\x7F"},
                                                     {"c1", "\x81\x8D\x8F\x90\x9D"},
                                                     {"euro", "\x80\x85\x96"},
                                                     {"tab", "a\tb"},
                                                     {"two\nlines", "m"},
                                                     {"bel\x07", "m"}});
  }

  int Run(std::vector<std::string> Arguments, const std::string& Input = {}) {
    Arguments.insert(Arguments.begin(), {"--dir", FFolder.Path()});
    FIn.str(Input);
    FIn.clear();
    FOut.str("");
    FErr.str("");
    return RunLookupCommand(Arguments, FIn, FOut, FErr);
  }

  TTempFolder FFolder;
  std::string FPath;
  std::istringstream FIn;
  std::ostringstream FOut;
  std::ostringstream FErr;
};

// UTF-8 that holds no control character but tab and line feed.
void ExpectPlainText(const std::string& Text) {
  EXPECT_TRUE(IsValidUtf8(Text)) << Text;
  for (size_t at = 0; at < Text.size(); ++at) {
    const unsigned char byte = static_cast<unsigned char>(Text[at]);
    const bool c0 = byte < 0x20 && byte != '\t' && byte != '\n';
    const bool c1 = byte == 0xC2 && at + 1 < Text.size() &&
                    static_cast<unsigned char>(Text[at + 1]) >= 0x80 &&
                    static_cast<unsigned char>(Text[at + 1]) <= 0x9F;
    EXPECT_FALSE(c0 || byte == 0x7F || c1) << "control character at byte " << at << " of " << Text;
  }
}

TEST_F(LookupOutput, ASingleLookupPrintsOneSenseToALineAndOneEmptyLineBetweenEntries) {
  const struct {
    std::vector<std::string> Words;
    std::string Output;
  } cases[] = {
      {{"senses"}, "senses\n1. satu\n2. dua\n"},
      {{"crlf"}, "crlf\na\nb\n"},  // CR LF is one break
      {{"blank"}, "blank\nx\ny\n"},
      {{"gap"}, "gap\n"},  // a meaning of blank lines leaves the headword alone
      {{"trail"}, "trail\npertama\nkedua\n"},
      {{"tab"}, "tab\na\tb\n"},
      // Top first; one empty line between entries, none after the last.
      {{"blank", "senses"}, "blank\nx\ny\n\nsenses\n1. satu\n2. dua\n"},
      {{"gap", "blank"}, "gap\n\nblank\nx\ny\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Words));
    EXPECT_EQ(Run(c.Words), 0);
    EXPECT_EQ(FOut.str(), c.Output);
    EXPECT_EQ(FErr.str(), "");
  }
}

TEST_F(LookupOutput, ControlCharactersOfEntriesAreWrittenAsHexInBothModes) {
  const struct {
    std::string Query;
    std::string Single;    // what a single lookup prints
    std::string WordList;  // the word list's answer line
  } cases[] = {
      {"esc", "esc\n\\x1B[31mred\\x07\n", "esc\tesc\t\\x1B[31mred\\x07"},
      {"del", "del\na\\x7F\n", "del\tdel\ta\\x7F"},
      {"cr", "cr\nsatu\\x0Ddua\n", "cr\tcr\tsatu\\rdua"},
      {"crlf", "crlf\na\nb\n", "crlf\tcrlf\ta\\r\\nb"},
      {"senses", "senses\n1. satu\n2. dua\n", "senses\tsenses\t1. satu\\n2. dua"},
      // The five bytes code page 1252 leaves undefined are C1 controls...
      {"c1", "c1\n\\x81\\x8D\\x8F\\x90\\x9D\n", "c1\tc1\t\\x81\\x8D\\x8F\\x90\\x9D"},
      // ...while its other bytes from 0x80 to 0x9F are printable: the euro
      // sign, an ellipsis and a dash.
      {"euro", "euro\n\xE2\x82\xAC\xE2\x80\xA6\xE2\x80\x93\n",
       "euro\teuro\t\xE2\x82\xAC\xE2\x80\xA6\xE2\x80\x93"},
      // A headword's line break cannot start a line of its own.
      {"two", "two\\x0Alines\nm\n", "two\ttwo\\nlines\tm"},
      {"bel", "bel\\x07\nm\n", "bel\tbel\\x07\tm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Query);
    EXPECT_EQ(Run({"--", c.Query}), 0);
    EXPECT_EQ(FOut.str(), c.Single);
    ExpectPlainText(FOut.str());
    EXPECT_EQ(Run({"-"}, c.Query + "\n"), 0);
    EXPECT_EQ(FOut.str(), c.WordList + "\n");
    ExpectPlainText(FOut.str());
  }
}

TEST_F(LookupOutput, WordListQueriesAreEchoedAsEscapedUtf8) {
  const struct {
    std::string Query;
    std::string Echo;
  } cases[] = {
      {"x\ry", "x\\ry"},
      {"\x1B[2J", "\\x1B[2J"},
      {"\x7F", "\\x7F"},
      {"\xC2\x9B", "\\x9B"},  // U+009B, the C1 control sequence introducer
      {"a\\b", "a\\\\b"},
      {"\xC3\xA9", "\xC3\xA9"},  // é stays as it is
      // Each byte that is not part of well-formed UTF-8 becomes U+FFFD.
      {"x\xFFy", "x\xEF\xBF\xBDy"},
      {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  std::string input;
  std::string expected;
  for (const auto& c : cases) {
    input += c.Query + "\n";
    expected += c.Echo + "\t\t\n";
  }
  EXPECT_EQ(Run({"-"}, input), 1);
  EXPECT_EQ(FOut.str(), expected);
  ExpectPlainText(FOut.str());
  // A reader that splits lines on CR as well still sees one line per query.
  EXPECT_EQ(FOut.str().find('\r'), std::string::npos);
}

TEST_F(LookupOutput, CopyAllKeepsTheMeaningAsThePaneHoldsIt) {
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(FPath));
  const auto copyAll = [&dictionary](std::string_view Phrase) {
    TResultHistory pane;
    pane.ShowAll(TDictionaryEntrySource(dictionary), IndicesOf(LookupPhrase(dictionary, Phrase)));
    return pane.Text();
  };
  EXPECT_EQ(copyAll("blank"), "blank\nx\n\n \ny\n");
  EXPECT_EQ(copyAll("esc"), "esc\n\x1B[31mred\x07\n");
}

TEST_F(LookupOutput, ControlCharactersOfFileNamesAreWrittenAsHexInMessages) {
  EXPECT_EQ(Run({"--dir", FFolder.Path() + "/\x1B]0;title\x07", "good"}), 2);
  EXPECT_EQ(FErr.str(), "vokabo-lookup: " + FFolder.Path() +
                            "/\\x1B]0;title\\x07/en_to_id.dic: No such file or directory\n");
  EXPECT_EQ(Run({"--\x1B[2J"}), 2);
  EXPECT_EQ(FErr.str().substr(0, FErr.str().find('\n')),
            "vokabo-lookup: unrecognized option '--\\x1B[2J' (a word that starts with '-' goes "
            "after --)");
}

}  // namespace
