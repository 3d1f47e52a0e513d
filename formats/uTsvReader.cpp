/*
 * Turns each non-empty line of a TSV text into either an encoded entry or a problem message.
 * ReadTsv strips a byte order mark and hands every line to ReadLine. ReadLine validates the line,
 * encodes it with EncodeEntry, and adds its conversion counts and warnings into the shared
 * TTsvContents.
 */
#include "formats/uTsvReader.h"

#include <optional>

#include "dictionary/uEntryLimits.h"
#include "formats/uEntryEncoder.h"
#include "formats/uTerminalText.h"
#include "formats/uTextLines.h"

namespace {

// "\n" written in a meaning stands for the line break between two senses.
std::string WithSenseBreaks(std::string_view Meaning) {
  std::string text;
  text.reserve(Meaning.size());
  for (size_t i = 0; i < Meaning.size(); ++i) {
    // Only a backslash followed by n turns into a break, and a lone trailing backslash stays. In a
    // sequence of backslash, backslash, n, the first backslash is kept and the second pair becomes
    // the break.
    if (Meaning[i] == '\\' && i + 1 < Meaning.size() && Meaning[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else {
      text += Meaning[i];
    }
  }
  return text;
}

// Empty when Line, line number Number, is sound, else what is wrong with it.
std::string ReadLine(size_t Number, std::string_view Line, TTsvContents& Contents) {
  size_t badAt = 0;
  if (!IsValidUtf8(Line, &badAt)) {
    // badAt counts from 0, so adding one reports the byte the way users count it.
    return "invalid UTF-8 at byte " + std::to_string(badAt + 1) + " of the line";
  }
  if (Line.find('\0') != std::string_view::npos) {
    return "holds a zero byte";
  }
  const size_t tab = Line.find('\t');
  if (tab == std::string_view::npos) {
    return "no tab between headword and meaning";
  }
  if (Line.find('\t', tab + 1) != std::string_view::npos) {
    return "more than one tab (expected headword<TAB>meaning)";
  }
  const std::string_view headword = Trimmed(Line.substr(0, tab));
  if (headword.empty()) {
    return "empty headword";
  }
  if (const std::optional<char32_t> control = FirstControlCharacter(Line, false)) {
    Contents.ControlCharacters.push_back({Number, *control});
  }
  TConversionCounts counts;
  TDictionaryEntry entry = EncodeEntry(headword, WithSenseBreaks(Line.substr(tab + 1)), counts);
  // Limits are checked on the encoded sizes. The conversion counts are added only after this
  // check, so a rejected line adds nothing to them.
  std::string overLimit = DescribeOverLimit(entry.Headword.size(), entry.Meaning.size());
  if (!overLimit.empty()) {
    return overLimit;
  }
  Contents.Counts.Transliterated += counts.Transliterated;
  Contents.Counts.Dropped += counts.Dropped;
  if (entry.Headword.empty()) {
    ++Contents.EmptyHeadwords;
  } else {
    Contents.Entries.push_back(std::move(entry));
  }
  return {};
}

}  // namespace

TTsvContents ReadTsv(std::string_view Text) {
  TTsvContents contents;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (Text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    Text.remove_prefix(kByteOrderMark.size());
  }
  ForEachLine(Text, [&contents](size_t lineNumber, std::string_view line) {
    std::string problem = ReadLine(lineNumber, line, contents);
    if (!problem.empty()) {
      contents.Problems.push_back({lineNumber, std::move(problem)});
    }
  });
  return contents;
}
