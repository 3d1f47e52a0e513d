#include "lookup/uHeadwordPrefix.h"

#include <cstdint>

#include "dictionary/uDictionary.h"
#include "dictionary/uHeadwordOrder.h"

bool IsHeadwordBeginning(const TDictionary& Dictionary, std::string_view Word) {
  // The headwords that begin with Word sort together, and the first of them
  // is the first headword that does not sort before Word.
  int32_t low = 0;
  int32_t high = Dictionary.Count();
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (CompareHeadwords(Dictionary.HeadwordView(middle), Word) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == Dictionary.Count()) {
    return false;
  }
  const std::string_view headword = Dictionary.HeadwordView(low);
  return headword.size() >= Word.size() &&
         CompareHeadwords(headword.substr(0, Word.size()), Word) == 0;
}
