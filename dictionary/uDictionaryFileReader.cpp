#include "dictionary/uDictionaryFileReader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "dictionary/uBlockCachedFile.h"

namespace {

// Headword bytes kept between searches before they are dropped. The block
// cache below them keeps the file's bytes; these only spare decoding again.
constexpr size_t kHeadwordCacheBytes = size_t{64} << 10;
// The first read of an entry's text; longer texts are read in doubling steps.
constexpr size_t kFirstReadBytes = 128;
// The largest read of text that is not kept, so that the memory a long text
// costs stays bounded.
constexpr size_t kLargestDroppedRead = size_t{1} << 20;

}  // namespace

TDictionaryFileReader::TDictionaryFileReader(std::unique_ptr<TFileSource> File, size_t CachedBlocks)
    : FStamp(File->Stamp()), FSize(FStamp.Size), FFile(std::move(File)) {
  if (CachedBlocks > 0) {
    FFile = std::make_unique<TBlockCachedFile>(std::move(FFile), FSize, CachedBlocks);
  }
  if (FSize < kHeaderSize) {
    throw EDamagedDictionary(DescribeLayoutProblem(TLayoutProblem::FileTooShort));
  }
  unsigned char bytes[kHeaderSize];
  FFile->ReadAt(0, bytes, kHeaderSize);
  FHeader = DecodeHeader(bytes);
  const TLayoutProblem problem = CheckHeader(FSize, FHeader);
  if (problem != TLayoutProblem::None) {
    throw EDamagedDictionary(DescribeLayoutProblem(problem));
  }
}

uint32_t TDictionaryFileReader::EntryOffset(int32_t Index) {
  // The header check proved the table lies inside the file.
  unsigned char bytes[4];
  FFile->ReadAt(FHeader.IndexOffset + uint64_t{4} * static_cast<uint32_t>(Index), bytes, 4);
  const uint32_t offset = ReadLittleEndian32(bytes);
  if (offset < kHeaderSize) {
    throw EDamagedDictionary(DescribeLayoutProblem(TLayoutProblem::OffsetInHeader));
  }
  if (offset >= FHeader.IndexOffset) {
    throw EDamagedDictionary(DescribeLayoutProblem(TLayoutProblem::OffsetOutOfRange));
  }
  return offset;
}

std::string TDictionaryFileReader::ReadZeroEnded(uint32_t Position, uint32_t& End, size_t Keep) {
  std::string text;
  std::string dropped;  // a read past the bytes kept, searched for the zero byte only
  size_t step = kFirstReadBytes;
  uint32_t at = Position;
  while (at < FHeader.IndexOffset) {
    const size_t length = std::min<size_t>(step, FHeader.IndexOffset - at);
    const bool keeping = text.size() < Keep;
    std::string& buffer = keeping ? text : dropped;
    const size_t kept = keeping ? text.size() : 0;
    buffer.resize(kept + length);
    FFile->ReadAt(at, &buffer[kept], length);
    const void* zero = std::memchr(buffer.data() + kept, 0, length);
    if (zero != nullptr) {
      const size_t before = static_cast<size_t>(static_cast<const char*>(zero) - &buffer[kept]);
      End = at + static_cast<uint32_t>(before);
      if (keeping) {
        text.resize(kept + before);
      }
      if (text.size() > Keep) {
        text.resize(Keep);
      }
      return text;
    }
    at += static_cast<uint32_t>(length);
    step = keeping ? step * 2 : std::min(step * 2, kLargestDroppedRead);
  }
  throw EDamagedDictionary(DescribeLayoutProblem(TLayoutProblem::EntryNotTerminated));
}

const std::string& TDictionaryFileReader::Headword(int32_t Index) {
  const auto kept = FHeadwords.find(Index);
  if (kept != FHeadwords.end()) {
    return kept->second;
  }
  uint32_t end = 0;
  std::string text = ReadZeroEnded(EntryOffset(Index), end);
  FHeadwordBytes += text.size() + sizeof(int32_t);
  return FHeadwords.emplace(Index, std::move(text)).first->second;
}

std::string TDictionaryFileReader::Meaning(int32_t Index, size_t MaxBytes) {
  uint32_t end = 0;
  ReadZeroEnded(EntryOffset(Index), end, 0);
  // The headword's zero byte lies inside the block, so end + 1 is at most
  // IndexOffset; a meaning starting there finds no zero byte and is refused.
  return ReadZeroEnded(end + 1, end, MaxBytes);
}

void TDictionaryFileReader::ForgetReadHeadwords() {
  if (FHeadwordBytes > kHeadwordCacheBytes) {
    FHeadwords.clear();
    FHeadwordBytes = 0;
  }
}

void TDictionaryFileReader::CheckUnchanged() {
  const std::optional<TFileStamp> named = FFile->NamedStamp();
  if (FFile->Stamp() != FStamp || !named || *named != FStamp) {
    throw EInOutError("the file changed while it was read");
  }
}
