// The longest-prefix search over any sorted run of headwords, whether they
// are held in memory or read from a file on demand. Both the window's lookup
// and the terminal tool run this one search, so they give the same answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dictionary/uHeadwordOrder.h"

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

// How many leading characters A and B share after folding.
inline size_t CommonPrefixLength(std::string_view A, std::string_view B) {
  size_t n = 0;
  while (n < A.size() && n < B.size() && Folded(A[n]) == Folded(B[n])) {
    ++n;
  }
  return n;
}

// Query without its leading characters that are no ASCII letter.
inline std::string_view FromFirstLetter(std::string_view Query) {
  size_t first = 0;
  while (first < Query.size() && !IsAsciiLetter(static_cast<unsigned char>(Query[first]))) {
    ++first;
  }
  return Query.substr(first);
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

  const std::string_view s = longest_prefix_detail::FromFirstLetter(Query);
  if (s.empty()) {
    return -1;
  }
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

// The same answer as SearchLongestPrefix, found with fewer headwords read,
// for headwords that each cost a read from a file: one lower bound for the
// whole query (log Count headwords), where its two neighbours hold the longest
// prefix any headword shares with it, then a gallop back to the first entry
// with that prefix (twice the log of the entries sharing it). Relies on the
// entries being sorted, as SearchLongestPrefix does.
template <typename THeadword>
int32_t SearchLongestPrefixByBounds(int32_t Count, THeadword&& Headword, std::string_view Query) {
  using longest_prefix_detail::CommonPrefixLength;
  auto headword = [&Headword](int32_t Index) { return std::string_view(Headword(Index)); };

  const std::string_view s = longest_prefix_detail::FromFirstLetter(Query);
  if (s.empty()) {
    return -1;
  }
  int32_t low = 0;
  int32_t high = Count;
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (CompareHeadwords(headword(middle), s) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // The headwords sharing most with s sort next to where s would go; of two
  // sharing as much, the earlier is nearer the first entry with that prefix.
  size_t shared = 0;
  int32_t matching = -1;
  if (low < Count) {
    shared = CommonPrefixLength(s, headword(low));
    matching = low;
  }
  if (low > 0) {
    const size_t before = CommonPrefixLength(s, headword(low - 1));
    if (before > 0 && before >= shared) {
      shared = before;
      matching = low - 1;
    }
  }
  if (shared == 0) {
    return -1;
  }
  const std::string_view prefix = s.substr(0, shared);
  auto hasPrefix = [&](int32_t Index) {
    return CommonPrefixLength(headword(Index), prefix) == shared;
  };
  // Entries with the prefix form one run ending at or after matching: step
  // back in doubling strides until one lacks it, then bisect.
  int32_t lacking = -1;
  for (int32_t stride = 1; matching - stride > lacking;) {
    const int32_t probe = matching - stride;
    if (!hasPrefix(probe)) {
      lacking = probe;
      break;
    }
    matching = probe;
    stride = stride < Count / 2 ? stride * 2 : stride;
  }
  while (matching - lacking > 1) {
    const int32_t middle = lacking + (matching - lacking) / 2;
    (hasPrefix(middle) ? matching : lacking) = middle;
  }
  return matching;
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
