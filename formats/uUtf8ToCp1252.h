// Bringing UTF-8 text into code page 1252, the character set of dictionary
// files: strictly for typed text, with transliteration for dictionary sources.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decodes the character that starts at Text[At] and advances At past it.
// False, with At unchanged, for a malformed sequence: a stray continuation
// byte, a truncated or overlong sequence, a surrogate or a value beyond U+10FFFF.
bool DecodeUtf8(std::string_view Text, size_t& At, char32_t& Character);

// True when Text is well-formed UTF-8; otherwise BadAt (when given) receives
// the byte position of the first malformed sequence.
bool IsValidUtf8(std::string_view Text, size_t* BadAt = nullptr);

struct TConversionCounts {
  size_t Transliterated = 0;  // characters replaced by look-alikes
  size_t Dropped = 0;         // characters left out
};

// Text, which must be well-formed UTF-8, as code page 1252 bytes for a
// dictionary file. Characters the code page has become their byte; the others
// are transliterated (letters lose marks the code page lacks, typographic
// symbols become ASCII look-alikes) or, when nothing sensible exists, dropped.
// Counts grows by the characters treated either way. Malformed bytes are
// dropped too; callers reject such text before converting it. Spaces that
// dropping leaves are collapsed and trimmed ("a \xE5\x8A\x89 b" gives "a b",
// "zebra \xF0\x9F\xA6\x93" gives "zebra"); other spaces stay as they are.
std::string Utf8ToCp1252Transliterated(std::string_view Text, TConversionCounts& Counts);

// Typed text as code page 1252 bytes, the way the window takes it: every
// character the code page lacks, and every malformed byte, becomes
// kUnmappableByte, so it never matches a headword by accident.
std::string Utf8ToCp1252Typed(std::string_view Text);
