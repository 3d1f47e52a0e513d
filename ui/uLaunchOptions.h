// The command line of the window program: words to look up, the direction to
// look them up in, the primary selection, help and version. Read the way the
// tools read theirs (cli/uCommandLine.h), before any display is opened.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// No direction asked for: the window chooses by the words themselves.
constexpr int kAnyDirection = -1;

struct TLaunchOptions {
  // The dictionary index --en (0) or --id (1) asks for, or kAnyDirection.
  int Direction = kAnyDirection;
  // The words given, joined by single spaces, as the command line holds them.
  std::string Words;
  // Look up the primary selection (or the clipboard) instead of words.
  bool Selection = false;

  // Something to look up was asked for, rather than just the window.
  bool WantsLookup() const { return Selection || !Words.empty(); }
};

// The exit status for "go on and open the window".
constexpr int kOpenTheWindow = -1;

// Reads Arguments (without the program's name) into Options. Returns
// kOpenTheWindow, or the status to exit with once --help or --version has
// been printed on Out (0) or a usage error on Err (2).
int ReadLaunchOptions(const std::vector<std::string>& Arguments, TLaunchOptions& Options,
                      std::ostream& Out, std::ostream& Err);
