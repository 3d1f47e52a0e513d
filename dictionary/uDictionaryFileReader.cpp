#include "uDictionaryFileReader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "uBlockCachedFile.h"

namespace {

// Headword bytes kept between searches before they are dropped. The block
// cache below them keeps the file's bytes; these only spare decoding again.
constexpr size_t kHeadwordCacheBytes = size_t{64} << 10;
// The first read of an entry's text; longer texts are read in doubling steps.
constexpr size_t kFirstReadBytes = 128;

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

std::string TDictionaryFileReader::ReadZeroEnded(uint32_t Position, uint32_t& End) {
  std::string text;
  size_t step = kFirstReadBytes;
  uint32_t at = Position;
  while (at < FHeader.IndexOffset) {
    const size_t length = std::min<size_t>(step, FHeader.IndexOffset - at);
    const size_t kept = text.size();
    text.resize(kept + length);
    FFile->ReadAt(at, &text[kept], length);
    const void* zero = std::memchr(text.data() + kept, 0, length);
    if (zero != nullptr) {
      text.resize(static_cast<size_t>(static_cast<const char*>(zero) - text.data()));
      End = Position + static_cast<uint32_t>(text.size());
      return text;
    }
    at += static_cast<uint32_t>(length);
    step *= 2;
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

std::string TDictionaryFileReader::Meaning(int32_t Index) {
  uint32_t end = 0;
  ReadZeroEnded(EntryOffset(Index), end);
  // The headword's zero byte lies inside the block, so end + 1 is at most
  // IndexOffset; a meaning starting there finds no zero byte and is refused.
  return ReadZeroEnded(end + 1, end);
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
