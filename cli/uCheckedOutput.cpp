/*
 * Output is gathered in an 8 KiB put area and handed to write(2), and the first errno is kept.
 * Once that errno is set, every later write is skipped. overflow, xsputn and sync all empty the
 * area through Drain. At exit, StatusAfterOutput turns a failure recorded on either stream into
 * the error status.
 */
#include "cli/uCheckedOutput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

TFdOutputBuffer::TFdOutputBuffer(int Fd) : FFd(Fd) {
  setp(FBuffer, FBuffer + sizeof FBuffer);
}

TFdOutputBuffer::~TFdOutputBuffer() {
  Drain();
}

bool TFdOutputBuffer::WriteAll(const char* Bytes, size_t Count) {
  while (Count > 0 && FError == 0) {
    const ssize_t written = ::write(FFd, Bytes, Count);
    if (written > 0) {
      Bytes += written;
      Count -= static_cast<size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // An output left non-blocking by whoever shares it: wait until it
      // takes more rather than give up.
      pollfd ready{FFd, POLLOUT, 0};
      ::poll(&ready, 1, -1);
    } else {
      // A return of 0 with bytes still pending sets no errno, so it is recorded as EIO.
      FError = written < 0 ? errno : EIO;
    }
  }
  return FError == 0;
}

bool TFdOutputBuffer::Drain() {
  const bool written = WriteAll(pbase(), static_cast<size_t>(pptr() - pbase()));
  // The put area is reset even after a failed write, so the pending bytes are dropped rather than
  // retried.
  setp(FBuffer, FBuffer + sizeof FBuffer);
  return written;
}

TFdOutputBuffer::int_type TFdOutputBuffer::overflow(int_type Character) {
  if (!Drain()) {
    return traits_type::eof();
  }
  if (!traits_type::eq_int_type(Character, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(Character);
    pbump(1);
  }
  return traits_type::not_eof(Character);
}

std::streamsize TFdOutputBuffer::xsputn(const char* Bytes, std::streamsize Count) {
  if (FError != 0) {
    return 0;
  }
  const size_t count = static_cast<size_t>(Count);
  // With 100 bytes free, a 60-byte text is copied in; a 200-byte one empties the buffer first and
  // is then written directly.
  if (count <= static_cast<size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), Bytes, count);
    pbump(static_cast<int>(count));
    return Count;
  }
  // Too long for what is left of the buffer: what waits goes first, then
  // this straight to the file.
  return Drain() && WriteAll(Bytes, count) ? Count : 0;
}

int TFdOutputBuffer::sync() {
  return Drain() ? 0 : -1;
}

std::string WriteFailureReason(const std::ostream& Stream) {
  const auto* buffer = dynamic_cast<const TFdOutputBuffer*>(Stream.rdbuf());
  return std::strerror(buffer != nullptr && buffer->Error() != 0 ? buffer->Error() : EIO);
}

int StatusAfterOutput(const char* Program, int Status, int InOutErrorStatus, std::ostream& Out,
                      std::ostream& Err) {
  Out.flush();
  if (!Out) {
    if (Err) {
      Err << Program << ": write error: " << WriteFailureReason(Out) << "\n";
      Err.flush();
    }
    return InOutErrorStatus;
  }
  Err.flush();
  return Err ? Status : InOutErrorStatus;
}
