// The search behind the suggestions: the headwords within a few edits of a
// word, over any sorted run of headwords, held in memory or read from a file
// on demand, without an index.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/uHeadwordOrder.h"
#include "lookup/uEditRows.h"

namespace suggestion_detail {

constexpr size_t kMaxSuggestions = 5;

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

// How many leading characters A and B share, ASCII letter case ignored.
size_t SharedStartLength(std::string_view A, std::string_view B);

// Ranges of fewer entries than this are read entry by entry: their headwords
// lie side by side in the file, and reading them costs less than searching.
constexpr int32_t kReadWholeBelow = 12;

// The sorted headwords form an implicit trie: the entries whose folded
// headwords begin with the same characters (a path) are one range, found by
// searches rather than stored. The walk carries the edit rows of each path
// and leaves a range as soon as its rows show that nothing in it comes within
// the limit, or that nothing in it can rank among the best found so far: it
// reads only the neighbourhood of the word.
//
// Headword(Index) gives entry Index's headword as something a std::string_view
// is made from; the walk holds no view across two calls.
template <typename THeadword>
class TSuggestionWalk {
 public:
  // Word as the caller gives it, not empty; Folded the same folded.
  TSuggestionWalk(int32_t Count, THeadword& Headword, std::string_view Word,
                  std::string_view Folded)
      : FCount(Count), FHeadword(Headword), FWord(Word), FRows(Folded, EditLimitFor(Word)) {}

  // The best kMaxSuggestions headwords within the limit and not equal to the
  // word, ranked, the first entry of each run of equal ones.
  std::vector<TCandidate> Run() {
    if (FCount > 0) {
      const TEditRow first = FRows.First();
      FPending.push_back({0, FCount, 0, first, first, kForeign, 0, false});
    }
    while (!FPending.empty()) {
      const TRange range = FPending.back();
      FPending.pop_back();
      if (MayRank(range)) {
        Visit(range);
      }
    }
    return FBest;
  }

 private:
  // Entries Lo .. Hi - 1, whose headwords share their first Depth folded
  // characters, the path. Row and Before are the path's last two rows and
  // Previous its last character; the path's first Shared characters are the
  // word's, and Diverged tells whether the next one is not.
  struct TRange {
    int32_t Lo;
    int32_t Hi;
    int Depth;
    TEditRow Row;
    TEditRow Before;
    int Previous;
    size_t Shared;
    bool Diverged;
  };

  // Something a headword may be after the path: Head, then the word from
  // Tail on.
  struct TCompletion {
    std::string Head;
    size_t Tail;
    int Distance;
  };

  std::string_view View(int32_t Index) { return std::string_view(FHeadword(Index)); }

  // The folded character at Depth, or kEnd past the end (only in a file that
  // is not sorted, where the ranges mean nothing but must still be safe).
  static constexpr int kEnd = -2;
  int CharAt(int32_t Index, size_t Depth) {
    const std::string_view headword = View(Index);
    return Depth < headword.size() ? FoldChar(static_cast<unsigned char>(headword[Depth])) : kEnd;
  }

  // The most edits a headword may be away and still rank among the best.
  int Limit() const {
    return FBest.size() < kMaxSuggestions ? FRows.Limit() : FBest.back().Distance;
  }

  // The best a headword of R could rank: none is nearer than R's least row
  // value, none shares more of the word's beginning than R's path once that
  // has left the word, and none comes before R's first entry.
  TCandidate BestIn(const TRange& R) const {
    return {R.Lo, FRows.Minimum(R.Row), R.Diverged ? R.Shared : FWord.size()};
  }

  bool MayRank(const TRange& R) const {
    const TCandidate best = BestIn(R);
    return best.Distance <= Limit() &&
           (FBest.size() < kMaxSuggestions || RanksBefore(best, FBest.back()));
  }

