// The lookup of every word of a phrase, shared by the window's Go command and
// the terminal tool.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/uEntryWord.h"

class TDictionary;

// Calls Visit(word) for each word of Text, the last word first. Words are the
// maximal runs of bytes other than the space (0x20); everything else,
// punctuation included, belongs to a word.
template <typename TVisit>
void ForEachWordFromRight(std::string_view Text, TVisit&& Visit) {
  size_t k = Text.size();
  while (k > 0) {
    while (k > 0 && Text[k - 1] == ' ') {
      --k;
    }
    if (k == 0) {
      break;
    }
    const size_t end = k;
    while (k > 0 && Text[k - 1] != ' ') {
      --k;
    }
    Visit(Text.substr(k, end - k));
  }
}

// One entry that Go shows for a phrase.
struct TPhraseEntry {
  // The entry shown.
  int32_t Index;
  // The word, or the run of words, of the text it was found for.
  std::string_view Words;
  // Words has an entry of its own (see uEntryWord.h); false when Index is a
  // neighbour that the longest-prefix rule reached.
  bool HasEntry;

  bool operator==(const TPhraseEntry& Other) const {
    return Index == Other.Index && Words == Other.Words && HasEntry == Other.HasEntry;
  }
};

// Runs of consecutive words that may make one multi-word headword.
constexpr size_t kShortestRun = 2;
constexpr size_t kLongestRun = 6;

// The words of Text, left to right, as ForEachWordFromRight splits them.
std::vector<std::string_view> WordsOf(std::string_view Text);

// The entries Go shows for Text, in the order it shows them. Find is a
// longest-prefix search and FindEntry the has-an-entry rule (FindEntryOf),
// both over the same dictionary.
//
// Each word's entry comes last word first, skipping words that reach
// nothing. Reading left to right, each word also starts the longest run of
// two to six words that together have an entry, the words joined by one
// space; the words a run covers start no other run. A run's entry follows
// the entry of its first word, so that the newest-first pane shows it above
// the entries of its words. So the last element is the leftmost word's entry
// or, when a run starts at that word, the run's (see LeftmostWordEntry).
template <typename TFind, typename TFindEntry>
std::vector<TPhraseEntry> LookupPhraseWith(std::string_view Text, TFind&& Find,
                                           TFindEntry&& FindEntry) {
  const std::vector<std::string_view> words = WordsOf(Text);

  // runEntry[i] and runEnd[i]: the run starting at word i, if any.
  std::vector<int32_t> runEntry(words.size(), -1);
  std::vector<size_t> runEnd(words.size(), 0);
  std::string joined;
  for (size_t first = 0; first < words.size();) {
    size_t next = first + 1;
    for (size_t length = std::min(kLongestRun, words.size() - first); length >= kShortestRun;
         --length) {
      joined.assign(words[first]);
      for (size_t k = first + 1; k < first + length; ++k) {
        joined += ' ';
        joined += words[k];
      }
      // The setting-aside of leading and trailing characters must leave
      // part of the first and of the last word.
      const std::string_view entryWord = EntryWordOf(joined);
      const size_t entryStart = static_cast<size_t>(entryWord.data() - joined.data());
      if (entryWord.empty() || entryStart >= words[first].size() ||
          entryStart + entryWord.size() <= joined.size() - words[first + length - 1].size()) {
        continue;
      }
      const int32_t index = FindEntry(entryWord);
      if (index != -1) {
        runEntry[first] = index;
        runEnd[first] = first + length;
        next = first + length;
        break;
      }
    }
    first = next;
  }

  std::vector<TPhraseEntry> found;
  for (size_t k = words.size(); k-- > 0;) {
    const int32_t index = Find(words[k]);
    if (index != -1) {
      found.push_back({index, words[k], FindEntry(words[k]) != -1});
    }
    if (runEntry[k] != -1) {
      const std::string_view& last = words[runEnd[k] - 1];
      const size_t from = static_cast<size_t>(words[k].data() - Text.data());
      const size_t to = static_cast<size_t>(last.data() + last.size() - Text.data());
      found.push_back({runEntry[k], Text.substr(from, to - from), true});
    }
  }
  return found;
}

// The entry of the leftmost word that reaches one, where the list moves after
// Go: the last entry of Found that is a single word's, not a run's; -1 when
// no word reached one.
int32_t LeftmostWordEntry(const std::vector<TPhraseEntry>& Found);

// The indices of Found, in order, as the pane takes them.
std::vector<int32_t> IndicesOf(const std::vector<TPhraseEntry>& Found);

// LookupPhraseWith over the store, as the window's Go looks a phrase up.
std::vector<TPhraseEntry> LookupPhrase(const TDictionary& Dictionary, std::string_view Text);
