#include "cli/uMkdicCommand.h"

#include <cstddef>
#include <filesystem>
#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "cli/uCheckedOutput.h"
#include "cli/uCommandLine.h"
#include "cli/uDictionaryCheck.h"
#include "dictionary/uCodePage1252.h"
#include "dictionary/uDictionaryFiles.h"
#include "dictionary/uDictionaryWriter.h"
#include "dictionary/uEntryCollection.h"
#include "formats/uDictdConversion.h"
#include "formats/uDictdDatabase.h"
#include "formats/uEntryEncoder.h"
#include "formats/uInputFiles.h"
#include "formats/uProgress.h"
#include "formats/uStarDictReader.h"
#include "formats/uTerminalText.h"
#include "formats/uTsvReader.h"

namespace {

constexpr const char* kProgram = "vokabo-mkdic";

constexpr const char* kUsage =
    "Usage: vokabo-mkdic --tsv FILE -o OUT.dic\n"
    "       vokabo-mkdic --dictd INDEX DATA [--reverse] -o OUT.dic\n"
    "       vokabo-mkdic --stardict FILE.ifo -o OUT.dic\n"
    "       vokabo-mkdic (--tsv FILE | --dictd INDEX DATA | --stardict FILE.ifo)\n"
    "                    --install-user en|id\n"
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
    "  --install-user en|id   write the dictionary, as -o does, to your own\n"
    "                         dictionary folder ($XDG_DATA_HOME/vokabo, by default\n"
    "                         ~/.local/share/vokabo) as en_to_id.dic (en) or\n"
    "                         id_to_en.dic (id); the window and vokabo-lookup take\n"
    "                         it from there when the current folder has no such file\n"
    "  --check FILE.dic       check every part of a dictionary file\n"
    "  -h, --help             show this help and exit\n"
    "      --version          show the version and exit\n"
    "\n"
    "Options may also follow the files; -- ends the options. A value may be given\n"
    "as --tsv=FILE.\n"
    "\n"
    "Exit status: 0 when OUT.dic was written or FILE.dic is sound; 1 when OUT.dic was\n"
    "not written or FILE.dic is unsound; 2 for wrong usage, when --check cannot\n"
    "read FILE.dic or runs out of memory, and for an input/output error writing to\n"
    "standard output or standard error.\n";

enum : int { kTsv = 256, kDictd, kStarDict, kCheck, kReverse, kVersion, kInstallUser };

const std::vector<TOptionSpec> kOptions = {
    {"tsv", kTsv, true},     {"dictd", kDictd, true},      {"stardict", kStarDict, true},
    {"check", kCheck, true}, {"reverse", kReverse, false}, {"output", 'o', true},
    {"help", 'h', false},    {"version", kVersion, false}, {"install-user", kInstallUser, true},
};

// Bad lines, or entries with control characters, listed before the rest are
// only counted.
constexpr size_t kProblemsShown = 20;

// Building fails with 1 (nothing written). Checking a file that cannot be
// read, wrong usage and failed writes to standard output or standard error
// give 2.
constexpr int kNotWritten = 1;
constexpr int kFailed = 2;

struct TOptions {
  int Mode = 0;  // kTsv, kDictd, kStarDict or kCheck
  std::vector<std::string> Inputs;
  std::string Output;
  // With --install-user: the user's dictionary folder, made when missing.
  std::string OutputFolder;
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
        if (!Options.Output.empty()) {
          Error = Options.OutputFolder.empty() ? "give -o once" : "give -o or --install-user";
          return false;
        }
        Options.Output = value;
        break;
      case kInstallUser:
        if (!Options.Output.empty()) {
          Error = "give -o or --install-user";
          return false;
        }
        if (value != "en" && value != "id") {
          Error = "--install-user takes en or id";
          return false;
        }
        Options.OutputFolder = UserDictionaryFolder();
        if (Options.OutputFolder.empty()) {
          Error = "--install-user needs HOME or XDG_DATA_HOME to find your dictionary folder";
          return false;
        }
        Options.Output = Options.OutputFolder + "/" + DictionaryFileNames[value == "id" ? 1 : 0];
        break;
      default:
        if (Options.Mode != 0) {
          Error = "give one of --tsv, --dictd, --stardict and --check";
          return false;
        }
        Options.Mode = id;
        Options.Inputs = {value};
    }
  }
  if (Options.Help || Options.Version) {
    return true;
  }
  // --dictd names its data file after the index; nothing else takes a file.
  const size_t operands = Options.Mode == kDictd ? 1 : 0;
  if (line.Operands.size() > operands) {
    Error = "unexpected argument '" + line.Operands[operands] + "'";
  } else if (line.Operands.size() < operands) {
    Error = "--dictd needs two files, the index and the data";
  } else if (Options.Mode == 0) {
    Error = "give one of --tsv, --dictd, --stardict and --check";
  } else if (Options.Mode == kCheck && !Options.OutputFolder.empty()) {
    Error = "--check writes nothing; leave out --install-user";
  } else if (Options.Mode == kCheck && !Options.Output.empty()) {
    Error = "--check writes nothing; leave out -o";
  } else if (Options.Mode != kCheck && Options.Output.empty()) {
    Error = "name the output file with -o";
  } else if (Options.Output == "-") {
    Error = "a dictionary is binary and does not go to standard output; name a file with -o";
  } else if (Options.Reverse && Options.Mode != kDictd) {
    Error = "--reverse goes with --dictd";
  }
  Options.Inputs.insert(Options.Inputs.end(), line.Operands.begin(), line.Operands.end());
  return Error.empty();
}

