/*
 * Decodes the little-endian header and checks a dictionary file's layout. CheckHeader bounds the
 * text block and offset table against the file size; CheckOffsets then checks each entry offset
 * against that block. Each check returns the first problem it meets, in a fixed order.
 */
#include "dictionary/uDictionaryLayout.h"

const char* DescribeLayoutProblem(TLayoutProblem Problem) {
  switch (Problem) {
    case TLayoutProblem::None:
      return "sound";
    case TLayoutProblem::FileTooShort:
      return "file shorter than its 8-byte header";
    case TLayoutProblem::FileTooLarge:
      return "file of 4 GiB or more";
    case TLayoutProblem::SizeMismatch:
      return "entry count does not match the size of the offset table";
    case TLayoutProblem::NegativeCount:
      return "negative entry count";
    case TLayoutProblem::IndexOffsetInHeader:
      return "offset table starts inside the header";
    case TLayoutProblem::IndexOffsetPastEnd:
      return "offset table starts beyond the end of the file";
    case TLayoutProblem::OffsetOutOfRange:
      return "entry offset not below the offset table";
    case TLayoutProblem::OffsetInHeader:
      return "entry offset points into the header";
    case TLayoutProblem::EntryNotTerminated:
      return "entry text not ended by two zero bytes inside the text block";
  }
  // Reached only for a value outside the enumerators, since every case returns.
  return "unknown problem";
}

uint32_t ReadLittleEndian32(const unsigned char* Bytes) {
  // Low byte first: the bytes 01 02 00 00 give 0x0201, that is 513.
  return static_cast<uint32_t>(Bytes[0]) | (static_cast<uint32_t>(Bytes[1]) << 8) |
         (static_cast<uint32_t>(Bytes[2]) << 16) | (static_cast<uint32_t>(Bytes[3]) << 24);
}

void WriteLittleEndian32(uint32_t Value, unsigned char* Bytes) {
  for (int i = 0; i < 4; ++i) {
    Bytes[i] = static_cast<unsigned char>(Value >> (8 * i));
  }
}

TDictionaryHeader DecodeHeader(const unsigned char Bytes[kHeaderSize]) {
  TDictionaryHeader header;
  header.IndexOffset = ReadLittleEndian32(Bytes);
  // A stored count with its top bit set becomes negative here, which CheckHeader reports as
  // NegativeCount.
  header.EntryCount = static_cast<int32_t>(ReadLittleEndian32(Bytes + 4));
  return header;
}

TLayoutProblem CheckHeader(uint64_t FileSize, const TDictionaryHeader& Header) {
  if (FileSize < kHeaderSize) {
    return TLayoutProblem::FileTooShort;
  }
  if (FileSize > kMaxFileSize) {
    return TLayoutProblem::FileTooLarge;
  }
  // The format's own check, on 32-bit values as written: it lets wrapped
  // products through, which the exact checks below then reject.
  const uint32_t tableBytes32 = static_cast<uint32_t>(Header.EntryCount) * 4u;
  if (tableBytes32 != static_cast<uint32_t>(FileSize) - Header.IndexOffset) {
    return TLayoutProblem::SizeMismatch;
  }
  if (Header.EntryCount < 0) {
    return TLayoutProblem::NegativeCount;
  }
  if (Header.IndexOffset < kHeaderSize) {
    return TLayoutProblem::IndexOffsetInHeader;
  }
  // IndexOffset equal to FileSize is allowed, which fits only an entry count of zero.
  if (Header.IndexOffset > FileSize) {
    return TLayoutProblem::IndexOffsetPastEnd;
  }
  // Example: an EntryCount of 0x40000001 times 4 wraps to 4 in 32 bits and passes the first check
  // when the file ends 4 bytes past IndexOffset, but the 64-bit product 0x100000004 fails here.
  if (static_cast<uint64_t>(Header.EntryCount) * 4u != FileSize - Header.IndexOffset) {
    return TLayoutProblem::SizeMismatch;
  }
  return TLayoutProblem::None;
}

TLayoutProblem CheckOffsets(const uint32_t* Offsets, int32_t Count, const char* TextBlock,
                            size_t TextSize, int32_t* FirstBadEntry) {
  // An entry has both zero bytes inside the block exactly when it starts at or
  // before the second-to-last zero byte of the block.
  size_t zerosSeen = 0;
  size_t lastStart = 0;  // block position of the second-to-last zero byte
  // Walks back from the block's end and stops at its second zero from the end. For the block
  // "a\0b\0", zeros sit at 3 and 1, so lastStart is 1.
  for (size_t i = TextSize; i-- > 0;) {
    if (TextBlock[i] == '\0' && ++zerosSeen == 2) {
      lastStart = i;
      break;
    }
  }
  const uint64_t indexOffset = kHeaderSize + TextSize;
  for (int32_t k = 0; k < Count; ++k) {
    const uint32_t offset = Offsets[k];
    TLayoutProblem problem = TLayoutProblem::None;
    // Offsets below 8 are rejected before the subtraction at the next test, so offset -
    // kHeaderSize cannot wrap.
    if (offset >= indexOffset) {
      problem = TLayoutProblem::OffsetOutOfRange;
    } else if (offset < kHeaderSize) {
      problem = TLayoutProblem::OffsetInHeader;
    } else if (zerosSeen < 2 || offset - kHeaderSize > lastStart) {
      problem = TLayoutProblem::EntryNotTerminated;
    }
    if (problem != TLayoutProblem::None) {
      // FirstBadEntry may be null, and it is written only when a problem is found.
      if (FirstBadEntry != nullptr) {
        *FirstBadEntry = k;
      }
      return problem;
    }
  }
  // A count of zero passes whatever the block holds.
  return TLayoutProblem::None;
}
