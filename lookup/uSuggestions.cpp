#include "lookup/uSuggestions.h"

#include <string>

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFileReader.h"
#include "lookup/uEntryWord.h"

namespace suggestion_detail {

int EditDistanceWithin(std::string_view A, std::string_view B, int Limit) {
  const size_t n = A.size();
  const size_t m = B.size();
  if ((n > m ? n - m : m - n) > static_cast<size_t>(Limit)) {
    return Limit + 1;
  }
  // Three rows of the optimal-string-alignment table.
  std::vector<int> before(m + 1), previous(m + 1), current(m + 1);
  for (size_t j = 0; j <= m; ++j) {
    previous[j] = static_cast<int>(j);
  }
  for (size_t i = 1; i <= n; ++i) {
    current[0] = static_cast<int>(i);
    int rowMinimum = current[0];
    const unsigned char a = FoldChar(static_cast<unsigned char>(A[i - 1]));
    for (size_t j = 1; j <= m; ++j) {
      const unsigned char b = FoldChar(static_cast<unsigned char>(B[j - 1]));
      int best =
          std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a == b ? 0 : 1)});
      if (i > 1 && j > 1 && a == FoldChar(static_cast<unsigned char>(B[j - 2])) &&
          FoldChar(static_cast<unsigned char>(A[i - 2])) == b) {
        best = std::min(best, before[j - 2] + 1);
      }
      current[j] = best;
      rowMinimum = std::min(rowMinimum, best);
    }
    if (rowMinimum > Limit) {
      return Limit + 1;
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return std::min(previous[m], Limit + 1);
}

size_t SharedStartLength(std::string_view A, std::string_view B) {
  size_t n = 0;
  while (n < A.size() && n < B.size() &&
         FoldChar(static_cast<unsigned char>(A[n])) == FoldChar(static_cast<unsigned char>(B[n]))) {
    ++n;
  }
  return n;
}

}  // namespace suggestion_detail

std::vector<int32_t> SuggestHeadwords(const TDictionary& Dictionary, std::string_view Word) {
  return SuggestAmong(
      Dictionary.Count(), [&Dictionary](int32_t Index) { return Dictionary.HeadwordView(Index); },
      EntryWordOf(Word));
}

std::vector<int32_t> SuggestHeadwords(TDictionaryFileReader& Reader, std::string_view Word) {
  Reader.ForgetReadHeadwords();
  return SuggestAmong(
      Reader.Count(),
      [&Reader](int32_t Index) -> const std::string& { return Reader.Headword(Index); },
      EntryWordOf(Word));
}