int Check(const std::string& Path, std::ostream& Out, std::ostream& Err) {
  const TCheckReport report = CheckDictionaryFile(Path);
  switch (report.Verdict) {
    case TCheckVerdict::Sound:
      Out << EscapeControls(Path) << ": sound, " << report.EntryCount << " entries\n";
      return 0;
    case TCheckVerdict::Unsound:
      PrintMessage(Err, kProgram, Path + ": " + report.Message);
      return 1;
    case TCheckVerdict::Unreadable:
      break;
  }
  PrintMessage(Err, kProgram, Path + ": " + report.Message);
  return kFailed;
}

// Where a build's input holds a control character: a line of a TSV file or
// an entry of another source, as a message names it.
struct TControlCharacter {
  std::string Where;
  char32_t Character;
};

// Warns on Err about each control character in the input (up to a bound,
// then a count of the Things, "lines" or "entries", left): the dictionary is
// built all the same, and vokabo-lookup shows the character as "\xHH".
void WarnAboutControlCharacters(const std::string& Source, const char* Things,
                                const std::vector<TControlCharacter>& Found, TProgress& Progress,
                                std::ostream& Err) {
  if (!Found.empty()) {
    Progress.Finish();  // the warnings start on a clean line
  }
  for (size_t i = 0; i < Found.size() && i < kProblemsShown; ++i) {
    std::string character;
    AppendControlEscape(character, Found[i].Character);
    PrintMessage(Err, kProgram,
                 Source + Found[i].Where + ": warning: holds the control character " + character);
  }
  if (Found.size() > kProblemsShown) {
    PrintMessage(Err, kProgram,
                 Source + ": warning: " + std::to_string(Found.size() - kProblemsShown) + " more " +
                     Things + " with control characters");
  }
}

// The entries of Entries (UTF-8) that hold control characters, each named by
// its headword; a line feed between the senses of a meaning is no fault.
// The first control character of an entry, UTF-8 Headword and Meaning
// (where the LF between senses is no control character), with the entry
// named.
std::optional<TControlCharacter> ControlCharacterOf(std::string_view Headword,
                                                    std::string_view Meaning) {
  std::optional<char32_t> character = FirstControlCharacter(Headword, false);
  if (!character) {
    character = FirstControlCharacter(Meaning, true);
  }
  if (!character) {
    return std::nullopt;
  }
  constexpr size_t kShown = 60;  // a hostile headword may be megabytes long
  return TControlCharacter{": entry \"" + std::string(Headword.substr(0, kShown)) +
                               (Headword.size() > kShown ? "...\"" : "\""),
                           *character};
}

