/*
 * Reads files, pipes or standard input whole into memory, capped at kMaxInputSize, and undoes gzip
 * compression either on bytes already held or as they stream from a source. ReadInput does the
 * descriptor work and hands 64 KiB chunks to a callback, which ReadInputFile collects. Uncompress
 * and ReadPossiblyCompressedFile feed held bytes through TUncompressingReader, whose Read pulls
 * source bytes through Refill into its buffer and runs zlib over them. TInflater and TDescriptor
 * tie a zlib stream and a file descriptor to scope, so that every throw releases them.
 * RefuseOutputOverInputs compares device and inode numbers before anything is written.
 */
#include "formats/uInputFiles.h"

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace {

// True only when there are at least two bytes and both match the gzip magic number; shorter input,
// empty included, counts as plain.
bool StartsWithGzipMagic(std::string_view Bytes) {
  return Bytes.size() >= 2 && static_cast<unsigned char>(Bytes[0]) == 0x1F &&
         static_cast<unsigned char>(Bytes[1]) == 0x8B;
}

// Owns a zlib inflate stream set up for gzip-wrapped data. A failed start throws from the
// constructor, so the destructor runs only for a stream that was started.
class TInflater {
 public:
  TInflater() {
    // 16 + 15: gzip wrapper, the largest window.
    if (inflateInit2(&FStream, 16 + MAX_WBITS) != Z_OK) {
      throw std::runtime_error("cannot start zlib");
    }
  }
  ~TInflater() { inflateEnd(&FStream); }
  // Copies are refused: two copies would end the same z_stream twice.
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;
  z_stream& Stream() { return FStream; }

 private:
  // Zero-initialized so that zalloc, zfree and opaque are null, which has zlib use its default
  // allocator.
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
  // Copies are refused: two copies would close the same descriptor twice.
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;

 private:
  int FFd;
};

}  // namespace

std::string InputName(const std::string& Path) {
  return Path == "-" ? "standard input" : Path;
}

namespace {

// Reads the file or pipe at Path, or standard input for "-", handing each
// chunk to Take. Throws as ReadInputFile does.
void ReadInput(const std::string& Path, const std::function<void(const char*, size_t)>& Take,
               uint64_t* FileSize = nullptr) {
  const bool standardInput = Path == "-";
  // O_NONBLOCK keeps a FIFO without a writer from blocking the open.
  const int fd = standardInput ? STDIN_FILENO
                               : ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    throw std::runtime_error(Path + ": " + std::strerror(errno));
  }
  // Standard input is given -1, so it stays open on return; an opened file is closed on every
  // exit, each throw below included.
  TDescriptor closer(standardInput ? -1 : fd);
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    throw std::runtime_error(InputName(Path) + ": " + std::strerror(errno));
  }
  // A directory opens read-only without error, so it is refused here by its mode, with the
  // system's message for EISDIR.
  if (S_ISDIR(info.st_mode)) {
    throw std::runtime_error(Path + ": " + std::strerror(EISDIR));
  }
  // A named path must be a regular file or a FIFO; devices and sockets are refused. Standard input
  // passes whatever it is, unless it is a directory.
  if (!standardInput && !S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
    throw std::runtime_error(Path + ": not a file or a pipe");
  }
  // Blocking mode is restored once the open has succeeded, so that reads on a pipe wait for data
  // instead of failing with EAGAIN.
  if (!standardInput) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  // Only a regular file has a size here; pipes and standard input give 0, which callers take as
  // "not known".
  if (FileSize != nullptr) {
    *FileSize = S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
  }
  uint64_t total = 0;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // A read interrupted by a signal is retried, not reported.
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      throw std::runtime_error(InputName(Path) + ": " + std::strerror(errno));
    }
    if (got == 0) {
      return;
    }
    // The total is checked before the chunk is handed on, so Take never receives more than
    // kMaxInputSize bytes in all: input of 1 GiB plus one byte throws once at most 1 GiB has been
    // taken.
    total += static_cast<uint64_t>(got);
    if (total > kMaxInputSize) {
      throw std::runtime_error(InputName(Path) + ": larger than 1 GiB");
    }
    Take(chunk, static_cast<size_t>(got));
  }
}

// The size gzip data says it expands to, from its last four bytes (the size
// modulo 2^32 of its last member): a guess to reserve memory by, never
// trusted beyond that.
uint64_t GzipSizeHint(std::string_view Bytes) {
  // The last four bytes are read little-endian: 10 27 00 00 (hex) gives 0x2710, that is 10000.
  // Fewer than four bytes give 0, so nothing is reserved.
  if (Bytes.size() < 4) {
    return 0;
  }
  uint64_t size = 0;
  for (size_t i = 0; i < 4; ++i) {
    size |= uint64_t{static_cast<unsigned char>(Bytes[Bytes.size() - 4 + i])} << (8 * i);
  }
  return size;
}

}  // namespace

