#include "uFileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

const char* const kReadBeyondEndOfFile = "Read beyond end of file";

namespace {

class TPosixFile final : public TFileSource {
 public:
  explicit TPosixFile(int Fd) : FFd(Fd) {}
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

  void ReadAt(uint64_t Offset, void* Buffer, size_t Length) override {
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
};

TFileOpener gOpener = &OpenFileForReading;

}  // namespace

std::unique_ptr<TFileSource> OpenFileForReading(const std::string& FileName) {
  // Read-only: dictionary files are never written, and files installed for all
  // users are read-only to them. O_NONBLOCK keeps a FIFO from blocking the open.
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return nullptr;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  // Regular files never block; clear the flag so reads behave as usual.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) {
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  return std::make_unique<TPosixFile>(fd);
}

TFileOpener SetFileOpener(TFileOpener Opener) {
  const TFileOpener previous = gOpener;
  gOpener = Opener != nullptr ? Opener : &OpenFileForReading;
  return previous;
}

TFileOpener CurrentFileOpener() {
  return gOpener;
}
