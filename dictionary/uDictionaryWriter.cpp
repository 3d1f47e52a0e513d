#include "dictionary/uDictionaryWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "dictionary/uCodePage1252.h"
#include "dictionary/uDictionaryLayout.h"
#include "dictionary/uEntryCollection.h"
#include "dictionary/uEntryLimits.h"
#include "dictionary/uHeadwordOrder.h"

namespace {

bool InHeadwordOrder(const TDictionaryEntry& A, const TDictionaryEntry& B) {
  return CompareHeadwords(A.Headword, B.Headword) < 0;
}

// The file offset of the offset table for Entries, the end of the text block.
// Throws as BuildDictionaryImage does.
uint64_t TextBlockEnd(const std::vector<TDictionaryEntry>& Entries) {
  uint64_t textSize = 0;
  for (const TDictionaryEntry& entry : Entries) {
    if (entry.Headword.find('\0') != std::string::npos ||
        entry.Meaning.find('\0') != std::string::npos) {
      throw std::invalid_argument("a headword or meaning holds a zero byte");
    }
    textSize += entry.Headword.size() + entry.Meaning.size() + 2;
  }
  const uint64_t indexOffset = kHeaderSize + textSize;
  const uint64_t fileSize = indexOffset + 4 * static_cast<uint64_t>(Entries.size());
  if (fileSize > kMaxFileSize || Entries.size() > 0x7FFFFFFFu) {
    throw std::length_error("the dictionary would reach 4 GiB, beyond the file format");
  }
  return indexOffset;
}

// Throws std::length_error naming the first of Entries beyond the limits of
// a headword or a meaning.
void CheckEntryLimits(const std::vector<TDictionaryEntry>& Entries) {
  for (const TDictionaryEntry& entry : Entries) {
    const std::string problem = DescribeOverLimit(entry.Headword.size(), entry.Meaning.size());
    if (!problem.empty()) {
      constexpr size_t kShown = 60;
      const std::string_view headword(entry.Headword);
      throw std::length_error("entry \"" + Cp1252ToUtf8(headword.substr(0, kShown)) +
                              (headword.size() > kShown ? "...\"" : "\"") + ": " + problem);
    }
  }
}

// Writes to a file descriptor through a buffer; the first failure sticks.
class TFileWriter {
 public:
  TFileWriter(int Fd, const std::string& Name) : FFd(Fd), FName(Name) { FBuffer.reserve(kSize); }

  void Put(const char* Bytes, size_t Size) {
    if (FBuffer.size() + Size > kSize) {
      Flush();
    }
    if (Size >= kSize) {
      WriteOut(Bytes, Size);
    } else {
      FBuffer.append(Bytes, Size);
    }
  }
  void Put32(uint32_t Value) {
    unsigned char bytes[4];
    WriteLittleEndian32(Value, bytes);
    Put(reinterpret_cast<const char*>(bytes), 4);
  }
  // True when every byte was written; Error says why not.
  bool Flush() {
    WriteOut(FBuffer.data(), FBuffer.size());
    FBuffer.clear();
    return FError.empty();
  }
  const std::string& Error() const { return FError; }

 private:
  static constexpr size_t kSize = 1 << 20;

  void WriteOut(const char* Bytes, size_t Size) {
    while (FError.empty() && Size > 0) {
      const ssize_t put = ::write(FFd, Bytes, Size);
      if (put < 0 && errno == EINTR) {
        continue;
      }
      if (put <= 0) {
        FError = "cannot write " + FName + ": " + std::strerror(errno);
        break;
      }
      Bytes += put;
      Size -= static_cast<size_t>(put);
    }
  }

