// A complete check of a dictionary file: the store's own load, with its
// checks of the layout and its guard against files too large for the memory
// available, then the headword order that the lookup relies on, and the
// limits of a headword and a meaning (uEntryLimits.h), which the writer
// keeps to.
#pragma once

#include <cstdint>
#include <string>

#include "dictionary/uFileSource.h"

enum class TCheckVerdict { Sound, Unsound, Unreadable };

struct TCheckReport {
  TCheckVerdict Verdict = TCheckVerdict::Sound;
  int32_t EntryCount = 0;  // when sound
  int32_t BadEntry = -1;   // the first bad entry; -1 for a problem of the whole file
  // The first problem, or why the file could not be read, in the store's
  // words (TDictionary::LastError): "not a regular file", "too large for the
  // memory available", the system's text for an error.
  std::string Message;
};

// The file at Path, opened with Open. Unreadable when it cannot be opened,
// a read fails, or it is too large for the memory available.
TCheckReport CheckDictionaryFile(const std::string& Path,
                                 const TFileOpener& Open = OpenFileForReading);
