/*
 * Copies each run of non-space bytes, putting one space before every word but the first.
 */
#include "lookup/uCollapseSpaces.h"

std::string CollapseSpaces(std::string_view S) {
  std::string out;
  out.reserve(S.size());
  size_t i = 0;
  while (i < S.size()) {
    if (S[i] == ' ') {
      ++i;
      continue;
    }
    const size_t end = S.find(' ', i);
    const size_t stop = end == std::string_view::npos ? S.size() : end;
    // A space goes only between words: "  a  b " gives "a b".
    if (!out.empty()) {
      out += ' ';
    }
    out.append(S.substr(i, stop - i));
    i = stop;
  }
  return out;
}
