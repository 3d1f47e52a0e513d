/*
 * Serves a byte view through TFileSource, which lets an image built in memory load through any
 * opener.
 */
#include "dictionary/uMemoryFile.h"

#include <cstring>

void TMemoryFile::ReadAt(uint64_t Offset, void* Buffer, size_t Length) {
  // Subtracting keeps Offset + Length from overflowing. An Offset equal to the size with Length 0
  // reads nothing and succeeds.
  if (Offset > FBytes.size() || Length > FBytes.size() - Offset) {
    throw EInOutError(kReadBeyondEndOfFile);
  }
  std::memcpy(Buffer, FBytes.data() + Offset, Length);
}

TFileOpener MemoryFileOpener(std::string_view Bytes) {
  return [Bytes](const std::string&) { return std::make_unique<TMemoryFile>(Bytes); };
}
