#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/uLookupCommand.h"
#include "dictionary/uDictionary.h"
#include "dictionary/uFileSource.h"
#include "tests/fixtures/MemoryFileSource.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

class LookupCommand : public testing::Test {
 protected:
  void SetUp() override {
    FFolder.WriteDictionary("en_to_id.dic", {{"good", "baik"},
                                             {"morning", "  pagi   hari "},
                                             {"the", "itu"},
                                             {"caf\xE9", "kafe"},
                                             {"idea", "gagasan"},
                                             {"tab", "a\tb\nc\\d"},
                                             {"spasi",
                                              "satu\xA0"
                                              "dua  \x80\x9F"}});
    FFolder.WriteDictionary("id_to_en.dic", {{"baik", "good"}, {"pagi", "morning"}});
  }

  // Runs the command on the fixture folder, its files opened with Open, and
  // returns its exit status.
  int Run(std::vector<std::string> Arguments, const TFileOpener& Open = OpenFileForReading) {
    Arguments.insert(Arguments.begin(), {"--dir", FFolder.Path()});
    FOut.str("");
    FErr.str("");
    return RunLookupCommand(Arguments, FIn, FOut, FErr, {}, Open);
  }

  // Runs the word-list mode with Input as standard input.
  int RunWordList(const std::string& Input, std::vector<std::string> Arguments = {},
                  const TFileOpener& Open = OpenFileForReading) {
    FIn.str(Input);
    FIn.clear();
    Arguments.push_back("-");
    return Run(Arguments, Open);
  }

  TTempFolder FFolder;
  std::istringstream FIn;
  std::ostringstream FOut;
  std::ostringstream FErr;
};

