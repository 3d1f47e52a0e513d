// The lookups over a file read on demand give exactly the answers of the
// lookups over the whole file in memory, and a damaged file is refused with
// an error rather than followed.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFileReader.h"
#include "lookup/uExactHeadword.h"
#include "lookup/uFindWord.h"
#include "tests/fixtures/MemoryFileSource.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

// Few distinct bytes, so that headwords share long prefixes and fold onto
// each other: letters of both cases, a non-letter, a space and two bytes
// above 0x7F.
const std::string kAlphabet = "abAB-' \xE9\xC9z";

std::string RandomText(std::mt19937& Random, size_t MaxLength) {
  std::uniform_int_distribution<size_t> length(0, MaxLength);
  std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
  std::string text(length(Random), ' ');
  for (char& c : text) {
    c = kAlphabet[pick(Random)];
  }
  return text;
}

TEntries RandomEntries(std::mt19937& Random, size_t Count) {
  std::vector<std::string> stems;
  for (int k = 0; k < 12; ++k) {
    stems.push_back(RandomText(Random, 4));
  }
  std::uniform_int_distribution<size_t> stem(0, stems.size() - 1);
  TEntries entries;
  while (entries.size() < Count) {
    std::string headword = stems[stem(Random)] + RandomText(Random, 5);
    if (headword.empty()) {
      continue;
    }
    // Some meanings empty, some holding the headword's bytes.
    entries.emplace_back(headword, Random() % 4 == 0 ? "" : "m" + headword);
  }
  return entries;
}

std::vector<std::string> QueriesFor(std::mt19937& Random, const TEntries& Entries) {
  std::vector<std::string> queries = {"", " ", "-", "1a", "\xE9"};
  for (int k = 0; k < 150; ++k) {
    queries.push_back(RandomText(Random, 9));
  }
  for (size_t k = 0; k < Entries.size() && k < 150; k += 1 + Entries.size() / 150) {
    const std::string& headword = Entries[k].first;
    queries.push_back(headword);
    queries.push_back(headword.substr(0, headword.size() / 2));
    queries.push_back("--" + headword + RandomText(Random, 3));
  }
  return queries;
}

std::unique_ptr<TDictionaryFileReader> OpenReader(const std::string& Path) {
  return std::make_unique<TDictionaryFileReader>(OpenFileForReading(Path));
}

TEST(FileLookup, AnswersEqualThoseOfTheStoreOnGeneratedDictionaries) {
  std::mt19937 random(16);
  const TTempFolder folder;
  for (const size_t size : {0, 1, 2, 3, 7, 40, 300, 1000, 3000}) {
    for (int round = 0; round < 3; ++round) {
      const TEntries entries = RandomEntries(random, size);
      const std::string path = folder.WriteDictionary("random.dic", entries);
      TDictionary store;
      ASSERT_TRUE(store.LoadFromFile(path));
      // Read piece by piece, and through block caches large and tiny.
      for (const size_t cachedBlocks :
           {size_t{0}, TDictionaryFileReader::kManySearchesCache, size_t{1}}) {
        TDictionaryFileReader reader(OpenFileForReading(path), cachedBlocks);
        ASSERT_EQ(reader.Count(), store.Count());
        for (const std::string& query : QueriesFor(random, entries)) {
          const int32_t expected = FindLongestPrefix(store, query);
          ASSERT_EQ(FindLongestPrefix(reader, query), expected)
              << "size " << size << " query \"" << query << "\" cache " << cachedBlocks;
          ASSERT_EQ(FindExactHeadword(reader, query), FindExactHeadword(store, query))
              << "size " << size << " query \"" << query << "\" cache " << cachedBlocks;
          if (expected >= 0) {
            EXPECT_EQ(reader.Headword(expected), store.GetEntryText(expected, epHeadword));
            EXPECT_EQ(reader.Meaning(expected), store.GetEntryText(expected, epMeaning));
          }
        }
      }
    }
  }
}

