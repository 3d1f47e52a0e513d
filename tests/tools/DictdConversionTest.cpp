/*
 * Tests the conversion of FreeDict-style dictd databases into dictionary entries. The helpers
 * build an index and data in memory from article texts, read them back into articles, and turn
 * those into forward entries (headword to translations) or reverse ones (translation to the
 * headwords it came from). Other tests run the whole command on files and compare plain data with
 * gzip data. They also check that one pass over the data file gives what reading the data whole
 * gives, that read errors name their index line, and that progress lines appear only where asked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/uMkdicCommand.h"
#include "dictionary/uDictionary.h"
#include "formats/uDictdConversion.h"
#include "formats/uDictdDatabase.h"
#include "formats/uDictdIndex.h"
#include "formats/uEntryEncoder.h"
#include "formats/uInputFiles.h"
#include "formats/uProgress.h"
#include "tests/fixtures/TestDictionaries.h"
#include "tests/tools/DictdTestData.h"

namespace {

// One dictd article: the headword its index line carries and the raw text, which may begin with a
// differently cased headword, as the two "god" articles do.
struct TArticle {
  const char* IndexHeadword;
  const char* Text;
};

struct TDictdDatabase {
  std::string Index;
  std::string Data;
};

// Lays the texts end to end in Data and writes one index line per article with its offset and
// length in dictd digits; e.g. texts of 5 and 7 bytes get offset A with length F, then offset F
// with length H. Repeated headwords become repeated index lines, in the order given.
TDictdDatabase MakeDatabase(const std::vector<TArticle>& Articles) {
  TDictdDatabase database;
  for (const TArticle& article : Articles) {
    const std::string text = article.Text;
    database.Index += std::string(article.IndexHeadword) + "\t" +
                      DictdNumber(database.Data.size()) + "\t" + DictdNumber(text.size()) + "\n";
    database.Data += text;
  }
  return database;
}

// A small FreeDict database laid out as the real one: a meta entry, articles
// of one headword per part of speech, numbered senses with numbered glosses,
// an article without part of speech, wiki links and case variants.
const std::vector<TArticle> kArticles = {
    {"00databaseinfo", "00-database-info\nA test database\n"},
    {"at least", "at least /at li\xCB\x90st/\nsetidaknya\nat a lower limit\n"},
    {"fine", "fine /fa\xC9\xAAn/ <adj>\n1. baik, [[halus|lembut]]\nof good quality\n"},
    {"god",
     "God /\xC9\xA1\xC9\x92"
     "d/ <pn>\nAllah, Tuhan\nthe deity of monotheism\n"},
    {"god",
     "god /\xC9\xA1\xC9\x92"
     "d/ <n>\ndewa\na deity\n"},
    {"good",
     "good //\xC9\xA1\xCA\x8A"
     "d// <adj>\n1. baik, bagus\nmorally right\n2. bagus, baik 2.\n"
     "beneficial\n 3.\neffective\n"},
    {"good",
     "good /\xC9\xA1\xCA\x8A"
     "d/ <n>\nbaik\nthe forces of good\n"},
};

// Both helpers parse the index and read the articles from the whole data in memory, then build
// entries in one direction.
std::vector<TTextEntry> Forward(const std::vector<TArticle>& Articles) {
  const TDictdDatabase database = MakeDatabase(Articles);
  return BuildForwardEntries(ReadFreedictArticles(ParseDictdIndex(database.Index), database.Data));
}

std::vector<TTextEntry> Reverse(const std::vector<TArticle>& Articles) {
  const TDictdDatabase database = MakeDatabase(Articles);
  return BuildReverseEntries(ReadFreedictArticles(ParseDictdIndex(database.Index), database.Data));
}

// A missing headword yields a marker string that no expected meaning below matches, so the failure
// message shows which entry was absent.
std::string MeaningOf(const std::vector<TTextEntry>& Entries, const std::string& Headword) {
  for (const TTextEntry& entry : Entries) {
    if (entry.Headword == Headword) {
      return entry.Meaning;
    }
  }
  return "<no entry " + Headword + ">";
}

TEST(DictdConversion, ForwardMergesPartsOfSpeechAndDropsPronunciation) {
  const std::vector<TTextEntry> entries = Forward(kArticles);
  ASSERT_EQ(entries.size(), 5u);  // no meta entry; good's two articles are one entry
  // Good's two articles merge, with senses numbered across them: the adjective keeps 1 and 2, and
  // the noun's single sense becomes 3. The bare " 3." line carries no translation, so its gloss
  // joins sense 2's. The doubled slashes around the pronunciation leave no trace.
  EXPECT_EQ(MeaningOf(entries, "good"),
            "1. baik, bagus (adj: morally right)\n2. bagus, baik (adj: beneficial; effective)\n"
            "3. baik (n: the forces of good)");
  // A single sense loses its number, and the wiki link keeps only the text after its bar.
  EXPECT_EQ(MeaningOf(entries, "fine"), "baik, lembut (adj: of good quality)");
  // Without a part of speech the gloss sits in parentheses with no label.
  EXPECT_EQ(MeaningOf(entries, "at least"), "setidaknya (at a lower limit)");
  // Headwords differing in case stay apart; the lower-case one goes first.
  EXPECT_EQ(MeaningOf(entries, "God"), "Allah, Tuhan (pn: the deity of monotheism)");
  // Encoding orders the entries; the expected indices put god at 2 and God at 3, after "at least"
  // and fine and before good.
  const TEncodedEntries encoded = EncodeEntries(entries);
  ASSERT_EQ(encoded.Entries.Count(), 5u);
  EXPECT_EQ(encoded.Entries.Headword(2), "god");
  EXPECT_EQ(encoded.Entries.Headword(3), "God");
}

TEST(DictdConversion, ReverseListsEachSourceOnceWithItsPartsOfSpeech) {
  const std::vector<TTextEntry> entries = Reverse(kArticles);
  // "baik" comes from good (adj) twice, good (n) and fine (adj).
  EXPECT_EQ(MeaningOf(entries, "baik"), "fine (adj); good (adj, n)");
  EXPECT_EQ(MeaningOf(entries, "bagus"), "good (adj)");
  EXPECT_EQ(MeaningOf(entries, "lembut"), "fine (adj)");
  // No part of speech, so the source headword stands bare.
  EXPECT_EQ(MeaningOf(entries, "setidaknya"), "at least");
  EXPECT_EQ(entries.size(), 7u);  // setidaknya baik lembut Allah Tuhan dewa bagus
}

// Each damaged database must throw a runtime_error whose text is exactly the expected message.
// Offsets and lengths are dictd digits: in the beyond-the-end case word claims Z = 25 bytes of
// 10-byte data. In the UTF-8 case word starts at C = 2 and is J = 9 bytes long, so the byte 8
// named is its last one, counting from 0.
TEST(DictdConversion, ErrorsNameTheIndexLine) {
  const struct {
    std::string Index;
    std::string Data;
    const char* Message;
  } bad[] = {
      {"no tabs here\n", "", "line 1: expected headword, offset and length separated by tabs"},
      {"a\tA\tB\nb\tA*\tB\n", "ab", "line 2: offset or length is not a dictd number"},
      {"word\tA\tZ\n", "word\nkata\n",
       "index line 1 (word): article lies beyond the end of the data"},
      {"x\tA\tB\nword\tC\tJ\n", "x\nword\nkat\xE1\n",
       "index line 2 (word): article is not valid UTF-8 (at its byte 8)"},
      // Articles that overlap without being the same: each would be read and
      // made into an entry on its own. Repeating an article is fine.
      {"x\tA\tB\nx\tA\tB\nword\tA\tJ\n", "word\nkata\n",
       "index line 3 (word): the articles overlap: the index points at 10 bytes of data by here, "
       "more than the 9 they lie in"},
      {"a\tA\tK\nb\tB\tK\n", "a\nsatu\ndua\n",
       "index line 2 (b): the articles overlap: the index points at 20 bytes of data by here, "
       "more than the 11 they lie in"},
  };
  // In the overlap cases a repeated article counts once: x (A = 0, B = 1) and word (0, J = 9)
  // point at 10 bytes lying within the first 9, while a (0, K = 10) and b (1, 10) point at 20
  // within 11.
  for (const auto& c : bad) {
    try {
      ReadFreedictArticles(ParseDictdIndex(c.Index), c.Data);
      // Reached only when nothing threw; it reports the message that was expected.
      ADD_FAILURE() << c.Message;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
}

// The command converts the same database from plain and from gzip data, in each direction. The two
// output files must match byte for byte, and the loaded file must hold the counts the in-memory
// tests found: 5 forward, 7 reverse.
TEST(DictdConversion, GzipDataGivesTheSameFileAsPlainData) {
  TTempFolder folder;
  const TDictdDatabase database = MakeDatabase(kArticles);
  const std::string index = folder.WriteBytes("test.index", database.Index);
  const std::string plain = folder.WriteBytes("test.dict", database.Data);
  const std::string packed = folder.WriteBytes("test.dict.dz", Gzip(database.Data));
  for (const bool reverse : {false, true}) {
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> fromPlain = {"--dictd", index, plain, "-o", folder.File("p.dic")};
    std::vector<std::string> fromPacked = {"--dictd", index, packed, "-o", folder.File("z.dic")};
    if (reverse) {
      fromPlain.push_back("--reverse");
      fromPacked.push_back("--reverse");
    }
    // out and err are shared by all four runs; err is only shown when a run fails.
    ASSERT_EQ(RunMkdicCommand(fromPlain, out, err), 0) << err.str();
    ASSERT_EQ(RunMkdicCommand(fromPacked, out, err), 0) << err.str();
    EXPECT_EQ(ReadInputFile(folder.File("p.dic")), ReadInputFile(folder.File("z.dic")));
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(folder.File("z.dic")));
    EXPECT_EQ(dictionary.Count(), reverse ? 7 : 5);
  }
}

// Concatenated gzip members decode as one stream. A stream cut in half, a flipped byte or bytes
// trailing the last member each throw.
TEST(DictdConversion, DamagedCompressedDataIsAnError) {
  const std::string packed = Gzip(std::string(5000, 'x') + "tail");
  EXPECT_EQ(Uncompress(packed, "d.dz"), std::string(5000, 'x') + "tail");
  EXPECT_EQ(Uncompress(packed + packed, "d.dz"),
            std::string(5000, 'x') + "tail" + std::string(5000, 'x') + "tail");
  EXPECT_THROW(Uncompress(packed.substr(0, packed.size() / 2), "d.dz"), std::runtime_error);
  std::string corrupt = packed;
  corrupt[12] = static_cast<char>(corrupt[12] ^ 0x55);
  EXPECT_THROW(Uncompress(corrupt, "d.dz"), std::runtime_error);
  EXPECT_THROW(Uncompress(packed + "junk", "d.dz"), std::runtime_error);
}

}  // namespace

namespace {

// The database read from files, in one pass over the data, as the command
// reads it.
std::vector<TFreedictArticle> ReadFromFiles(const TTempFolder& Folder, const std::string& Index,
                                            const std::string& Data) {
  // The data file is always named d.dict.dz, even when the bytes passed in are plain, as in the
  // first data variant below.
  TProgress quiet(nullptr, "test", std::chrono::seconds(0));
  return ReadFreedictDatabase(Folder.WriteBytes("d.index", Index),
                              Folder.WriteBytes("d.dict.dz", Data), quiet);
}

// Index lines in another order than the data, repeated articles, an article
// that names no headword, database entries: what one pass over the data
// reads is what the whole data in memory gives, in both directions.
TEST(DictdDatabase, OnePassOverTheDataReadsWhatTheWholeDataGives) {
  TDictdDatabase shuffled = MakeDatabase(kArticles);
  std::vector<std::string> lines;
  std::istringstream index(shuffled.Index);
  for (std::string line; std::getline(index, line);) {
    lines.push_back(line);
  }
  // After reversal the order is good n, good adj, god n, god pn, fine, at least and the meta
  // entry. lines[4] is fine.
  std::reverse(lines.begin(), lines.end());
  lines.insert(lines.begin() + 2, lines[4]);  // a repeat, before its first line in the data
  shuffled.Index.clear();
  for (const std::string& line : lines) {
    shuffled.Index += line + "\n";
  }
  // An article named empty starts at the old end of the data and takes C = 2 bytes, the two
  // newlines appended next, so its text holds no headword.
  shuffled.Index += "empty\t" + DictdNumber(shuffled.Data.size()) + "\tC\n";
  shuffled.Data += "\n\n";
  const TDictdDatabase straight = MakeDatabase(kArticles);
  // Each database is read whole from memory as the reference, then from a file holding plain data,
  // one gzip member, or two members split at byte 100.
  for (const TDictdDatabase& database : {straight, shuffled}) {
    const std::vector<TFreedictArticle> whole =
        ReadFreedictArticles(ParseDictdIndex(database.Index), database.Data);
    for (const std::string& data :
         {database.Data, Gzip(database.Data),
          Gzip(database.Data.substr(0, 100)) + Gzip(database.Data.substr(100))}) {
      TTempFolder folder;
      const std::vector<TFreedictArticle> streamed = ReadFromFiles(folder, database.Index, data);
      ASSERT_EQ(streamed.size(), whole.size());
      // Only headword and meaning are compared.
      const auto same = [](const std::vector<TTextEntry>& A, const std::vector<TTextEntry>& B) {
        return A.size() == B.size() &&
               std::equal(A.begin(), A.end(), B.begin(), [](const auto& X, const auto& Y) {
                 return X.Headword == Y.Headword && X.Meaning == Y.Meaning;
               });
      };
      EXPECT_TRUE(same(BuildForwardEntries(streamed), BuildForwardEntries(whole)));
      EXPECT_TRUE(same(BuildReverseEntries(streamed), BuildReverseEntries(whole)));
    }
  }
}

// The fault reported is the first in index order, wherever the data holds it.
TEST(DictdDatabase, FirstFaultInIndexOrderIsReported) {
  // "good\n" fills offsets 0 to 4, "baik\n" 5 to 9, and "bad\n" starts at 10, so bad at K = 10
  // with G = 6 runs to the end and its byte 4 is the byte at offset 14. Good at Q = 16 starts at
  // the data's end, and A, K is a sound span.
  const std::string data = "good\nbaik\nbad\n\xFF\n";
  const struct {
    std::string Index;
    const char* Message;
  } cases[] = {
      {"bad\tK\tG\ngood\tQ\tPn\n",
       "index line 1 (bad): article is not valid UTF-8 (at its byte 4)"},
      {"good\tQ\tPn\nbad\tK\tG\n", "index line 1 (good): article lies beyond the end of the data"},
      {"good\tA\tK\nbad\tK\tG\n", "index line 2 (bad): article is not valid UTF-8 (at its byte 4)"},
  };
  // In the second case bad's fault lies earlier in the data than good's, yet good's is reported
  // because its index line comes first.
  for (const auto& c : cases) {
    TTempFolder folder;
    try {
      ReadFromFiles(folder, c.Index, data);
      ADD_FAILURE() << c.Message;
    } catch (const std::runtime_error& e) {
      // Errors from the file reader are prefixed with the data file's path.
      EXPECT_EQ(e.what(), folder.File("d.dict.dz") + ": " + c.Message);
    }
  }
}

// On a terminal a conversion shows what it has read, rewriting one line, and
// clears it before the summary; elsewhere it prints the summary alone.
TEST(DictdDatabase, ProgressShowsOnlyWhereAsked) {
  // The first run passes a zero duration as a fourth argument and writes its messages to terminal;
  // the second run omits it.
  TTempFolder folder;
  const TDictdDatabase database = MakeDatabase(kArticles);
  const std::vector<std::string> arguments = {
      "--dictd", folder.WriteBytes("d.index", database.Index),
      folder.WriteBytes("d.dict", database.Data), "-o", folder.File("d.dic")};
  std::ostringstream out;
  std::ostringstream terminal;
  ASSERT_EQ(RunMkdicCommand(arguments, out, terminal, std::chrono::milliseconds(0)), 0);
  const std::string shown = terminal.str();
  // With position 0, rfind only matches at the start, so the output must open with a carriage
  // return and a progress line.
  EXPECT_EQ(shown.rfind("\rvokabo-mkdic: 1 articles read, ", 0), 0u) << shown;
  const size_t summary = shown.find("vokabo-mkdic: wrote ");
  ASSERT_NE(summary, std::string::npos);
  // The four bytes before the summary are a carriage return and the ANSI erase-to-end-of-line
  // sequence.
  EXPECT_EQ(shown.substr(summary - 4, 4), "\r\x1B[K");  // the line cleared first
  // No progress line follows the summary.
  EXPECT_EQ(shown.find('\r', summary), std::string::npos);

  std::ostringstream pipe;
  ASSERT_EQ(RunMkdicCommand(arguments, out, pipe), 0);
  // Without the fourth argument only the summary is written, and it equals the terminal's tail.
  EXPECT_EQ(pipe.str(), shown.substr(summary));
}

}  // namespace