  int FFd;
  const std::string& FName;
  std::string FBuffer;
  std::string FError;
};

// The mode the output gets: an existing file's own, so that replacing it
// changes nothing but its contents, else that of any new file, 0666 less the
// umask.
mode_t OutputMode(const std::string& Path) {
  struct stat info;
  if (::stat(Path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    return info.st_mode & 07777;
  }
  // The umask can only be read by setting it; it is put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A short hidden name beside Path, for mkstemp: 14 bytes fit in any folder,
// also beside an output whose name takes all the bytes a name may have, where
// the output's name with a suffix would not.
std::string TemporaryNameBeside(const std::string& Path) {
  const size_t slash = Path.rfind('/');
  return (slash == std::string::npos ? std::string() : Path.substr(0, slash + 1)) +
         ".vokabo-XXXXXX";
}

// The temporary file being written, which the signal handlers below remove;
// null while there is none.
std::atomic<const char*> gTemporaryFile{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "read in a signal handler");

constexpr int kRemovingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction gPreviousActions[std::size(kRemovingSignals)];

void RemoveTemporaryFileAndResignal(int Signal) {
  if (const char* path = gTemporaryFile.load()) {
    ::unlink(path);
  }
  for (size_t i = 0; i < std::size(kRemovingSignals); ++i) {
    if (kRemovingSignals[i] == Signal) {
      ::sigaction(Signal, &gPreviousActions[i], nullptr);
    }
  }
  // Delivered once this handler returns, to the action there was before:
  // the process ends as the signal would have ended it.
  ::raise(Signal);
}

// While it lives, an interrupt, termination or hang-up removes the temporary
// file it watches before the process ends. A signal the process ignores stays
// ignored. The signals are held back while the file is created and while it
// is renamed, so that none can fall between the file and its removal.
class TTemporaryFileGuard {
 public:
  TTemporaryFileGuard() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kRemovingSignals) {
      sigaddset(&signals, signal);
    }
    ::sigprocmask(SIG_BLOCK, &signals, &FUnblocked);
  }
  ~TTemporaryFileGuard() {
    HoldSignals();
    gTemporaryFile.store(nullptr);
    if (FInstalled) {
      for (size_t i = 0; i < std::size(kRemovingSignals); ++i) {
        ::sigaction(kRemovingSignals[i], &gPreviousActions[i], nullptr);
      }
    }
    ::sigprocmask(SIG_SETMASK, &FUnblocked, nullptr);
  }
  TTemporaryFileGuard(const TTemporaryFileGuard&) = delete;
  TTemporaryFileGuard& operator=(const TTemporaryFileGuard&) = delete;

  // Called with the signals held, once Path exists; lets them through.
  void Watch(const std::string& Path) {
    gTemporaryFile.store(Path.c_str());
    for (size_t i = 0; i < std::size(kRemovingSignals); ++i) {
      struct sigaction action {};
      action.sa_handler = RemoveTemporaryFileAndResignal;
      sigemptyset(&action.sa_mask);
      struct sigaction previous {};
      ::sigaction(kRemovingSignals[i], nullptr, &previous);
      gPreviousActions[i] = previous;
      if (previous.sa_handler != SIG_IGN) {
        ::sigaction(kRemovingSignals[i], &action, nullptr);
      }
    }
    FInstalled = true;
    ::sigprocmask(SIG_SETMASK, &FUnblocked, nullptr);
  }
  void HoldSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kRemovingSignals) {
      sigaddset(&signals, signal);
    }
    ::sigprocmask(SIG_BLOCK, &signals, nullptr);
  }

 private:
  sigset_t FUnblocked;
  bool FInstalled = false;
};

