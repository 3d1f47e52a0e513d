// Dictionaries from a UTF-8 file of "headword TAB meaning" lines, so that
// users can build their own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/uDictionaryWriter.h"
#include "formats/uUtf8ToCp1252.h"

struct TTsvProblem {
  size_t Line = 0;  // counted from 1
  std::string Message;
};

// A sound line that holds a control character (IsControlCharacter): it is
// kept, but is worth a warning.
struct TTsvControlCharacter {
  size_t Line = 0;         // counted from 1
  char32_t Character = 0;  // the line's first
};

// Each line is brought into code page 1252 by EncodeEntry (uEntryEncoder.h),
// as every other format's entries are. The lines are kept in file order, each
// with its own text: they need none of TEntryEncoder's sharing of meanings,
// and the writer sorts them.
struct TTsvContents {
  std::vector<TDictionaryEntry> Entries;  // code page 1252, in file order
  std::vector<TTsvProblem> Problems;      // every bad line; the entries are unusable if any
  std::vector<TTsvControlCharacter> ControlCharacters;
  TConversionCounts Counts;
  size_t EmptyHeadwords = 0;  // lines left out: no character of their headword fits
};

// The entries of Text. Empty lines are skipped, a byte order mark at the start
// and carriage returns at line ends are ignored, and spaces around a headword
// are trimmed. A line is bad when it is not UTF-8, holds a zero byte, has no
// tab or more than one, has an empty headword, or, in code page 1252, a
// headword or meaning beyond the limits of uEntryLimits.h. A line whose
// headword keeps no character in code page 1252 is left out and counted.
// Sound lines that hold a control character are listed.
TTsvContents ReadTsv(std::string_view Text);
