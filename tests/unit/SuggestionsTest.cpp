// The has-an-entry rule, and the suggestions for a word without an entry:
// the same as a brute-force reference, from the store and from the file read
// on demand, on generated dictionaries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFileReader.h"
#include "lookup/uEntryWord.h"
#include "lookup/uSuggestions.h"
#include "tests/fixtures/ReferenceLookup.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

std::vector<std::string> HeadwordsOf(const TDictionary& Dictionary) {
  std::vector<std::string> headwords;
  for (int32_t k = 0; k < Dictionary.Count(); ++k) {
    headwords.push_back(Dictionary.GetEntryText(k, epHeadword));
  }
  return headwords;
}

TEST(EntryWord, AWordHasAnEntryWhenAHeadwordEqualsItsEntryWord) {
  const TTempFolder folder;
  TDictionary dictionary;
  ASSERT_TRUE(
      dictionary.LoadFromFile(folder.WriteDictionary("rule.dic", {{"went", "pergi"},
                                                                  {"don't", "jangan"},
                                                                  {"e-mail", "surel"},
                                                                  {"caf\xE9", "kafe"},
                                                                  {"mp3", "berkas musik"},
                                                                  {"co-", "bersama"},
                                                                  {"terima kasih", "thank you"}})));
  const struct {
    std::string Word;
    std::string EntryWord;
    bool HasEntry;
  } cases[] = {
      {"went", "went", true},
      {"WeNt", "WeNt", true},  // ASCII case is ignored
      {"went,", "went", true},
      {"(went", "went", true},
      {"\"went.\"", "went", true},
      {"went's", "went's", false},  // a letter after the apostrophe stays
      {"wen", "wen", false},
      {"wents", "wents", false},
      {"don't", "don't", true},  // an apostrophe inside stays
      {"don't!?", "don't", true},
      {"dont", "dont", false},
      {"e-mail", "e-mail", true},  // so does a hyphen
      {"-e-mail-", "e-mail", true},
      {"email", "email", false},
      {"caf\xE9", "caf\xE9", true},  // a byte of 0x80 or more is a letter
      {"CAF\xE9;", "CAF\xE9", true},
      {"caf\xC9", "caf\xC9", false},  // and is not folded
      {"caf", "caf", false},
      {"mp3", "mp3", true},  // a digit at the end stays
      {"mp3.", "mp3", true},
      {"3mp3", "mp3", true},  // one at the start goes, as the search skips it
      {"mp", "mp", false},
      // A headword ending in punctuation is reached by no typed word, since
      // the trailing hyphen is set aside.
      {"co-", "co", false},
      {"terima kasih", "terima kasih", true},
      {"terima  kasih", "terima  kasih", false},  // the phrase loop folds spaces
      {"", "", false},
      {"...", "", false},
      {"2024", "", false},
      {"\xE9t\xE9", "t\xE9", false},  // only an ASCII letter starts the word
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EntryWordOf(c.Word), c.EntryWord) << "word \"" << c.Word << '"';
    EXPECT_EQ(reference::EntryWord(c.Word), c.EntryWord) << "word \"" << c.Word << '"';
    EXPECT_EQ(FindEntryOf(dictionary, c.Word) != -1, c.HasEntry) << "word \"" << c.Word << '"';
  }
}

