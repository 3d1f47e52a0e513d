// Headwords that a word without an entry may have meant: the ones within two
// edits of it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/uHeadwordOrder.h"

class TDictionary;
class TDictionaryFileReader;

constexpr size_t kMaxSuggestions = 5;

namespace suggestion_detail {

// How many edits (insertion, deletion, substitution, transposition of two
// neighbours) turn A into B, ASCII letter case ignored, when that is at most
// Limit; Limit + 1 otherwise.
int EditDistanceWithin(std::string_view A, std::string_view B, int Limit);

// Words of three letters or fewer only get headwords one edit away.
inline int EditLimitFor(std::string_view Word) {
  return Word.size() <= 3 ? 1 : 2;
}

struct TCandidate {
  int32_t Index;
  int Distance;
  size_t SharedStart;
};

// Nearest first, then the longest beginning shared with the word, then
// dictionary order.
inline bool RanksBefore(const TCandidate& A, const TCandidate& B) {
  if (A.Distance != B.Distance) {
    return A.Distance < B.Distance;
  }
  if (A.SharedStart != B.SharedStart) {
    return A.SharedStart > B.SharedStart;
  }
  return A.Index < B.Index;
}

size_t SharedStartLength(std::string_view A, std::string_view B);

}  // namespace suggestion_detail

// Up to kMaxSuggestions entries of the Count sorted entries whose headwords are
// within two edits of Word (one edit for a word of three letters or fewer),
// ranked by suggestion_detail::RanksBefore. A headword equal to Word is never
// among them, and headwords equal to each other after folding give only their
// first entry. Word is compared as it is: callers pass EntryWordOf(...).
template <typename THeadword>
std::vector<int32_t> SuggestAmong(int32_t Count, THeadword&& Headword, std::string_view Word) {
  using namespace suggestion_detail;
  std::vector<TCandidate> candidates;
  if (Word.empty()) {
    return {};
  }
  const int limit = EditLimitFor(Word);
  std::string previous;
  bool hasPrevious = false;
  for (int32_t index = 0; index < Count; ++index) {
    const std::string_view headword(Headword(index));
    // Equal headwords sit together in headword order.
    if (hasPrevious && CompareHeadwords(previous, headword) == 0) {
      continue;
    }
    const int distance = EditDistanceWithin(Word, headword, limit);
    if (distance >= 1 && distance <= limit) {
      candidates.push_back({index, distance, SharedStartLength(Word, headword)});
    }
    previous.assign(headword);
    hasPrevious = true;
  }
  const size_t kept = std::min(candidates.size(), kMaxSuggestions);
  std::partial_sort(candidates.begin(), candidates.begin() + kept, candidates.end(), RanksBefore);
  std::vector<int32_t> found;
  for (size_t k = 0; k < kept; ++k) {
    found.push_back(candidates[k].Index);
  }
  return found;
}

// SuggestAmong over the store, for EntryWordOf(Word).
std::vector<int32_t> SuggestHeadwords(const TDictionary& Dictionary, std::string_view Word);

// The same from a file read on demand. Throws EDamagedDictionary or
// EInOutError.
std::vector<int32_t> SuggestHeadwords(TDictionaryFileReader& Reader, std::string_view Word);