  // R's path followed by C.
  TRange Extended(const TRange& R, int C, int32_t Lo, int32_t Hi) const {
    TRange next = R;
    next.Lo = Lo;
    next.Hi = Hi;
    next.Depth = R.Depth + 1;
    next.Row = FRows.Next(R.Row, R.Before, R.Depth, C, R.Previous);
    next.Before = R.Row;
    next.Previous = C;
    if (!R.Diverged) {
      const std::string_view word = FRows.Word();
      if (R.Shared < word.size() && C == static_cast<unsigned char>(word[R.Shared])) {
        ++next.Shared;
      } else {
        next.Diverged = true;
      }
    }
    return next;
  }

  void Add(int32_t Index, int Distance, std::string_view Headword) {
    if (Distance < 1 || Distance > Limit()) {
      return;
    }
    const TCandidate candidate = {Index, Distance, SharedStartLength(FWord, Headword)};
    if (FBest.size() == kMaxSuggestions) {
      if (!RanksBefore(candidate, FBest.back())) {
        return;
      }
      FBest.pop_back();
    }
    FBest.insert(std::upper_bound(FBest.begin(), FBest.end(), candidate, RanksBefore), candidate);
  }

  void Visit(TRange R) {
    for (;;) {
      if (R.Hi - R.Lo < kReadWholeBelow) {
        ReadWhole(R);
        return;
      }
      // Entries equal to the path sort first.
      int32_t first = R.Lo;
      const std::string_view lo = View(R.Lo);
      if (lo.size() <= static_cast<size_t>(R.Depth)) {
        Add(R.Lo, FRows.Distance(R.Row, R.Depth), lo);
        const size_t depth = static_cast<size_t>(R.Depth);
        first = EndOfRun(R.Lo, R.Hi, [&](int32_t I) { return View(I).size() <= depth; });
        if (first == R.Hi) {
          return;
        }
      }
      // The characters the first and the last entry share beyond the path
      // are shared by every entry between them: follow them at once.
      FFirst.assign(View(first));
      const std::string_view last = View(R.Hi - 1);
      size_t shared = static_cast<size_t>(R.Depth);
      while (shared < FFirst.size() && shared < last.size() &&
             FoldChar(static_cast<unsigned char>(FFirst[shared])) ==
                 FoldChar(static_cast<unsigned char>(last[shared]))) {
        ++shared;
      }
      if (shared == static_cast<size_t>(R.Depth)) {
        Branch(R, first);
        return;
      }
      while (static_cast<size_t>(R.Depth) < shared) {
        const int c = FoldChar(static_cast<unsigned char>(FFirst[static_cast<size_t>(R.Depth)]));
        R = Extended(R, c, first, R.Hi);
        if (!MayRank(R)) {
          return;
        }
      }
    }
  }

  // The first index after From below Hi for which Holds is false, Hi when
  // none; Holds(From) is true and Holds is true on a leading run only. Steps
  // out in doubling strides, then bisects: twice the log of the run's length.
  template <typename THolds>
  static int32_t EndOfRun(int32_t From, int32_t Hi, THolds&& Holds) {
    int64_t holds = From;
    int64_t fails = Hi;
    for (int64_t stride = 1; holds + stride < Hi; stride *= 2) {
      if (!Holds(static_cast<int32_t>(holds + stride))) {
        fails = holds + stride;
        break;
      }
      holds += stride;
    }
    while (fails - holds > 1) {
      const int64_t middle = holds + (fails - holds) / 2;
      (Holds(static_cast<int32_t>(middle)) ? holds : fails) = middle;
    }
    return static_cast<int32_t>(fails);
  }

