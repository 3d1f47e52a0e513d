/*
 * Runs the dictionary-building command. ParseOptions turns the arguments into a TOptions that
 * fixes one mode and its input paths. --check goes straight to Check. Any other mode goes through
 * Build, which picks one of three builders to fill a TBuilt, then WriteBuilt writes the file and
 * prints a summary. Every message starts with the program name, and the code finishes Progress
 * before each message it writes to Err, the stream progress also uses. An exception thrown while
 * building is caught in RunMkdicCommand, reported, and ends with status 1 and a "not written"
 * line.
 */
#include "uMkdicCommand.h"

#include <cstddef>
#include <ostream>
#include <stdexcept>

#include "uCommandLine.h"
#include "uDictdConversion.h"
#include "uDictdDatabase.h"
#include "uDictionaryCheck.h"
#include "uDictionaryWriter.h"
#include "uEntryCollection.h"
#include "uInputFiles.h"
#include "uProgress.h"
#include "uStarDictReader.h"
#include "uTsvReader.h"

namespace {

// Prefixes every message on Err and names the program for --version.
constexpr const char* kProgram = "vokabo-mkdic";

// Printed after a usage error, and ahead of kHelp for --help.
constexpr const char* kUsage =
    "Usage: vokabo-mkdic --tsv FILE -o OUT.dic\n"
    "       vokabo-mkdic --dictd INDEX DATA [--reverse] -o OUT.dic\n"
    "       vokabo-mkdic --stardict FILE.ifo -o OUT.dic\n"
    "       vokabo-mkdic --check FILE.dic\n";

constexpr const char* kHelp =
    "Builds a Vokabo dictionary file from your own words, a FreeDict dictd database\n"
    "or a StarDict dictionary, or checks one.\n"
    "\n"
    "  --tsv FILE             read UTF-8 lines of headword TAB meaning; FILE - reads\n"
    "                         standard input\n"
    "  --dictd INDEX DATA     read a dictd database: its .index and its .dict or .dict.dz\n"
    "      --reverse          with --dictd: build the other direction, each translation\n"
    "                         a headword\n"
    "  --stardict FILE.ifo    read a StarDict dictionary: FILE.ifo with its .idx (or\n"
    "                         .idx.gz), .dict (or .dict.dz) and any .syn beside it\n"
    "  -o, --output OUT.dic   write the dictionary to OUT.dic, which is complete or\n"
    "                         untouched; never standard output, it is binary\n"
    "  --check FILE.dic       check every part of a dictionary file\n"
    "  -h, --help             show this help and exit\n"
    "      --version          show the version and exit\n"
    "\n"
    "Options may also follow the files; -- ends the options. A value may be given\n"
    "as --tsv=FILE.\n"
    "\n"
    "Exit status: 0 when OUT.dic was written or FILE.dic is sound; 1 when OUT.dic was\n"
    "not written or FILE.dic is unsound; 2 for wrong usage, or when --check cannot\n"
    "read FILE.dic.\n";

// Long-only option ids start at 256, so they cannot collide with the character ids 'o' and 'h' of
// the short options.
enum : int { kTsv = 256, kDictd, kStarDict, kCheck, kReverse, kVersion };

// Each spec gives the long name, the id ParseOptions switches on, and whether the option takes a
// value.
const std::vector<TOptionSpec> kOptions = {
    {"tsv", kTsv, true},     {"dictd", kDictd, true},      {"stardict", kStarDict, true},
    {"check", kCheck, true}, {"reverse", kReverse, false}, {"output", 'o', true},
    {"help", 'h', false},    {"version", kVersion, false},
};

// Bad lines listed before the rest are only counted.
constexpr size_t kProblemsShown = 20;

// Filled by ParseOptions. Inputs holds the mode option's value followed by any operands, so for
// --dictd it is {index, data}.
struct TOptions {
  int Mode = 0;  // kTsv, kDictd, kStarDict or kCheck
  std::vector<std::string> Inputs;
  std::string Output;
  bool Reverse = false;
  bool Help = false;
  bool Version = false;
};

// False, with a message in Error, for arguments that make no sense.
bool ParseOptions(const std::vector<std::string>& Arguments, TOptions& Options,
                  std::string& Error) {
  TCommandLine line;
  if (!ParseCommandLine(Arguments, kOptions, line, Error)) {
    return false;
  }
  // Each parsed option is applied in turn. A flag given twice is simply set twice.
  for (const auto& [id, value] : line.Options) {
    switch (id) {
      case 'h':
        Options.Help = true;
        break;
      case kVersion:
        Options.Version = true;
        break;
      case kReverse:
        Options.Reverse = true;
        break;
      case 'o':
        // A second -o is refused rather than overriding the first.
        if (!Options.Output.empty()) {
          Error = "give -o once";
          return false;
        }
        Options.Output = value;
        break;
      // Every other id is a mode option. A second mode, or the same mode twice, is refused, so
      // "--tsv a --check b" fails here.
      default:
        if (Options.Mode != 0) {
          Error = "give one of --tsv, --dictd, --stardict and --check";
          return false;
        }
        Options.Mode = id;
        Options.Inputs = {value};
    }
  }
  // Help and version skip the checks below, so --help works even beside otherwise wrong arguments.
  if (Options.Help || Options.Version) {
    return true;
  }
  // --dictd names its data file after the index; nothing else takes a file.
  const size_t operands = Options.Mode == kDictd ? 1 : 0;
  // Only the first failing check is reported. For example, "--tsv a b" has no operand allowed, so
  // it reports 'b' as unexpected, and "--dictd idx -o x" has no operand, so it reports that
  // --dictd needs two files.
  if (line.Operands.size() > operands) {
    Error = "unexpected argument '" + line.Operands[operands] + "'";
  } else if (line.Operands.size() < operands) {
    Error = "--dictd needs two files, the index and the data";
  } else if (Options.Mode == 0) {
    Error = "give one of --tsv, --dictd, --stardict and --check";
  } else if (Options.Mode == kCheck && !Options.Output.empty()) {
    Error = "--check writes nothing; leave out -o";
  } else if (Options.Mode != kCheck && Options.Output.empty()) {
    Error = "name the output file with -o";
  } else if (Options.Output == "-") {
    Error = "a dictionary is binary and does not go to standard output; name a file with -o";
  } else if (Options.Reverse && Options.Mode != kDictd) {
    Error = "--reverse goes with --dictd";
  }
  // For --dictd this makes Inputs {index, data}, whose second element BuildFromDictd reads.
  Options.Inputs.insert(Options.Inputs.end(), line.Operands.begin(), line.Operands.end());
  return Error.empty();
}

// A sound file is reported on Out and every other verdict on Err. Unreadable falls out of the
// switch to the shared status-2 message.
int Check(const std::string& Path, std::ostream& Out, std::ostream& Err) {
  const TCheckReport report = CheckDictionaryFile(Path);
  switch (report.Verdict) {
    case TCheckVerdict::Sound:
      Out << Path << ": sound, " << report.EntryCount << " entries\n";
      return 0;
    case TCheckVerdict::Unsound:
      Err << kProgram << ": " << Path << ": " << report.Message << "\n";
      return 1;
    case TCheckVerdict::Unreadable:
      break;
  }
  Err << kProgram << ": " << Path << ": " << report.Message << "\n";
  return 2;
}

// What a build has to write, and how its summary describes where it came from.
struct TBuilt {
  // Holds the entries for dictd and StarDict. For TSV, only Counts and EmptyHeadwords are filled,
  // so the summary reads the same.
  TEncodedEntries Encoded;
  // A TSV file's entries, which need no sharing: each line has its own text,
  // and the input bounds them. Encoded.Entries is empty then.
  std::vector<TDictionaryEntry> Lines;
  std::string Source;  // the input as messages name it
  std::string From;    // such as " from 12 articles", or empty
};

// Writes Built to the output and reports it; 1 with a message when there is
// nothing to write or the write fails.
int WriteBuilt(const TOptions& Options, TBuilt Built, TProgress& Progress, std::ostream& Err) {
  const TEncodedEntries& encoded = Built.Encoded;
  // Sums both kinds, since the TSV path fills only Lines and the other paths only Encoded.
  const size_t count = encoded.Entries.Count() + Built.Lines.size();
  // Returns before WriteDictionaryFile is called, so nothing is written.
  if (count == 0) {
    Progress.Finish();
    Err << kProgram << ": " << Built.Source << ": no entries";
    // Headwords left out because no character fits code page 1252 point to the dictionary's
    // script, for example one written wholly in a non-Latin alphabet.
    if (encoded.EmptyHeadwords > 0) {
      Err << ": no headword has a character that code page 1252 (Western) holds; "
             "the dictionary's script cannot be shown";
    }
    Err << "\n";
    return 1;
  }
  Progress.Step("writing");
  std::string error;
  // A non-empty Lines selects the TSV overload, which takes the lines by move. Built was taken by
  // value, so moving from it is allowed.
  const bool written = Built.Lines.empty()
                           ? WriteDictionaryFile(Options.Output, encoded.Entries, error)
                           : WriteDictionaryFile(Options.Output, std::move(Built.Lines), error);
  Progress.Finish();
  if (!written) {
    Err << kProgram << ": " << error << "\n";
    return 1;
  }
  // For example: "vokabo-mkdic: wrote out.dic: 1200 entries from 900 articles; 3 characters
  // transliterated, 0 dropped". From is empty for TSV.
  Err << kProgram << ": wrote " << Options.Output << ": " << count << " entries" << Built.From
      << "; " << encoded.Counts.Transliterated << " characters transliterated, "
      << encoded.Counts.Dropped << " dropped";
  if (encoded.EmptyHeadwords > 0) {
    Err << "; " << encoded.EmptyHeadwords << " left out, no character of their headword fits";
  }
  Err << "\n";
  return 0;
}

// A headword quoted in a message, cut short.
std::string Quoted(std::string_view Headword) {
  // A headword of 70 bytes is shown as its first 60 bytes followed by ...".
  constexpr size_t kShown = 60;
  return "\"" + std::string(Headword.substr(0, kShown)) +
         (Headword.size() > kShown ? "...\"" : "\"");
}

TBuilt BuildFromDictd(const TOptions& Options, TProgress& Progress) {
  // Messages name the data file, the second of Inputs.
  const std::string& dataPath = Options.Inputs[1];
  // Each article is reduced to what the direction needs as soon as it is read.
  std::vector<TArticleTexts> articles = ReadFreedictDatabase(
      Options.Inputs[0], dataPath, Progress, Options.Reverse ? ReverseTexts : ForwardTexts);
  Progress.Step("building the entries");
  // Counted before articles is moved into the entry walk below.
  const size_t articleCount = articles.size();
  // Each entry goes into code page 1252 as soon as it is made.
  TEntryEncoder encoder;
  // Each entry is encoded as it arrives. A std::length_error from the encoder becomes a
  // runtime_error naming the data file and the headword, which RunMkdicCommand prints.
  const auto take = [&](TTextEntry&& Entry) {
    try {
      encoder.Add(Entry.Headword, Entry.Meaning);
    } catch (const std::length_error& e) {
      throw std::runtime_error(dataPath + ": entry " + Quoted(Entry.Headword) + ": " + e.what());
    }
  };
  // Reverse chooses both how articles were reduced when read and how they are walked, so the two
  // always agree.
  if (Options.Reverse) {
    ForEachReverseEntry(std::move(articles), take);
  } else {
    ForEachForwardEntry(std::move(articles), take);
  }
  TBuilt built;
  // Finish consumes the encoder as an rvalue; nothing may be added after it.
  built.Encoded = std::move(encoder).Finish();
  built.Source = dataPath;
  built.From = " from " + std::to_string(articleCount) + " articles";
  return built;
}

TBuilt BuildFromStarDict(const TOptions& Options, TProgress& Progress) {
  Progress.Step("reading the dictionary");
  // Reading and code page conversion both happen inside ReadStarDict, which throws for missing or
  // damaged files. Here its result is only moved into TBuilt.
  TStarDictContents contents = ReadStarDict(Options.Inputs[0]);
  Progress.Step("converting to code page 1252");
  TBuilt built;
  built.Encoded = std::move(contents.Encoded);
  built.Source = Options.Inputs[0];
  // For example " from 5000 words and 120 synonyms".
  built.From = " from " + std::to_string(contents.Words) + " words and " +
               std::to_string(contents.Synonyms) + " synonyms";
  return built;
}

// False, with the bad lines on Err, when the file has any.
bool BuildFromTsv(const TOptions& Options, TBuilt& Built, TProgress& Progress, std::ostream& Err) {
  const std::string name = InputName(Options.Inputs[0]);
  Progress.Step("reading the words");
  // The whole input is read and parsed before anything is reported.
  TTsvContents contents = ReadTsv(ReadInputFile(Options.Inputs[0]));
  // Finished before any problem is listed on Err, which Progress also writes to when it is
  // enabled.
  Progress.Finish();
  if (!contents.Problems.empty()) {
    // With 25 bad lines, the first 20 are printed, followed by "5 more bad lines".
    for (size_t i = 0; i < contents.Problems.size() && i < kProblemsShown; ++i) {
      Err << kProgram << ": " << name << ":" << contents.Problems[i].Line << ": "
          << contents.Problems[i].Message << "\n";
    }
    if (contents.Problems.size() > kProblemsShown) {
      Err << kProgram << ": " << name << ": " << contents.Problems.size() - kProblemsShown
          << " more bad lines\n";
    }
    // A single bad line rejects the whole file, and WriteBuilt is never reached.
    return false;
  }
  Built.Lines = std::move(contents.Entries);
  // Copied so that WriteBuilt's summary and its diagnosis of an empty result work as they do for
  // the other sources.
  Built.Encoded.Counts = contents.Counts;
  Built.Encoded.EmptyHeadwords = contents.EmptyHeadwords;
  Built.Source = name;
  return true;
}

int Build(const TOptions& Options, TProgress& Progress, std::ostream& Err) {
  std::vector<std::string> inputs = Options.Inputs;
  if (Options.Mode == kStarDict) {
    // The .ifo alone is expanded to every file of the dictionary, so the output is also checked
    // against the list, data and synonym files.
    inputs = StarDictFiles(Options.Inputs[0]);
  }
  // Runs before any input is read.
  RefuseOutputOverInputs(Options.Output, inputs);
  TBuilt built;
  switch (Options.Mode) {
    case kTsv:
      if (!BuildFromTsv(Options, built, Progress, Err)) {
        return 1;
      }
      break;
    case kDictd:
      built = BuildFromDictd(Options, Progress);
      break;
    // Only kStarDict reaches here: kCheck returned earlier and a Mode of 0 is refused by parsing.
    default:
      built = BuildFromStarDict(Options, Progress);
  }
  return WriteBuilt(Options, std::move(built), Progress, Err);
}

}  // namespace

