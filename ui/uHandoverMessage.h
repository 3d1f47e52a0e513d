// The message a second start of the window program sends to the window that
// runs: bring yourself to the front, and maybe look this up.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/uLaunchOptions.h"

// The longest message taken; anything longer is dropped unread.
constexpr size_t kMaxHandoverBytes = 4096;

struct THandover {
  // Look Text up; false only brings the window to the front.
  bool Lookup = false;
  // A dictionary index, or kAnyDirection.
  int Direction = kAnyDirection;
  // UTF-8 without line breaks.
  std::string Text;

  bool operator==(const THandover& Other) const {
    return Lookup == Other.Lookup && Direction == Other.Direction && Text == Other.Text;
  }
};

// The bytes sent for Handover: four lines, a tag and version, "raise" or
// "lookup", "any", "en" or "id", and the text.
std::string HandoverMessage(const THandover& Handover);

// Reads a message; false, with the reason in Problem, for bytes that are not
// a whole message of this form.
bool ReadHandoverMessage(std::string_view Bytes, THandover& Handover, std::string& Problem);
