// The longest headword and meaning a dictionary file may hold, and how an
// entry beyond them, in a file some other program made, is shown. The writer,
// the check, the window and the terminal tool all take them from here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Bytes of a headword. The longest in the real data is 272 bytes (FreeDict
// English-German, a whole sentence); nobody types or reads a longer one, and
// the search compares headwords byte by byte.
constexpr size_t kMaxHeadwordBytes = size_t{4} << 10;

// Bytes of a meaning. The longest in the real data is 145,489 bytes (FreeDict
// English-German built in reverse: one German word that translates hundreds of
// headwords), the next ones a few kilobytes. The window lays a meaning of this
// size out in a fraction of a second.
constexpr size_t kMaxMeaningBytes = size_t{256} << 10;

// What follows a text that was cut at its limit: a space and an ellipsis in
// brackets, " [\x85]" in code page 1252 (U+2026 in UTF-8).
inline constexpr std::string_view kCutMark = " [\x85]";

// Text as it is shown: whole when it is at most Limit bytes long, else its
// first Limit bytes followed by kCutMark.
std::string CutAtLimit(std::string_view Text, size_t Limit);

// Why an entry does not fit the limits, such as "headword of 5000 bytes, more
// than the 4096 allowed"; empty when it fits. The headword is looked at first.
std::string DescribeOverLimit(size_t HeadwordBytes, size_t MeaningBytes);
