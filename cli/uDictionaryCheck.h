// A complete check of a dictionary file: everything the store checks when it
// loads one, the headword order that the lookup relies on, and the limits of
// a headword and a meaning (uEntryLimits.h), which the writer keeps to.
#pragma once

#include <cstdint>
#include <string>

enum class TCheckVerdict { Sound, Unsound, Unreadable };

struct TCheckReport {
  TCheckVerdict Verdict = TCheckVerdict::Sound;
  int32_t EntryCount = 0;  // when sound
  int32_t BadEntry = -1;   // the first bad entry; -1 for a problem of the whole file
  std::string Message;     // the first problem, or why the file could not be read
};

TCheckReport CheckDictionaryFile(const std::string& Path);
