// A file held in memory, served to the dictionary store through its file
// seam: fuzzing then needs no disk and exercises the same loading code.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "uFileSource.h"

namespace memory_file {

inline std::string_view gBytes;

class TMemoryFile final : public TFileSource {
 public:
  uint64_t Size() override { return gBytes.size(); }
  void ReadAt(uint64_t Offset, void* Buffer, size_t Length) override {
    if (Offset > gBytes.size() || Length > gBytes.size() - Offset) {
      throw EInOutError(kReadBeyondEndOfFile);
    }
    std::memcpy(Buffer, gBytes.data() + Offset, Length);
  }
};

inline std::unique_ptr<TFileSource> Open(const std::string&) {
  return std::make_unique<TMemoryFile>();
}

}  // namespace memory_file

// From now on every file the store opens holds Bytes, which must outlive the
// loads.
inline void ServeFromMemory(std::string_view Bytes) {
  memory_file::gBytes = Bytes;
  SetFileOpener(&memory_file::Open);
}
