// Headwords that a word without an entry may have meant: the ones within two
// edits of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/uSuggestionWalk.h"

class TDictionary;
class TDictionaryFileReader;

using suggestion_detail::kMaxSuggestions;

// Blocks of a file read on demand worth keeping while suggestions are
// searched for (a TDictionaryFileReader's CachedBlocks): the search reads
// many headwords near each other, and reads some again once the reader has
// dropped the headwords it kept. A few hundred kilobytes hold most of those
// reads without much new memory to fill.
constexpr size_t kSuggestionCachedBlocks = 64;

// Up to kMaxSuggestions entries of the Count sorted entries whose headwords are
// within two edits of Word (insertion, deletion, substitution, transposition
// of two neighbours, ASCII letter case ignored; one edit for a word of three
// letters or fewer), ranked by suggestion_detail::RanksBefore. A headword
// equal to Word is never among them, and headwords equal to each other after
// folding give only their first entry. Word is compared as it is: callers
// pass EntryWordOf(...). Headword(Index) gives entry Index's headword as
// something a std::string_view is made from; a view it returns need only
// stay valid until the next call.
template <typename THeadword>
std::vector<int32_t> SuggestAmong(int32_t Count, THeadword&& Headword, std::string_view Word) {
  using namespace suggestion_detail;
  if (Word.empty()) {
    return {};
  }
  const std::string folded = FoldedWord(Word);
  TSuggestionWalk<THeadword> walk(Count, Headword, Word, folded);
  std::vector<int32_t> found;
  for (const TCandidate& candidate : walk.Run()) {
    found.push_back(candidate.Index);
  }
  return found;
}

// SuggestAmong over the store, for EntryWordOf(Word).
std::vector<int32_t> SuggestHeadwords(const TDictionary& Dictionary, std::string_view Word);

// The same from a file read on demand. Throws EDamagedDictionary or
// EInOutError.
std::vector<int32_t> SuggestHeadwords(TDictionaryFileReader& Reader, std::string_view Word);
