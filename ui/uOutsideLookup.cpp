/*
 * Picks the lookup direction from which of the two dictionaries alone has an entry for the text's
 * first word.
 */
#include "ui/uOutsideLookup.h"

#include <vector>

#include "lookup/uEntryWord.h"
#include "lookup/uPhraseLookup.h"

int DirectionWithAnEntry(const TDictionary& English, const TDictionary& Indonesian,
                         std::string_view Text, int Current) {
  const std::vector<std::string_view> words = WordsOf(Text);
  if (words.empty()) {
    return Current;
  }
  const bool english = FindEntryOf(English, words.front()) != -1;
  const bool indonesian = FindEntryOf(Indonesian, words.front()) != -1;
  // When both dictionaries have the word, or neither does, the text decides nothing and the
  // current direction stays.
  if (english == indonesian) {
    return Current;
  }
  return english ? 0 : 1;
}
