// Code page 1252 (Western), the character set of the dictionary files' bytes.
#pragma once

#include <string>
#include <string_view>

// The Unicode character for a byte. The five bytes that code page 1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same
// value, so every byte has a character and converts back to itself.
char32_t Cp1252ToUnicode(unsigned char Byte);

// The byte for a Unicode character, or -1 when code page 1252 lacks it.
int UnicodeToCp1252(char32_t Character);

// Stands in for a character that code page 1252 lacks in typed text: the ASCII
// substitute control, which is no letter and which no headword holds, so it
// never matches by accident.
constexpr char kUnmappableByte = '\x1A';

// UTF-8 text of a code page 1252 byte string.
std::string Cp1252ToUtf8(std::string_view Bytes);
