#include "lookup/uPhraseLookup.h"

#include "lookup/uFindWord.h"

std::vector<int32_t> LookupPhrase(const TDictionary& Dictionary, std::string_view Text) {
  return LookupPhraseWith(
      Text, [&Dictionary](std::string_view Word) { return FindLongestPrefix(Dictionary, Word); });
}
