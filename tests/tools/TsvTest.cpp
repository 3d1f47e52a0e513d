#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/uDictionaryCheck.h"
#include "cli/uMkdicCommand.h"
#include "dictionary/uDictionary.h"
#include "formats/uEntryEncoder.h"
#include "formats/uInputFiles.h"
#include "formats/uTsvReader.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

using namespace std::string_literals;

TEST(TsvReader, ReadsLinesInFileOrderAndConvertsThemToCodePage1252) {
  const TTsvContents contents = ReadTsv(
      "\xEF\xBB\xBF"
      "cat\tkucing\r\n"
      "\n"
      "  caf\xC3\xA9 \tkafe \xE2\x80\x93 warung\n"
      "Chi\xC8\x99in\xC4\x83u\tibu kota \xE5\x8A\x89\n"
      "empty\t");
  ASSERT_TRUE(contents.Problems.empty());
  ASSERT_EQ(contents.Entries.size(), 4u);
  EXPECT_EQ(contents.Entries[0].Headword, "cat");
  EXPECT_EQ(contents.Entries[0].Meaning, "kucing");
  EXPECT_EQ(contents.Entries[1].Headword, "caf\xE9");
  EXPECT_EQ(contents.Entries[1].Meaning, "kafe \x96 warung");
  EXPECT_EQ(contents.Entries[2].Headword, "Chisinau");
  // The space the dropped character leaves goes with it.
  EXPECT_EQ(contents.Entries[2].Meaning, "ibu kota");
  EXPECT_EQ(contents.Entries[3].Meaning, "");
  EXPECT_EQ(contents.Counts.Transliterated, 2u);
  EXPECT_EQ(contents.Counts.Dropped, 1u);
}

// A line's entry is converted as every other format's entry is: the same
// bytes, the same counts, and the same headwords left out as the encoder that
// StarDict and dictd entries go through gives for the same texts.
TEST(TsvReader, ConvertsEntriesAsTheOtherFormatsDo) {
  const std::vector<TTextEntry> entries = {
      {"caf\xC3\xA9", "kafe \xE2\x80\x93 warung"},
      {"Chi\xC8\x99in\xC4\x83u", "ibu kota \xE5\x8A\x89"},
      {"\xE5\x8A\x89", "nothing of the headword survives"},
      {"zebra \xF0\x9F\xA6\x93", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
  };
  std::string text;
  for (const TTextEntry& entry : entries) {
    text += entry.Headword + "\t" + entry.Meaning + "\n";
  }
  const TTsvContents tsv = ReadTsv(text);
  ASSERT_TRUE(tsv.Problems.empty());
  const TEncodedEntries encoded = EncodeEntries(entries);
  ASSERT_EQ(tsv.Entries.size(), encoded.Entries.Count());
  // The encoder orders its entries for the file; these already are in order.
  for (size_t k = 0; k < tsv.Entries.size(); ++k) {
    EXPECT_EQ(tsv.Entries[k].Headword, encoded.Entries.Headword(k)) << k;
    EXPECT_EQ(tsv.Entries[k].Meaning, encoded.Entries.Meaning(k)) << k;
  }
  EXPECT_EQ(tsv.Counts.Transliterated, encoded.Counts.Transliterated);
  EXPECT_EQ(tsv.Counts.Dropped, encoded.Counts.Dropped);
  EXPECT_EQ(tsv.EmptyHeadwords, 1u);
  EXPECT_EQ(encoded.EmptyHeadwords, 1u);
}

TEST(TsvReader, HeadwordsLoseTheBlanksAroundThem) {
  // Spaces, and a tab or carriage return that cannot split the line, as the
  // other readers trim them.
  const TTsvContents contents = ReadTsv("  cat \r\tkucing\n\rdog\tanjing\n");
  ASSERT_TRUE(contents.Problems.empty());
  ASSERT_EQ(contents.Entries.size(), 2u);
  EXPECT_EQ(contents.Entries[0].Headword, "cat");
  EXPECT_EQ(contents.Entries[1].Headword, "dog");
}

TEST(TsvReader, BackslashNInAMeaningIsTheBreakBetweenSenses) {
  const TTsvContents contents = ReadTsv(
      "good\t1. baik\\n2. kebaikan\n"
      "path\tC:\\temp \\\\n\n"
      "end\tlast\\\n");
  ASSERT_TRUE(contents.Problems.empty());
  ASSERT_EQ(contents.Entries.size(), 3u);
  EXPECT_EQ(contents.Entries[0].Meaning, "1. baik\n2. kebaikan");
  // Only a backslash before n is read; "\\n" is a backslash and a break.
  EXPECT_EQ(contents.Entries[1].Meaning, "C:\\temp \\\n");
  EXPECT_EQ(contents.Entries[2].Meaning, "last\\");
}

TEST(TsvReader, ReportsEveryBadLineWithItsNumber) {
  // A std::string literal, since one line holds a zero byte.
  const TTsvContents contents = ReadTsv(
      "good\tbaik\n"
      "no tab here\n"
      "two\ttabs\there\n"
      "   \tno headword\n"
      "bad\tbyte \xC3\n"
      "zero\tby\0te\n"
      "fine\thalus\n"s);
  const std::vector<std::pair<size_t, std::string>> expected = {
      {2, "no tab between headword and meaning"},
      {3, "more than one tab (expected headword<TAB>meaning)"},
      {4, "empty headword"},
      {5, "invalid UTF-8 at byte 10 of the line"},
      {6, "holds a zero byte"},
  };
  ASSERT_EQ(contents.Problems.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(contents.Problems[i].Line, expected[i].first);
    EXPECT_EQ(contents.Problems[i].Message, expected[i].second);
  }
}

TEST(MkdicFromTsv, SortsFoldedUnsignedWithEqualHeadwordsInFileOrder) {
  TTempFolder folder;
  // In code page 1252 "\xC9clair" and "\xE9clair" sort above every ASCII byte,
  // by unsigned value and unfolded; '[' (0x5B) sorts after the letters, since
  // lower case folds to upper case; "Apple" stays after "apple" as in the file.
  const std::string tsv = folder.WriteBytes("words.tsv",
                                            "\xC3\xA9"
                                            "clair\te2\n"
                                            "zebra\tz\n"
                                            "apple\ta1\n"
                                            "[note]\tn\n"
                                            "\xC3\x89"
                                            "clair\te1\n"
                                            "Apple\ta2\n"
                                            "ab\tab\n"
                                            "Zebra2\tz2\n");
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunMkdicCommand({"--tsv", tsv, "-o", folder.File("w.dic")}, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "vokabo-mkdic: wrote " + folder.File("w.dic") +
                           ": 8 entries; 0 characters transliterated, 0 dropped\n");
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(folder.File("w.dic")));
  std::vector<std::string> order;
  for (int32_t k = 0; k < dictionary.Count(); ++k) {
    order.push_back(dictionary.GetEntryText(k, epMeaning));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"ab", "a1", "a2", "z", "z2", "n", "e1", "e2"}));
  EXPECT_EQ(CheckDictionaryFile(folder.File("w.dic")).Verdict, TCheckVerdict::Sound);
}

