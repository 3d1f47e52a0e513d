/*
 * Reads the window program's command line with the shared parser. It turns the options into a
 * TLaunchOptions and decides whether to open the window or exit at once. Help and version go to
 * Out with status 0, and usage errors go to Err with status 2.
 */
#include "ui/uLaunchOptions.h"

#include <ostream>

#include "cli/uCommandLine.h"

namespace {

constexpr const char* kProgram = "vokabo";
constexpr int kWrongUsage = 2;

constexpr const char* kUsage =
    "Usage: vokabo [--en | --id] [--] [WORD...]\n"
    "   or: vokabo [--en | --id] --selection\n";

constexpr const char* kHelp =
    "Opens the English-Indonesian dictionary window and looks up the WORDs as Go\n"
    "does. While a window is open, a second start hands the words to it, brings\n"
    "it to the front and exits at once; without words it only brings the window\n"
    "to the front.\n"
    "\n"
    "  WORD...        the words or phrase to look up\n"
    "      --en       look them up in English to Indonesian\n"
    "      --id       look them up in Indonesian to English; without --en or --id\n"
    "                 the direction whose dictionary has an entry for the first word\n"
    "                 is chosen, and when both or neither have one it stays as it is\n"
    "      --selection  look up the text selected in another program (the primary\n"
    "                 selection), or the clipboard's text where there is none\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Options may also follow the words; -- ends the options.\n"
    "\n"
    "Exit status: 0 when the window was closed or the words were handed to the\n"
    "open window, 2 for wrong usage.\n";

// These codes start at 256 so that they cannot clash with a one-letter option such as 'h'.
enum : int { kEnglish = 256, kIndonesian, kSelection, kVersion };

const std::vector<TOptionSpec> kOptions = {
    {"en", kEnglish, false}, {"id", kIndonesian, false},   {"selection", kSelection, false},
    {"help", 'h', false},    {"version", kVersion, false},
};

// Every usage error prints its problem, the usage lines and a pointer to --help, then yields 2.
int WrongUsage(const std::string& Problem, std::ostream& Err) {
  Err << kProgram << ": " << Problem << "\n" << kUsage << "Try 'vokabo --help'.\n";
  return kWrongUsage;
}

}  // namespace

int ReadLaunchOptions(const std::vector<std::string>& Arguments, TLaunchOptions& Options,
                      std::ostream& Out, std::ostream& Err) {
  TCommandLine line;
  std::string error;
  if (!ParseCommandLine(Arguments, kOptions, line, error)) {
    return WrongUsage(error, Err);
  }
  // Options is reset only after parsing succeeds. On a parse error it keeps its old values.
  Options = {};
  bool help = false;
  bool version = false;
  for (const auto& option : line.Options) {
    switch (option.first) {
      case 'h':
        help = true;
        break;
      case kVersion:
        version = true;
        break;
      case kSelection:
        Options.Selection = true;
        break;
      // Only --en and --id reach this branch. Repeating the same one is accepted; giving both is a
      // usage error, whichever comes first.
      default: {
        const int direction = option.first == kEnglish ? 0 : 1;
        if (Options.Direction != kAnyDirection && Options.Direction != direction) {
          return WrongUsage("give only one of --en and --id", Err);
        }
        Options.Direction = direction;
      }
    }
  }
  // Help wins over version when both are given. Both are checked before the words, so "--help
  // --selection word" prints help rather than an error.
  if (help) {
    Out << kUsage << kHelp;
    return 0;
  }
  if (version) {
    PrintVersion(Out, kProgram);
    return 0;
  }
  // Empty arguments are skipped, so the arguments "a", "" and "b" give "a b".
  for (const std::string& word : line.Operands) {
    if (!word.empty()) {
      Options.Words += Options.Words.empty() ? word : " " + word;
    }
  }
  // This tests the operands themselves, so even a single empty argument with --selection is
  // refused.
  if (Options.Selection && !line.Operands.empty()) {
    return WrongUsage("--selection takes no words", Err);
  }
  return kOpenTheWindow;
}
