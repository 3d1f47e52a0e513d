#include "dictionary/uFileSource.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

const char* const kReadBeyondEndOfFile = "Read beyond end of file";

bool TFileStamp::operator==(const TFileStamp& Other) const {
  return Device == Other.Device && Inode == Other.Inode && Size == Other.Size &&
         ModifiedSeconds == Other.ModifiedSeconds &&
         ModifiedNanoseconds == Other.ModifiedNanoseconds &&
         ChangedSeconds == Other.ChangedSeconds && ChangedNanoseconds == Other.ChangedNanoseconds;
}

TFileStamp TFileSource::Stamp() {
  TFileStamp stamp;
  stamp.Size = Size();
  return stamp;
}

namespace {

TFileStamp StampOf(const struct stat& Info) {
  TFileStamp stamp;
  stamp.Device = static_cast<uint64_t>(Info.st_dev);
  stamp.Inode = static_cast<uint64_t>(Info.st_ino);
  stamp.Size = static_cast<uint64_t>(Info.st_size);
  stamp.ModifiedSeconds = static_cast<int64_t>(Info.st_mtim.tv_sec);
  stamp.ModifiedNanoseconds = static_cast<int64_t>(Info.st_mtim.tv_nsec);
  stamp.ChangedSeconds = static_cast<int64_t>(Info.st_ctim.tv_sec);
  stamp.ChangedNanoseconds = static_cast<int64_t>(Info.st_ctim.tv_nsec);
  return stamp;
}

// Prepares the memory a large read is about to fill. The store reads each
// file into newly allocated memory, and there the first touch of every 4 KiB
// page, not the copy from the page cache, is what costs: on the benchmark
// machine a 48 MB dictionary took 150 ms to load, of which the copy was under
// 5 ms (docs/performance.md). Huge pages wherever whole ones fit, and mapping
// the rest in one call instead of one fault per page, bring it to about
// 12 ms. Both are hints; a kernel without them leaves the memory as it was.
void PrepareForLargeRead(void* Buffer, size_t Length) {
  static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  if (Length < 16 * page) {
    return;
  }
  const uintptr_t start = (reinterpret_cast<uintptr_t>(Buffer) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(Buffer) + Length) & ~(page - 1);
  void* const whole = reinterpret_cast<void*>(start);  // the whole pages inside the block
#ifdef MADV_HUGEPAGE
  if (Length >= (4u << 20)) {  // holds at least one whole 2 MiB page
    ::madvise(whole, end - start, MADV_HUGEPAGE);
  }
#endif
#ifdef MADV_POPULATE_WRITE
  ::madvise(whole, end - start, MADV_POPULATE_WRITE);
#endif
}

class TPosixFile final : public TFileSource {
 public:
  TPosixFile(int Fd, std::string Name) : FFd(Fd), FName(std::move(Name)) {}
  ~TPosixFile() override { ::close(FFd); }
  TPosixFile(const TPosixFile&) = delete;
  TPosixFile& operator=(const TPosixFile&) = delete;

  uint64_t Size() override {
    struct stat info;
    if (::fstat(FFd, &info) != 0) {
      throw EInOutError(std::strerror(errno));
    }
    return static_cast<uint64_t>(info.st_size);
  }

  TFileStamp Stamp() override {
    struct stat info;
    if (::fstat(FFd, &info) != 0) {
      throw EInOutError(std::strerror(errno));
    }
    return StampOf(info);
  }

  std::optional<TFileStamp> NamedStamp() override {
    struct stat info;
    if (::stat(FName.c_str(), &info) != 0) {
      return std::nullopt;
    }
    return StampOf(info);
  }

  void ReadAt(uint64_t Offset, void* Buffer, size_t Length) override {
    PrepareForLargeRead(Buffer, Length);
    char* out = static_cast<char*>(Buffer);
    while (Length > 0) {
      const ssize_t got = ::pread(FFd, out, Length, static_cast<off_t>(Offset));
      if (got < 0) {
        if (errno == EINTR) {
          continue;
        }
        throw EInOutError(std::strerror(errno));
      }
      if (got == 0) {
        throw EInOutError(kReadBeyondEndOfFile);
      }
      out += got;
      Offset += static_cast<uint64_t>(got);
      Length -= static_cast<size_t>(got);
    }
  }

 private:
  int FFd;
  std::string FName;  // as opened, to see whether it still names this file
};

}  // namespace

std::unique_ptr<TFileSource> OpenFileForReading(const std::string& FileName) {
  // Read-only: dictionary files are never written, and files installed for all
  // users are read-only to them. O_NONBLOCK keeps a FIFO from blocking the open.
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return nullptr;  // errno from open()
  }
  struct stat info;
  int reason = 0;
  if (::fstat(fd, &info) != 0) {
    reason = errno;
  } else if (!S_ISREG(info.st_mode)) {
    reason = kNotRegularFileErrno;
  }
  if (reason != 0) {
    ::close(fd);
    errno = reason;  // close() may have changed it
    return nullptr;
  }
  // Regular files never block; clear the flag so reads behave as usual.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) {
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  return std::make_unique<TPosixFile>(fd, FileName);
}

std::string DescribeOpenFailure(int Errno) {
  if (Errno == kNotRegularFileErrno) {
    return "not a regular file";
  }
  if (Errno == 0) {
    return "cannot be opened";
  }
  return std::strerror(Errno);
}
