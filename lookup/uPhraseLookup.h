// The lookup of every word of a phrase, shared by the window's Go command and
// the terminal tool.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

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

// The entries that Find (a longest-prefix search over some dictionary) gives
// for the words of Text in the order Go shows them (last word first),
// skipping words that match nothing. The last element is the entry of the
// leftmost word found.
template <typename TFind>
std::vector<int32_t> LookupPhraseWith(std::string_view Text, TFind&& Find) {
  std::vector<int32_t> found;
  ForEachWordFromRight(Text, [&](std::string_view Word) {
    const int32_t index = Find(Word);
    if (index != -1) {
      found.push_back(index);
    }
  });
  return found;
}

// LookupPhraseWith over the store, as the window's Go looks a phrase up.
std::vector<int32_t> LookupPhrase(const TDictionary& Dictionary, std::string_view Text);