TEST_F(LookupCommand, PrintsWhatThePaneHoldsTopFirst) {
  const struct {
    std::vector<std::string> Words;
    const char* Output;
    const char* Notes = "";
  } cases[] = {
      {{"good", "morning"}, "good\nbaik\n\nmorning\npagi hari\n"},
      {{"good morning"}, "good\nbaik\n\nmorning\npagi hari\n"},
      // A repeat right after the same entry is skipped, as the pane does.
      {{"the", "the", "good"}, "the\nitu\n\ngood\nbaik\n"},
      {{"good", "the", "good"}, "good\nbaik\n\nthe\nitu\n\ngood\nbaik\n"},
      // Words that match nothing are skipped; longest prefixes are found,
      // with a note on standard error for a word without an entry.
      {{"xyz", "mornings!"},
       "morning\npagi hari\n",
       "No entry for \"mornings\". Did you mean: morning?\n"},
      // Arguments arrive as UTF-8, entries leave as UTF-8: each byte as its
      // code page 1252 character, 0xA0 as a no-break space.
      {{"caf\xC3\xA9"}, "caf\xC3\xA9\nkafe\n"},
      {{"spasi"},
       "spasi\nsatu\xC2\xA0"
       "dua \xE2\x82\xAC\xC5\xB8\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.Words), 0) << c.Output;
    EXPECT_EQ(FOut.str(), c.Output);
    EXPECT_EQ(FErr.str(), c.Notes);
  }
}

TEST_F(LookupCommand, IdChoosesTheOtherFileAndDoubleDashEndsOptions) {
  EXPECT_EQ(Run({"--id", "pagi", "baik"}), 0);
  EXPECT_EQ(FOut.str(), "pagi\nmorning\n\nbaik\ngood\n");
  // After "--", "--id" is a word; leading non-letters are dropped, so it finds "idea".
  EXPECT_EQ(Run({"--", "--id"}), 0);
  EXPECT_EQ(FOut.str(), "idea\ngagasan\n");
}

TEST_F(LookupCommand, NothingFoundOrNoWordsGivesStatusOne) {
  EXPECT_EQ(Run({"xyz"}), 1);
  EXPECT_EQ(Run({"--", "  ", "42"}), 1);
  EXPECT_EQ(FOut.str(), "");
}

TEST_F(LookupCommand, ReadErrorsAreReportedWithTheirText) {
  // A file that opens but fails its first read, like a failing device.
  TMemoryFileSource failing(std::string(100, '\0'));
  failing.FailRead(0, "I/O error");
  EXPECT_EQ(Run({"good"}, failing.Opener()), 2);
  EXPECT_EQ(FErr.str(), "vokabo-lookup: " + FFolder.File("en_to_id.dic") + ": I/O error\n");
  EXPECT_EQ(FOut.str(), "");
}

// A damaged entry is found by the lookup that reaches it: the file is refused
// with the reason, and nothing is printed as an answer.
TEST_F(LookupCommand, DamageFoundByALookupIsReported) {
  const std::string image = DictionaryImage({{"apple", "fruit"}, {"banana", "yellow"}});
  const uint32_t indexOffset = static_cast<uint32_t>(image.size() - 8);
  FFolder.WriteBytes("en_to_id.dic", Patched32(image, indexOffset + 4, indexOffset + 100));
  EXPECT_EQ(Run({"apple", "banana"}), 2);
  EXPECT_EQ(FErr.str(), "vokabo-lookup: " + FFolder.File("en_to_id.dic") +
                            ": not a sound dictionary file: entry offset not below the offset "
                            "table (vokabo-mkdic --check tells more)\n");
  EXPECT_EQ(FOut.str(), "");
}

// The English file grows by a byte once its header has been read: a file
// replaced or written to while the lookup reads it.
TEST_F(LookupCommand, AFileThatChangesWhileReadGivesAnError) {
  const std::string english = FFolder.ReadBytes("en_to_id.dic");
  TMemoryFileSource growing(english);
  growing.RewriteAfterRead(0, english + "x");
  EXPECT_EQ(Run({"good"}, growing.Opener()), 2);
  EXPECT_EQ(FErr.str(), "vokabo-lookup: " + FFolder.File("en_to_id.dic") +
                            ": the file changed while it was read\n");
  EXPECT_EQ(FOut.str(), "");
}

TEST_F(LookupCommand, WordListAnswersOneLinePerQuery) {
  const std::string longLine = "good" + std::string(100000, 'x');
  const struct {
    std::string Query;
    std::string Answer;
  } cases[] = {
      {"good", "good\tgood\tbaik"},
      // The whole line is one text, as in the search box.
      {"good morning", "good morning\tgood\tbaik"},
      {"mornings!", "mornings!\tmorning\tpagi hari"},
      {"caf\xC3\xA9", "caf\xC3\xA9\tcaf\xC3\xA9\tkafe"},
      {"xyz", "xyz\t\t"},
      {"", "\t\t"},
      {"tab", "tab\ttab\ta\\tb\\nc\\\\d"},
      {"go\\od\tx", "go\\\\od\\tx\tgood\tbaik"},
      {longLine, longLine + "\tgood\tbaik"},
  };
  std::string input;
  std::string expected;
  for (const auto& c : cases) {
    input += c.Query + "\n";
    expected += c.Answer + "\n";
  }
  EXPECT_EQ(RunWordList(input), 0);
  EXPECT_EQ(FOut.str(), expected);
  EXPECT_EQ(FErr.str(), "");

  // A last line without its line feed, and CR LF line ends.
  EXPECT_EQ(RunWordList("the\r\nidea"), 0);
  EXPECT_EQ(FOut.str(), "the\tthe\titu\nidea\tidea\tgagasan\n");
}

// A field of the word-list output as it was before escaping.
std::string Unescaped(const std::string& Field) {
  std::string text;
  for (size_t at = 0; at < Field.size(); ++at) {
    if (Field[at] == '\\' && at + 1 < Field.size()) {
      const char next = Field[++at];
      text += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    } else {
      text += Field[at];
    }
  }
  return text;
}

TEST_F(LookupCommand, WordListAnswersEqualSingleCalls) {
  for (const std::string query : {"good", "mornings", "tab", "spasi", "th", "caf\xC3\xA9"}) {
    ASSERT_EQ(RunWordList(query + "\n"), 0) << query;
    std::string answer = FOut.str();
    ASSERT_EQ(answer.back(), '\n');
    answer.pop_back();
    const size_t first = answer.find('\t');
    const size_t second = answer.find('\t', first + 1);
    ASSERT_NE(second, std::string::npos) << answer;
    const std::string meaning = Unescaped(answer.substr(second + 1));
    const std::string fromList =
        Unescaped(answer.substr(first + 1, second - first - 1)) + "\n" + meaning;

    EXPECT_EQ(Run({"--", query}), 0);
    EXPECT_EQ(FOut.str(), fromList + "\n") << query;
  }
}

TEST_F(LookupCommand, WordListStatusExactAndOtherDictionary) {
  EXPECT_EQ(RunWordList("xyz\n\n"), 1);
  EXPECT_EQ(FOut.str(), "xyz\t\t\n\t\t\n");
  EXPECT_EQ(RunWordList(""), 1);
  EXPECT_EQ(FOut.str(), "");
  EXPECT_EQ(RunWordList("GOOD\ngoo\n", {"--exact"}), 0);
  EXPECT_EQ(FOut.str(), "GOOD\tgood\tbaik\ngoo\t\t\n");
  EXPECT_EQ(RunWordList("pagi\n", {"--id"}), 0);
  EXPECT_EQ(FOut.str(), "pagi\tpagi\tmorning\n");
  // Among words, "-" is one more word, skipped as a non-letter.
  FIn.str("good\n");
  EXPECT_EQ(Run({"the", "-"}), 0);
  EXPECT_EQ(FOut.str(), "the\nitu\n");
}

// Standard input that hands out one line at a time and then has nothing
// waiting, like a pipe from a program that waits for each answer. Before each
// line it records what had been written to Out.
class TOneLineAtATime : public std::streambuf {
 public:
  TOneLineAtATime(std::vector<std::string> Lines, const std::ostringstream& Out)
      : FLines(std::move(Lines)), FOut(Out) {}
  std::vector<std::string> SeenBeforeEachLine;

 protected:
  int_type underflow() override {
    if (FNext == FLines.size()) {
      return traits_type::eof();
    }
    SeenBeforeEachLine.push_back(FOut.str());
    FCurrent = FLines[FNext++];
    setg(FCurrent.data(), FCurrent.data(), FCurrent.data() + FCurrent.size());
    return traits_type::to_int_type(FCurrent[0]);
  }
  std::streamsize showmanyc() override { return 0; }

 private:
  std::vector<std::string> FLines;
  const std::ostringstream& FOut;
  size_t FNext = 0;
  std::string FCurrent;
};

TEST_F(LookupCommand, WordListAnswersEachLineBeforeWaitingForTheNext) {
  TOneLineAtATime input({"good\n", "the\n", "xyz\n"}, FOut);
  std::istream in(&input);
  std::vector<std::string> arguments = {"--dir", FFolder.Path(), "-"};
  EXPECT_EQ(RunLookupCommand(arguments, in, FOut, FErr), 0);
  EXPECT_EQ(
      input.SeenBeforeEachLine,
      (std::vector<std::string>{"", "good\tgood\tbaik\n", "good\tgood\tbaik\nthe\tthe\titu\n"}));
  EXPECT_EQ(FOut.str(), "good\tgood\tbaik\nthe\tthe\titu\nxyz\t\t\n");
}

TEST_F(LookupCommand, WordListStopsAtDamageOrAChangedFile) {
  const std::string english = FFolder.ReadBytes("en_to_id.dic");
  TMemoryFileSource growing(english);
  growing.RewriteAfterRead(0, english + "x");
  EXPECT_EQ(RunWordList("good\nthe\n", {}, growing.Opener()), 2);
  EXPECT_EQ(FErr.str(), "vokabo-lookup: " + FFolder.File("en_to_id.dic") +
                            ": the file changed while it was read\n");
  EXPECT_EQ(FOut.str(), "");

  const std::string image = DictionaryImage({{"apple", "fruit"}, {"banana", "yellow"}});
  const uint32_t indexOffset = static_cast<uint32_t>(image.size() - 8);
  FFolder.WriteBytes("en_to_id.dic", Patched32(image, indexOffset + 4, indexOffset + 100));
  EXPECT_EQ(RunWordList("banana\n"), 2);
  EXPECT_NE(FErr.str().find("not a sound dictionary file"), std::string::npos) << FErr.str();
  EXPECT_EQ(FOut.str(), "");
}

}  // namespace
