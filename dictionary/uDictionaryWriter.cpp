#include "uDictionaryWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "uDictionaryLayout.h"
#include "uHeadwordOrder.h"

void SortEntries(std::vector<TDictionaryEntry>& Entries) {
  std::stable_sort(Entries.begin(), Entries.end(),
                   [](const TDictionaryEntry& A, const TDictionaryEntry& B) {
                     return CompareHeadwords(A.Headword, B.Headword) < 0;
                   });
}

std::string BuildDictionaryImage(const std::vector<TDictionaryEntry>& Entries) {
  uint64_t textSize = 0;
  for (const TDictionaryEntry& entry : Entries) {
    if (entry.Headword.find('\0') != std::string::npos ||
        entry.Meaning.find('\0') != std::string::npos) {
      throw std::invalid_argument("a headword or meaning holds a zero byte");
    }
    textSize += entry.Headword.size() + entry.Meaning.size() + 2;
  }
  const uint64_t indexOffset = kHeaderSize + textSize;
  const uint64_t fileSize = indexOffset + 4 * static_cast<uint64_t>(Entries.size());
  if (fileSize > kMaxFileSize || Entries.size() > 0x7FFFFFFFu) {
    throw std::length_error("the dictionary would reach 4 GiB, beyond the file format");
  }

  std::string image(static_cast<size_t>(fileSize), '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(image.data());
  WriteLittleEndian32(static_cast<uint32_t>(indexOffset), bytes);
  WriteLittleEndian32(static_cast<uint32_t>(Entries.size()), bytes + 4);
  size_t at = kHeaderSize;
  unsigned char* slot = bytes + indexOffset;
  for (const TDictionaryEntry& entry : Entries) {
    WriteLittleEndian32(static_cast<uint32_t>(at), slot);
    slot += 4;
    std::memcpy(image.data() + at, entry.Headword.data(), entry.Headword.size());
    at += entry.Headword.size() + 1;  // the zero byte is already there
    std::memcpy(image.data() + at, entry.Meaning.data(), entry.Meaning.size());
    at += entry.Meaning.size() + 1;
  }
  return image;
}

bool WriteFileAtomically(const std::string& Path, const std::string& Bytes, std::string& Error) {
  std::string temp = Path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    Error = "cannot create a temporary file beside " + Path + ": " + std::strerror(errno);
    return false;
  }
  const char* at = Bytes.data();
  size_t left = Bytes.size();
  bool ok = true;
  while (ok && left > 0) {
    const ssize_t put = ::write(fd, at, left);
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put <= 0) {
      Error = "cannot write " + temp + ": " + std::strerror(errno);
      ok = false;
      break;
    }
    at += put;
    left -= static_cast<size_t>(put);
  }
  // Dictionary files are data for every user of the machine.
  if (ok && ::fchmod(fd, 0644) != 0) {
    Error = "cannot set the permissions of " + temp + ": " + std::strerror(errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    Error = "cannot write " + temp + ": " + std::strerror(errno);
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), Path.c_str()) != 0) {
    Error = "cannot rename " + temp + " to " + Path + ": " + std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
  }
  return ok;
}

bool WriteDictionaryFile(const std::string& Path, std::vector<TDictionaryEntry> Entries,
                         std::string& Error) {
  SortEntries(Entries);
  std::string image;
  try {
    image = BuildDictionaryImage(Entries);
  } catch (const std::exception& e) {
    Error = e.what();
    return false;
  }
  return WriteFileAtomically(Path, image, Error);
}
