// A file held in memory, served to the dictionary store through its file
// seam: fuzzing then needs no disk and exercises the same loading code.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "uFileSource.h"

class TMemoryFile final : public TFileSource {
 public:
  explicit TMemoryFile(std::string_view Bytes) : FBytes(Bytes) {}
  uint64_t Size() override { return FBytes.size(); }
  void ReadAt(uint64_t Offset, void* Buffer, size_t Length) override {
    if (Offset > FBytes.size() || Length > FBytes.size() - Offset) {
      throw EInOutError(kReadBeyondEndOfFile);
    }
    std::memcpy(Buffer, FBytes.data() + Offset, Length);
  }

 private:
  std::string_view FBytes;
};

// An opener under which every file holds Bytes, which must outlive the loads.
inline TFileOpener MemoryFileOpener(std::string_view Bytes) {
  return [Bytes](const std::string&) { return std::make_unique<TMemoryFile>(Bytes); };
}
