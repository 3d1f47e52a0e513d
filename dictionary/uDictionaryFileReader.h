// A dictionary file read on demand: the header once, then only the offsets and
// entry texts a search asks for, each with a positioned read. Every value read
// is checked before it is followed, so a damaged file gives EDamagedDictionary
// and never a read outside the file. Memory grows with what is read, not with
// the file.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "uDictionaryLayout.h"
#include "uFileSource.h"

// A dictionary file whose contents break the format. Its text says how.
class EDamagedDictionary : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TDictionaryFileReader {
 public:
  // Reads and checks the header of File against its size. Throws
  // EDamagedDictionary when they disagree and EInOutError when a read fails.
  explicit TDictionaryFileReader(std::unique_ptr<TFileSource> File);

  int32_t Count() const { return FHeader.EntryCount; }
  // Entry Index's headword, Index between 0 and Count() - 1. The reference
  // stays valid until ForgetReadHeadwords. Throws EDamagedDictionary or
  // EInOutError.
  const std::string& Headword(int32_t Index);
  std::string Meaning(int32_t Index);

  // Drops the headwords kept from earlier searches when they have grown past
  // a fixed bound. Call between searches only.
  void ForgetReadHeadwords();
  // Throws EInOutError when the file's size is no longer the one its header
  // was checked against: it changed while it was read.
  void CheckUnchanged();

 private:
  uint32_t EntryOffset(int32_t Index);
  // The text from file offset Position up to the next zero byte, which must
  // lie inside the text block; sets End to the offset of that zero byte.
  std::string ReadZeroEnded(uint32_t Position, uint32_t& End);

  std::unique_ptr<TFileSource> FFile;
  uint64_t FSize = 0;
  TDictionaryHeader FHeader;
  std::unordered_map<int32_t, std::string> FHeadwords;
  size_t FHeadwordBytes = 0;
};
