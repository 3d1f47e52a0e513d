// The order of headwords in a dictionary file: byte by byte after ASCII
// lower-case letters are folded to upper case, bytes compared unsigned, and a
// headword that is a prefix of another first. The lookup depends on it.
#pragma once

#include <string_view>

inline unsigned char FoldChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

inline bool IsAsciiLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Negative, zero or positive as A sorts before, together with, or after B.
inline int CompareHeadwords(std::string_view A, std::string_view B) {
  const size_t n = A.size() < B.size() ? A.size() : B.size();
  for (size_t i = 0; i < n; ++i) {
    const int a = FoldChar(static_cast<unsigned char>(A[i]));
    const int b = FoldChar(static_cast<unsigned char>(B[i]));
    if (a != b) {
      return a - b;
    }
  }
  return (A.size() < B.size()) ? -1 : (A.size() > B.size() ? 1 : 0);
}
