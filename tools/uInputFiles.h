// Reading the tools' input files whole, each with a clear error when it
// cannot be read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Inputs beyond this size are refused rather than read into memory.
constexpr size_t kMaxInputSize = size_t{1} << 30;

// The bytes of the regular file at Path. Throws std::runtime_error naming the
// file when it is missing, not a regular file, unreadable or too large.
std::string ReadInputFile(const std::string& Path);

// Bytes with gzip compression undone (dictzip files are gzip files); bytes
// that do not start with the gzip magic number come back unchanged. Throws
// std::runtime_error, naming Name, for damaged or truncated compressed data
// and for data that would expand beyond kMaxInputSize.
std::string Uncompress(std::string_view Bytes, const std::string& Name);

// ReadInputFile followed by Uncompress: a dictd data file, plain or dictzip.
std::string ReadPossiblyCompressedFile(const std::string& Path);