  // R's entries from First on go on from the path with different characters.
  void Branch(const TRange& R, int32_t First) {
    const TEditRow foreign = FRows.Next(R.Row, R.Before, R.Depth, kForeign, R.Previous);
    if (FRows.Minimum(foreign) > Limit()) {
      // Every edit is spent: only the word's own characters can follow.
      LookUpCompletions(R, First);
      return;
    }
    const size_t depth = static_cast<size_t>(R.Depth);
    FStarts.clear();
    FStarts.push_back({First, CharAt(First, depth)});
    SplitRuns(First, FStarts.back().Char, R.Hi - 1, CharAt(R.Hi - 1, depth), depth);
    FChildren.clear();
    for (size_t k = 0; k < FStarts.size(); ++k) {
      const int32_t end = k + 1 < FStarts.size() ? FStarts[k + 1].Index : R.Hi;
      const TRange child = Extended(R, FStarts[k].Char, FStarts[k].Index, end);
      if (MayRank(child)) {
        FChildren.push_back(child);
      }
    }
    // The child that may rank best is taken first, so that the best found
    // soon rules out the others.
    std::sort(FChildren.begin(), FChildren.end(), [this](const TRange& A, const TRange& B) {
      return RanksBefore(BestIn(B), BestIn(A));
    });
    FPending.insert(FPending.end(), FChildren.begin(), FChildren.end());
  }

  // Adds to FStarts the first entry of each run of equal characters at Depth
  // after entry A and up to entry B, whose characters are CharA and CharB:
  // halving the span until each part lies in one run or two neighbours, so
  // that the runs' starts are found by shared searches.
  void SplitRuns(int32_t A, int CharA, int32_t B, int CharB, size_t Depth) {
    if (CharA == CharB) {
      return;
    }
    if (B - A == 1) {
      FStarts.push_back({B, CharB});
      return;
    }
    const int32_t middle = A + (B - A) / 2;
    const int charMiddle = CharAt(middle, Depth);
    SplitRuns(A, CharA, middle, charMiddle, Depth);
    SplitRuns(middle, charMiddle, B, CharB, Depth);
  }

  // Reads R's entries one by one, going on from the path's rows.
  void ReadWhole(const TRange& R) {
    for (int32_t index = R.Lo; index < R.Hi; ++index) {
      const std::string_view headword = View(index);
      if (index > R.Lo && CompareHeadwords(headword, FPreviousHeadword) == 0) {
        continue;
      }
      if (headword.size() >= static_cast<size_t>(R.Depth)) {
        TEditRow row = R.Row;
        TEditRow before = R.Before;
        int previous = R.Previous;
        size_t depth = static_cast<size_t>(R.Depth);
        while (depth < headword.size() && FRows.Minimum(row) <= Limit()) {
          const int c = FoldChar(static_cast<unsigned char>(headword[depth]));
          const TEditRow next = FRows.Next(row, before, static_cast<int>(depth), c, previous);
          before = row;
          row = next;
          previous = c;
          ++depth;
        }
        if (depth == headword.size()) {
          Add(index, FRows.Distance(row, static_cast<int>(depth)), headword);
        }
      }
      FPreviousHeadword.assign(headword);
    }
  }

  // When the path has spent every edit, what may follow is a few exact
  // strings made of the word's characters; each is found by a binary search.
  void LookUpCompletions(const TRange& R, int32_t First) {
    FCompletions.clear();
    Complete(R.Row, R.Before, R.Previous, R.Depth, std::string());
    std::sort(FCompletions.begin(), FCompletions.end(),
              [this](const TCompletion& A, const TCompletion& B) { return Compare(A, B) < 0; });
    const size_t depth = static_cast<size_t>(R.Depth);
    int32_t from = First;
    for (const TCompletion& completion : FCompletions) {
      int32_t low = from;
      int32_t high = R.Hi;
      while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (CompareAfter(View(middle), depth, completion) < 0) {
          low = middle + 1;
        } else {
          high = middle;
        }
      }
      if (low == R.Hi) {
        return;
      }
      const std::string_view found = View(low);
      if (CompareAfter(found, depth, completion) == 0) {
        Add(low, completion.Distance, found);
      }
      from = low;
    }
  }

