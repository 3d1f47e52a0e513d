// Reading the tools' input files whole, each with a clear error when it
// cannot be read.
#pragma once

#include <cstddef>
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

// ReadInputFile followed by Uncompress: a dictd data file, plain or dictzip.
std::string ReadPossiblyCompressedFile(const std::string& Path);

// Throws std::runtime_error, before anything is read or written, when the
// output file Output exists and is one of Inputs ("-" meaning standard input)
// under any name, by a link too, as device and inode tell; or when it exists
// and is no regular file, which writing would replace.
void RefuseOutputOverInputs(const std::string& Output, const std::vector<std::string>& Inputs);

// Why the file at Path cannot be opened for reading as a regular file, in the
// system's words ("No such file or directory", "Permission denied", "Is a
// directory"); empty when it can.
std::string OpenFailureReason(const std::string& Path);
