#include <iostream>
#include <string>
#include <vector>

#include "uMkdicCommand.h"

int main(int argc, char** argv) {
  return RunMkdicCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
