// Entries gathered for a dictionary file: their texts packed into large
// blocks, a meaning that several entries share stored once, and the size of
// the file they make counted as each one is added, so that gathering stops at
// the format's 4 GiB before it holds more than such a file could.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// An entry whose headword or meaning is longer than uEntryLimits.h allows.
// Its text says which and by how much ("meaning of 300000 bytes, more than
// the 262144 allowed"); callers add where the entry came from.
class EEntryOverLimit : public std::length_error {
 public:
  using std::length_error::length_error;
};

class TEntryCollection {
 public:
  using TMeaningId = uint32_t;

  TEntryCollection();
  ~TEntryCollection();
  TEntryCollection(TEntryCollection&&) noexcept;
  TEntryCollection& operator=(TEntryCollection&&) noexcept;

  // Stores Meaning, or finds an equal meaning stored before, and gives its
  // id. Throws EEntryOverLimit for a meaning beyond the limit, storing nothing.
  TMeaningId AddMeaning(std::string_view Meaning);
  // Adds an entry whose meaning is the one Meaning names. Throws
  // EEntryOverLimit for a headword beyond the limit, and std::length_error
  // when the file would reach 4 GiB; nothing is added then. Neither text may
  // hold a zero byte (std::invalid_argument).
  void Add(std::string_view Headword, TMeaningId Meaning);
  void Add(std::string_view Headword, std::string_view Meaning) {
    Add(Headword, AddMeaning(Meaning));
  }

  size_t Count() const { return FEntries.size(); }
  std::string_view Headword(size_t Index) const;
  std::string_view Meaning(size_t Index) const;
  // The size in bytes of the file the entries make.
  uint64_t FileSize() const { return FFileSize; }

  // Puts the entries in the order Before gives their headwords, keeping the
  // order they came in among headwords neither comes before.
  void Sort(const std::function<bool(std::string_view, std::string_view)>& Before);

 private:
  class TTextBlocks;
  struct TEntry {
    const char* Headword;
    uint32_t HeadwordSize;
    TMeaningId Meaning;
  };

  std::unique_ptr<TTextBlocks> FTexts;
  std::vector<std::string_view> FMeanings;
  // Open addressing over the meanings: a slot holds the upper half of a
  // meaning's hash and its id + 1; 0 is free.
  std::vector<uint64_t> FMeaningSlots;
  std::vector<TEntry> FEntries;
  uint64_t FFileSize;
};