  // Gathers into FCompletions the strings after Head that keep the path
  // within the limit, Head being the characters already added to the path
  // whose rows are Row and Before.
  void Complete(const TEditRow& Row, const TEditRow& Before, int Previous, int Depth,
                const std::string& Head) {
    const std::string_view word = FRows.Word();
    const int limit = Limit();
    // Once this row and the one before it are at the limit, no edit is left,
    // not even a transposition: each column at the limit goes on only with
    // the rest of the word.
    if (FRows.Minimum(Row) >= limit && (Depth == 0 || FRows.Minimum(Before) >= limit)) {
      for (int k = 0; k < 2 * FRows.Limit() + 1; ++k) {
        const int column = Depth - FRows.Limit() + k;
        if (Row[k] == limit && column >= 0 && column <= static_cast<int>(word.size()) &&
            !(Head.empty() && column == static_cast<int>(word.size()))) {
          FCompletions.push_back({Head, static_cast<size_t>(column), limit});
        }
      }
      return;
    }
    if (!Head.empty()) {
      const int distance = FRows.Distance(Row, Depth);
      if (distance <= limit) {
        FCompletions.push_back({Head, word.size(), distance});
      }
    }
    bool tried[256] = {};
    for (const char letter : word) {
      const unsigned char c = static_cast<unsigned char>(letter);
      if (tried[c]) {
        continue;
      }
      tried[c] = true;
      const TEditRow next = FRows.Next(Row, Before, Depth, c, Previous);
      if (FRows.Minimum(next) <= limit) {
        Complete(next, Row, c, Depth + 1, Head + static_cast<char>(c));
      }
    }
  }

  // Character K of a completion, or -1 past its end.
  int CompletionChar(const TCompletion& C, size_t K) const {
    if (K < C.Head.size()) {
      return static_cast<unsigned char>(C.Head[K]);
    }
    const size_t at = C.Tail + (K - C.Head.size());
    const std::string_view word = FRows.Word();
    return at < word.size() ? static_cast<unsigned char>(word[at]) : -1;
  }
  size_t CompletionSize(const TCompletion& C) const {
    return C.Head.size() + (FRows.Word().size() - C.Tail);
  }

  int Compare(const TCompletion& A, const TCompletion& B) const {
    const size_t n = std::min(CompletionSize(A), CompletionSize(B));
    for (size_t k = 0; k < n; ++k) {
      const int a = CompletionChar(A, k);
      const int b = CompletionChar(B, k);
      if (a != b) {
        return a - b;
      }
    }
    return CompletionSize(A) < CompletionSize(B) ? -1 : (CompletionSize(A) > CompletionSize(B));
  }

  // Headword from Depth on against C, in headword order.
  int CompareAfter(std::string_view Headword, size_t Depth, const TCompletion& C) const {
    const std::string_view rest = Headword.substr(std::min(Depth, Headword.size()));
    const size_t size = CompletionSize(C);
    const size_t n = std::min(rest.size(), size);
    for (size_t k = 0; k < n; ++k) {
      const int a = FoldChar(static_cast<unsigned char>(rest[k]));
      const int b = CompletionChar(C, k);
      if (a != b) {
        return a - b;
      }
    }
    return rest.size() < size ? -1 : (rest.size() > size);
  }

  struct TRunStart {
    int32_t Index;
    int Char;
  };

  int32_t FCount;
  THeadword& FHeadword;
  std::string_view FWord;
  TEditRows FRows;
  std::vector<TRange> FPending;
  std::vector<TCandidate> FBest;
  std::vector<TCompletion> FCompletions;
  std::vector<TRunStart> FStarts;
  std::vector<TRange> FChildren;
  std::string FFirst;
  std::string FPreviousHeadword;
};

// Word with its ASCII letters folded as the headword order folds them.
std::string FoldedWord(std::string_view Word);

}  // namespace suggestion_detail
