/*
 * Keeps terminal output readable: text is walked character by character with DecodeUtf8, decoded
 * controls become two-digit hexadecimal escapes, and undecodable bytes pass through one at a time.
 * PrintMessage runs every message through that escaping before writing it.
 */
#include "formats/uTerminalText.h"

#include <ostream>

#include "formats/uUtf8ToCp1252.h"

bool IsControlCharacter(char32_t Character) {
  return (Character < 0x20 && Character != '\t') || (Character >= 0x7F && Character <= 0x9F);
}

void AppendControlEscape(std::string& Out, char32_t Character) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  Out += "\\x";
  // The high and low nibbles each pick one digit, so 0x1B gives "\x1B"; only the low eight bits of
  // Character are written.
  Out += kDigits[(Character >> 4) & 0xF];
  Out += kDigits[Character & 0xF];
}

std::string EscapeControls(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  size_t at = 0;
  while (at < Text.size()) {
    const size_t start = at;
    char32_t character = 0;
    // DecodeUtf8 leaves at unchanged when it fails, so the byte is copied and stepped over here by
    // hand.
    if (!DecodeUtf8(Text, at, character)) {
      out += Text[at++];
    } else if (IsControlCharacter(character)) {
      AppendControlEscape(out, character);
    } else {
      out.append(Text.substr(start, at - start));
    }
  }
  return out;
}

std::optional<char32_t> FirstControlCharacter(std::string_view Text, bool LineFeedsAllowed) {
  size_t at = 0;
  while (at < Text.size()) {
    char32_t character = 0;
    if (!DecodeUtf8(Text, at, character)) {
      ++at;
    } else if (IsControlCharacter(character) && !(LineFeedsAllowed && character == '\n')) {
      return character;
    }
  }
  return std::nullopt;
}

void PrintMessage(std::ostream& Err, const char* Program, std::string_view Text) {
  // One piece, so that an unbuffered stream writes the line in one go.
  Err << std::string(Program) + ": " + EscapeControls(Text) + "\n";
}

void PrintOutOfMemory(std::ostream& Err, const char* Program) {
  Err << Program << ": out of memory\n";
}
