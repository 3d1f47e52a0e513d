// The rows of the optimal-string-alignment edit distance table (insertion,
// deletion, substitution, transposition of two neighbours) between one word
// and the headwords along a path of the sorted headwords, one row per
// character of the path. Only the band of columns whose value can be within
// the limit is kept, so a row costs the same for a word of any length.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace suggestion_detail {

// The largest number of edits a suggestion may be away.
constexpr int kMaxEdits = 2;

// Row Depth holds the distances between the path's first Depth characters and
// the word's first Depth - Limit .. Depth + Limit characters (band position k
// is column Depth - Limit + k), each capped at Limit + 1: a column outside the
// word, or farther than Limit from the diagonal, is always above the limit.
using TEditRow = std::array<uint8_t, 2 * kMaxEdits + 1>;

// A character of the path: a folded byte, or kForeign for one that equals no
// character of the word, which every such byte behaves as.
constexpr int kForeign = -1;

class TEditRows {
 public:
  // Word is folded already; Limit is 1 or 2.
  TEditRows(std::string_view Word, int Limit) : FWord(Word), FLimit(Limit) {}

  int Limit() const { return FLimit; }
  std::string_view Word() const { return FWord; }

  // Row 0: the empty path against the word's first 0 .. Limit characters.
  TEditRow First() const {
    TEditRow row = Above();
    for (int j = 0; j <= FLimit && j <= static_cast<int>(FWord.size()); ++j) {
      row[j + FLimit] = static_cast<uint8_t>(j);
    }
    return row;
  }

  // Row Depth + 1 from Row (row Depth) and Before (row Depth - 1, unused at
  // Depth 0) when the path goes on with Char after Previous (the path's
  // character at Depth - 1, kForeign at Depth 0).
  TEditRow Next(const TEditRow& Row, const TEditRow& Before, int Depth, int Char,
                int Previous) const {
    TEditRow next = Above();
    const int above = FLimit + 1;
    const int depth = Depth + 1;
    for (int k = 0; k < Width(); ++k) {
      const int j = depth - FLimit + k;
      if (j < 0 || j > static_cast<int>(FWord.size())) {
        continue;
      }
      if (j == 0) {
        next[k] = static_cast<uint8_t>(std::min(depth, above));
        continue;
      }
      // Row's band is one column to the left of next's: Row[k] is column
      // j - 1 and Row[k + 1] column j.
      int best = Row[k] + (Char == Letter(j - 1) ? 0 : 1);
      if (k + 1 < Width()) {
        best = std::min(best, Row[k + 1] + 1);
      }
      if (k > 0) {
        best = std::min(best, next[k - 1] + 1);
      }
      // Before's band is two columns to the left: Before[k] is column j - 2.
      if (Depth >= 1 && j >= 2 && Char == Letter(j - 2) && Previous == Letter(j - 1)) {
        best = std::min(best, Before[k] + 1);
      }
      next[k] = static_cast<uint8_t>(std::min(best, above));
    }
    return next;
  }

  // The least value of Row: no path going on from it comes nearer the word.
  int Minimum(const TEditRow& Row) const {
    return *std::min_element(Row.begin(), Row.begin() + Width());
  }

  // The distance between the path of Row (Depth characters) and the whole
  // word, Limit + 1 when above the limit.
  int Distance(const TEditRow& Row, int Depth) const {
    const int k = static_cast<int>(FWord.size()) - Depth + FLimit;
    return k >= 0 && k < Width() ? Row[k] : FLimit + 1;
  }

 private:
  int Width() const { return 2 * FLimit + 1; }
  int Letter(int Column) const { return static_cast<unsigned char>(FWord[Column]); }
  TEditRow Above() const {
    TEditRow row;
    row.fill(static_cast<uint8_t>(FLimit + 1));
    return row;
  }

  std::string_view FWord;
  int FLimit;
};

}  // namespace suggestion_detail
