/*
 * Turns dictionary text into what vokabo-lookup writes. AppendWordListField escapes one UTF-8
 * field of a word-list answer. SingleLookupText and NoteLine convert code page 1252 text to UTF-8
 * and escape control characters, one for the entries, the other for one note.
 */
#include "cli/uLookupOutput.h"

#include "dictionary/uCodePage1252.h"
#include "formats/uTerminalText.h"
#include "formats/uUtf8ToCp1252.h"
#include "lookup/uResultHistory.h"

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// Spaces and tabs count as blank, and an empty line is blank too.
bool IsBlank(std::string_view Line) {
  return Line.find_first_not_of(" \t") == std::string_view::npos;
}

// Trims spaces only, not tabs, e.g. "  a b " gives "a b"; an all-space line gives an empty view.
std::string_view TrimSpaces(std::string_view Line) {
  const size_t first = Line.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return Line.substr(first, Line.find_last_not_of(' ') - first + 1);
}

}  // namespace

void AppendWordListField(std::string& Out, std::string_view Text) {
  size_t at = 0;
  while (at < Text.size()) {
    const size_t start = at;
    char32_t character = 0;
    // A rejected byte becomes one U+FFFD and the scan moves on by one byte, so each bad byte is
    // replaced on its own.
    if (!DecodeUtf8(Text, at, character)) {
      Out += kReplacementCharacter;
      ++at;
      continue;
    }
    switch (character) {
      case '\\':
        Out += "\\\\";
        break;
      case '\t':
        Out += "\\t";
        break;
      case '\n':
        Out += "\\n";
        break;
      case '\r':
        Out += "\\r";
        break;
      default:
        if (IsControlCharacter(character)) {
          AppendControlEscape(Out, character);
        } else {
          // Ordinary characters are copied as their original bytes from start to at rather than
          // re-encoded.
          Out.append(Text.substr(start, at - start));
        }
    }
  }
}

std::string SingleLookupText(const std::deque<TShownEntry>& Entries) {
  std::string text;
  for (const TShownEntry& entry : Entries) {
    // The separator goes before every entry but the first, which puts one empty line between
    // entries and none after the last.
    if (&entry != &Entries.front()) {
      text += '\n';
    }
    text += EscapeControls(Cp1252ToUtf8(entry.Headword));
    text += '\n';
    std::string_view meaning = entry.Meaning;
    while (!meaning.empty()) {
      const size_t end = meaning.find('\n');
      std::string_view line = meaning.substr(0, end);
      // A last sense with no line feed after it is taken whole, which empties meaning and ends the
      // loop.
      meaning.remove_prefix(end == std::string_view::npos ? meaning.size() : end + 1);
      // Strips the carriage return of a CRLF pair so it is not written as "\x0D".
      if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
      }
      if (!IsBlank(line)) {
        text += EscapeControls(Cp1252ToUtf8(TrimSpaces(line)));
        text += '\n';
      }
    }
  }
  return text;
}

std::string NoteLine(std::string_view Note) {
  return EscapeControls(Cp1252ToUtf8(Note)) + "\n";
}
