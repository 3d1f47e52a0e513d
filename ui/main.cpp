// Vokabo: an English-Indonesian desktop dictionary.
#include "ui/uDesktopLaunch.h"

int main(int argc, char* argv[]) {
  return RunWindowProgram(argc, argv);
}