TEST(Suggestions, RankNearestThenLongestSharedBeginningThenDictionaryOrder) {
  const TTempFolder folder;
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(folder.WriteDictionary("rank.dic", {{"act", ""},
                                                                          {"acts", ""},
                                                                          {"bat", ""},
                                                                          {"cart", ""},
                                                                          {"cast", ""},
                                                                          {"cat", ""},
                                                                          {"Cat", ""},
                                                                          {"cats", ""},
                                                                          {"coat", ""},
                                                                          {"cot", ""},
                                                                          {"cut", ""},
                                                                          {"deceive", ""},
                                                                          {"receipt", ""},
                                                                          {"receive", ""},
                                                                          {"recieve", ""},
                                                                          {"relieve", ""},
                                                                          {"scat", ""},
                                                                          {"tac", ""}})));
  auto words = [&](const std::vector<int32_t>& Indices) {
    std::vector<std::string> out;
    for (const int32_t index : Indices) {
      out.push_back(dictionary.GetEntryText(index, epHeadword));
    }
    return out;
  };
  const struct {
    std::string Word;
    std::vector<std::string> Suggested;
  } cases[] = {
      // Nearest first ("receive" and "recieve" one edit away, "relieve" and
      // "deceive" two); among equals the longest shared beginning ("rece"
      // before "rec", "re" before none). "receipt" is three edits away.
      {"receve", {"receive", "recieve", "relieve", "deceive"}},
      // A word of three letters or fewer gets one edit only, so "acts" is out;
      // "cat" is the word itself, ASCII case ignored, and "Cat" the same after
      // folding. Of the nine left, those sharing most of the word's beginning
      // come first, then dictionary order, five in all.
      {"CAT", {"cats", "cart", "cast", "coat", "cot"}},
      {"cta", {"cat"}},  // a transposition is one edit; "act" is two away
      // The entry word is what is compared, and a headword equal to it is
      // never suggested.
      {"recieve,", {"receive", "relieve", "deceive"}},
      {"rceive", {"receive", "recieve", "deceive"}},
      {"xyzzy", {}},
      {"", {}},
      {"!!", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(words(SuggestHeadwords(dictionary, c.Word)), c.Suggested)
        << "word \"" << c.Word << '"';
    EXPECT_EQ(words(reference::Suggestions(HeadwordsOf(dictionary), c.Word)), c.Suggested)
        << "reference, word \"" << c.Word << '"';
  }
}

// Few distinct bytes, so that headwords share long prefixes, fold onto each
// other and fall within two edits of many words: letters of both cases, a
// hyphen, an apostrophe, a space and two bytes above 0x7F.
const std::string kAlphabet = "abcdAB-' \xE9\xC9";

std::string RandomText(std::mt19937& Random, size_t MinLength, size_t MaxLength) {
  std::uniform_int_distribution<size_t> length(MinLength, MaxLength);
  std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
  std::string text(length(Random), ' ');
  for (char& c : text) {
    c = kAlphabet[pick(Random)];
  }
  return text;
}

// Headwords that share stems, some short, some the same as another but for
// ASCII case, some the same twice.
TEntries RandomEntries(std::mt19937& Random, size_t Count) {
  std::vector<std::string> stems;
  for (int k = 0; k < 20; ++k) {
    stems.push_back(RandomText(Random, 1, 5));
  }
  std::uniform_int_distribution<size_t> stem(0, stems.size() - 1);
  TEntries entries;
  while (entries.size() < Count) {
    const unsigned kind = Random() % 10;
    std::string headword;
    if (kind == 0 && !entries.empty()) {
      headword = entries[Random() % entries.size()].first;
      for (char& c : headword) {
        if (Random() % 2 == 0 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
          c = static_cast<char>(c ^ 0x20);
        }
      }
    } else if (kind == 1) {
      headword = RandomText(Random, 1, 3);
    } else {
      headword = stems[stem(Random)] + RandomText(Random, 0, 6);
    }
    entries.emplace_back(headword, "m");
  }
  return entries;
}

// Word with a few random edits.
std::string Misspelt(std::mt19937& Random, std::string Word, int Edits) {
  std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
  for (int e = 0; e < Edits; ++e) {
    const size_t at = Word.empty() ? 0 : Random() % (Word.size() + 1);
    switch (Random() % 4) {
      case 0:
        Word.insert(at, 1, kAlphabet[pick(Random)]);
        break;
      case 1:
        if (at < Word.size()) {
          Word.erase(at, 1);
        }
        break;
      case 2:
        if (at < Word.size()) {
          Word[at] = kAlphabet[pick(Random)];
        }
        break;
      default:
        if (at + 1 < Word.size()) {
          std::swap(Word[at], Word[at + 1]);
        }
    }
  }
  return Word;
}

