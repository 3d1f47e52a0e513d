/*
 * Picks the longest-prefix search that suits the storage: probing character by character in
 * memory, and one lower bound plus a gallop for a file, where each headword costs a read.
 */
#include "lookup/uFindWord.h"

#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFileReader.h"
#include "lookup/uLongestPrefixSearch.h"

int32_t FindLongestPrefix(const TDictionary& Dictionary, std::string_view Query) {
  return SearchLongestPrefix(
      Dictionary.Count(), [&Dictionary](int32_t Index) { return Dictionary.HeadwordView(Index); },
      Query);
}

int32_t FindLongestPrefix(TDictionaryFileReader& Reader, std::string_view Query) {
  Reader.ForgetReadHeadwords();
  // Both searches give the same entry for the same query.
  return SearchLongestPrefixByBounds(
      Reader.Count(),
      [&Reader](int32_t Index) -> const std::string& { return Reader.Headword(Index); }, Query);
}
