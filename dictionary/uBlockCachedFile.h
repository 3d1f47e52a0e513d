// A file read through a bounded cache of whole blocks. A search over a
// dictionary file reads many small pieces: the same ones again from query to
// query near the top of a binary search, and pieces close to each other near
// its bottom. Reading whole blocks and keeping the recent ones turns most of
// those into copies from memory instead of system calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "dictionary/uFileSource.h"

class TBlockCachedFile final : public TFileSource {
 public:
  static constexpr size_t kBlockBytes = 4096;

  // Keeps at most MaxBlocks blocks of File (at least one), the least recently
  // used dropped first. Blocks are read up to FileSize, the size the caller
  // took of File.
  TBlockCachedFile(std::unique_ptr<TFileSource> File, uint64_t FileSize, size_t MaxBlocks);

  // The file's size and stamps now, asked of the file each time.
  uint64_t Size() override;
  TFileStamp Stamp() override;
  std::optional<TFileStamp> NamedStamp() override;
  // Reads through the cache; a read longer than a few blocks goes straight to
  // the file. Throws as the file does; kReadBeyondEndOfFile past the size
  // taken at the start.
  void ReadAt(uint64_t Offset, void* Buffer, size_t Length) override;

 private:
  struct TBlock {
    std::string Bytes;
    std::list<uint64_t>::iterator Use;  // its place in FUse
  };
  const std::string& Block(uint64_t Number);

  std::unique_ptr<TFileSource> FFile;
  uint64_t FSize;
  size_t FMaxBlocks;
  std::unordered_map<uint64_t, TBlock> FBlocks;
  std::list<uint64_t> FUse;  // block numbers, most recently used first
};
