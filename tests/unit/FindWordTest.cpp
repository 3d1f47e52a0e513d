/*
 * Checks FindLongestPrefix against dictionaries written to a temporary folder and loaded:
 * hand-made tables of queries, runs of equal headwords in mixed case, ordering of high bytes,
 * empty stores, a lookup that must not allocate, and a randomized comparison with
 * reference::Lookup. LoadInOrder gives each headword its own index as meaning, so an expected
 * result is simply a position in the list. ExpectLookups runs a table of such cases and reports
 * the query through Printable. TRandomText feeds the property test from a fixed seed, so a failing
 * round repeats exactly.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/uDictionary.h"
#include "lookup/uFindWord.h"
#include "tests/fixtures/ReferenceLookup.h"
#include "tests/fixtures/TestDictionaries.h"
#include "tests/unit/AllocationWatch.h"

namespace {

using TEntries = std::vector<std::pair<std::string, std::string>>;

// S quoted, with bytes outside printable ASCII in hex.
std::string Printable(std::string_view S) {
  // Only bytes 0x20 to 0x7E other than quote and backslash pass through; anything else becomes
  // \xNN, so a tab prints as \x09 and 0xE9 as \xE9, keeping failure messages readable and
  // unambiguous.
  std::string out = "\"";
  for (const char c : S) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      out += c;
    } else {
      // "\xFF" is four characters plus the terminator, well within eight.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out + "\"";
}

// Loads headwords in exactly the order given; the meaning of each is its index.
void LoadInOrder(TDictionary& Dictionary, const TTempFolder& Folder,
                 const std::vector<std::string>& Headwords) {
  // The meaning is the position as text, so entry k reads "k" and the expected lookup result
  // equals the list index.
  TEntries entries;
  for (size_t k = 0; k < Headwords.size(); ++k) {
    entries.emplace_back(Headwords[k], std::to_string(k));
  }
  // An ASSERT here only leaves this helper; the calling test keeps running after a failed load.
  ASSERT_TRUE(Dictionary.LoadFromFile(Folder.WriteBytes("lookup.dic", DictionaryImage(entries))));
  // Equal counts show the loader kept every line, duplicates included.
  ASSERT_EQ(Dictionary.Count(), static_cast<int32_t>(Headwords.size()));
}

struct TQueryCase {
  std::string Query;
  int32_t Expected;
};

void ExpectLookups(const TDictionary& Dictionary, const std::vector<TQueryCase>& Cases) {
  for (const TQueryCase& c : Cases) {
    // An expected -1 stands for no headword matching.
    EXPECT_EQ(FindLongestPrefix(Dictionary, c.Query), c.Expected) << "query " << Printable(c.Query);
  }
}

TEST(FindWord, LongestPrefixOverASmallDictionary) {
  TTempFolder folder;
  TDictionary dictionary;
  LoadInOrder(dictionary, folder, {"a", "ab", "abc", "abd", "b"});
  ExpectLookups(dictionary, {
                                {"abz", 1},  // no headword continues "ab" with "z"
                                {"ABC", 2},  // case is ignored
                                {"abc", 2},  // "abd" shares only "ab"
                                {"abd", 3},
                                {"ab", 1},
                                {"a", 0},
                                {"b", 4},
                                {"bq", 4},
                                {"x", -1},     // no headword begins with "x"
                                {"a b", 0},    // nothing continues "a" with a space
                                {"12 ab", 1},  // leading non-letters are dropped
                                {"(ab", 1},
                                {" \t\xE9(ab", 1},  // a high byte is no letter either
                                {"12 x", -1},
                                {"1 2 3", -1},  // no letter at all
                                {"   ", -1},
                                {"", -1},
                            });
}

// Equal headwords, in any mix of case, give the first of the run, wherever the
// binary search first lands inside it.
TEST(FindWord, DuplicatesGiveTheFirstOfTheRun) {
  const std::vector<std::string> variants = {"cat", "Cat", "CAT", "cAt"};
  std::vector<std::string> middle = {"a"};
  // "a" sits at index 1 before the run, so the 21 variants fill 1..21, "cats" is 22 and "dog" 23;
  // an odd, long run lets the search land well inside it.
  for (int k = 0; k < 21; ++k) {
    middle.push_back(variants[static_cast<size_t>(k) % variants.size()]);
  }
  middle.insert(middle.end(), {"cats", "dog"});
  const struct {
    const char* Name;
    std::vector<std::string> Headwords;
    std::vector<TQueryCase> Cases;
  } dictionaries[] = {
      {"run in the middle",
       middle,
       {{"cat", 1}, {"CAT", 1}, {"Cat!", 1}, {"ca", 1}, {"catz", 1}, {"cats", 22}, {"c", 1}}},
      {"run at both ends",
       {"Cat", "cat", "CAT", "cat", "CAT"},
       {{"cat", 0}, {"cattle", 0}, {"c", 0}}},
      {"run at the end", {"a", "b", "ox", "OX", "ox"}, {{"ox", 2}, {"OXEN", 2}, {"o", 2}}},
      {"run at the start", {"ab", "AB", "Ab", "abc", "b"}, {{"ab", 0}, {"abz", 0}, {"abc", 3}}},
  };
  // One folder serves every dictionary; each load rewrites lookup.dic.
  TTempFolder folder;
  for (const auto& d : dictionaries) {
    // Tags any failure below with the dictionary's name.
    SCOPED_TRACE(d.Name);
    TDictionary dictionary;
    LoadInOrder(dictionary, folder, d.Headwords);
    ExpectLookups(dictionary, d.Cases);
  }
}

// Only "a" to "z" fold; other bytes compare as unsigned values, so 0xE9 (e
// acute) and 0xC9 (E acute) are different characters sorting after every
// ASCII byte.
TEST(FindWord, HighBytesCompareUnfoldedByUnsignedValue) {
  TTempFolder folder;
  TDictionary dictionary;
  // Listed ascending by unsigned byte: 0x7F, 0x80, 0xC9, 0xE9, 0xFF after "a", and "cafe" before
  // "caf\xC9" since 'e' is below 0x80.
  LoadInOrder(
      dictionary, folder,
      {"a", "a\x7F", "a\x80", "a\xC9", "a\xE9", "a\xFF", "cafe", "caf\xC9", "caf\xE9", "d"});
  ExpectLookups(dictionary, {
                                {"a\x7F", 1},
                                {"a\x80", 2},
                                {"a\xC9", 3},
                                {"a\xE9", 4},
                                {"A\xFF", 5},
                                {"a\x80z", 2},
                                {"a\xFE", 0},  // no headword continues "a" with 0xFE
                                {"caf\xE9", 8},
                                {"CAF\xC9", 7},
                                {"CAFE", 6},
                                {"caf\xEA", 6},
                                {"\xE9\x64", 9},  // a leading high byte is dropped
                            });
}

TEST(FindWord, EmptyDictionaryFindsNothing) {
  TTempFolder folder;
  TDictionary loaded;
  ASSERT_TRUE(loaded.LoadFromFile(folder.WriteDictionary("empty.dic", {})));
  TDictionary neverLoaded;
  // A store loaded from an empty file and one never loaded must both answer -1.
  for (const TDictionary* dictionary : {&loaded, &neverLoaded}) {
    ExpectLookups(*dictionary, {{"a", -1}, {"zebra", -1}, {"", -1}, {"12", -1}});
  }
}

// The lookup runs on every keystroke and works on views into the store.
TEST(FindWord, AllocatesNothing) {
  TTempFolder folder;
  std::vector<std::pair<std::string, std::string>> entries;
  for (char first = 'a'; first <= 'z'; ++first) {
    // Each letter gets six headwords, among them "airport" from 'a' with "irport", but no
    // "airports".
    for (const char* tail : {"", "ir", "irport", "pple", "PPLES", "nt"}) {
      entries.emplace_back(std::string(1, first) + tail, "meaning");
    }
  }
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(folder.WriteDictionary("many.dic", entries)));
  // The watch lives only in the inner block, so the later GetEntryText and the expectations are
  // not counted.
  int32_t found = 0;
  size_t allocations = 0;
  {
    TAllocationWatch watch;
    // Leading spaces are dropped and case is ignored; "airport" is the longest headword the query
    // begins with.
    found = FindLongestPrefix(dictionary, "  Airports of the world");
    allocations = watch.Count();
  }
  EXPECT_EQ(dictionary.GetEntryText(found, epHeadword), "airport");
  EXPECT_EQ(allocations, 0u);
}

// ---- Property: the lookup equals a brute-force reference ----

using reference::IsLetter;
using reference::SortsBefore;

class TRandomText {
 public:
  explicit TRandomText(uint32_t Seed) : FEngine(Seed) {}

  // N must be at least 1; every caller passes a size plus one, a constant, or a size checked as
  // non-empty.
  size_t Below(size_t N) { return std::uniform_int_distribution<size_t>(0, N - 1)(FEngine); }
  bool Chance(int Percent) { return Below(100) < static_cast<size_t>(Percent); }

  // A small alphabet, so that headwords share long prefixes.
  char Character() {
    static const char kAlphabet[] = "abcABCeE -'.1\xE9\xC9\x80\xFF";
    // Subtracting one keeps the terminating NUL out of the draw.
    return kAlphabet[Below(sizeof kAlphabet - 1)];
  }

  std::string Text(size_t MaxLength) {
    std::string s;
    const size_t length = Below(MaxLength + 1);
    for (size_t i = 0; i < length; ++i) {
      s += Character();
    }
    return s;
  }

  std::string ChangeCase(std::string S) {
    for (char& c : S) {
      if (IsLetter(c) && Chance(40)) {
        // Flipping bit 0x20 swaps the case of an ASCII letter; IsLetter keeps other bytes
        // untouched.
        c = static_cast<char>(c ^ 0x20);
      }
    }
    return S;
  }

  std::vector<std::string> Headwords() {
    std::vector<std::string> headwords;
    // Between 0 and 60 headwords, so an empty dictionary is also drawn.
    const size_t count = Below(61);
    while (headwords.size() < count) {
      // The first headword must be fresh, since the other kinds derive from an existing one.
      if (headwords.empty() || Chance(55)) {
        headwords.push_back(Text(7));
        continue;
      }
      const std::string& other = headwords[Below(headwords.size())];
      switch (Below(3)) {
        case 0:  // a duplicate, perhaps in another case
          headwords.push_back(ChangeCase(other));
          break;
        case 1:  // a prefix of another headword
          // A prefix of length 0 up to the whole word, so empty headwords also occur.
          headwords.push_back(ChangeCase(other.substr(0, Below(other.size() + 1))));
          break;
        default:  // another headword continued
          headwords.push_back(other + Text(3));
          break;
      }
    }
    return headwords;
  }

  std::string Query(const std::vector<std::string>& Headwords) {
    std::string lead;
    if (Chance(25)) {
      static const char* const kLeads[] = {" ", "12 ", "(", "\xE9", "--", "\t"};
      // Leads the lookup is expected to skip before its first letter.
      lead = kLeads[Below(std::size(kLeads))];
    }
    if (Headwords.empty() || Chance(30)) {
      return lead + Text(8);
    }
    const std::string& base = Headwords[Below(Headwords.size())];
    // A case-changed prefix of a real headword, then up to three random characters, so matches end
    // at every depth.
    return lead + ChangeCase(base.substr(0, Below(base.size() + 1))) + Text(3);
  }

 private:
  std::mt19937 FEngine;
};

TEST(FindWord, MatchesBruteForceReferenceOnRandomDictionaries) {
  TTempFolder folder;
  // A fixed seed makes all 400 rounds the same on each run.
  TRandomText random(20240611);
  for (int round = 0; round < 400; ++round) {
    std::vector<TDictionaryEntry> entries;
    for (std::string& headword : random.Headwords()) {
      // The meaning records the draw order; only the sorted positions matter below.
      entries.push_back({std::move(headword), std::to_string(entries.size())});
    }
    // SortEntries puts entries in writer order; the loop after it confirms no neighbour pair
    // breaks SortsBefore, so the reference and the store index the same list.
    SortEntries(entries);
    std::vector<std::string> headwords;
    for (const TDictionaryEntry& entry : entries) {
      headwords.push_back(entry.Headword);
    }
    for (size_t k = 1; k < headwords.size(); ++k) {
      ASSERT_FALSE(SortsBefore(headwords[k], headwords[k - 1]))
          << "writer order broken at " << k << ": " << Printable(headwords[k - 1]) << " then "
          << Printable(headwords[k]);
    }
    TDictionary dictionary;
    ASSERT_TRUE(
        dictionary.LoadFromFile(folder.WriteBytes("random.dic", BuildDictionaryImage(entries))));

    for (int q = 0; q < 50; ++q) {
      const std::string query = random.Query(headwords);
      // The reference searches the sorted headwords by brute force, so its index lines up with the
      // loaded store's.
      const int32_t expected = reference::Lookup(headwords, query);
      const int32_t actual = FindLongestPrefix(dictionary, query);
      // On a mismatch the whole sorted dictionary is listed with indices, and FAIL ends the test
      // at the first bad query.
      if (actual != expected) {
        std::string listing;
        for (size_t k = 0; k < headwords.size(); ++k) {
          listing += "  " + std::to_string(k) + ": " + Printable(headwords[k]) + "\n";
        }
        FAIL() << "round " << round << ", query " << Printable(query) << ": expected " << expected
               << ", got " << actual << "\ndictionary:\n"
               << listing;
      }
    }
  }
}

}  // namespace
