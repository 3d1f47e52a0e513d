#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "uMkdicCommand.h"

// A conversion that takes longer than this shows its progress on a terminal.
constexpr std::chrono::milliseconds kProgressAfter(500);

int main(int argc, char** argv) {
  std::optional<std::chrono::milliseconds> progress;
  if (::isatty(STDERR_FILENO)) {
    progress = kProgressAfter;
  }
  return RunMkdicCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                         progress);
}
