#include "uExactHeadword.h"

#include "uDictionary.h"
#include "uHeadwordOrder.h"

int32_t FindExactHeadword(const TDictionary& Dictionary, std::string_view Headword) {
  int32_t low = 0;
  int32_t high = Dictionary.Count();
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (CompareHeadwords(Dictionary.EntryView(middle, epHeadword), Headword) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < Dictionary.Count() &&
      CompareHeadwords(Dictionary.EntryView(low, epHeadword), Headword) == 0) {
    return low;
  }
  return -1;
}
