/*
 * Hands SearchExactHeadword the headwords of an in-memory dictionary or of a file reader, so both
 * give the same first match that ignores letter case.
 */
#include "lookup/uExactHeadword.h"

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFileReader.h"
#include "lookup/uLongestPrefixSearch.h"

int32_t FindExactHeadword(const TDictionary& Dictionary, std::string_view Headword) {
  // Headword views come straight from the store, and the search reads O(log Count) of them.
  return SearchExactHeadword(
      Dictionary.Count(), [&Dictionary](int32_t Index) { return Dictionary.HeadwordView(Index); },
      Headword);
}

int32_t FindExactHeadword(TDictionaryFileReader& Reader, std::string_view Headword) {
  Reader.ForgetReadHeadwords();
  return SearchExactHeadword(
      Reader.Count(),
      [&Reader](int32_t Index) -> const std::string& { return Reader.Headword(Index); }, Headword);
}
