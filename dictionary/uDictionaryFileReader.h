// A dictionary file read on demand: the header once, then only the offsets and
// entry texts a search asks for, each with a positioned read, or through a
// cache of whole blocks for many searches. Every value read is checked before
// it is followed, so a damaged file gives EDamagedDictionary and never a read
// outside the file. Memory is bounded, whatever the file's size and the
// number of searches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "dictionary/uDictionaryLayout.h"
#include "dictionary/uFileSource.h"

// A dictionary file whose contents break the format. Its text says how.
class EDamagedDictionary : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TDictionaryFileReader {
 public:
  // Blocks worth keeping for a run of many searches: the top levels of the
  // binary search, which every search reads, and the blocks near where recent
  // searches ended (2 MiB).
  static constexpr size_t kManySearchesCache = 512;

  // Reads and checks the header of File against its size. Throws
  // EDamagedDictionary when they disagree and EInOutError when a read fails.
  // With CachedBlocks, the file is read in whole blocks and that many are
  // kept; without, each piece is read alone, which costs less for one search.
  explicit TDictionaryFileReader(std::unique_ptr<TFileSource> File, size_t CachedBlocks = 0);

  int32_t Count() const { return FHeader.EntryCount; }
  // Entry Index's headword, Index between 0 and Count() - 1. The reference
  // stays valid until ForgetReadHeadwords. Throws EDamagedDictionary or
  // EInOutError.
  const std::string& Headword(int32_t Index);
  // Entry Index's meaning, or its first MaxBytes bytes when it is longer. The
  // rest is read all the same, to the zero byte that must end it inside the
  // text block, but not kept.
  std::string Meaning(int32_t Index, size_t MaxBytes = SIZE_MAX);

  // Drops the headwords kept from earlier searches when they have grown past
  // a fixed bound. Call between searches only.
  void ForgetReadHeadwords();
  // Throws EInOutError when the file is no longer the one opened as it was
  // then: its stamp (device, inode, size, modification and change times)
  // differs from the one taken before the header was read, or its name now
  // names another file or none. Reads made before a call that passes all
  // came from that one version, unless a write fell in the same tick of the
  // file system's clock as the last one before the file was opened.
  void CheckUnchanged();

 private:
  uint32_t EntryOffset(int32_t Index);
  // The text from file offset Position up to the next zero byte, which must
  // lie inside the text block, or its first Keep bytes when it is longer; sets
  // End to the offset of that zero byte.
  std::string ReadZeroEnded(uint32_t Position, uint32_t& End, size_t Keep = SIZE_MAX);

  TFileStamp FStamp;
  uint64_t FSize;
  std::unique_ptr<TFileSource> FFile;
  TDictionaryHeader FHeader;
  std::unordered_map<int32_t, std::string> FHeadwords;
  size_t FHeadwordBytes = 0;
};
