// The longest-prefix search over any sorted run of headwords, whether they
// are held in memory or read from a file on demand. Both the window's lookup
// and the terminal tool run this one search, so they give the same answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "uHeadwordOrder.h"

namespace longest_prefix_detail {

inline unsigned char Folded(char c) {
  return FoldChar(static_cast<unsigned char>(c));
}

// Character I (from 1) of W, with the zero terminator at I = length + 1.
inline char CharAt(std::string_view W, int32_t I) {
  return static_cast<size_t>(I) <= W.size() ? W[static_cast<size_t>(I) - 1] : '\0';
}

// The first N characters of W and K are pairwise equal after folding. The
// comparison stops after N characters or after K's terminator, which takes
// part as a character: when K is shorter than N, W must equal K.
inline bool Match(std::string_view W, std::string_view K, int32_t N) {
  for (int32_t i = 1; i <= N; ++i) {
    const char k = CharAt(K, i);
    if (Folded(CharAt(W, i)) != Folded(k)) {
      return false;
    }
    if (k == '\0') {
      break;
    }
  }
  return true;
}

}  // namespace longest_prefix_detail

// The first of Count sorted entries whose headword begins with the longest
// possible prefix of Query, ignoring ASCII letter case, after leading
// characters that are no ASCII letter are dropped; -1 when Query holds no
// letter or no headword begins with its first letter. Headword(Index) gives
// entry Index's headword as something a std::string_view is made from; a
// view it returns must stay valid for the whole search.
template <typename THeadword>
int32_t SearchLongestPrefix(int32_t Count, THeadword&& Headword, std::string_view Query) {
  using longest_prefix_detail::Folded;
  using longest_prefix_detail::Match;
  auto headword = [&Headword](int32_t Index) { return std::string_view(Headword(Index)); };

  // The first and last index of the run of entries whose first Len characters
  // equal, after folding, those of entry Pos. Each end is found by its own
  // binary search over the whole dictionary.
  auto RefineRange = [&](int32_t Pos, int32_t& Lo, int32_t& Hi, int32_t Len) {
    const std::string_view k = headword(Pos);
    if (Match(headword(0), k, Len)) {
      Lo = 0;
    } else {
      int32_t b = 0;
      int32_t c = Pos;
      while (c - b > 1) {
        const int32_t m = b + (c - b) / 2;
        (Match(headword(m), k, Len) ? c : b) = m;
      }
      Lo = c;
    }
    if (Match(headword(Count - 1), k, Len)) {
      Hi = Count - 1;
    } else {
      int32_t a = Pos;
      int32_t b = Count - 1;
      while (b - a > 1) {
        const int32_t m = a + (b - a) / 2;
        (Match(headword(m), k, Len) ? a : b) = m;
      }
      Hi = a;
    }
  };

  size_t first = 0;
  while (first < Query.size() && !IsAsciiLetter(static_cast<unsigned char>(Query[first]))) {
    ++first;
  }
  if (first == Query.size()) {
    return -1;
  }
  const std::string_view s = Query.substr(first);
  const int64_t length = static_cast<int64_t>(s.size());

  int32_t i = 1;
  int32_t pos = 0;
  int32_t lo = 0;
  int32_t hi = -1;
  while (i <= length) {
    if (i == 1) {
      lo = 0;
      hi = Count - 1;
    } else {
      RefineRange(pos, lo, hi, i - 1);
    }
    const unsigned char wanted = Folded(s[static_cast<size_t>(i) - 1]);
    int32_t mid = 0;
    bool found = false;
    while (lo <= hi) {
      mid = lo + (hi - lo) / 2;
      const std::string_view w = headword(mid);
      if (w.size() < static_cast<size_t>(i)) {
        lo = mid + 1;
      } else if (Folded(w[static_cast<size_t>(i) - 1]) < wanted) {
        lo = mid + 1;
      } else if (Folded(w[static_cast<size_t>(i) - 1]) > wanted) {
        hi = mid - 1;
      } else {
        found = true;
        break;
      }
    }
    if (!found) {
      break;
    }
    pos = mid;
    ++i;
  }
  if (i == 1) {
    return -1;
  }
  RefineRange(pos, lo, hi, i - 1);
  return lo;
}

// The first of Count sorted entries whose headword equals Wanted, ignoring
// ASCII letter case; -1 when there is none. O(log Count) headwords.
template <typename THeadword>
int32_t SearchExactHeadword(int32_t Count, THeadword&& Headword, std::string_view Wanted) {
  int32_t low = 0;
  int32_t high = Count;
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (CompareHeadwords(std::string_view(Headword(middle)), Wanted) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < Count && CompareHeadwords(std::string_view(Headword(low)), Wanted) == 0) {
    return low;
  }
  return -1;
}