// The control characters of entries in code page 1252.
std::vector<TControlCharacter> ControlCharactersIn(const TEntryCollection& Entries) {
  std::vector<TControlCharacter> found;
  for (size_t i = 0; i < Entries.Count(); ++i) {
    if (std::optional<TControlCharacter> control = ControlCharacterOf(
            Cp1252ToUtf8(Entries.Headword(i)), Cp1252ToUtf8(Entries.Meaning(i)))) {
      found.push_back(std::move(*control));
    }
  }
  return found;
}

// What a build has to write, and how its summary describes where it came from.
struct TBuilt {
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
  const size_t count = encoded.Entries.Count() + Built.Lines.size();
  if (count == 0) {
    Progress.Finish();
    std::string message = Built.Source + ": no entries";
    if (encoded.EmptyHeadwords > 0) {
      message +=
          ": no headword has a character that code page 1252 (Western) holds; "
          "the dictionary's script cannot be shown";
    }
    PrintMessage(Err, kProgram, message);
    return kNotWritten;
  }
  Progress.Step("writing");
  std::string error;
  const bool written = Built.Lines.empty()
                           ? WriteDictionaryFile(Options.Output, encoded.Entries, error)
                           : WriteDictionaryFile(Options.Output, std::move(Built.Lines), error);
  Progress.Finish();
  if (!written) {
    PrintMessage(Err, kProgram, error);
    return kNotWritten;
  }
  std::string summary = "wrote " + Options.Output + ": " + std::to_string(count) + " entries" +
                        Built.From + "; " + std::to_string(encoded.Counts.Transliterated) +
                        " characters transliterated, " + std::to_string(encoded.Counts.Dropped) +
                        " dropped";
  if (encoded.EmptyHeadwords > 0) {
    summary += "; " + std::to_string(encoded.EmptyHeadwords) +
               " left out, no character of their headword fits";
  }
  PrintMessage(Err, kProgram, summary);
  return 0;
}

// A headword quoted in a message, cut short.
std::string Quoted(std::string_view Headword) {
  constexpr size_t kShown = 60;
  return "\"" + std::string(Headword.substr(0, kShown)) +
         (Headword.size() > kShown ? "...\"" : "\"");
}

TBuilt BuildFromDictd(const TOptions& Options, TProgress& Progress, std::ostream& Err) {
  const std::string& dataPath = Options.Inputs[1];
  // Each article is reduced to what the direction needs as soon as it is read.
  std::vector<TArticleTexts> articles = ReadFreedictDatabase(
      Options.Inputs[0], dataPath, Progress, Options.Reverse ? ReverseTexts : ForwardTexts);
  Progress.Step("building the entries");
  const size_t articleCount = articles.size();
  // Each entry goes into code page 1252 as soon as it is made.
  TEntryEncoder encoder;
  std::vector<TControlCharacter> controls;
  const auto take = [&](TTextEntry&& Entry) {
    if (std::optional<TControlCharacter> control =
            ControlCharacterOf(Entry.Headword, Entry.Meaning)) {
      controls.push_back(std::move(*control));
    }
    try {
      encoder.Add(Entry.Headword, Entry.Meaning);
    } catch (const std::length_error& e) {
      throw std::runtime_error(dataPath + ": entry " + Quoted(Entry.Headword) + ": " + e.what());
    }
  };
  if (Options.Reverse) {
    ForEachReverseEntry(std::move(articles), take);
  } else {
    ForEachForwardEntry(std::move(articles), take);
  }
  WarnAboutControlCharacters(dataPath, "entries", controls, Progress, Err);
  TBuilt built;
  built.Encoded = std::move(encoder).Finish();
  built.Source = dataPath;
  built.From = " from " + std::to_string(articleCount) + " articles";
  return built;
}

TBuilt BuildFromStarDict(const TOptions& Options, TProgress& Progress, std::ostream& Err) {
  Progress.Step("reading the dictionary");
  TStarDictContents contents = ReadStarDict(Options.Inputs[0]);
  WarnAboutControlCharacters(Options.Inputs[0], "entries",
                             ControlCharactersIn(contents.Encoded.Entries), Progress, Err);
  Progress.Step("converting to code page 1252");
  TBuilt built;
  built.Encoded = std::move(contents.Encoded);
  built.Source = Options.Inputs[0];
  built.From = " from " + std::to_string(contents.Words) + " words and " +
               std::to_string(contents.Synonyms) + " synonyms";
  return built;
}

