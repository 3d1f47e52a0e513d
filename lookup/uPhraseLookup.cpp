#include "uPhraseLookup.h"

#include "uFindWord.h"

std::vector<int32_t> LookupPhrase(const TDictionary& Dictionary, std::string_view Text) {
  std::vector<int32_t> found;
  ForEachWordFromRight(Text, [&](std::string_view Word) {
    const int32_t index = FindLongestPrefix(Dictionary, Word);
    if (index != -1) {
      found.push_back(index);
    }
  });
  return found;
}
