// Standard output and standard error of the tools, with every write checked:
// a full disk or a reader that went away is reported as a write error and
// changes the exit status, instead of being lost.
#pragma once

#include <iosfwd>
#include <streambuf>
#include <string>

// A stream buffer over a file descriptor that writes with write(2) and
// remembers why a write failed. After a failure it writes nothing more, so
// that nothing after a gap is written either.
class TFdOutputBuffer final : public std::streambuf {
 public:
  explicit TFdOutputBuffer(int Fd);
  ~TFdOutputBuffer() override;
  TFdOutputBuffer(const TFdOutputBuffer&) = delete;
  TFdOutputBuffer& operator=(const TFdOutputBuffer&) = delete;

  // The errno of the failed write, 0 while none failed.
  int Error() const { return FError; }

 protected:
  int_type overflow(int_type Character) override;
  std::streamsize xsputn(const char* Bytes, std::streamsize Count) override;
  int sync() override;

 private:
  bool WriteAll(const char* Bytes, size_t Count);
  bool Drain();

  int FFd;
  int FError = 0;
  char FBuffer[8192];
};

// Why a write to Stream failed: the system's reason when Stream writes
// through a TFdOutputBuffer that saw one, else that of an input/output error.
std::string WriteFailureReason(const std::ostream& Stream);

// The exit status of a command that ends with Status, once Out and Err are
// flushed: InOutErrorStatus when a write to either failed. A failure on Out
// is reported on Err as "PROGRAM: write error: REASON"; when Err itself
// failed, the status alone tells.
int StatusAfterOutput(const char* Program, int Status, int InOutErrorStatus, std::ostream& Out,
                      std::ostream& Err);
