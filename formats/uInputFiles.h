// Reading the tools' input files whole, each with a clear error when it
// cannot be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Inputs beyond this size are refused rather than read into memory.
constexpr size_t kMaxInputSize = size_t{1} << 30;

// How messages name the input Path: "-" is "standard input".
std::string InputName(const std::string& Path);

// The bytes of the file or pipe at Path, or of standard input for "-". Throws
// std::runtime_error "PATH: REASON" (the system's reason where there is one)
// when it is missing, a folder or device, unreadable or larger than 1 GiB.
std::string ReadInputFile(const std::string& Path);

// Bytes with gzip compression undone (dictzip files are gzip files); bytes
// that do not start with the gzip magic number come back unchanged. Throws
// std::runtime_error, naming Name, for damaged or truncated compressed data
// and for data that would expand beyond kMaxInputSize.
std::string Uncompress(std::string_view Bytes, const std::string& Name);

// ReadInputFile followed by Uncompress, without a second copy of plain data:
// a dictd or StarDict data file, plain or dictzip.
std::string ReadPossiblyCompressedFile(const std::string& Path);

// The bytes of a source, gzip compression undone as they are read when the
// source starts with the gzip magic number, passed through otherwise; the
// checks and messages of Uncompress, without holding the whole in memory.
class TUncompressingReader {
 public:
  // Fills Buffer with up to Size bytes; 0 at the end. Throws on errors.
  using TSource = std::function<size_t(char* Buffer, size_t Size)>;

  TUncompressingReader(TSource Source, std::string Name);
  ~TUncompressingReader();
  TUncompressingReader(const TUncompressingReader&) = delete;
  TUncompressingReader& operator=(const TUncompressingReader&) = delete;

  // Up to Size bytes into Buffer; 0 at the end of the data.
  size_t Read(char* Buffer, size_t Size);
  // How many bytes of the source were taken so far.
  uint64_t SourceBytesRead() const { return FSourceRead; }

 private:
  bool Refill();

  TSource FSource;
  std::string FName;
  std::string FInput;  // source bytes read and not yet used: FInput[FFrom, end)
  size_t FFrom = 0;
  bool FSourceEnded = false;
  uint64_t FSourceRead = 0;
  uint64_t FProduced = 0;
  int FMode = 0;  // 0 undecided, 1 plain, 2 gzip, 3 ended
  struct TInflate;
  std::unique_ptr<TInflate> FInflate;
};

// A source for TUncompressingReader that reads the file at Path, whose size
// in bytes Size receives. Throws std::runtime_error "PATH: REASON" when it
// cannot be opened.
TUncompressingReader::TSource OpenFileSource(const std::string& Path, uint64_t& Size);

// Throws std::runtime_error, before anything is read or written, when the
// output file Output exists and is one of Inputs ("-" meaning standard input)
// under any name, by a link too, as device and inode tell; or when it exists
// and is no regular file, which writing would replace.
void RefuseOutputOverInputs(const std::string& Output, const std::vector<std::string>& Inputs);
