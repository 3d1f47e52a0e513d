#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "DictdTestData.h"
#include "TestDictionaries.h"
#include "uDictdConversion.h"
#include "uDictdIndex.h"
#include "uDictionary.h"
#include "uInputFiles.h"
#include "uMkdicCommand.h"

namespace {

struct TArticle {
  const char* IndexHeadword;
  const char* Text;
};

struct TDictdDatabase {
  std::string Index;
  std::string Data;
};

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

std::vector<TTextEntry> Forward(const std::vector<TArticle>& Articles) {
  const TDictdDatabase database = MakeDatabase(Articles);
  return BuildForwardEntries(ReadFreedictArticles(ParseDictdIndex(database.Index), database.Data));
}

std::vector<TTextEntry> Reverse(const std::vector<TArticle>& Articles) {
  const TDictdDatabase database = MakeDatabase(Articles);
  return BuildReverseEntries(ReadFreedictArticles(ParseDictdIndex(database.Index), database.Data));
}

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
  EXPECT_EQ(MeaningOf(entries, "good"),
            "1. baik, bagus (adj: morally right) 2. bagus, baik (adj: beneficial; effective) "
            "3. baik (n: the forces of good)");
  EXPECT_EQ(MeaningOf(entries, "fine"), "baik, lembut (adj: of good quality)");
  EXPECT_EQ(MeaningOf(entries, "at least"), "setidaknya (at a lower limit)");
  // Headwords differing in case stay apart; the lower-case one goes first.
  EXPECT_EQ(MeaningOf(entries, "God"), "Allah, Tuhan (pn: the deity of monotheism)");
  const TEncodedEntries encoded = EncodeEntries(entries);
  ASSERT_EQ(encoded.Entries.size(), 5u);
  EXPECT_EQ(encoded.Entries[2].Headword, "god");
  EXPECT_EQ(encoded.Entries[3].Headword, "God");
}

TEST(DictdConversion, ReverseListsEachSourceOnceWithItsPartsOfSpeech) {
  const std::vector<TTextEntry> entries = Reverse(kArticles);
  // "baik" comes from good (adj) twice, good (n) and fine (adj).
  EXPECT_EQ(MeaningOf(entries, "baik"), "fine (adj); good (adj, n)");
  EXPECT_EQ(MeaningOf(entries, "bagus"), "good (adj)");
  EXPECT_EQ(MeaningOf(entries, "lembut"), "fine (adj)");
  EXPECT_EQ(MeaningOf(entries, "setidaknya"), "at least");
  EXPECT_EQ(entries.size(), 7u);  // setidaknya baik lembut Allah Tuhan dewa bagus
}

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
      {"x\tA\tB\nword\tA\tJ\n", "word\nkat\xE1\n",
       "index line 2 (word): article is not valid UTF-8 (at its byte 8)"},
  };
  for (const auto& c : bad) {
    try {
      ReadFreedictArticles(ParseDictdIndex(c.Index), c.Data);
      ADD_FAILURE() << c.Message;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
}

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
    ASSERT_EQ(RunMkdicCommand(fromPlain, out, err), 0) << err.str();
    ASSERT_EQ(RunMkdicCommand(fromPacked, out, err), 0) << err.str();
    EXPECT_EQ(ReadInputFile(folder.File("p.dic")), ReadInputFile(folder.File("z.dic")));
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(folder.File("z.dic")));
    EXPECT_EQ(dictionary.Count(), reverse ? 7 : 5);
  }
}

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
