#include "uMkdicCommand.h"

#include <cstddef>
#include <ostream>
#include <stdexcept>

#include "uDictdConversion.h"
#include "uDictionaryCheck.h"
#include "uDictionaryWriter.h"
#include "uInputFiles.h"
#include "uTsvReader.h"

namespace {

constexpr const char* kUsage =
    "usage: vokabo-mkdic --dictd INDEX DATA [--reverse] -o OUT.dic\n"
    "       vokabo-mkdic --tsv FILE -o OUT.dic\n"
    "       vokabo-mkdic --check FILE.dic\n";

// Bad lines listed before the rest are only counted.
constexpr size_t kProblemsShown = 20;

struct TOptions {
  std::string Mode;  // "--dictd", "--tsv" or "--check"
  std::vector<std::string> Inputs;
  std::string Output;
  bool Reverse = false;
};

// False, with a message in Error, for arguments that make no sense.
bool ParseOptions(const std::vector<std::string>& Arguments, TOptions& Options,
                  std::string& Error) {
  for (size_t at = 0; at < Arguments.size(); ++at) {
    const std::string& argument = Arguments[at];
    size_t operands = 0;
    if (argument == "--dictd") {
      operands = 2;
    } else if (argument == "--tsv" || argument == "--check") {
      operands = 1;
    } else if (argument == "-o" || argument == "--output") {
      if (at + 1 == Arguments.size() || !Options.Output.empty()) {
        Error = "-o needs one output file";
        return false;
      }
      Options.Output = Arguments[++at];
      continue;
    } else if (argument == "--reverse") {
      Options.Reverse = true;
      continue;
    } else {
      Error = "unexpected argument " + argument;
      return false;
    }
    if (!Options.Mode.empty()) {
      Error = "give one of --dictd, --tsv and --check";
      return false;
    }
    if (Arguments.size() - at - 1 < operands) {
      Error = argument + " needs " + (operands == 2 ? "two files" : "a file");
      return false;
    }
    Options.Mode = argument;
    Options.Inputs.assign(Arguments.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                          Arguments.begin() + static_cast<std::ptrdiff_t>(at + 1 + operands));
    at += operands;
  }
  if (Options.Mode.empty()) {
    Error = "give one of --dictd, --tsv and --check";
  } else if (Options.Mode == "--check" && !Options.Output.empty()) {
    Error = "--check writes nothing; leave out -o";
  } else if (Options.Mode != "--check" && Options.Output.empty()) {
    Error = "name the output file with -o";
  } else if (Options.Reverse && Options.Mode != "--dictd") {
    Error = "--reverse goes with --dictd";
  }
  return Error.empty();
}

int Check(const std::string& Path, std::ostream& Out, std::ostream& Err) {
  const TCheckReport report = CheckDictionaryFile(Path);
  switch (report.Verdict) {
    case TCheckVerdict::Sound:
      Out << Path << ": sound, " << report.EntryCount << " entries\n";
      return 0;
    case TCheckVerdict::Unsound:
      Err << Path << ": " << report.Message << "\n";
      return 1;
    case TCheckVerdict::Unreadable:
      break;
  }
  Err << Path << ": " << report.Message << "\n";
  return 2;
}

std::string DescribeCounts(const TConversionCounts& Counts) {
  return std::to_string(Counts.Transliterated) + " characters transliterated, " +
         std::to_string(Counts.Dropped) + " dropped";
}

// Writes Entries to Output; false with a message on Err when that fails.
bool Write(const std::string& Output, std::vector<TDictionaryEntry> Entries, std::ostream& Err) {
  std::string error;
  if (!WriteDictionaryFile(Output, std::move(Entries), error)) {
    Err << "vokabo-mkdic: " << error << "\n";
    return false;
  }
  return true;
}

int BuildFromDictd(const TOptions& Options, std::ostream& Err) {
  const std::string& indexPath = Options.Inputs[0];
  const std::string& dataPath = Options.Inputs[1];
  const std::string indexText = ReadInputFile(indexPath);
  const std::string data = ReadPossiblyCompressedFile(dataPath);
  std::vector<TDictdIndexEntry> index;
  try {
    index = ParseDictdIndex(indexText);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(indexPath + ": " + e.what());
  }
  std::vector<TFreedictArticle> articles;
  try {
    articles = ReadFreedictArticles(index, data);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(dataPath + ": " + e.what());
  }
  TEncodedEntries encoded = EncodeEntries(Options.Reverse ? BuildReverseEntries(articles)
                                                          : BuildForwardEntries(articles));
  const size_t count = encoded.Entries.size();
  if (!Write(Options.Output, std::move(encoded.Entries), Err)) {
    return 1;
  }
  Err << "vokabo-mkdic: wrote " << Options.Output << ": " << count << " entries from "
      << articles.size() << " articles; " << DescribeCounts(encoded.Counts);
  if (encoded.EmptyHeadwords > 0) {
    Err << "; " << encoded.EmptyHeadwords << " left out, no character of their headword fits";
  }
  Err << "\n";
  return 0;
}

int BuildFromTsv(const TOptions& Options, std::ostream& Err) {
  const std::string& path = Options.Inputs[0];
  TTsvContents contents = ReadTsv(ReadInputFile(path));
  if (!contents.Problems.empty()) {
    for (size_t i = 0; i < contents.Problems.size() && i < kProblemsShown; ++i) {
      Err << path << ":" << contents.Problems[i].Line << ": " << contents.Problems[i].Message
          << "\n";
    }
    if (contents.Problems.size() > kProblemsShown) {
      Err << path << ": " << contents.Problems.size() - kProblemsShown << " more bad lines\n";
    }
    Err << "vokabo-mkdic: " << Options.Output << " not written\n";
    return 1;
  }
  const size_t count = contents.Entries.size();
  if (!Write(Options.Output, std::move(contents.Entries), Err)) {
    return 1;
  }
  Err << "vokabo-mkdic: wrote " << Options.Output << ": " << count << " entries; "
      << DescribeCounts(contents.Counts) << "\n";
  return 0;
}

}  // namespace

int RunMkdicCommand(const std::vector<std::string>& Arguments, std::ostream& Out,
                    std::ostream& Err) {
  if (Arguments.size() == 1 && (Arguments[0] == "--help" || Arguments[0] == "-h")) {
    Out << kUsage;
    return 0;
  }
  TOptions options;
  std::string error;
  if (!ParseOptions(Arguments, options, error)) {
    Err << "vokabo-mkdic: " << error << "\n" << kUsage;
    return 2;
  }
  if (options.Mode == "--check") {
    return Check(options.Inputs[0], Out, Err);
  }
  try {
    return options.Mode == "--dictd" ? BuildFromDictd(options, Err) : BuildFromTsv(options, Err);
  } catch (const std::exception& e) {
    Err << "vokabo-mkdic: " << e.what() << "\n"
        << "vokabo-mkdic: " << options.Output << " not written\n";
    return 1;
  }
}
