// The structure of a dictionary file and the checks that make every offset in
// it safe to follow. The store and the checking tool share these checks.
//
// File: [IndexOffset u32][EntryCount i32][text block][EntryCount x u32 offsets]
// All integers little-endian; offsets count from the start of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint64_t kHeaderSize = 8;
// Sizes and offsets are 32-bit, so a file of 4 GiB or more is outside the format.
constexpr uint64_t kMaxFileSize = 0xFFFFFFFFull;

struct TDictionaryHeader {
  uint32_t IndexOffset = 0;
  int32_t EntryCount = 0;
};

enum class TLayoutProblem {
  None,
  FileTooShort,         // fewer than 8 bytes
  FileTooLarge,         // 4 GiB or more
  SizeMismatch,         // EntryCount x 4 differs from file size - IndexOffset
  NegativeCount,        // EntryCount below zero
  IndexOffsetInHeader,  // IndexOffset below 8
  IndexOffsetPastEnd,   // IndexOffset beyond the end of the file
  OffsetOutOfRange,     // an offset not below IndexOffset
  OffsetInHeader,       // an offset below 8
  EntryNotTerminated,   // an entry without both zero bytes inside the text block
};

// A short English description of a problem, for messages.
const char* DescribeLayoutProblem(TLayoutProblem Problem);

uint32_t ReadLittleEndian32(const unsigned char* Bytes);
void WriteLittleEndian32(uint32_t Value, unsigned char* Bytes);

TDictionaryHeader DecodeHeader(const unsigned char Bytes[kHeaderSize]);

// Checks the header against the file's size. Passing means the text block and
// the offset table lie inside the file and fill it exactly, so both can be
// allocated and read safely.
TLayoutProblem CheckHeader(uint64_t FileSize, const TDictionaryHeader& Header);

// Checks every offset against the text block (file bytes 8 up to IndexOffset).
// Passing means every entry's headword and meaning end with a zero byte inside
// the block. Returns the first problem and, through FirstBadEntry, its index.
TLayoutProblem CheckOffsets(const uint32_t* Offsets, int32_t Count, const char* TextBlock,
                            size_t TextSize, int32_t* FirstBadEntry);
