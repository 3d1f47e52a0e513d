// vokabo-mkdic on hostile dictd and TSV input: every bad input is refused
// with a short message naming its line (or, for damaged compression, its
// file), and the output file is never written, not even in part.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/uMkdicCommand.h"
#include "dictionary/uDictionary.h"
#include "dictionary/uEntryLimits.h"
#include "formats/uInputFiles.h"
#include "tests/fixtures/TestDictionaries.h"
#include "tests/tools/DictdTestData.h"

namespace {

const std::string kTenMegabytes(10 << 20, 'x');

// One article for an index that points at it: "good" at 0, 17 bytes.
const std::string kGoodArticle = "good <adj>\nbaik\n\n";
// An article whose one translation is a word of 10 MB.
const std::string kBigArticle = "big\n" + kTenMegabytes + "\n";

struct THostileCase {
  const char* Name;
  std::string Tsv;    // for --tsv when not empty
  std::string Index;  // for --dictd otherwise
  std::string Data;
  const char* DataName;
  std::string Message;  // what follows the input's path on the first line
};

std::vector<THostileCase> Cases() {
  return {
      {"TSV line without its meaning", "good\tbaik\nmorning\n", "", "", "",
       ":2: no tab between headword and meaning"},
      {"TSV line of invalid UTF-8", "good\tbaik\nbad\tby\xC3\x28te\n", "", "", "",
       ":2: invalid UTF-8 at byte 7 of the line"},
      {"TSV line of 10 MB without a tab", "good\tbaik\n" + kTenMegabytes + "\n", "", "", "",
       ":2: no tab between headword and meaning"},
      {"TSV line of 10 MB ending in a broken character", "big\t" + kTenMegabytes + "\xE2\x82\n", "",
       "", "",
       ":1: invalid UTF-8 at byte " + std::to_string(kTenMegabytes.size() + 5) + " of the line"},
      {"index line without a length", "", "good\tA\tR\nmorning\tR\n", kGoodArticle, "d.dict",
       ": line 2: expected headword, offset and length separated by tabs"},
      {"index line with too many fields", "", "good\tA\tR\tgood\textra\n", kGoodArticle, "d.dict",
       ": line 1: expected headword, offset and length separated by tabs"},
      {"offset not in base 64", "", "good\tA=\tR\n", kGoodArticle, "d.dict",
       ": line 1: offset or length is not a dictd number"},
      {"length beyond 2^48", "", "good\tA\tBAAAAAAAA\n", kGoodArticle, "d.dict",
       ": line 1: offset or length is not a dictd number"},
      {"empty offset", "", "good\t\tR\n", kGoodArticle, "d.dict",
       ": line 1: offset or length is not a dictd number"},
      {"index line of 10 MB without tabs", "", "good\tA\tR\n" + kTenMegabytes + "\n", kGoodArticle,
       "d.dict", ": line 2: expected headword, offset and length separated by tabs"},
      {"article beyond the end of the data", "", "good\tA\tR\nbad\tR\tB\n", kGoodArticle, "d.dict",
       ": index line 2 (bad): article lies beyond the end of the data"},
      {"article overrunning the data", "", "good\tA\tS\n", kGoodArticle, "d.dict",
       ": index line 1 (good): article lies beyond the end of the data"},
      {"offset and length near 2^48", "", "good\t////////\t////////\n", kGoodArticle, "d.dict",
       ": index line 1 (good): article lies beyond the end of the data"},
      {"article of invalid UTF-8", "", "good\tA\tR\nbad\tR\tI\n", kGoodArticle + "bad\nb\xFFk\n",
       "d.dict", ": index line 2 (bad): article is not valid UTF-8 (at its byte 5)"},
      {"truncated dictzip", "", "good\tA\tR\n", Gzip(kGoodArticle + kTenMegabytes).substr(0, 200),
       "d.dict.dz", ": compressed data ends early"},
      {"dictzip with bytes after its end", "", "good\tA\tR\n", Gzip(kGoodArticle) + "garbage",
       "d.dict.dz", ": unexpected bytes after the compressed data"},
      {"TSV headword beyond the limit", "good\tbaik\n" + std::string(4097, 'h') + "\tx\n", "", "",
       "", ":2: headword of 4097 bytes, more than the 4096 allowed"},
      {"TSV meaning of 10 MB", "good\tbaik\nbig\t" + kTenMegabytes + "\n", "", "", "",
       ":2: meaning of 10485760 bytes, more than the 262144 allowed"},
      {"article of 10 MB", "", "big\tA\t" + DictdNumber(kBigArticle.size()) + "\n", kBigArticle,
       "d.dict", ": entry \"big\": meaning of 10485760 bytes, more than the 262144 allowed"},
      {"articles that overlap", "", "good\tA\tR\nbad\tA\tS\n", kGoodArticle + "x", "d.dict",
       ": index line 2 (bad): the articles overlap: the index points at 35 bytes of data by here, "
       "more than the 18 they lie in"},
  };
}

size_t FilesIn(const std::string& Folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(Folder),
                                           std::filesystem::directory_iterator()));
}

