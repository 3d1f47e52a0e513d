#include "dictionary/uDictionary.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>

#include "dictionary/uDictionaryLayout.h"
#include "dictionary/uMemoryFit.h"

namespace {

const char* const kTooLargeForMemory = "too large for the memory available";

bool HostIsLittleEndian() {
  const uint32_t probe = 1;
  unsigned char first;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

}  // namespace

TDictionary::~TDictionary() {
  Clear();
}

void TDictionary::Clear() {
  FData.reset();
  FDataSize = 0;
  FOffsets.reset();
  FCount = 0;
  FLoaded = false;
}

bool TDictionary::LoadFromFile(const std::string& FileName, const TFileOpener& Open) {
  if (FLoaded) {
    Clear();
  }
  FLastError.clear();
  FLastFailure = TLoadFailure::None;
  FLastBadEntry = -1;
  errno = 0;
  std::unique_ptr<TFileSource> file = Open(FileName);
  if (!file) {
    return Fail(TLoadFailure::NotOpened, DescribeOpenFailure(errno));
  }
  try {
    return LoadFromSource(*file);
  } catch (const std::exception& Error) {
    Clear();  // the file closes as `file` goes out of scope
    FLastFailure = TLoadFailure::Raised;
    FLastError = Error.what();
    throw;
  } catch (...) {
    Clear();
    throw;
  }
}

bool TDictionary::Fail(TLoadFailure Failure, std::string Reason, int32_t BadEntry) {
  FLastFailure = Failure;
  FLastError = std::move(Reason);
  FLastBadEntry = BadEntry;
  return false;
}

bool TDictionary::LoadFromSource(TFileSource& File) {
  const uint64_t size = File.Size();
  if (size < kHeaderSize) {
    return Fail(TLoadFailure::Malformed, DescribeLayoutProblem(TLayoutProblem::FileTooShort));
  }
  unsigned char headerBytes[kHeaderSize];
  File.ReadAt(0, headerBytes, kHeaderSize);
  const TDictionaryHeader header = DecodeHeader(headerBytes);
  // Every structural check on the header comes before any allocation, so a
  // small file that claims gigabytes costs nothing.
  if (const TLayoutProblem problem = CheckHeader(size, header); problem != TLayoutProblem::None) {
    return Fail(TLoadFailure::Malformed, DescribeLayoutProblem(problem));
  }

  // The header is sound, yet the file may still be larger than the memory
  // the machine gives: such a file cannot be used, like a malformed one. The
  // limits are taken now, so a dictionary loaded before counts against them.
  const size_t textSize = header.IndexOffset - kHeaderSize;
  std::unique_ptr<char[]> data;
  const size_t count = static_cast<size_t>(header.EntryCount);
  if (!FitsInMemory(textSize + count * sizeof(uint32_t), CurrentMemoryLimits())) {
    return Fail(TLoadFailure::TooLarge, kTooLargeForMemory);
  }
  // Both blocks are left uninitialised: the reads fill them whole.
  std::unique_ptr<uint32_t[]> offsets;
  try {
    if (textSize > 0) {
      data.reset(new char[textSize]);
    }
    if (count > 0) {
      offsets.reset(new uint32_t[count]);
    }
  } catch (const std::bad_alloc&) {
    return Fail(TLoadFailure::TooLarge, kTooLargeForMemory);
  }
  if (textSize > 0) {
    File.ReadAt(kHeaderSize, data.get(), textSize);
  }
  if (count > 0) {
    File.ReadAt(header.IndexOffset, offsets.get(), count * sizeof(uint32_t));
    if (!HostIsLittleEndian()) {
      for (size_t k = 0; k < count; ++k) {
        offsets[k] = ReadLittleEndian32(reinterpret_cast<const unsigned char*>(&offsets[k]));
      }
    }
  }
  int32_t badEntry = -1;
  if (const TLayoutProblem problem =
          CheckOffsets(offsets.get(), header.EntryCount, data.get(), textSize, &badEntry);
      problem != TLayoutProblem::None) {
    return Fail(TLoadFailure::Malformed,
                "entry " + std::to_string(badEntry) + ": " + DescribeLayoutProblem(problem),
                badEntry);
  }

  FData = std::move(data);
  FDataSize = textSize;
  FOffsets = std::move(offsets);
  FCount = header.EntryCount;
  FLoaded = true;
  return true;
}

std::string_view TDictionary::EntryView(int32_t Index, TEntryPart Part) const {
  // One unsigned compare turns a negative index into a huge one as well, so
  // any index outside 0 .. Count() - 1 reads nothing, in every build.
  if (static_cast<uint32_t>(Index) >= static_cast<uint32_t>(FCount)) {
    return {};
  }
  // Loading proved that both zero bytes of every entry lie inside the block;
  // the bounded searches keep that true even for a caller's mistake.
  const char* const end = FData.get() + FDataSize;
  const char* p = FData.get() + (FOffsets[static_cast<size_t>(Index)] - kHeaderSize);
  const char* zero = static_cast<const char*>(std::memchr(p, 0, static_cast<size_t>(end - p)));
  if (Part == epMeaning) {
    p = zero + 1;
    zero = static_cast<const char*>(std::memchr(p, 0, static_cast<size_t>(end - p)));
  }
  return std::string_view(p, static_cast<size_t>(zero - p));
}

std::string TDictionary::GetEntryText(int32_t Index, TEntryPart Part) const {
  return std::string(EntryView(Index, Part));
}
