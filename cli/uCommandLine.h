// The command lines of the tools, read the GNU way with getopt_long: long
// options take their value as "--opt value" or "--opt=value", options may
// come after the words, and "--" ends them.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

struct TOptionSpec {
  const char* Long;  // name without the dashes
  int Id;            // a character for an option that has a short form, else 256 and above
  bool TakesValue;
};

struct TCommandLine {
  std::vector<std::pair<int, std::string>> Options;  // (Id, value) in the order given
  std::vector<std::string> Operands;                 // everything that is no option, in order
};

// Parses Arguments (without the program's name). False, with a message in
// Error such as "unrecognized option '--bogus'", for an unknown option, a
// missing value or a value given to an option that takes none. getopt's
// state is reset first, so that it can run any number of times in a process.
bool ParseCommandLine(const std::vector<std::string>& Arguments,
                      const std::vector<TOptionSpec>& Specs, TCommandLine& Result,
                      std::string& Error);

// "PROGRAM VERSION\n", the version the build defines once for the programs
// and their package.
void PrintVersion(std::ostream& Out, const char* Program);
