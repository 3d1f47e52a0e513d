/*
 * Writes and reads the four-line hand-over message. Every line ends with a line break. Reading
 * accepts only the exact words that writing produces.
 */
#include "ui/uHandoverMessage.h"

#include <vector>

namespace {

constexpr std::string_view kTag = "vokabo-handover 1";
constexpr std::string_view kDirections[] = {"en", "id"};

}  // namespace

std::string HandoverMessage(const THandover& Handover) {
  std::string message(kTag);
  message += Handover.Lookup ? "\nlookup\n" : "\nraise\n";
  // Any direction other than kAnyDirection and 0 is written as "id".
  message += Handover.Direction == kAnyDirection ? std::string_view("any")
                                                 : kDirections[Handover.Direction != 0];
  message += "\n" + Handover.Text + "\n";
  return message;
}

bool ReadHandoverMessage(std::string_view Bytes, THandover& Handover, std::string& Problem) {
  if (Bytes.size() > kMaxHandoverBytes) {
    Problem = "longer than " + std::to_string(kMaxHandoverBytes) + " bytes";
    return false;
  }
  if (Bytes.empty() || Bytes.back() != '\n') {
    Problem = "not ended by a line break";
    return false;
  }
  std::vector<std::string_view> lines;
  // The last byte is known to be a line break, so find always succeeds. For example,
  // "tag\nlookup\nen\nhi\n" splits into 4 lines. A text with a line break of its own makes more
  // lines and is refused.
  for (size_t start = 0; start < Bytes.size();) {
    const size_t end = Bytes.find('\n', start);
    lines.push_back(Bytes.substr(start, end - start));
    start = end + 1;
  }
  if (lines.size() != 4 || lines[0] != kTag) {
    Problem = "not a message of this version";
    return false;
  }
  THandover read;
  if (lines[1] == "lookup") {
    read.Lookup = true;
  } else if (lines[1] != "raise") {
    Problem = "unknown request";
    return false;
  }
  if (lines[2] == kDirections[0]) {
    read.Direction = 0;
  } else if (lines[2] == kDirections[1]) {
    read.Direction = 1;
  } else if (lines[2] != "any") {
    Problem = "unknown direction";
    return false;
  }
  // Bytes below 0x20, tab and CR included, and DEL are refused. Bytes of 0x80 and up pass, so
  // UTF-8 text gets through.
  for (const char c : lines[3]) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      Problem = "a control character in the text";
      return false;
    }
  }
  // A raise must carry an empty text, matching what HandoverMessage writes.
  if (!read.Lookup && !lines[3].empty()) {
    Problem = "text without a lookup";
    return false;
  }
  read.Text = std::string(lines[3]);
  Handover = std::move(read);
  return true;
}
