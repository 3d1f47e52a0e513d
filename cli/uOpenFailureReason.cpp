#include "cli/uOpenFailureReason.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string OpenFailureReason(const std::string& Path) {
  // Non-blocking, so that a FIFO without a writer does not stop the check.
  const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return std::strerror(errno);
  }
  struct stat info;
  const bool known = ::fstat(fd, &info) == 0;
  const int statError = errno;
  ::close(fd);
  if (!known) {
    return std::strerror(statError);
  }
  if (S_ISDIR(info.st_mode)) {
    return std::strerror(EISDIR);
  }
  return S_ISREG(info.st_mode) ? "" : "not a regular file";
}
