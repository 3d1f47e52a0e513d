// The file interface of the dictionary store: open an existing file read-only,
// take its size, read blocks, close. Callers that load files take an opener,
// so that tests can stand in devices that fail or files that shrink while
// they are read.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// An input/output error after a file was opened. Its text is shown to the user.
class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

extern const char* const kReadBeyondEndOfFile;  // "Read beyond end of file"

// What tells one version of a file from another: which file it is (device and
// inode), its size, and when its contents and its inode last changed, to the
// nanosecond. Any write, truncation or change of times gives a new stamp, as
// far as the file system's clock can tell writes apart; a file renamed over
// the name brings another device and inode.
struct TFileStamp {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Size = 0;
  int64_t ModifiedSeconds = 0;
  int64_t ModifiedNanoseconds = 0;
  int64_t ChangedSeconds = 0;
  int64_t ChangedNanoseconds = 0;

  bool operator==(const TFileStamp& Other) const;
  bool operator!=(const TFileStamp& Other) const { return !(*this == Other); }
};

class TFileSource {
 public:
  virtual ~TFileSource() = default;
  // The file's size in bytes. Throws EInOutError when it cannot be taken.
  virtual uint64_t Size() = 0;
  // Reads exactly Length bytes at Offset. Throws EInOutError on a failed read,
  // with kReadBeyondEndOfFile when fewer bytes arrive.
  virtual void ReadAt(uint64_t Offset, void* Buffer, size_t Length) = 0;

  // The stamp of the open file. Throws EInOutError when it cannot be taken.
  // A source that knows no more than its size stamps that alone.
  virtual TFileStamp Stamp();
  // The stamp of the file that the name this one was opened by names now:
  // the open file's own until another file is renamed over the name; none
  // when the name names no file any more.
  virtual std::optional<TFileStamp> NamedStamp() { return Stamp(); }
};

// Opens an existing regular file for reading. Returns null when it is missing,
// cannot be read, or is not a regular file (a directory, FIFO or device), and
// never blocks doing so. A null result leaves errno saying why: the system's
// code, or kNotRegularFileErrno for a path that is not a regular file.
using TFileOpener = std::function<std::unique_ptr<TFileSource>(const std::string& FileName)>;

// The errno an opener leaves for a path that exists but is not a regular file.
// open() never fails with it for reading, so it cannot stand for anything else.
constexpr int kNotRegularFileErrno = EISDIR;

// Why an opener returned null, from the errno it left: "not a regular file",
// the system's text for its code, or a general text when it left none.
std::string DescribeOpenFailure(int Errno);

// The opener of the platform's files.
std::unique_ptr<TFileSource> OpenFileForReading(const std::string& FileName);
