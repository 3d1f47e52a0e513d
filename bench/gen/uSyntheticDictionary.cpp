#include "bench/gen/uSyntheticDictionary.h"

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#include "dictionary/uHeadwordOrder.h"

namespace {

// Common letters appear more than once, so they are picked more often.
constexpr std::array<const char*, 52> kOnsets = {
    "",   "",   "",   "b",  "b",  "c",  "d",  "d",  "f",  "g",  "h",  "j",  "k",
    "k",  "l",  "l",  "m",  "m",  "n",  "n",  "p",  "p",  "r",  "r",  "s",  "s",
    "s",  "t",  "t",  "t",  "v",  "w",  "y",  "z",  "br", "cr", "dr", "gr", "pr",
    "tr", "st", "sp", "ch", "sh", "th", "ng", "ny", "kl", "pl", "bl", "fl", "sw"};
constexpr std::array<const char*, 18> kVowels = {"a", "a", "a", "e", "e",  "e",  "i",  "i",  "o",
                                                 "o", "u", "u", "y", "ai", "au", "ea", "ou", "io"};
constexpr std::array<const char*, 24> kCodas = {"",  "",  "",  "",  "",  "",  "",   "",
                                                "",  "",  "",  "n", "n", "n", "ng", "r",
                                                "s", "t", "k", "l", "m", "h", "nd", "st"};
constexpr std::array<const char*, 14> kSuffixes = {
    "s", "ed", "er", "ing", "ly", "ness", "ment", "able", "an", "kan", "nya", "i", "ation", "ist"};
constexpr std::array<const char*, 11> kPrefixes = {"un", "re",  "pre", "me",   "ber", "pe",
                                                   "di", "ter", "ke",  "over", "anti"};
constexpr std::array<const char*, 6> kTags = {"(n) ", "(v) ", "(adj) ", "(adv) ", "(n) ", "(v) "};

class TWordMaker {
 public:
  explicit TWordMaker(uint64_t Seed) : FRandom(Seed) {}

  // A number from 0 to N - 1. The engine's output is fixed by the standard,
  // so the words are the same with every standard library.
  uint64_t Below(uint64_t N) { return FRandom() % N; }
  bool Chance(int Percent) { return Below(1000) < static_cast<uint64_t>(Percent * 10); }
  bool ChancePerMille(int PerMille) { return Below(1000) < static_cast<uint64_t>(PerMille); }

  template <size_t N>
  const char* Pick(const std::array<const char*, N>& Table) {
    return Table[Below(N)];
  }

  // A root word of one to four syllables, most often two.
  std::string Root() {
    const uint64_t roll = Below(100);
    const int syllables = roll < 20 ? 1 : roll < 72 ? 2 : roll < 95 ? 3 : 4;
    std::string word;
    for (int i = 0; i < syllables; ++i) {
      word += Pick(kOnsets);
      word += Pick(kVowels);
      word += Pick(kCodas);
    }
    return word;
  }

  // A root and the words derived from it: most share the root as a prefix.
  void Family(std::vector<std::string>& Out) {
    const std::string root = Root();
    Out.push_back(Dressed(root));
    const uint64_t roll = Below(100);
    const int derived = roll < 40   ? 0
                        : roll < 65 ? 1
                        : roll < 80 ? 2
                        : roll < 90 ? 3
                                    : 4 + static_cast<int>(Below(3));
    for (int i = 0; i < derived; ++i) {
      const uint64_t kind = Below(10);
      std::string word;
      if (kind < 5) {
        word = root + Pick(kSuffixes);
      } else if (kind < 7) {
        word = Pick(kPrefixes) + root;
      } else if (kind < 9) {
        word = root + " " + Root();  // a phrase
      } else {
        word = root + (Chance(30) ? "-" : "") + Root();  // a compound
      }
      Out.push_back(Dressed(std::move(word)));
    }
  }

  // A meaning: a few words of the other language, sometimes with a
  // part-of-speech tag and a second sense.
  std::string Meaning() {
    std::string text = Chance(40) ? Pick(kTags) : "";
    int words = 1;
    while (words < 12 && Chance(76)) {
      ++words;
    }
    for (int i = 0; i < words; ++i) {
      if (i > 0) {
        text += Chance(25) ? (Chance(50) ? ", " : "; ") : " ";
      }
      text += Root();
    }
    return text;
  }

 private:
  // Now and then a proper noun, an affix entry such as "co-", or a headword
  // that begins with a non-letter, as real dictionaries have.
  std::string Dressed(std::string Word) {
    if (Chance(4)) {
      Word[0] = static_cast<char>(Word[0] - 'a' + 'A');
    } else if (ChancePerMille(5)) {
      Word += '-';
    } else if (ChancePerMille(2)) {
      Word.insert(0, 1, '\'');
    }
    return Word;
  }

  std::mt19937_64 FRandom;
};

bool HeadwordLess(const std::string& A, const std::string& B) {
  const int order = CompareHeadwords(A, B);
  return order != 0 ? order < 0 : A < B;  // equal strings end up side by side
}

}  // namespace

std::vector<TDictionaryEntry> SyntheticEntries(int64_t Count, uint64_t Seed) {
  const size_t wanted = Count > 0 ? static_cast<size_t>(Count) : 0;
  TWordMaker maker(Seed);

  // More candidates than needed; duplicates go, then an even sample of the
  // rest is kept, so the families stay spread over the whole alphabet.
  std::vector<std::string> words;
  while (words.size() < wanted) {
    const size_t target = wanted + wanted / 20 + 16;
    while (words.size() < target) {
      maker.Family(words);
    }
    std::sort(words.begin(), words.end(), HeadwordLess);
    words.erase(std::unique(words.begin(), words.end()), words.end());
  }

  std::vector<TDictionaryEntry> entries;
  entries.reserve(wanted);
  size_t left = words.size();
  for (std::string& word : words) {
    const size_t needed = wanted - entries.size();
    if (needed == 0) {
      break;
    }
    if (maker.Below(left) < needed) {
      entries.push_back({std::move(word), maker.Meaning()});
    }
    --left;
  }
  return entries;
}

bool WriteSyntheticDictionary(const std::string& Path, int64_t Count, uint64_t Seed,
                              std::string& Error) {
  return WriteDictionaryFile(Path, SyntheticEntries(Count, Seed), Error);
}
