// StarDict dictionaries converted by vokabo-mkdic: ones made by Debian's own
// StarDict tools, variants of the format written here, and damaged ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/uDictionaryCheck.h"
#include "cli/uLookupCommand.h"
#include "cli/uMkdicCommand.h"
#include "dictionary/uCodePage1252.h"
#include "dictionary/uDictionary.h"
#include "formats/uInputFiles.h"
#include "formats/uStarDictReader.h"
#include "tests/fixtures/TestDictionaries.h"
#include "tests/tools/DictdTestData.h"

namespace {

using namespace std::string_literals;

// Directory the test searches for the StarDict tools; when stardict-text2bin is not found there,
// the test that needs them is skipped rather than failed.
constexpr const char* kStarDictTools = "/usr/lib/stardict-tools";

// One headword and its data record for WriteStarDict; records go into the .dict end to end in the
// order given, so the offsets written to the .idx follow that order.
struct TStarWord {
  std::string Word;
  std::string Data;  // as the .dict holds it
};

// The variant of the format that WriteStarDict produces; the defaults give version 2.4.2 with
// 32-bit offsets, an uncompressed .idx and .dict, sametypesequence=m and no .syn file.
struct TStarLayout {
  bool Offsets64 = false;
  bool IdxGz = false;
  bool DictDz = false;
  std::string Sequence = "m";  // sametypesequence; empty for typed fields
  // Each pair is a synonym and the index of the entry it points at, written in this order into the
  // .syn; any pair also makes WriteStarDict add a synwordcount line.
  std::vector<std::pair<std::string, uint32_t>> Synonyms;
};

// Writes the low Width bytes of Value, most significant first, and drops any higher bytes:
// BigEndian(3, 4) is three zero bytes and then 3, and BigEndian(0x1234, 1) keeps only 0x34.
std::string BigEndian(uint64_t Value, size_t Width) {
  std::string bytes(Width, '\0');
  for (size_t i = 0; i < Width; ++i) {
    bytes[Width - 1 - i] = static_cast<char>((Value >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// Writes BASE.ifo, .idx or .idx.gz, .dict or .dict.dz and, with synonyms,
// .syn into Folder; returns the .ifo's path.
std::string WriteStarDict(const TTempFolder& Folder, const std::string& Base,
                          const std::vector<TStarWord>& Words, const TStarLayout& Layout = {}) {
  // Both files are built in memory first, so the .idx size is known before the .ifo that states it
  // is written.
  std::string idx;
  std::string dict;
  for (const TStarWord& word : Words) {
    // Each .idx record is the word, a zero byte, the data's offset (8 bytes with Offsets64, else
    // 4) and its 4-byte size; the offset is read from dict.size() before this word's data is
    // appended, so after a 12-byte record for cat the next word's offset is 12.
    idx += word.Word + '\0' + BigEndian(dict.size(), Layout.Offsets64 ? 8 : 4) +
           BigEndian(word.Data.size(), 4);
    dict += word.Data;
  }
  std::string syn;
  for (const auto& [synonym, target] : Layout.Synonyms) {
    syn += synonym + '\0' + BigEndian(target, 4);
  }
  // idxfilesize is always the uncompressed length of the .idx, because it is taken before Gzip
  // runs at the write below.
  std::string ifo =
      "StarDict's dict ifo file\nversion=" + std::string(Layout.Offsets64 ? "3.0.0" : "2.4.2") +
      "\nbookname=test\nwordcount=" + std::to_string(Words.size()) +
      "\nidxfilesize=" + std::to_string(idx.size()) + "\n";
  // 64-bit offsets come with version 3.0.0 and an explicit idxoffsetbits line; version 2.4.2 gets
  // no such line.
  if (Layout.Offsets64) {
    ifo += "idxoffsetbits=64\n";
  }
  // An empty Sequence leaves the line out entirely, so every field in the .dict must then start
  // with its own type letter.
  if (!Layout.Sequence.empty()) {
    ifo += "sametypesequence=" + Layout.Sequence + "\n";
  }
  // The .syn file is written only when there are synonyms, and its count goes into the .ifo with
  // it.
  if (!Layout.Synonyms.empty()) {
    ifo += "synwordcount=" + std::to_string(Layout.Synonyms.size()) + "\n";
    Folder.WriteBytes(Base + ".syn", syn);
  }
  Folder.WriteBytes(Base + (Layout.IdxGz ? ".idx.gz" : ".idx"), Layout.IdxGz ? Gzip(idx) : idx);
  Folder.WriteBytes(Base + (Layout.DictDz ? ".dict.dz" : ".dict"),
                    Layout.DictDz ? Gzip(dict) : dict);
  // The .ifo is written last, and its path is what callers pass to --stardict.
  return Folder.WriteBytes(Base + ".ifo", ifo);
}

// Converts Ifo to OUT.dic in Folder and returns its entries; fails the test
// when the conversion does.
TEntries Convert(const TTempFolder& Folder, const std::string& Ifo) {
  // Each call writes out.dic in Folder, replacing any earlier one unless a caller has moved it
  // away.
  std::ostringstream out;
  std::ostringstream err;
  const std::string output = Folder.File("out.dic");
  // A failed conversion fails the test with the error stream shown, but the checks below still run
  // on whatever out.dic holds.
  EXPECT_EQ(RunMkdicCommand({"--stardict", Ifo, "-o", output}, out, err), 0) << err.str();
  // The output must pass the same soundness check that --check uses before its entries are read
  // back.
  EXPECT_EQ(CheckDictionaryFile(output).Verdict, TCheckVerdict::Sound);
  TDictionary dictionary;
  EXPECT_TRUE(dictionary.LoadFromFile(output));
  return EntriesOf(dictionary);
}

// Runs Command through the shell and returns the raw std::system result, so zero means the shell
// and every command chained with && succeeded.
int Shell(const std::string& Command) {
  return std::system(Command.c_str());
}

// A dictionary written by stardict-text2bin from its XML source, with HTML
// meanings and synonyms, and one by tabfile, which dictzips its data, convert
// and look up as the same headwords.
TEST(StarDict, DictionariesMadeByStarDictToolsConvertAndLookUp) {
  // Only stardict-text2bin is looked for; if tabfile is missing, the shell command below fails and
  // the assertion prints the log.
  if (!std::filesystem::exists(std::string(kStarDictTools) + "/stardict-text2bin")) {
    GTEST_SKIP() << "stardict-tools is not installed (script/bootstrap installs it)";
  }
  TTempFolder folder;
  folder.WriteBytes("source.xml",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<stardict xmlns:xi=\"http://www.w3.org/2003/XInclude\">\n"
                    "<info><version>3.0.0</version><bookname>test</bookname><author>a</author>"
                    "<email>a@b.c</email><website>w</website><description>d</description>"
                    "<date>2024.01.01</date><dicttype></dicttype></info>\n"
                    "<contents type=\"h\">\n"
                    "<article><key>cat</key><synonym>kitty</synonym><synonym>Puss</synonym>"
                    "<definition type=\"h\"><![CDATA[<b>kucing</b> &amp; <i>meong</i><br>hewan]]>"
                    "</definition></article>\n"
                    "<article><key>caf\xC3\xA9</key><definition type=\"h\"><![CDATA[kafe]]>"
                    "</definition></article>\n"
                    "<article><key>dog</key><definition type=\"h\"><![CDATA[anjing]]>"
                    "</definition></article>\n"
                    "</contents></stardict>\n");
  // The doubled backslash puts a literal backslash-n into tabfile's input; the expected meaning
  // "selamat pagi salam" shows it arriving as a line break folded to a space.
  folder.WriteBytes("words.txt", "good morning\tselamat pagi\\nsalam\nbook\tbuku\n");
  const std::string tools = kStarDictTools;
  // Both tools run inside the folder with their output collected in log.txt, which the assertion
  // prints on failure.
  ASSERT_EQ(Shell("cd '" + folder.Path() + "' && " + tools +
                  "/stardict-text2bin source.xml xml.ifo >log.txt 2>&1 && " + tools +
                  "/tabfile words.txt >>log.txt 2>&1"),
            0)
      << ReadInputFile(folder.File("log.txt"));
  // These files show that the tools really made the variants under test: a .syn from the XML
  // synonyms and a dictzipped .dict.dz from tabfile.
  ASSERT_TRUE(std::filesystem::exists(folder.File("xml.syn")));
  ASSERT_TRUE(std::filesystem::exists(folder.File("words.dict.dz")));

  // The expected entries are listed in the order the converted store holds them: the é of café
  // becomes the single byte \xE9, HTML tags are dropped, &amp; is decoded, <br> becomes a space,
  // and both synonyms carry cat's meaning.
  const struct {
    const char* Ifo;
    TEntries Entries;
  } cases[] = {
      {"xml.ifo",
       {{"caf\xE9", "kafe"},
        {"cat", "kucing & meong hewan"},
        {"dog", "anjing"},
        {"kitty", "kucing & meong hewan"},
        {"Puss", "kucing & meong hewan"}}},
      {"words.ifo", {{"book", "buku"}, {"good morning", "selamat pagi salam"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Ifo);
    EXPECT_EQ(Convert(folder, folder.File(c.Ifo)), c.Entries);
    // The rename lets vokabo-lookup with --dir find the file under its default
    // English-to-Indonesian name; it also clears out.dic for the next case's conversion.
    std::filesystem::rename(folder.File("out.dic"), folder.File("en_to_id.dic"));
    for (const auto& [headword, meaning] : c.Entries) {
      std::istringstream noInput;
      std::ostringstream out;
      std::ostringstream err;
      // Headwords are stored in code page 1252, so they are turned back into UTF-8 for the command
      // line and for the expected output.
      EXPECT_EQ(RunLookupCommand({"--dir", folder.Path(), "--exact", Cp1252ToUtf8(headword)},
                                 noInput, out, err),
                0)
          << headword;
      EXPECT_EQ(out.str(), Cp1252ToUtf8(headword + "\n" + meaning + "\n"));
    }
  }
}

TEST(StarDict, ReadsEveryLayoutAndTextType) {
  // The line break inside cat's data comes out as a space in plainEntries.
  const std::vector<TStarWord> plain = {{"cat", "kucing\nhewan"}, {"dog", "anjing"}};
  const TEntries plainEntries = {{"cat", "kucing hewan"}, {"dog", "anjing"}};
  TStarLayout offsets64;
  offsets64.Offsets64 = true;
  TStarLayout compressed;
  compressed.IdxGz = true;
  compressed.DictDz = true;
  TStarLayout synonyms;
  // Synonym targets are entry indexes, 0 for cat and 1 for dog, and two synonyms here share target
  // 0.
  synonyms.Synonyms = {{"kitty", 0}, {"hound", 1}, {"moggy", 0}};
  TStarLayout phonetic;
  phonetic.Sequence = "tm";
  TStarLayout xdxf;
  xdxf.Sequence = "x";
  TStarLayout typed;
  // With an empty Sequence the .ifo has no sametypesequence line, so the typed case gives each
  // field its type letter.
  typed.Sequence = "";
  // A 'P' field in typed form: its letter, a 4-byte big-endian size of 3, then three bytes; the
  // expected entry shows it passed over by that size.
  const std::string picture = std::string("P") + BigEndian(3, 4) + "\x89PN";
  const struct {
    const char* Name;
    std::vector<TStarWord> Words;
    TStarLayout Layout;
    TEntries Entries;
  } cases[] = {
      {"32-bit offsets, sametypesequence=m", plain, {}, plainEntries},
      {"64-bit offsets", plain, offsets64, plainEntries},
      {".idx.gz and .dict.dz", plain, compressed, plainEntries},
      {"synonyms",
       plain,
       synonyms,
       {{"cat", "kucing hewan"},
        {"dog", "anjing"},
        {"hound", "anjing"},
        {"kitty", "kucing hewan"},
        {"moggy", "kucing hewan"}}},
      {"a last text field ended by a zero byte all the same",
       {{"cat", "kucing\0"s}},
       {},
       {{"cat", "kucing"}}},
      {"pronunciation, then text",
       {{"cat", "k\xC3\xA6t\0kucing"s}},
       phonetic,
       {{"cat", "[k\xE6t] kucing"}}},
      {"XDXF, its headword left out",
       {{"cat", "<k>cat</k> <tr>k&#230;t</tr> <dtrn>kucing</dtrn>&lt;n&gt;"}},
       xdxf,
       {{"cat", "k\xE6t kucing<n>"}}},
      {"typed fields, a picture passed over",
       {{"cat", "mkucing\0"s + picture + "hhe<b>w</b>an\0"s}},
       typed,
       {{"cat", "kucing hewan"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every case gets a folder of its own, so files from one layout cannot be read by the next.
    TTempFolder folder;
    EXPECT_EQ(Convert(folder, WriteStarDict(folder, "d", c.Words, c.Layout)), c.Entries);
  }
}

TEST(StarDict, DamagedFilesNameTheEntryOrOffset) {
  // WriteStarDict gives these two words a 24-byte .idx, 12 bytes per record: three letters, a zero
  // byte, 4 offset bytes and 4 size bytes.
  const std::vector<TStarWord> words = {{"cat", "kucing"}, {"dog", "anjing"}};
  // The .ifo of these words with IdxFileSize and Extra lines.
  const auto ifo = [](const std::string& IdxFileSize, const std::string& Extra = "") {
    // synwordcount=1 matches the single synonym written below, so only the damaged file differs
    // from a sound set.
    return "StarDict's dict ifo file\nversion=2.4.2\nwordcount=2\nidxfilesize=" + IdxFileSize +
           "\nsametypesequence=m\nsynwordcount=1\n" + Extra;
  };
  // The length is given because the zero bytes would end a plain literal early; its first 20 or 12
  // bytes make a list cut short at a chosen byte.
  const std::string idx = std::string("cat\0\0\0\0\0\0\0\0\6dog\0\0\0\0\6\0\0\0\6", 24);
  // With 12-byte records, 20 bytes leave entry 1 at byte 12 with only 8 of its bytes; 12 bytes are
  // entry 0 alone, one entry against wordcount=2; a 6-byte .dict holds cat only, so dog's data at
  // 6 and 6 bytes long runs past the end.
  const struct {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Files;  // replaced; empty bytes remove
    std::string Message;  // after "vokabo-mkdic: " and the folder
  } damages[] = {
      {"not an .ifo", {{"d.ifo", "hello\n"}}, "d.ifo: not a StarDict .ifo file"},
      {"unknown version",
       {{"d.ifo", "StarDict's dict ifo file\nversion=9\n"}},
       "d.ifo: version \"9\" is not one this reader knows (2.4.2, 3.0.0)"},
      {"no word count",
       {{"d.ifo", "StarDict's dict ifo file\nversion=2.4.2\nidxfilesize=24\n"}},
       "d.ifo: wordcount is missing or not a number"},
      {"odd offset bits",
       {{"d.ifo", ifo("24", "idxoffsetbits=48\n")}},
       "d.ifo: idxoffsetbits is 48, not 32 or 64"},
      {"list size differs",
       {{"d.ifo", ifo("25")}},
       "d.idx: 24 bytes, but the .ifo gives idxfilesize=25"},
      {"list cut short",
       {{"d.ifo", ifo("20")}, {"d.idx", idx.substr(0, 20)}},
       "d.idx: entry 1 at byte 12: ends before its word, offset and size"},
      {"word count differs",
       {{"d.ifo", ifo("12")}, {"d.idx", idx.substr(0, 12)}},
       "d.idx: 1 entries, but the .ifo gives wordcount=2"},
      {"data beyond the end",
       {{"d.dict", "kucing"}},
       "d.dict: entry 1 (\"dog\"): its data at byte 6, 6 bytes long, lies beyond the end (6 "
       "bytes)"},
      {"data not UTF-8",
       {{"d.dict", "kuc\xFFngawjing"}},
       "d.dict: entry 0 (\"cat\"): field 0 ('m') is not valid UTF-8 (at its byte 3)"},
      {"synonym beyond the words",
       {{"d.syn", std::string("pup\0\0\0\0\7", 8)}},
       "d.syn: synonym 0 at byte 0: \"pup\" points at entry 7, beyond the 2 words"},
      {"synonym cut short",
       {{"d.syn", std::string("pup\0\0\0", 6)}},
       "d.syn: synonym 0 at byte 0: ends before its word and entry number"},
      {"no list", {{"d.idx", ""}}, "d.idx: No such file or directory"},
      {"no synonyms", {{"d.syn", ""}}, "d.ifo: synwordcount=1, but there is no .syn file"},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.Name);
    TTempFolder folder;
    TStarLayout layout;
    // The synonym points at entry 1, inside the two words, so the set is sound until a damage
    // replaces or removes a file.
    layout.Synonyms = {{"pup", 1}};
    const std::string ifoPath = WriteStarDict(folder, "d", words, layout);
    for (const auto& [file, bytes] : damage.Files) {
      // An empty replacement means removing the file, which is how the .idx and the .syn are taken
      // away.
      if (bytes.empty()) {
        std::filesystem::remove(folder.File(file));
      } else {
        folder.WriteBytes(file, bytes);
      }
    }
    // An earlier output is put in place first, so the last check shows that a failed conversion
    // leaves it untouched.
    const std::string output = folder.WriteBytes("out.dic", "previous");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunMkdicCommand({"--stardict", ifoPath, "-o", output}, out, err), 1);
    // Messages name files by the folder path plus the file name; only the start of the error
    // stream is compared, because a "not written" line follows it.
    const std::string expected = "vokabo-mkdic: " + folder.Path() + "/" + damage.Message;
    EXPECT_EQ(err.str().substr(0, expected.size()), expected) << err.str();
    // Whatever the damage, the output is also reported as not written.
    EXPECT_NE(err.str().find(output + " not written\n"), std::string::npos);
    EXPECT_EQ(ReadInputFile(output), "previous");
  }
}

// A dictionary in a script code page 1252 cannot hold says so.
TEST(StarDict, ScriptBeyondCodePage1252IsNamed) {
  TTempFolder folder;
  // Both headwords are Cyrillic, which code page 1252 cannot hold, so no entry is left and the
  // conversion fails.
  const std::string ifo = WriteStarDict(
      folder, "ru", {{"\xD0\xBA\xD0\xBE\xD1\x82", "cat"}, {"\xD0\xBF\xD1\x91\xD1\x81", "dog"}});
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunMkdicCommand({"--stardict", ifo, "-o", folder.File("ru.dic")}, out, err), 1);
  EXPECT_EQ(err.str(), "vokabo-mkdic: " + ifo +
                           ": no entries: no headword has a character that code page 1252 "
                           "(Western) holds; the dictionary's script cannot be shown\n"
                           "vokabo-mkdic: " +
                           folder.File("ru.dic") + " not written\n");
  // No earlier output existed here, and a failed conversion creates none.
  EXPECT_FALSE(std::filesystem::exists(folder.File("ru.dic")));
}

}  // namespace