// False, with the bad lines on Err, when the file has any.
bool BuildFromTsv(const TOptions& Options, TBuilt& Built, TProgress& Progress, std::ostream& Err) {
  const std::string name = InputName(Options.Inputs[0]);
  Progress.Step("reading the words");
  TTsvContents contents = ReadTsv(ReadInputFile(Options.Inputs[0]));
  Progress.Finish();
  if (!contents.Problems.empty()) {
    for (size_t i = 0; i < contents.Problems.size() && i < kProblemsShown; ++i) {
      PrintMessage(Err, kProgram,
                   name + ":" + std::to_string(contents.Problems[i].Line) + ": " +
                       contents.Problems[i].Message);
    }
    if (contents.Problems.size() > kProblemsShown) {
      PrintMessage(Err, kProgram,
                   name + ": " + std::to_string(contents.Problems.size() - kProblemsShown) +
                       " more bad lines");
    }
    return false;
  }
  std::vector<TControlCharacter> controls;
  for (const TTsvControlCharacter& control : contents.ControlCharacters) {
    controls.push_back({":" + std::to_string(control.Line), control.Character});
  }
  WarnAboutControlCharacters(name, "lines", controls, Progress, Err);
  Built.Lines = std::move(contents.Entries);
  Built.Encoded.Counts = contents.Counts;
  Built.Encoded.EmptyHeadwords = contents.EmptyHeadwords;
  Built.Source = name;
  return true;
}

int Build(const TOptions& Options, TProgress& Progress, std::ostream& Err) {
  std::vector<std::string> inputs = Options.Inputs;
  if (Options.Mode == kStarDict) {
    inputs = StarDictFiles(Options.Inputs[0]);
  }
  RefuseOutputOverInputs(Options.Output, inputs);
  if (!Options.OutputFolder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(Options.OutputFolder, error);
    if (error) {
      PrintMessage(Err, kProgram, "cannot make " + Options.OutputFolder + ": " + error.message());
      return kNotWritten;
    }
  }
  TBuilt built;
  switch (Options.Mode) {
    case kTsv:
      if (!BuildFromTsv(Options, built, Progress, Err)) {
        return kNotWritten;
      }
      break;
    case kDictd:
      built = BuildFromDictd(Options, Progress, Err);
      break;
    default:
      built = BuildFromStarDict(Options, Progress, Err);
  }
  return WriteBuilt(Options, std::move(built), Progress, Err);
}

}  // namespace

namespace {

int Run(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err,
        std::optional<std::chrono::milliseconds> ProgressAfter) {
  TOptions options;
  std::string error;
  if (!ParseOptions(Arguments, options, error)) {
    PrintMessage(Err, kProgram, error);
    Err << kUsage << "Try 'vokabo-mkdic --help'.\n";
    return kFailed;
  }
  if (options.Help) {
    Out << kUsage << kHelp;
    return 0;
  }
  if (options.Version) {
    PrintVersion(Out, kProgram);
    return 0;
  }
  if (options.Mode == kCheck) {
    try {
      return Check(options.Inputs[0], Out, Err);
    } catch (const std::bad_alloc&) {
      PrintOutOfMemory(Err, kProgram);
      return kFailed;
    }
  }
  int status = kNotWritten;
  {
    TProgress progress(ProgressAfter ? &Err : nullptr, kProgram,
                       ProgressAfter.value_or(std::chrono::milliseconds(0)));
    try {
      status = Build(options, progress, Err);
    } catch (const std::bad_alloc&) {
      progress.Finish();
      PrintOutOfMemory(Err, kProgram);
    } catch (const std::exception& e) {
      progress.Finish();
      PrintMessage(Err, kProgram, e.what());
    }
  }
  if (status != 0) {
    PrintMessage(Err, kProgram, options.Output + " not written");
  }
  return status;
}

}  // namespace

int RunMkdicCommand(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err,
                    std::optional<std::chrono::milliseconds> ProgressAfter) {
  int status = kFailed;
  try {
    status = Run(Arguments, Out, Err, ProgressAfter);
  } catch (const std::bad_alloc&) {
    PrintOutOfMemory(Err, kProgram);
  }
  return StatusAfterOutput(kProgram, status, kFailed, Out, Err);
}
