#include "cli/uCommandLine.h"

#include <getopt.h>

#include <ostream>

#ifndef VOKABO_VERSION
#error "the build defines VOKABO_VERSION from the project's version"
#endif

namespace {

const TOptionSpec* FindSpec(const std::vector<TOptionSpec>& Specs, int Id) {
  for (const TOptionSpec& known : Specs) {
    if (known.Id == Id) {
      return &known;
    }
  }
  return nullptr;
}

// The option as the user wrote it, without any "=value".
std::string WrittenOption(const char* Argument) {
  const std::string text = Argument;
  return text.substr(0, text.find('='));
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& Arguments,
                      const std::vector<TOptionSpec>& Specs, TCommandLine& Result,
                      std::string& Error) {
  // getopt permutes the array it is given and may point into its strings, so
  // it works on copies that live as long as the parse.
  std::vector<std::string> storage;
  storage.reserve(Arguments.size() + 1);
  storage.push_back("vokabo");
  storage.insert(storage.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : storage) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  // ':' first: a missing value is reported as ':' rather than '?'.
  std::string shortOptions = ":";
  std::vector<option> longOptions;
  for (const TOptionSpec& known : Specs) {
    if (known.Id < 256) {
      shortOptions += static_cast<char>(known.Id);
      if (known.TakesValue) {
        shortOptions += ':';
      }
    }
    longOptions.push_back(
        {known.Long, known.TakesValue ? required_argument : no_argument, nullptr, known.Id});
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});

  // 0 makes glibc start afresh, forgetting any earlier parse.
  optind = 0;
  opterr = 0;
  const int argc = static_cast<int>(storage.size());
  Result = {};
  for (;;) {
    const int id =
        getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    if (id == -1) {
      break;
    }
    if (id == ':' || id == '?') {
      // getopt has moved past the element that held the faulty option.
      const std::string written = WrittenOption(argv[static_cast<size_t>(optind - 1)]);
      const TOptionSpec* known = FindSpec(Specs, optopt);
      const bool isLong = written.rfind("--", 0) == 0 && known != nullptr &&
                          std::string(known->Long).rfind(written.substr(2), 0) == 0;
      if (id == '?' && optopt == 0) {
        Error = "unrecognized option '" + written + "'";
      } else if (isLong) {
        Error = "option '--" + std::string(known->Long) +
                (id == ':' ? "' needs a value" : "' takes no value");
      } else if (id == ':') {
        Error = std::string("option '-") + static_cast<char>(optopt) + "' needs a value";
      } else {
        Error = std::string("invalid option '-") + static_cast<char>(optopt) + "'";
      }
      return false;
    }
    Result.Options.emplace_back(id, optarg != nullptr ? optarg : "");
  }
  for (int at = optind; at < argc; ++at) {
    Result.Operands.emplace_back(argv[static_cast<size_t>(at)]);
  }
  return true;
}

void PrintVersion(std::ostream& Out, const char* Program) {
  Out << Program << " " << VOKABO_VERSION << "\n";
}
