// vokabo-bench-read-files FILE...: the floor the terminal tool is measured
// against, a program that does nothing but read each file whole into memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <memory>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const int fd = ::open(argv[i], O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0) {
      return 1;
    }
    const size_t size = static_cast<size_t>(info.st_size);
    std::unique_ptr<char[]> buffer(new char[size]);
    for (size_t done = 0; done < size;) {
      const ssize_t got = ::read(fd, buffer.get() + done, size - done);
      if (got <= 0) {
        return 1;
      }
      done += static_cast<size_t>(got);
    }
    ::close(fd);
  }
  return 0;
}