TEST(MkdicFromTsv, BadLinesLeaveTheOutputUntouched) {
  TTempFolder folder;
  const std::string output = folder.WriteBytes("out.dic", "previous");
  const std::string tsv = folder.WriteBytes("bad.tsv", "good\tbaik\nbroken line\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunMkdicCommand({"--tsv", tsv, "-o", output}, out, err), 1);
  EXPECT_EQ(err.str(), "vokabo-mkdic: " + tsv +
                           ":2: no tab between headword and meaning\nvokabo-mkdic: " + output +
                           " not written\n");
  EXPECT_EQ(ReadInputFile(output), "previous");
  // Nothing else, such as a temporary file, is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            2);
}

}  // namespace

namespace {

// A headword that loses characters keeps no space they leave; one that loses
// them all is left out and counted, and the rest is built.
TEST(MkdicFromTsv, HeadwordsLosingCharactersAreTrimmedOrLeftOut) {
  TTempFolder folder;
  const std::string tsv = folder.WriteBytes("words.tsv",
                                            "zebra \xF0\x9F\xA6\x93\tzebra\n"
                                            "\xE5\x8A\x89\tliu\n"
                                            "\xF0\x9F\x98\x80 emoji\temoji\n");
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunMkdicCommand({"--tsv", tsv, "-o", folder.File("w.dic")}, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "vokabo-mkdic: wrote " + folder.File("w.dic") +
                           ": 2 entries; 0 characters transliterated, 3 dropped; 1 left out, no "
                           "character of their headword fits\n");
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(folder.File("w.dic")));
  EXPECT_EQ(EntriesOf(dictionary), (TEntries{{"emoji", "emoji"}, {"zebra", "zebra"}}));
}

}  // namespace
