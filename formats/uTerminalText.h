// Text the tools write where a terminal may show it. Dictionary data and file
// names come from anyone; a control character in them could move the cursor,
// recolour or retitle the terminal, or make one line look like two. Such
// characters are written as "\xHH" instead.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// The characters written as "\xHH": the C0 controls but tab (line feed and
// carriage return among them), DEL and the C1 controls U+0080 to U+009F.
bool IsControlCharacter(char32_t Character);

// Appends "\xHH", HH the two upper-case hexadecimal digits of Character,
// which is below U+0100.
void AppendControlEscape(std::string& Out, char32_t Character);

// UTF-8 Text with each control character written as "\xHH". Bytes that are
// not UTF-8 stay as they are, so that a file name in another encoding still
// reads as it did; only sequences that decode to a C1 control are C1 controls.
std::string EscapeControls(std::string_view Text);

// The first control character of UTF-8 Text, a line feed not counted when
// LineFeedsAllowed (the break between senses of a meaning).
std::optional<char32_t> FirstControlCharacter(std::string_view Text, bool LineFeedsAllowed);

// Prints "PROGRAM: TEXT\n" on Err, TEXT's control characters escaped.
void PrintMessage(std::ostream& Err, const char* Program, std::string_view Text);

// Prints "PROGRAM: out of memory\n" on Err without allocating memory.
void PrintOutOfMemory(std::ostream& Err, const char* Program);
