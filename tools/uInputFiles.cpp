/*
 * Reads the tools' input files whole, from a path or from standard input, with a size cap. It
 * undoes gzip compression across any number of concatenated members. It checks before writing that
 * the output is not one of the inputs, and explains why a path cannot be opened. TInflater and
 * TDescriptor tie the zlib stream and the file descriptors to scope, so every throw path releases
 * them.
 */
#include "uInputFiles.h"

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

// 0x1F 0x8B are the two bytes every gzip member starts with.
bool StartsWithGzipMagic(std::string_view Bytes) {
  return Bytes.size() >= 2 && static_cast<unsigned char>(Bytes[0]) == 0x1F &&
         static_cast<unsigned char>(Bytes[1]) == 0x8B;
}

class TInflater {
 public:
  TInflater() {
    // 16 + 15: gzip wrapper, the largest window.
    if (inflateInit2(&FStream, 16 + MAX_WBITS) != Z_OK) {
      throw std::runtime_error("cannot start zlib");
    }
  }
  // Copying is deleted because the zlib state is freed exactly once, here.
  ~TInflater() { inflateEnd(&FStream); }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;
  z_stream& Stream() { return FStream; }

 private:
  z_stream FStream{};
};

// Closes a file descriptor it owns (not when given -1).
class TDescriptor {
 public:
  explicit TDescriptor(int Fd) : FFd(Fd) {}
  ~TDescriptor() {
    if (FFd >= 0) {
      ::close(FFd);
    }
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;

 private:
  int FFd;
};

}  // namespace

std::string InputName(const std::string& Path) {
  return Path == "-" ? "standard input" : Path;
}

std::string ReadInputFile(const std::string& Path) {
  const bool standardInput = Path == "-";
  // O_NONBLOCK keeps a FIFO without a writer from blocking the open.
  const int fd = standardInput
                     ? STDIN_FILENO
                     : ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    throw std::runtime_error(Path + ": " + std::strerror(errno));
  }
  // Standard input gets -1, so it is not closed on return.
  TDescriptor closer(standardInput ? -1 : fd);
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    throw std::runtime_error(InputName(Path) + ": " + std::strerror(errno));
  }
  if (S_ISDIR(info.st_mode)) {
    throw std::runtime_error(Path + ": " + std::strerror(EISDIR));
  }
  if (!standardInput && !S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
    throw std::runtime_error(Path + ": not a file or a pipe");
  }
  // Back to blocking reads: with O_NONBLOCK still set, a read from an empty FIFO would fail with
  // EAGAIN and be reported as an error.
  if (!standardInput) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  std::string bytes;
  // Only a regular file's size is worth reserving, since st_size says nothing for pipes and
  // standard input. An oversized file is refused by the loop anyway.
  if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= kMaxInputSize) {
    bytes.reserve(static_cast<size_t>(info.st_size));
  }
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      throw std::runtime_error(InputName(Path) + ": " + std::strerror(errno));
    }
    if (got == 0) {
      return bytes;
    }
    // Checked before appending, so exactly kMaxInputSize bytes are accepted and one byte more is
    // not.
    if (bytes.size() + static_cast<size_t>(got) > kMaxInputSize) {
      throw std::runtime_error(InputName(Path) + ": larger than 1 GiB");
    }
    bytes.append(chunk, static_cast<size_t>(got));
  }
}

std::string Uncompress(std::string_view Bytes, const std::string& Name) {
  if (!StartsWithGzipMagic(Bytes)) {
    return std::string(Bytes);
  }
  TInflater inflater;
  z_stream& stream = inflater.Stream();
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Bytes.data()));
  stream.avail_in = static_cast<uInt>(Bytes.size());  // at most kMaxInputSize

  std::string out;
  char chunk[64 * 1024];
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    const int status = inflate(&stream, Z_NO_FLUSH);
    // Output is appended before the size test, so the cap can be passed by up to one chunk before
    // the throw.
    out.append(chunk, sizeof chunk - stream.avail_out);
    if (out.size() > kMaxInputSize) {
      throw std::runtime_error(Name + ": expands beyond 1 GiB");
    }
    if (status == Z_STREAM_END) {
      // gzip allows several members one after another.
      const std::string_view rest(reinterpret_cast<const char*>(stream.next_in), stream.avail_in);
      // After a member ends, the remaining input is either nothing, which ends the data, or
      // another gzip member. inflateReset then decodes that member from where next_in stands.
      if (rest.empty()) {
        return out;
      }
      if (!StartsWithGzipMagic(rest)) {
        throw std::runtime_error(Name + ": unexpected bytes after the compressed data");
      }
      inflateReset(&stream);
      continue;
    }
    // With room for output, no progress means the input ran out mid-stream.
    if (status == Z_BUF_ERROR) {
      throw std::runtime_error(Name + ": compressed data ends early");
    }
    if (status != Z_OK) {
      throw std::runtime_error(Name + ": damaged compressed data (" +
                               (stream.msg != nullptr ? stream.msg : "zlib error") + ")");
    }
  }
}

std::string ReadPossiblyCompressedFile(const std::string& Path) {
  return Uncompress(ReadInputFile(Path), Path);
}

void RefuseOutputOverInputs(const std::string& Output, const std::vector<std::string>& Inputs) {
  struct stat output;
  // stat follows symbolic links, so an output that is a link to an input is still caught by device
  // and inode.
  if (::stat(Output.c_str(), &output) != 0) {
    return;  // not there yet, or not reachable: the write reports it
  }
  if (!S_ISREG(output.st_mode)) {
    throw std::runtime_error(Output + ": not a regular file; the dictionary goes to a file");
  }
  for (const std::string& input : Inputs) {
    struct stat info;
    // Standard input is checked through its descriptor, so input redirected from the output file
    // is caught. Inputs that cannot be stat-ed are passed over here and fail later, when read.
    const int status = input == "-" ? ::fstat(STDIN_FILENO, &info) : ::stat(input.c_str(), &info);
    if (status == 0 && info.st_dev == output.st_dev && info.st_ino == output.st_ino) {
      throw std::runtime_error(Output + ": the output would overwrite the input " +
                               InputName(input) + "; name another output file");
    }
  }
}

std::string OpenFailureReason(const std::string& Path) {
  // Uses the same flags as ReadInputFile, so a FIFO without a writer cannot block the check.
  const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return std::strerror(errno);
  }
  TDescriptor closer(fd);
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    return std::strerror(errno);
  }
  if (S_ISDIR(info.st_mode)) {
    return std::strerror(EISDIR);
  }
  // A FIFO or device opens but is reported as not a regular file; the empty string means the open
  // and fstat both succeeded on a regular file.
  return S_ISREG(info.st_mode) ? "" : "not a regular file";
}
