#include "uFindWord.h"

#include "uDictionary.h"
#include "uHeadwordOrder.h"

namespace {

unsigned char Folded(char c) {
  return FoldChar(static_cast<unsigned char>(c));
}

// Character I (from 1) of W, with the zero terminator at I = length + 1.
char CharAt(std::string_view W, int32_t I) {
  return static_cast<size_t>(I) <= W.size() ? W[static_cast<size_t>(I) - 1] : '\0';
}

// The first N characters of W and K are pairwise equal after folding. The
// comparison stops after N characters or after K's terminator, which takes
// part as a character: when K is shorter than N, W must equal K.
bool Match(std::string_view W, std::string_view K, int32_t N) {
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

}  // namespace

int32_t FindLongestPrefix(const TDictionary& Dictionary, std::string_view Query) {
  const int32_t count = Dictionary.Count();
  auto headword = [&Dictionary](int32_t Index) { return Dictionary.HeadwordView(Index); };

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
    if (Match(headword(count - 1), k, Len)) {
      Hi = count - 1;
    } else {
      int32_t a = Pos;
      int32_t b = count - 1;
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
      hi = count - 1;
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
