#include "uInputFiles.h"

#include <zlib.h>

#include <memory>
#include <stdexcept>

#include "uFileSource.h"

namespace {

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
  ~TInflater() { inflateEnd(&FStream); }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;
  z_stream& Stream() { return FStream; }

 private:
  z_stream FStream{};
};

}  // namespace

std::string ReadInputFile(const std::string& Path) {
  std::unique_ptr<TFileSource> file = OpenFileForReading(Path);
  if (!file) {
    throw std::runtime_error(Path + ": cannot open (missing, unreadable or not a regular file)");
  }
  try {
    const uint64_t size = file->Size();
    if (size > kMaxInputSize) {
      throw std::runtime_error("larger than 1 GiB");
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    file->ReadAt(0, bytes.data(), bytes.size());
    return bytes;
  } catch (const std::exception& e) {
    throw std::runtime_error(Path + ": " + e.what());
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
    out.append(chunk, sizeof chunk - stream.avail_out);
    if (out.size() > kMaxInputSize) {
      throw std::runtime_error(Name + ": expands beyond 1 GiB");
    }
    if (status == Z_STREAM_END) {
      // gzip allows several members one after another.
      const std::string_view rest(reinterpret_cast<const char*>(stream.next_in), stream.avail_in);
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