std::string ReadInputFile(const std::string& Path) {
  std::string bytes;
  uint64_t size = 0;
  ReadInput(
      Path,
      [&bytes, &size](const char* Chunk, size_t Length) {
        // ReadInput fills size before the first chunk arrives, so the string is reserved once, on
        // that first chunk, and only when the size is known and within the cap. For a pipe size
        // stays 0 and the string just grows.
        if (bytes.empty() && size > 0 && size <= kMaxInputSize) {
          bytes.reserve(static_cast<size_t>(size));
        }
        bytes.append(Chunk, Length);
      },
      &size);
  return bytes;
}

std::string Uncompress(std::string_view Bytes, const std::string& Name) {
  if (!StartsWithGzipMagic(Bytes)) {
    return std::string(Bytes);
  }
  // The source hands out Bytes from the front and shrinks the view; once the view is empty it
  // returns 0, which the reader takes as the end of the source.
  TUncompressingReader reader(
      [&Bytes](char* Buffer, size_t Size) {
        const size_t taken = std::min(Size, Bytes.size());
        std::memcpy(Buffer, Bytes.data(), taken);
        Bytes.remove_prefix(taken);
        return taken;
      },
      Name);
  std::string out;
  char chunk[64 * 1024];
  // Read returns 0 only at the end of the data, so the loop stops there; errors come out as
  // throws.
  while (const size_t got = reader.Read(chunk, sizeof chunk)) {
    out.append(chunk, got);
  }
  return out;
}

std::string ReadPossiblyCompressedFile(const std::string& Path) {
  // The compressed bytes are read whole first, but only they: the data is
  // made from them in one string, reserved at the size gzip records, so that
  // it is not held twice while it grows.
  const std::string compressed = ReadInputFile(Path);
  if (!StartsWithGzipMagic(compressed)) {
    return compressed;
  }
  std::string out;
  const uint64_t hint = GzipSizeHint(compressed);
  // A hint above the cap reserves nothing. The reader's own count of expanded bytes still stops
  // the data at kMaxInputSize, so a wrong hint costs only memory or reallocations.
  if (hint <= kMaxInputSize) {
    out.reserve(static_cast<size_t>(hint));
  }
  // The reader uses up this view and leaves the compressed string whole until the function
  // returns.
  std::string_view rest = compressed;
  TUncompressingReader reader(
      [&rest](char* Buffer, size_t Size) {
        const size_t taken = std::min(Size, rest.size());
        std::memcpy(Buffer, rest.data(), taken);
        rest.remove_prefix(taken);
        return taken;
      },
      Path);
  char chunk[64 * 1024];
  while (const size_t got = reader.Read(chunk, sizeof chunk)) {
    out.append(chunk, got);
  }
  return out;
}

void RefuseOutputOverInputs(const std::string& Output, const std::vector<std::string>& Inputs) {
  struct stat output;
  if (::stat(Output.c_str(), &output) != 0) {
    return;  // not there yet, or not reachable: the write reports it
  }
  if (!S_ISREG(output.st_mode)) {
    throw std::runtime_error(Output + ": not a regular file; the dictionary goes to a file");
  }
  for (const std::string& input : Inputs) {
    struct stat info;
    // Standard input is compared through its descriptor, which catches a shell redirect from the
    // output file. An input that cannot be examined is passed over and left to its own read to
    // report.
    const int status = input == "-" ? ::fstat(STDIN_FILENO, &info) : ::stat(input.c_str(), &info);
    if (status == 0 && info.st_dev == output.st_dev && info.st_ino == output.st_ino) {
      throw std::runtime_error(Output + ": the output would overwrite the input " +
                               InputName(input) + "; name another output file");
    }
  }
}

// Wraps TInflater so that the header can hold it by unique_ptr without including zlib.
struct TUncompressingReader::TInflate {
  TInflater Inflater;
};

TUncompressingReader::TUncompressingReader(TSource Source, std::string Name)
    : FSource(std::move(Source)), FName(std::move(Name)) {}

// Defaulted here, where TInflate is complete, because unique_ptr must see the complete type to
// destroy it.
TUncompressingReader::~TUncompressingReader() = default;

// Drops the used prefix before growing, so FInput holds only unused bytes plus up to 256 KiB of
// new ones. For example, with 300000 bytes and FFrom at 299999, one byte is kept and a 1000-byte
// read leaves 1001. Once the source has given 0, the source is not called again and the result is
// false.
bool TUncompressingReader::Refill() {
  if (FSourceEnded) {
    return false;
  }
  FInput.erase(0, FFrom);
  FFrom = 0;
  const size_t kept = FInput.size();
  FInput.resize(kept + 256 * 1024);
  const size_t got = FSource(FInput.data() + kept, FInput.size() - kept);
  FInput.resize(kept + got);
  FSourceRead += got;
  FSourceEnded = got == 0;
  return got > 0;
}