// Each damage is refused when the reader opens the file or when a search
// first touches it, as EDamagedDictionary, never followed.
TEST(FileLookup, DamagedFilesAreRefused) {
  const std::string image = DictionaryImage({{"apple", "fruit"}, {"banana", "yellow"}});
  const uint32_t indexOffset = static_cast<uint32_t>(image.size() - 8);
  struct TDamage {
    const char* Name;
    std::string Image;
  };
  const std::vector<TDamage> damages = {
      {"shorter than its header", image.substr(0, 5)},
      {"cut inside the offset table", image.substr(0, image.size() - 2)},
      {"count larger than the table", Patched32(image, 4, 3)},
      {"offset into the header", Patched32(image, indexOffset, 4)},
      {"offset at the offset table", Patched32(image, indexOffset + 4, indexOffset)},
      {"offset far past the file", Patched32(image, indexOffset, 0xFFFFFFF0u)},
      // The last byte of the block is the last meaning's zero byte: an entry
      // starting there has a headword but no meaning inside the block.
      {"entry without its meaning", Patched32(image, indexOffset + 4, indexOffset - 1)},
      {"last zero byte gone", image.substr(0, indexOffset - 1) + "x" + image.substr(indexOffset)},
  };
  const TTempFolder folder;
  for (const TDamage& damage : damages) {
    const std::string path = folder.WriteBytes("damaged.dic", damage.Image);
    EXPECT_THROW(
        {
          const auto reader = OpenReader(path);
          for (const char* query : {"apple", "banana", "b", "zz"}) {
            const int32_t index = FindLongestPrefix(*reader, query);
            if (index >= 0) {
              reader->Meaning(index);
            }
          }
          for (int32_t k = 0; k < reader->Count(); ++k) {
            reader->Meaning(k);
          }
        },
        EDamagedDictionary)
        << damage.Name;
  }
}

// A search reads a number of offsets and headwords that grows with the log of
// the size and not with the query's length: at 2^14 entries about 30 reads,
// where a binary search per character would make hundreds for these queries.
TEST(FileLookup, ReadsGrowWithTheLogOfTheSizeNotWithTheQuery) {
  std::mt19937 random(7);
  const TEntries entries = RandomEntries(random, 1 << 14);
  const TTempFolder folder;
  folder.WriteDictionary("big.dic", entries);
  std::vector<std::string> queries;
  for (size_t k = 0; k < entries.size(); k += 997) {
    const std::string& headword = entries[k].first;
    queries.push_back(headword);
    queries.push_back(headword + "zzzzzzzzzzzzzzzzzzzz");
    queries.push_back(headword.substr(0, 1));
  }
  const std::string bytes = folder.ReadBytes("big.dic");
  for (const std::string& query : queries) {
    TMemoryFileSource file(bytes);
    TDictionaryFileReader reader(file.Open());
    const int opening = file.Reads();
    FindLongestPrefix(reader, query);
    // Two reads per headword (offset and text): a lower bound over 2^14
    // entries, two neighbours, and the gallop back over a run that may hold
    // a tenth of the file.
    EXPECT_LE(file.Reads() - opening, 2 * (15 + 2 + 2 * 12)) << "query \"" << query << "\"";
  }
}

// The headwords a reader keeps between searches are bounded: searching the
// same many words twice over a large file reads again the second time, since
// the headwords read the first time no longer all fit. Unbounded, they would
// all still be kept and the second round would read nothing.
TEST(FileLookup, TheHeadwordsKeptBetweenSearchesAreBounded) {
  // Long headwords, so that those of one round are far more than the bound.
  TEntries entries;
  for (int k = 0; k < (1 << 14); ++k) {
    entries.push_back({"w" + std::to_string(100000 + k) + std::string(60, 'x'), "m"});
  }
  const TTempFolder folder;
  folder.WriteDictionary("big.dic", entries);
  const std::pair<const char*, int32_t (*)(TDictionaryFileReader&, std::string_view)> searches[] = {
      {"longest prefix",
       [](TDictionaryFileReader& R, std::string_view Q) { return FindLongestPrefix(R, Q); }},
      {"exact headword",
       [](TDictionaryFileReader& R, std::string_view Q) { return FindExactHeadword(R, Q); }}};
  const std::string bytes = folder.ReadBytes("big.dic");
  for (const auto& [name, search] : searches) {
    TMemoryFileSource file(bytes);
    TDictionaryFileReader reader(file.Open());
    const std::string& word = entries[0].first;
    search(reader, word);
    int before = file.Reads();
    search(reader, word);
    EXPECT_EQ(file.Reads(), before) << name << ": a search again right away reads nothing";
    for (int round = 0; round < 2; ++round) {
      before = file.Reads();
      for (size_t k = 0; k < entries.size(); k += 2) {
        search(reader, entries[k].first);
      }
    }
    EXPECT_GT(file.Reads(), before) << name << ": every headword read is still kept";
  }
}

}  // namespace