// Makes the rename into Path's folder lasting. A folder that cannot be
// opened or synced (some file systems refuse) leaves the file written all
// the same: the rename has happened, only its durability is the system's.
void SyncFolderOf(const std::string& Path) {
  const size_t slash = Path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : Path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Creates a temporary file beside Path, lets Fill write it, and renames it
// into place when Fill and the file's completion succeed; removes it
// otherwise, and when a signal ends the process meanwhile. False with a
// message in Error on failure.
bool WriteThroughTemporary(const std::string& Path, std::string& Error,
                           const std::function<bool(TFileWriter&)>& Fill) {
  const mode_t mode = OutputMode(Path);
  TTemporaryFileGuard guard;
  std::string temp = TemporaryNameBeside(Path);
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    Error = "cannot create a temporary file beside " + Path + ": " + std::strerror(errno);
    return false;
  }
  guard.Watch(temp);
  TFileWriter writer(fd, temp);
  bool ok = Fill(writer) && writer.Flush();
  if (!ok) {
    Error = writer.Error();
  }
  if (ok && ::fchmod(fd, mode) != 0) {
    Error = "cannot set the permissions of " + temp + ": " + std::strerror(errno);
    ok = false;
  }
  // The data reaches the disk before the name does: after a crash the output
  // is the old file or the whole new one, never a new name on missing data.
  if (ok && ::fsync(fd) != 0) {
    Error = "cannot write " + temp + ": " + std::strerror(errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    Error = "cannot write " + temp + ": " + std::strerror(errno);
    ok = false;
  }
  guard.HoldSignals();
  if (ok && ::rename(temp.c_str(), Path.c_str()) != 0) {
    Error = "cannot rename " + temp + " to " + Path + ": " + std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolderOf(Path);
  return true;
}

}  // namespace

void SortEntries(std::vector<TDictionaryEntry>& Entries) {
  // Input that is in order already, as the tools' is, costs one pass.
  if (!std::is_sorted(Entries.begin(), Entries.end(), InHeadwordOrder)) {
    std::stable_sort(Entries.begin(), Entries.end(), InHeadwordOrder);
  }
}

std::string BuildDictionaryImage(const std::vector<TDictionaryEntry>& Entries) {
  const uint64_t indexOffset = TextBlockEnd(Entries);
  const uint64_t fileSize = indexOffset + 4 * static_cast<uint64_t>(Entries.size());
  std::string image(static_cast<size_t>(fileSize), '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(image.data());
  WriteLittleEndian32(static_cast<uint32_t>(indexOffset), bytes);
  WriteLittleEndian32(static_cast<uint32_t>(Entries.size()), bytes + 4);
  size_t at = kHeaderSize;
  unsigned char* slot = bytes + indexOffset;
  for (const TDictionaryEntry& entry : Entries) {
    WriteLittleEndian32(static_cast<uint32_t>(at), slot);
    slot += 4;
    std::memcpy(image.data() + at, entry.Headword.data(), entry.Headword.size());
    at += entry.Headword.size() + 1;  // the zero byte is already there
    std::memcpy(image.data() + at, entry.Meaning.data(), entry.Meaning.size());
    at += entry.Meaning.size() + 1;
  }
  return image;
}

bool WriteFileAtomically(const std::string& Path, const std::string& Bytes, std::string& Error) {
  return WriteThroughTemporary(Path, Error, [&Bytes](TFileWriter& Out) {
    Out.Put(Bytes.data(), Bytes.size());
    return true;
  });
}

namespace {

// Writes the file of Count entries, whose texts Headword(k) and Meaning(k)
// give and whose offset table starts at IndexOffset: the same bytes as
// BuildDictionaryImage, written as they are made rather than built whole in
// memory first.
template <typename THeadword, typename TMeaning>
bool WriteEntries(const std::string& Path, size_t Count, uint64_t IndexOffset, THeadword Headword,
                  TMeaning Meaning, std::string& Error) {
  return WriteThroughTemporary(Path, Error, [&](TFileWriter& Out) {
    Out.Put32(static_cast<uint32_t>(IndexOffset));
    Out.Put32(static_cast<uint32_t>(Count));
    for (size_t k = 0; k < Count; ++k) {
      for (const std::string_view text : {Headword(k), Meaning(k)}) {
        Out.Put(text.data(), text.size());
        Out.Put("", 1);
      }
    }
    uint32_t at = kHeaderSize;
    for (size_t k = 0; k < Count; ++k) {
      Out.Put32(at);
      at += static_cast<uint32_t>(Headword(k).size() + Meaning(k).size() + 2);
    }
    return true;
  });
}

}  // namespace

bool WriteDictionaryFile(const std::string& Path, std::vector<TDictionaryEntry> Entries,
                         std::string& Error) {
  SortEntries(Entries);
  uint64_t indexOffset = 0;
  try {
    CheckEntryLimits(Entries);
    indexOffset = TextBlockEnd(Entries);
  } catch (const std::exception& e) {
    Error = e.what();
    return false;
  }
  return WriteEntries(
      Path, Entries.size(), indexOffset,
      [&Entries](size_t K) { return std::string_view(Entries[K].Headword); },
      [&Entries](size_t K) { return std::string_view(Entries[K].Meaning); }, Error);
}

bool WriteDictionaryFile(const std::string& Path, const TEntryCollection& Entries,
                         std::string& Error) {
  // The collection kept its texts within the limits and its size within the
  // format as it grew.
  return WriteEntries(
      Path, Entries.Count(), Entries.FileSize() - 4 * static_cast<uint64_t>(Entries.Count()),
      [&Entries](size_t K) { return Entries.Headword(K); },
      [&Entries](size_t K) { return Entries.Meaning(K); }, Error);
}

std::string BuildCollectionImage(const TEntryCollection& Entries) {
  std::vector<TDictionaryEntry> entries;
  entries.reserve(Entries.Count());
  for (size_t k = 0; k < Entries.Count(); ++k) {
    entries.push_back({std::string(Entries.Headword(k)), std::string(Entries.Meaning(k))});
  }
  return BuildDictionaryImage(entries);
}
