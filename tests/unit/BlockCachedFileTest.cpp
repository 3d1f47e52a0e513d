// Reads through the block cache return exactly the file's bytes, wherever
// they fall against the blocks, keep at most the blocks allowed, and refuse
// what lies past the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/uBlockCachedFile.h"
#include "tests/fixtures/MemoryFileSource.h"

namespace {

constexpr size_t kBlock = TBlockCachedFile::kBlockBytes;

std::string Pattern(size_t Size) {
  std::string bytes(Size, '\0');
  for (size_t i = 0; i < Size; ++i) {
    bytes[i] = static_cast<char>(i * 7 + i / 251);
  }
  return bytes;
}

// The file in memory, and the cache over it; Source counts the reads that
// reach the file.
struct TCached {
  explicit TCached(const std::string& Bytes, size_t MaxBlocks)
      : Source(Bytes), File(Source.Open(), Bytes.size(), MaxBlocks) {}
  std::string Read(uint64_t Offset, size_t Length) {
    std::string out(Length, '\0');
    File.ReadAt(Offset, out.data(), Length);
    return out;
  }
  int Reads() const { return Source.Reads(); }
  TMemoryFileSource Source;
  TBlockCachedFile File;
};

TEST(BlockCachedFile, ReadsTheFilesBytesWhereverTheyFall) {
  // Two and a half blocks: the last one is short.
  const std::string bytes = Pattern(2 * kBlock + kBlock / 2);
  TCached cached(bytes, 2);
  const struct {
    uint64_t Offset;
    size_t Length;
  } reads[] = {
      {0, 8},
      {kBlock - 3, 6},
      {kBlock, kBlock},
      {bytes.size() - 1, 1},
      {0, bytes.size()},
      {2 * kBlock - 1, kBlock / 2 + 1},
      {5, 0},
      {bytes.size(), 0},
  };
  for (const auto& read : reads) {
    EXPECT_EQ(cached.Read(read.Offset, read.Length), bytes.substr(read.Offset, read.Length))
        << read.Offset << "+" << read.Length;
  }
  for (const auto& [offset, length] : std::vector<std::pair<uint64_t, size_t>>{
           {bytes.size(), 1}, {bytes.size() - 2, 3}, {UINT64_MAX, 2}, {0, bytes.size() + 1}}) {
    EXPECT_THROW(cached.Read(offset, length), EInOutError) << offset << "+" << length;
  }
}

TEST(BlockCachedFile, KeepsTheRecentBlocksUpToItsBound) {
  const std::string bytes = Pattern(8 * kBlock);
  TCached cached(bytes, 2);
  cached.Read(10, 4);
  cached.Read(100, 4);
  EXPECT_EQ(cached.Reads(), 1);  // one block read, then served from memory
  cached.Read(kBlock + 1, 4);
  cached.Read(10, 4);  // block 0 used last: block 1 is the one to go next
  EXPECT_EQ(cached.Reads(), 2);
  cached.Read(2 * kBlock, 4);
  cached.Read(20, 4);
  EXPECT_EQ(cached.Reads(), 3);
  cached.Read(kBlock + 2, 4);  // was dropped for block 2
  EXPECT_EQ(cached.Reads(), 4);

  // A read of many blocks goes to the file once and keeps nothing.
  const int before = cached.Reads();
  EXPECT_EQ(cached.Read(kBlock, 6 * kBlock), bytes.substr(kBlock, 6 * kBlock));
  EXPECT_EQ(cached.Reads(), before + 1);
}

}  // namespace
