#include "dictionary/uMemoryFit.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The start of a /proc file, zero-terminated, read without allocating: the
// check runs on the way to refusing files, where nothing large may be
// allocated. Empty when the file cannot be read.
template <size_t N>
const char* ReadStart(const char* Path, char (&Buffer)[N]) {
  Buffer[0] = '\0';
  const int fd = ::open(Path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return Buffer;
  }
  const ssize_t got = ::read(fd, Buffer, N - 1);
  ::close(fd);
  Buffer[got > 0 ? got : 0] = '\0';
  return Buffer;
}

// The room left under resource limit Resource by Used bytes.
uint64_t RoomUnder(int Resource, uint64_t Used) {
  rlimit limit{};
  if (::getrlimit(Resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return UINT64_MAX;
  }
  const uint64_t cap = static_cast<uint64_t>(limit.rlim_cur);
  return cap > Used ? cap - Used : 0;
}

}  // namespace

uint64_t MemAvailableOf(const char* MemInfo) {
  const char* found = std::strstr(MemInfo, "MemAvailable:");
  if (found == nullptr) {
    return UINT64_MAX;
  }
  char* end = nullptr;
  const char* number = found + std::strlen("MemAvailable:");
  const uint64_t kibibytes = std::strtoull(number, &end, 10);
  const bool digits = end != number;
  while (*end == ' ') {
    ++end;
  }
  if (!digits || std::strncmp(end, "kB", 2) != 0 || kibibytes > UINT64_MAX / 1024) {
    return UINT64_MAX;
  }
  return kibibytes * 1024;
}

TMemoryLimits CurrentMemoryLimits() {
  // /proc/self/statm: total program size, resident, shared, text, library,
  // data + stack, dirty; all in pages.
  char buffer[256];
  const char* p = ReadStart("/proc/self/statm", buffer);
  uint64_t fields[6] = {};
  for (uint64_t& field : fields) {
    char* end = nullptr;
    field = std::strtoull(p, &end, 10);
    p = end;
  }
  const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  TMemoryLimits limits;
  // MemAvailable is among the first lines of /proc/meminfo.
  char meminfo[1024];
  limits.Available = MemAvailableOf(ReadStart("/proc/meminfo", meminfo));
  limits.AddressSpace = RoomUnder(RLIMIT_AS, fields[0] * page);
  limits.Data = RoomUnder(RLIMIT_DATA, fields[5] * page);
  return limits;
}

bool FitsInMemory(uint64_t Bytes, const TMemoryLimits& Limits) {
  return Bytes <= std::min({Limits.Available, Limits.AddressSpace, Limits.Data});
}
