/*
 * Gathers dictionary entries for the writer. Texts are copied into TTextBlocks, whose views never
 * move, and each entry keeps its headword's pointer and its meaning's id. AddMeaning looks for an
 * equal meaning in an open-addressing table over FMeanings, so entries with the same meaning share
 * one stored copy. Add checks the limits, zero bytes and the running file size before it stores
 * anything, so a throw leaves the collection unchanged.
 */
#include "dictionary/uEntryCollection.h"

#include <algorithm>
#include <cstring>

#include "dictionary/uDictionaryLayout.h"
#include "dictionary/uEntryLimits.h"

// Texts copied into blocks that never move, so that the views handed out stay
// valid: a few large allocations instead of one per text.
class TEntryCollection::TTextBlocks {
 public:
  std::string_view Store(std::string_view Text) {
    if (Text.empty()) {
      return std::string_view("", 0);  // valid to read, whatever blocks there are
    }
    if (Text.size() > FFree) {
      // A text larger than the free space gets a new block, at least kBlockSize and as large as
      // the text; the rest of the old block stays unused. For example, 200 bytes with 100 free
      // start a 1024-byte block with 824 bytes left.
      const size_t size = std::max(kBlockSize, Text.size());
      FBlocks.push_back(std::make_unique<char[]>(size));
      FNext = FBlocks.back().get();
      FFree = size;
    }
    std::memcpy(FNext, Text.data(), Text.size());
    const std::string_view stored(FNext, Text.size());
    FNext += Text.size();
    FFree -= Text.size();
    return stored;
  }

 private:
  static constexpr size_t kBlockSize = size_t{1} << 10;
  std::vector<std::unique_ptr<char[]>> FBlocks;
  char* FNext = nullptr;
  size_t FFree = 0;
};

namespace {

// Each text is counted with a zero byte after it in the file, as in Add, so a zero byte inside a
// text is refused.
void RefuseZeroBytes(std::string_view Text) {
  if (Text.find('\0') != std::string_view::npos) {
    throw std::invalid_argument("a headword or meaning holds a zero byte");
  }
}

}  // namespace

// An empty collection makes a file of the header alone.
TEntryCollection::TEntryCollection()
    : FTexts(std::make_unique<TTextBlocks>()), FFileSize(kHeaderSize) {}
TEntryCollection::~TEntryCollection() = default;
TEntryCollection::TEntryCollection(TEntryCollection&&) noexcept = default;
TEntryCollection& TEntryCollection::operator=(TEntryCollection&&) noexcept = default;

TEntryCollection::TMeaningId TEntryCollection::AddMeaning(std::string_view Meaning) {
  const std::string problem = DescribeOverLimit(0, Meaning.size());
  if (!problem.empty()) {
    throw EEntryOverLimit(problem);
  }
  RefuseZeroBytes(Meaning);
  // Kept at most half full, so that a search meets a free slot soon.
  if (2 * (FMeanings.size() + 1) > FMeaningSlots.size()) {
    std::vector<uint64_t> slots(std::max<size_t>(64, 2 * FMeaningSlots.size()), 0);
    for (const uint64_t slot : FMeaningSlots) {
      if (slot != 0) {
        size_t at = (slot >> 32) & (slots.size() - 1);
        while (slots[at] != 0) {
          at = (at + 1) & (slots.size() - 1);
        }
        slots[at] = slot;
      }
    }
    FMeaningSlots.swap(slots);
  }
  const uint64_t hash = std::hash<std::string_view>()(Meaning) >> 32;
  size_t at = hash & (FMeaningSlots.size() - 1);
  while (FMeaningSlots[at] != 0) {
    const uint64_t slot = FMeaningSlots[at];
    const TMeaningId id = static_cast<TMeaningId>((slot & 0xFFFFFFFFu) - 1);
    // The stored hash half is compared first, so most mismatches skip the text comparison.
    if ((slot >> 32) == hash && FMeanings[id] == Meaning) {
      return id;
    }
    at = (at + 1) & (FMeaningSlots.size() - 1);
  }
  const TMeaningId id = static_cast<TMeaningId>(FMeanings.size());
  FMeanings.push_back(FTexts->Store(Meaning));
  FMeaningSlots[at] = (hash << 32) | (uint64_t{id} + 1);
  return id;
}

void TEntryCollection::Add(std::string_view Headword, TMeaningId Meaning) {
  const std::string problem = DescribeOverLimit(Headword.size(), 0);
  if (!problem.empty()) {
    throw EEntryOverLimit(problem);
  }
  RefuseZeroBytes(Headword);
  // Each entry adds its two texts with their zero bytes and one offset.
  const uint64_t size = FFileSize + Headword.size() + FMeanings.at(Meaning).size() + 2 + 4;
  if (size > kMaxFileSize || FEntries.size() >= 0x7FFFFFFFu) {
    throw std::length_error("the dictionary would reach 4 GiB, beyond the file format");
  }
  // The cast keeps the whole size, because the limit check above caps a headword at
  // kMaxHeadwordBytes.
  FEntries.push_back(
      {FTexts->Store(Headword).data(), static_cast<uint32_t>(Headword.size()), Meaning});
  FFileSize = size;
}

// Index must be below Count(); it is not checked.
std::string_view TEntryCollection::Headword(size_t Index) const {
  const TEntry& entry = FEntries[Index];
  return std::string_view(entry.Headword, entry.HeadwordSize);
}

std::string_view TEntryCollection::Meaning(size_t Index) const {
  return FMeanings[FEntries[Index].Meaning];
}

void TEntryCollection::Sort(const std::function<bool(std::string_view, std::string_view)>& Before) {
  const auto headword = [](const TEntry& Entry) {
    return std::string_view(Entry.Headword, Entry.HeadwordSize);
  };
  const auto inOrder = [&](const TEntry& A, const TEntry& B) {
    return Before(headword(A), headword(B));
  };
  // Input that is in order already, as the tools' often is, costs one pass.
  if (!std::is_sorted(FEntries.begin(), FEntries.end(), inOrder)) {
    std::stable_sort(FEntries.begin(), FEntries.end(), inOrder);
  }
}
