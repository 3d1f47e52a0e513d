#include <iostream>
#include <string>
#include <vector>

#include "uLookupCommand.h"

int main(int argc, char** argv) {
  return RunLookupCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
