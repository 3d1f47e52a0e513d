/*
 * Wraps a TFileSource in a least-recently-used cache of 4096-byte blocks. ReadAt splits a read
 * into per-block pieces, and Block serves each piece from the map or reads it from the file. FUse
 * orders block numbers by recency, so the oldest block is dropped when the cache is full. Size and
 * stamps are passed straight to the wrapped file.
 */
#include "dictionary/uBlockCachedFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Reads longer than this skip the cache: a long meaning read once would only
// push out the blocks that searches use again.
constexpr size_t kLongestCachedRead = 4 * TBlockCachedFile::kBlockBytes;

}  // namespace

TBlockCachedFile::TBlockCachedFile(std::unique_ptr<TFileSource> File, uint64_t FileSize,
                                   size_t MaxBlocks)
    : FFile(std::move(File)), FSize(FileSize), FMaxBlocks(std::max<size_t>(MaxBlocks, 1)) {}

uint64_t TBlockCachedFile::Size() {
  return FFile->Size();
}

TFileStamp TBlockCachedFile::Stamp() {
  return FFile->Stamp();
}

std::optional<TFileStamp> TBlockCachedFile::NamedStamp() {
  return FFile->NamedStamp();
}

const std::string& TBlockCachedFile::Block(uint64_t Number) {
  const auto kept = FBlocks.find(Number);
  if (kept != FBlocks.end()) {
    // splice moves the node to the front without invalidating the iterator stored in TBlock.
    FUse.splice(FUse.begin(), FUse, kept->second.Use);
    return kept->second.Bytes;
  }
  const uint64_t start = Number * kBlockBytes;
  // The last block may be short: with FSize 10000, block 2 starts at 8192 and holds 1808 bytes.
  std::string bytes(static_cast<size_t>(std::min<uint64_t>(kBlockBytes, FSize - start)), '\0');
  FFile->ReadAt(start, bytes.data(), bytes.size());
  // Eviction comes before insertion, so the returned reference stays valid only until the next
  // Block call. ReadAt copies out each block before asking for the next.
  if (FBlocks.size() >= FMaxBlocks) {
    FBlocks.erase(FUse.back());
    FUse.pop_back();
  }
  FUse.push_front(Number);
  TBlock& block = FBlocks[Number];
  block.Bytes = std::move(bytes);
  block.Use = FUse.begin();
  return block.Bytes;
}

void TBlockCachedFile::ReadAt(uint64_t Offset, void* Buffer, size_t Length) {
  // Written as a subtraction so that Offset + Length cannot overflow.
  if (Offset > FSize || Length > FSize - Offset) {
    throw EInOutError(kReadBeyondEndOfFile);
  }
  if (Length > kLongestCachedRead) {
    FFile->ReadAt(Offset, Buffer, Length);
    return;
  }
  char* out = static_cast<char*>(Buffer);
  while (Length > 0) {
    const std::string& block = Block(Offset / kBlockBytes);
    const size_t from = static_cast<size_t>(Offset % kBlockBytes);
    // Offset 4090 with Length 20 copies 6 bytes from block 0, then 14 from block 1. The bounds
    // check above keeps every block reached non-empty, so the loop always makes progress.
    const size_t count = std::min(Length, block.size() - from);
    std::memcpy(out, block.data() + from, count);
    out += count;
    Offset += count;
    Length -= count;
  }
}
