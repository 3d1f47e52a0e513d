#include "lookup/uSuggestions.h"

#include <string>

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFileReader.h"
#include "lookup/uEntryWord.h"

namespace suggestion_detail {

size_t SharedStartLength(std::string_view A, std::string_view B) {
  size_t n = 0;
  while (n < A.size() && n < B.size() &&
         FoldChar(static_cast<unsigned char>(A[n])) == FoldChar(static_cast<unsigned char>(B[n]))) {
    ++n;
  }
  return n;
}

std::string FoldedWord(std::string_view Word) {
  std::string folded(Word);
  for (char& c : folded) {
    c = static_cast<char>(FoldChar(static_cast<unsigned char>(c)));
  }
  return folded;
}

}  // namespace suggestion_detail

std::vector<int32_t> SuggestHeadwords(const TDictionary& Dictionary, std::string_view Word) {
  return SuggestAmong(
      Dictionary.Count(), [&Dictionary](int32_t Index) { return Dictionary.HeadwordView(Index); },
      EntryWordOf(Word));
}

std::vector<int32_t> SuggestHeadwords(TDictionaryFileReader& Reader, std::string_view Word) {
  // The walk holds no headword across reads, so the kept ones may be dropped
  // before any read: memory stays bounded however many the walk reads.
  return SuggestAmong(
      Reader.Count(),
      [&Reader](int32_t Index) -> const std::string& {
        Reader.ForgetReadHeadwords();
        return Reader.Headword(Index);
      },
      EntryWordOf(Word));
}
