/*
 * Splits text into words from left to right, reads the found list back, and binds both searches to
 * an in-memory dictionary for LookupPhraseWith.
 */
#include "lookup/uPhraseLookup.h"

#include "lookup/uEntryWord.h"
#include "lookup/uFindWord.h"

std::vector<std::string_view> WordsOf(std::string_view Text) {
  std::vector<std::string_view> words;
  ForEachWordFromRight(Text, [&words](std::string_view Word) { words.push_back(Word); });
  // ForEachWordFromRight visits the last word first, so reversing gives "a b c" as a, b, c.
  std::reverse(words.begin(), words.end());
  return words;
}

std::vector<int32_t> IndicesOf(const std::vector<TPhraseEntry>& Found) {
  std::vector<int32_t> indices;
  indices.reserve(Found.size());
  for (const TPhraseEntry& entry : Found) {
    indices.push_back(entry.Index);
  }
  return indices;
}

// Searching from the back finds the leftmost word's entry, because LookupPhraseWith appends the
// words' entries last word first.
int32_t LeftmostWordEntry(const std::vector<TPhraseEntry>& Found) {
  // A word holds no space; a run always does.
  for (auto entry = Found.rbegin(); entry != Found.rend(); ++entry) {
    if (entry->Words.find(' ') == std::string_view::npos) {
      return entry->Index;
    }
  }
  return -1;
}

std::vector<TPhraseEntry> LookupPhrase(const TDictionary& Dictionary, std::string_view Text) {
  return LookupPhraseWith(
      Text, [&Dictionary](std::string_view Word) { return FindLongestPrefix(Dictionary, Word); },
      [&Dictionary](std::string_view Word) { return FindEntryOf(Dictionary, Word); });
}
