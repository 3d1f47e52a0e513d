// Look-alikes for characters that code page 1252 lacks.
#pragma once

#include <string_view>

// UTF-8 text made only of characters that code page 1252 has, standing in for
// Character; empty when there is no sensible stand-in and the character is
// best dropped (Greek, Cyrillic, CJK, combining marks, zero-width characters).
// Only meant for characters the code page lacks.
std::string_view TransliterationOf(char32_t Character);
