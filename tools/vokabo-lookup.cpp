#include <iostream>
#include <string>
#include <vector>

#include "uLookupCommand.h"

// Where an installed copy keeps its default dictionaries; the build defines it
// from the installation prefix. Without it only the current folder and --dir
// are looked in.
#ifndef VOKABO_DATA_DIR
#define VOKABO_DATA_DIR ""
#endif

int main(int argc, char** argv) {
  // The streams buffer on their own (no stdio underneath), and reading a
  // query does not flush the answers: the word-list mode flushes them itself.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return RunLookupCommand(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                          std::cerr, VOKABO_DATA_DIR);
}