TEST(HostileMkdicInput, EachBadInputNamesItsLineAndLeavesTheOutputUntouched) {
  for (const THostileCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    TTempFolder folder;
    const std::string output = folder.WriteBytes("out.dic", "previous");
    std::vector<std::string> arguments;
    std::string named;  // the input the message names
    if (!c.Tsv.empty()) {
      named = folder.WriteBytes("words.tsv", c.Tsv);
      arguments = {"--tsv", named};
    } else {
      const std::string index = folder.WriteBytes("d.index", c.Index);
      const std::string data = folder.WriteBytes(c.DataName, c.Data);
      // Faults of the index itself name the index; the others, the data.
      const bool aboutIndex = c.Message.rfind(": line", 0) == 0 ||
                              c.Message.find("the articles overlap") != std::string::npos;
      named = aboutIndex ? index : data;
      arguments = {"--dictd", index, data};
    }
    arguments.insert(arguments.end(), {"-o", output});
    const size_t filesBefore = FilesIn(folder.Path());

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunMkdicCommand(arguments, out, err), 1);
    const std::string message = err.str();
    EXPECT_EQ(message.substr(0, message.find('\n')), "vokabo-mkdic: " + named + c.Message);
    EXPECT_NE(message.find(output + " not written\n"), std::string::npos) << message;
    EXPECT_LT(message.size(), 1000u) << "the message repeats the input";
    EXPECT_EQ(ReadInputFile(output), "previous");
    EXPECT_EQ(FilesIn(folder.Path()), filesBefore) << "a temporary file was left behind";
  }
}

// A message quotes at most a short piece of a hostile headword: one from a
// dictd index, and one from a dictionary file out of order.
TEST(HostileMkdicInput, MessagesQuoteLongHeadwordsShortened) {
  TTempFolder folder;
  const std::string index = folder.WriteBytes("d.index", kTenMegabytes + "\tB\tB\n");
  const std::string data = folder.WriteBytes("d.dict", "x");
  const std::string longest(kMaxHeadwordBytes, 'x');
  const std::string unsorted =
      folder.WriteBytes("u.dic", DictionaryImage({{longest, "1"}, {"a", "2"}}));
  const struct {
    std::vector<std::string> Arguments;
    std::string Start;  // of the message, after the input's path
  } cases[] = {
      {{"--dictd", index, data, "-o", folder.File("out.dic")},
       "vokabo-mkdic: " + data + ": index line 1 (" + kTenMegabytes.substr(0, 60) + "...): "},
      {{"--check", unsorted},
       "vokabo-mkdic: " + unsorted + ": entry 1: out of order: headword \"a\" sorts before \"" +
           longest.substr(0, 60) + "...\" of entry 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments[0]);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunMkdicCommand(c.Arguments, out, err), 1);
    EXPECT_LT(err.str().size(), 1000u);
    EXPECT_EQ(err.str().substr(0, c.Start.size()), c.Start);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("out.dic")));
}

// Long lines are no fault in themselves: a headword and a meaning as long as
// they may be are taken whole, from a TSV file and from a dictd database.
TEST(HostileMkdicInput, TextsAsLongAsTheLimitsAllowAreTakenWhole) {
  TTempFolder folder;
  const std::string longestHeadword(kMaxHeadwordBytes, 'h');
  const std::string longestMeaning(kMaxMeaningBytes, 'm');
  // The meaning of a one-sense article is its translation.
  const std::string article = "big\n" + longestMeaning + "\n";
  const std::string index =
      folder.WriteBytes("d.index", "big\tA\t" + DictdNumber(article.size()) + "\n");
  const std::string data = folder.WriteBytes("d.dict", article);
  const std::string tsv =
      folder.WriteBytes("big.tsv", "big\t" + longestMeaning + "\n" + longestHeadword + "\tkecil\n");
  const struct {
    std::vector<std::string> Command;
    TEntries Entries;
  } cases[] = {
      {{"--tsv", tsv, "-o", folder.File("big.dic")},
       {{"big", longestMeaning}, {longestHeadword, "kecil"}}},
      {{"--dictd", index, data, "-o", folder.File("big.dic")}, {{"big", longestMeaning}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Command[0]);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunMkdicCommand(c.Command, out, err), 0) << err.str();
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(folder.File("big.dic")));
    EXPECT_EQ(EntriesOf(dictionary), c.Entries);
  }
}

}  // namespace
