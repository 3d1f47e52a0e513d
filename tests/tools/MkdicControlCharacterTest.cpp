// Control characters in vokabo-mkdic's input and in the file names it is
// given: the input still builds, with a warning that names the line or entry,
// and no message writes a control character to the terminal.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/uMkdicCommand.h"
#include "dictionary/uDictionary.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

using namespace std::string_literals;

// Result of one in-process run; Status starts at -1 so a run that never set it matches no exit
// code the tests expect.
struct TRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// Runs the command in this process, collecting standard output and error in string streams so each
// test can compare whole messages byte for byte.
TRun Mkdic(const std::vector<std::string>& Arguments) {
  std::ostringstream out;
  std::ostringstream err;
  TRun run;
  run.Status = RunMkdicCommand(Arguments, out, err);
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

// Five of the six lines hold a control character: ESC and DEL in a meaning, BEL in a headword, the
// C1 control U+009B written as UTF-8 C2 9B, and a CR inside a meaning ahead of a CR LF line end.
TEST(MkdicControlCharacters, TsvLinesHoldingThemAreNamedAndStillBuilt) {
  TTempFolder folder;
  const std::string tsv = folder.WriteBytes("words.tsv",
                                            "fine\tbaik\n"
                                            "esc\tred\x1B[31m\n"
                                            "bel\x07\tm\n"
                                            "csi\t\xC2\x9Bx\n"
                                            "cr\ta\rb\r\n"
                                            "del\tx\x7F\n");
  const std::string output = folder.File("out.dic");
  const TRun run = Mkdic({"--tsv", tsv, "-o", output});
  EXPECT_EQ(run.Status, 0);
  const std::string warning = "vokabo-mkdic: " + tsv;
  EXPECT_EQ(run.Err, warning + ":2: warning: holds the control character \\x1B\n" + warning +
                         ":3: warning: holds the control character \\x07\n" + warning +
                         ":4: warning: holds the control character \\x9B\n" + warning +
                         ":5: warning: holds the control character \\x0D\n" + warning +
                         ":6: warning: holds the control character \\x7F\n"
                         "vokabo-mkdic: wrote " +
                         output + ": 6 entries; 0 characters transliterated, 1 dropped\n");
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(output));
  EXPECT_EQ(EntriesOf(dictionary), (TEntries{{"bel\x07", "m"},
                                             {"cr", "a\rb"},
                                             {"csi", "x"},
                                             {"del", "x\x7F"},
                                             {"esc", "red\x1B[31m"},
                                             {"fine", "baik"}}));
}

TEST(MkdicControlCharacters, ManyLinesAreCountedAfterTheFirstTwenty) {
  TTempFolder folder;
  std::string text;
  for (int line = 0; line < 25; ++line) {
    text += "w" + std::to_string(line) + "\t\x1B\n";
  }
  const std::string tsv = folder.WriteBytes("words.tsv", text);
  const TRun run = Mkdic({"--tsv", tsv, "-o", folder.File("out.dic")});
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Err.find(":20: warning: holds the control character \\x1B\n"), std::string::npos);
  EXPECT_EQ(run.Err.find(":21: warning"), std::string::npos);
  EXPECT_NE(run.Err.find(tsv + ": warning: 5 more lines with control characters\n"),
            std::string::npos)
      << run.Err;
}

// Four bytes, most significant first, the form of StarDict index offsets and sizes; 10 gives 00 00
// 00 0A.
std::string BigEndian32(uint32_t Value) {
  return {static_cast<char>(Value >> 24), static_cast<char>(Value >> 16),
          static_cast<char>(Value >> 8), static_cast<char>(Value)};
}

TEST(MkdicControlCharacters, StarDictEntriesHoldingThemAreNamedAndStillBuilt) {
  TTempFolder folder;
  std::string idx;
  std::string dict;
  for (const auto& [word, data] :
       TEntries{{"cat", "kucing\x1B[0m"}, {"dog\x07", "anjing"}, {"fish", "ikan"}}) {
    // Each index record is the headword, a NUL, its offset into the .dict data, and then its size.
    // cat is at 0 with 10 bytes, dog\x07 at 10 with 6, and fish at 16 with 4.
    idx += word + '\0' + BigEndian32(static_cast<uint32_t>(dict.size())) +
           BigEndian32(static_cast<uint32_t>(data.size()));
    dict += data;
  }
  folder.WriteBytes("k.idx", idx);
  folder.WriteBytes("k.dict", dict);
  // idxfilesize must equal the index bytes just built, and wordcount the three records.
  const std::string ifo = folder.WriteBytes(
      "k.ifo", "StarDict's dict ifo file\nversion=2.4.2\nbookname=k\nwordcount=3\nidxfilesize=" +
                   std::to_string(idx.size()) + "\nsametypesequence=m\n");
  const std::string output = folder.File("out.dic");
  const TRun run = Mkdic({"--stardict", ifo, "-o", output});
  EXPECT_EQ(run.Status, 0);
  // StarDict warnings name the entry by its escaped headword instead of by a line number.
  EXPECT_EQ(run.Err, "vokabo-mkdic: " + ifo +
                         ": entry \"cat\": warning: holds the control character \\x1B\n"
                         "vokabo-mkdic: " +
                         ifo +
                         ": entry \"dog\\x07\": warning: holds the control character \\x07\n"
                         "vokabo-mkdic: wrote " +
                         output +
                         ": 3 entries from 3 words and 0 synonyms; 0 characters "
                         "transliterated, 0 dropped\n");
}

TEST(MkdicControlCharacters, FileNamesAndHeadwordsInMessagesAreWrittenAsHex) {
  TTempFolder folder;
  const std::string sound = folder.WriteDictionary("s\x1B[2J.dic", {{"cat", "kucing"}});
  const TRun soundRun = Mkdic({"--check", sound});
  EXPECT_EQ(soundRun.Status, 0);
  // --check reports on standard output, and the ESC in the file name appears as \x1B.
  EXPECT_EQ(soundRun.Out, folder.Path() + "/s\\x1B[2J.dic: sound, 1 entries\n");

  // A missing file gives status 2.
  const TRun missing = Mkdic({"--check", folder.File("m\x9B\x07.dic")});
  EXPECT_EQ(missing.Status, 2);
  // A lone 0x9B is no UTF-8 and stays; the bell is a control character.
  EXPECT_EQ(missing.Err,
            "vokabo-mkdic: " + folder.Path() + "/m\x9B\\x07.dic: No such file or directory\n");

  // b sorts after a, so entry 1 comes out of order; --check answers with status 1, and both
  // headwords are escaped in the message.
  const std::string unsorted =
      folder.WriteBytes("u.dic", DictionaryImage({{"b\x1B", "2"}, {"a\x1B", "1"}}));
  const TRun unsound = Mkdic({"--check", unsorted});
  EXPECT_EQ(unsound.Status, 1);
  EXPECT_EQ(unsound.Err, "vokabo-mkdic: " + unsorted +
                             ": entry 1: out of order: headword \"a\\x1B\" sorts before "
                             "\"b\\x1B\" of entry 0\n");

  // A missing TSV input gives status 1 and a second line saying the output was not written.
  const TRun tsvMissing = Mkdic({"--tsv", folder.File("\x1B.tsv"), "-o", folder.File("o.dic")});
  EXPECT_EQ(tsvMissing.Status, 1);
  EXPECT_EQ(tsvMissing.Err, "vokabo-mkdic: " + folder.Path() +
                                "/\\x1B.tsv: No such file or directory\nvokabo-mkdic: " +
                                folder.Path() + "/o.dic not written\n");
}

}  // namespace
