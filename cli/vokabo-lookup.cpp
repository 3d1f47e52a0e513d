#include <unistd.h>

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/uCheckedOutput.h"
#include "cli/uLookupCommand.h"

// Where an installed copy keeps its default dictionaries; the build defines it
// from the installation prefix. Without it only the current folder and --dir
// are looked in.
#ifndef VOKABO_DATA_DIR
#define VOKABO_DATA_DIR ""
#endif

int main(int argc, char** argv) {
  // Reading a query does not flush the answers: the word-list mode flushes
  // them itself. Standard input is buffered on its own, with no stdio
  // underneath.
  std::ios::sync_with_stdio(false);
  TFdOutputBuffer outBuffer(STDOUT_FILENO);
  TFdOutputBuffer errBuffer(STDERR_FILENO);
  std::ostream out(&outBuffer);
  std::ostream err(&errBuffer);
  err.setf(std::ios::unitbuf);
  try {
    return RunLookupCommand(std::vector<std::string>(argv + 1, argv + argc), std::cin, out, err,
                            VOKABO_DATA_DIR);
  } catch (const std::bad_alloc&) {
    // Only the arguments' copy can get here; the command reports its own.
    constexpr char kMessage[] = "vokabo-lookup: out of memory\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    return 2;
  }
}
