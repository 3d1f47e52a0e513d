// One dictionary file held whole in memory: its text block and offset table,
// serving the headword and meaning of any entry by index.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dictionary/uFileSource.h"

enum TEntryPart : int { epHeadword = 0, epMeaning = 1 };

class TDictionary {
 public:
  TDictionary() = default;
  ~TDictionary();
  TDictionary(const TDictionary&) = delete;
  TDictionary& operator=(const TDictionary&) = delete;

  // Replaces the contents with the named file, resolved against the current
  // directory and opened with Open. False, with the store empty, when the file
  // is missing, not a readable regular file, malformed, or too large for the
  // memory available. Throws EInOutError, with the store empty and the file
  // closed, when a read fails after the file was opened.
  bool LoadFromFile(const std::string& FileName, const TFileOpener& Open = OpenFileForReading);
  // Why the last LoadFromFile failed, for messages: the system's text ("No
  // such file or directory"), "not a regular file", the layout problem found
  // ("entry 10: entry offset not below the offset table"), "too large for the
  // memory available", or the read error raised. Empty after a load that
  // succeeded.
  const std::string& LastError() const { return FLastError; }
  // What kind of failure LastError describes, for callers that treat them
  // apart (the file check): a file that could not be opened, a malformed
  // one, one too large for the memory available, or an error raised.
  enum class TLoadFailure { None, NotOpened, Malformed, TooLarge, Raised };
  TLoadFailure LastFailure() const { return FLastFailure; }
  // The entry in which a malformed file's problem lies; -1 for a problem of
  // the whole file, and for every other failure.
  int32_t LastBadEntry() const { return FLastBadEntry; }
  void Clear();

  // The headword (epHeadword, and any Part other than epMeaning) or the meaning
  // of entry Index. An Index outside 0 .. Count() - 1 gives an empty text.
  std::string GetEntryText(int32_t Index, TEntryPart Part) const;
  // The same text as a view into the text block, valid until the next load or
  // Clear. For lookups that must not allocate.
  std::string_view EntryView(int32_t Index, TEntryPart Part) const;
  std::string_view HeadwordView(int32_t Index) const { return EntryView(Index, epHeadword); }

  int32_t Count() const { return FCount; }
  bool Loaded() const { return FLoaded; }

 private:
  bool LoadFromSource(TFileSource& File);

  bool Fail(TLoadFailure Failure, std::string Reason, int32_t BadEntry = -1);

  bool FLoaded = false;
  std::string FLastError;
  TLoadFailure FLastFailure = TLoadFailure::None;
  int32_t FLastBadEntry = -1;
  std::unique_ptr<char[]> FData;  // file bytes 8 .. IndexOffset - 1; null when empty
  int32_t FCount = 0;
  std::unique_ptr<uint32_t[]> FOffsets;  // FCount slots; null when empty
  size_t FDataSize = 0;                  // bytes in FData; bounds every read of entry text
};