int RunMkdicCommand(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err,
                    std::optional<std::chrono::milliseconds> ProgressAfter) {
  TOptions options;
  std::string error;
  // Usage errors exit with 2 and print the usage.
  if (!ParseOptions(Arguments, options, error)) {
    Err << kProgram << ": " << error << "\n" << kUsage << "Try 'vokabo-mkdic --help'.\n";
    return 2;
  }
  // Help is checked before version, so giving both shows help.
  if (options.Help) {
    Out << kUsage << kHelp;
    return 0;
  }
  if (options.Version) {
    PrintVersion(Out, kProgram);
    return 0;
  }
  // Check sets its own status and never prints the "not written" line.
  if (options.Mode == kCheck) {
    return Check(options.Inputs[0], Out, Err);
  }
  // Stays 1 when Build throws.
  int status = 1;
  // Without ProgressAfter, progress gets no stream and shows nothing. The zero delay given then is
  // not used.
  TProgress progress(ProgressAfter ? &Err : nullptr, kProgram,
                     ProgressAfter.value_or(std::chrono::milliseconds(0)));
  try {
    status = Build(options, progress, Err);
  } catch (const std::exception& e) {
    progress.Finish();
    Err << kProgram << ": " << e.what() << "\n";
  }
  if (status != 0) {
    // Follows the message that explains the failure.
    Err << kProgram << ": " << options.Output << " not written\n";
  }
  return status;
}
