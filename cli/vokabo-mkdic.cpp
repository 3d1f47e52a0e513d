#include <unistd.h>

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/uCheckedOutput.h"
#include "cli/uMkdicCommand.h"

// A conversion that takes longer than this shows its progress on a terminal.
constexpr std::chrono::milliseconds kProgressAfter(500);

int main(int argc, char** argv) {
  std::optional<std::chrono::milliseconds> progress;
  if (::isatty(STDERR_FILENO)) {
    progress = kProgressAfter;
  }
  TFdOutputBuffer outBuffer(STDOUT_FILENO);
  TFdOutputBuffer errBuffer(STDERR_FILENO);
  std::ostream out(&outBuffer);
  std::ostream err(&errBuffer);
  err.setf(std::ios::unitbuf);
  try {
    return RunMkdicCommand(std::vector<std::string>(argv + 1, argv + argc), out, err, progress);
  } catch (const std::bad_alloc&) {
    // Only the arguments' copy can get here; the command reports its own.
    constexpr char kMessage[] = "vokabo-mkdic: out of memory\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    return 2;
  }
}