size_t TUncompressingReader::Read(char* Buffer, size_t Size) {
  if (FMode == 0) {
    // On the first call at least two bytes are gathered, unless the source ends first, to choose
    // plain or gzip; a source shorter than two bytes is plain.
    while (FInput.size() - FFrom < 2 && Refill()) {
    }
    FMode = StartsWithGzipMagic(std::string_view(FInput).substr(FFrom)) ? 2 : 1;
    if (FMode == 2) {
      FInflate = std::make_unique<TInflate>();
    }
  }
  if (FMode == 1) {
    // Plain data is copied straight from the buffer, which is refilled only when used up; after
    // the source ends, every call gives 0.
    if (FFrom == FInput.size() && !Refill()) {
      return 0;
    }
    const size_t taken = std::min(Size, FInput.size() - FFrom);
    std::memcpy(Buffer, FInput.data() + FFrom, taken);
    FFrom += taken;
    return taken;
  }
  // Once the last gzip member has ended, and for a zero-size buffer, this returns before zlib is
  // touched.
  if (FMode == 3 || Size == 0) {
    return 0;
  }
  z_stream& stream = FInflate->Inflater.Stream();
  for (;;) {
    if (FFrom == FInput.size()) {
      Refill();
    }
    // zlib counts in uInt, so input and output are offered at most 1 GiB at a time, which keeps
    // the casts below from cutting the sizes short.
    const size_t available = std::min(FInput.size() - FFrom, size_t{1} << 30);
    stream.next_in = reinterpret_cast<Bytef*>(FInput.data() + FFrom);
    stream.avail_in = static_cast<uInt>(available);
    stream.next_out = reinterpret_cast<Bytef*>(Buffer);
    stream.avail_out = static_cast<uInt>(std::min(Size, size_t{1} << 30));
    const uInt outBefore = stream.avail_out;
    const int status = inflate(&stream, Z_NO_FLUSH);
    // The bytes offered minus those zlib left unread is exactly what inflate took, so FFrom moves
    // by that much.
    FFrom += available - stream.avail_in;
    const size_t produced = outBefore - stream.avail_out;
    // The cap applies to the total over every call and member, so data that expands beyond
    // kMaxInputSize throws even when each call produces little.
    FProduced += produced;
    if (FProduced > kMaxInputSize) {
      throw std::runtime_error(FName + ": expands beyond 1 GiB");
    }
    // At the end of a member, at least two more bytes are gathered where the source has them, to
    // tell whether another member follows. Any remaining bytes must start one.
    if (status == Z_STREAM_END) {
      // gzip allows several members one after another.
      while (FInput.size() - FFrom < 2 && Refill()) {
      }
      const std::string_view rest = std::string_view(FInput).substr(FFrom);
      if (rest.empty()) {
        FMode = 3;
      } else if (!StartsWithGzipMagic(rest)) {
        throw std::runtime_error(FName + ": unexpected bytes after the compressed data");
      } else {
        // inflateReset keeps the gzip setup and readies the stream for the next member's header.
        inflateReset(&stream);
      }
      // A member that ended without output in this call leads on to the next one, so 0 comes back
      // only at the true end.
      if (produced > 0 || FMode == 3) {
        return produced;
      }
      continue;
    }
    // Z_BUF_ERROR means inflate could make no progress. With every input byte used and the source
    // ended, the data stopped partway through a member.
    if (status == Z_BUF_ERROR && FFrom == FInput.size() && FSourceEnded) {
      throw std::runtime_error(FName + ": compressed data ends early");
    }
    if (status != Z_OK && status != Z_BUF_ERROR) {
      throw std::runtime_error(FName + ": damaged compressed data (" +
                               (stream.msg != nullptr ? stream.msg : "zlib error") + ")");
    }
    // With no output yet, the loop refills and inflates again until output, the end or an error.
    if (produced > 0) {
      return produced;
    }
  }
}

TUncompressingReader::TSource OpenFileSource(const std::string& Path, uint64_t& Size) {
  const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    throw std::runtime_error(Path + ": " + std::strerror(errno));
  }
  // The descriptor is held by a shared_ptr that the returned lambda copies, so copies of the
  // source share it and the file stays open until the last one is destroyed. A throw before the
  // return closes it.
  auto closer = std::make_shared<TDescriptor>(fd);
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    throw std::runtime_error(Path + ": " + std::strerror(errno));
  }
  // Only a regular file is taken, so that Size is its real length.
  if (!S_ISREG(info.st_mode)) {
    throw std::runtime_error(
        Path + ": " + (S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file"));
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  Size = static_cast<uint64_t>(info.st_size);
  // Reads are retried on EINTR; a read of 0 at the end of the file passes through as the end of
  // the source.
  return [fd, closer, Path](char* Buffer, size_t Length) -> size_t {
    for (;;) {
      const ssize_t got = ::read(fd, Buffer, Length);
      if (got >= 0) {
        return static_cast<size_t>(got);
      }
      if (errno != EINTR) {
        throw std::runtime_error(Path + ": " + std::strerror(errno));
      }
    }
  };
}