std::vector<std::string> QueriesFor(std::mt19937& Random, const TEntries& Entries, size_t Count) {
  std::vector<std::string> queries = {"", "-", "a", "ab", "abc", "abcd", "\xE9", "1a2"};
  while (queries.size() < Count / 2) {
    queries.push_back(RandomText(Random, 1, 9));
  }
  while (!Entries.empty() && queries.size() < Count) {
    const std::string& headword = Entries[Random() % Entries.size()].first;
    std::string query = Misspelt(Random, headword, static_cast<int>(Random() % 4));
    if (Random() % 5 == 0) {
      query = "(" + query + "),";
    }
    queries.push_back(query);
  }
  return queries;
}

TEST(Suggestions, EqualABruteForceReferenceFromTheStoreAndTheFile) {
  std::mt19937 random(23);
  const TTempFolder folder;
  for (const size_t size : {0, 1, 2, 5, 11, 12, 13, 40, 300, 2000, 6000}) {
    const TEntries entries = RandomEntries(random, size);
    const std::string path = folder.WriteDictionary("random.dic", entries);
    TDictionary store;
    ASSERT_TRUE(store.LoadFromFile(path));
    const std::vector<std::string> headwords = HeadwordsOf(store);
    // Read piece by piece, and through a cache of one block.
    TDictionaryFileReader pieces(OpenFileForReading(path));
    TDictionaryFileReader oneBlock(OpenFileForReading(path), 1);
    for (const std::string& query : QueriesFor(random, entries, size < 2000 ? 300 : 120)) {
      const std::vector<int32_t> expected = reference::Suggestions(headwords, query);
      ASSERT_EQ(SuggestHeadwords(store, query), expected)
          << "size " << size << " word \"" << query << '"';
      ASSERT_EQ(SuggestHeadwords(pieces, query), expected)
          << "file, size " << size << " word \"" << query << '"';
      ASSERT_EQ(SuggestHeadwords(oneBlock, query), expected)
          << "one block, size " << size << " word \"" << query << '"';
    }
  }
}

// A file that counts the reads made of it.
class TCountingSource : public TFileSource {
 public:
  TCountingSource(std::unique_ptr<TFileSource> File, int& Reads)
      : FFile(std::move(File)), FReads(Reads) {}
  uint64_t Size() override { return FFile->Size(); }
  void ReadAt(uint64_t Offset, void* Buffer, size_t Length) override {
    ++FReads;
    FFile->ReadAt(Offset, Buffer, Length);
  }

 private:
  std::unique_ptr<TFileSource> FFile;
  int& FReads;
};

// Words made of syllables, as a language's are, so that the dictionary
// shares beginnings the way a real one does.
std::string SyllableWord(std::mt19937& Random) {
  static const char* const kSyllables[] = {"ka", "la", "ma", "na", "ta", "ri", "si", "bu", "to",
                                           "pe", "lo", "an", "en", "ng", "ra", "di", "ke", "u"};
  std::string word;
  for (unsigned syllables = 2 + Random() % 3; syllables > 0; --syllables) {
    word += kSyllables[Random() % (sizeof kSyllables / sizeof kSyllables[0])];
  }
  return word;
}

// The file search reads the neighbourhood of the word, not every headword: on
// a file of 2^15 entries a word costs far fewer than the two reads (offset and
// text) a scan makes of each entry.
TEST(Suggestions, TheFileSearchReadsFarFewerHeadwordsThanTheFileHolds) {
  std::mt19937 random(5);
  TEntries entries;
  while (entries.size() < (1u << 15)) {
    entries.emplace_back(SyllableWord(random), "m");
  }
  const TTempFolder folder;
  const std::string path = folder.WriteDictionary("big.dic", entries);
  int most = 0;
  for (int k = 0; k < 40; ++k) {
    std::string word = SyllableWord(random) + (k % 2 == 0 ? "qzx" : "");
    int reads = 0;
    TDictionaryFileReader reader(
        std::make_unique<TCountingSource>(OpenFileForReading(path), reads));
    reads = 0;
    SuggestHeadwords(reader, word);
    most = std::max(most, reads);
  }
  // A scan makes 2^16 reads; the walk about 7,600 at most here.
  EXPECT_LT(most, static_cast<int>(entries.size())) << "reads for one word at most";
}

}  // namespace
