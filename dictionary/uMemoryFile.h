// A file held in memory, served through the store's file interface: a
// dictionary image built in memory loads without touching the disk.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dictionary/uFileSource.h"

class TMemoryFile final : public TFileSource {
 public:
  // Serves Bytes, which must outlive the file.
  explicit TMemoryFile(std::string_view Bytes) : FBytes(Bytes) {}
  uint64_t Size() override { return FBytes.size(); }
  // Throws EInOutError with kReadBeyondEndOfFile past the end.
  void ReadAt(uint64_t Offset, void* Buffer, size_t Length) override;

 private:
  std::string_view FBytes;
};

// An opener under which every file name opens Bytes, which must outlive the
// files opened.
TFileOpener MemoryFileOpener(std::string_view Bytes);
