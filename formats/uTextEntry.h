// An entry as the readers of outside formats make it, before it is brought
// into code page 1252 (uEntryEncoder.h).
#pragma once

#include <string>

// A headword and its meaning, UTF-8.
struct TTextEntry {
  std::string Headword;
  std::string Meaning;
};
