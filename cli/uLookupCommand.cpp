/*
 * Runs the vokabo-lookup command. RunLookupCommand wraps LookUp, which parses the options and
 * joins the operands into one phrase. It then opens a dictionary reader and either hands it to
 * LookUpWordList to answer a stream of queries on standard input, or runs one lookup, exact or by
 * phrase, into a TResultHistory pane. Every dictionary read runs inside ReportingReadFailures, so
 * a damaged file or a failed read becomes one message and status 2. For a phrase, the words
 * without an entry of their own get notes on Err, with suggestions read through a second reader
 * that is opened only when needed, and both readers are checked unchanged before anything is
 * printed.
 */
#include "cli/uLookupCommand.h"

#include <cerrno>
#include <ios>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/uCheckedOutput.h"
#include "cli/uCommandLine.h"
#include "cli/uLookupOutput.h"
#include "cli/uWordListLookup.h"
#include "dictionary/uDictionary.h"
#include "dictionary/uDictionaryFileReader.h"
#include "dictionary/uDictionaryFiles.h"
#include "formats/uInputFiles.h"
#include "formats/uTerminalText.h"
#include "formats/uUtf8ToCp1252.h"
#include "lookup/uEntryWord.h"
#include "lookup/uExactHeadword.h"
#include "lookup/uFindWord.h"
#include "lookup/uNoEntryNote.h"
#include "lookup/uPhraseLookup.h"
#include "lookup/uResultHistory.h"
#include "lookup/uSuggestions.h"

namespace {

// The program name handed to every PrintMessage and PrintVersion call of this command.
constexpr const char* kProgram = "vokabo-lookup";

// The status of every failure: a dictionary that cannot be used, wrong
// arguments, a failed write, memory run out.
constexpr int kFailed = 2;

// Points the user at the checker of vokabo-mkdic, since the exception text alone may not say which
// part of the file is wrong.
void ReportDamage(const std::string& Path, const EDamagedDictionary& Damage, std::ostream& Err) {
  PrintMessage(Err, kProgram,
               Path + ": not a sound dictionary file: " + Damage.what() +
                   " (vokabo-mkdic --check tells more)");
}

constexpr const char* kUsage =
    "Usage: vokabo-lookup [--id] [--exact] [--dir DIR] [--] WORD...\n"
    "   or: vokabo-lookup [--id] [--exact] [--dir DIR] -\n";

constexpr const char* kHelp =
    "Looks up each WORD as the window's Go does and prints the entries it shows, the\n"
    "first word's on top: the headword on one line, the meaning on the lines after\n"
    "it, one sense to a line, and one empty line between entries. A word without an\n"
    "entry of its own gets the entry it reaches all the same, and a line on\n"
    "standard error says so, with the headwords within two edits of it:\n"
    "  No entry for \"recieve\". Did you mean: receive, relieve?\n"
    "or, with none that near, the headword reached:\n"
    "  No entry for \"xyzzyq\"; nearest: xylem\n"
    "\n"
    "  WORD...        the words or phrase to look up; a word that starts with '-'\n"
    "                 goes after -- (the lookup skips leading non-letters anyway)\n"
    "  -              (alone) read one query per line from standard input and print one\n"
    "                 answer line per query: the query, a tab, the headword found,\n"
    "                 a tab, the meaning; tab, line feed, carriage return and\n"
    "                 backslash in them are written \\t, \\n, \\r and \\\\, bytes\n"
    "                 that are not UTF-8 as U+FFFD. A query that finds nothing gives\n"
    "                 the query and two tabs. Each line is looked up whole, as the\n"
    "                 window's search box looks up its text\n"
    "      --id       use the Indonesian-English dictionary, id_to_en.dic, instead\n"
    "                 of the English-Indonesian en_to_id.dic\n"
    "      --exact    print only the entry whose headword is the WORDs themselves,\n"
    "                 ASCII letter case ignored, instead of the nearest entries\n"
    "      --dir DIR  open the dictionary in DIR rather than the current folder\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Options may also follow the words; -- ends the options. A value may be given\n"
    "as --dir=DIR. Without --dir, a dictionary file that is not in the current\n"
    "folder is taken from the installed dictionaries. Control characters in\n"
    "entries and file names are written \\xHH.\n"
    "\n"
    "Exit status: 0 when an entry was printed (with -, when any query found one),\n"
    "1 when none was, 2 when the dictionary could not be used or changed while it\n"
    "was read, for wrong usage, when memory ran out, and for an input/output error\n"
    "writing to standard output or standard error.\n";

void ReportWrongUsage(const std::string& Problem, std::ostream& Err) {
  PrintMessage(Err, kProgram, Problem);
  Err << kUsage << "Try 'vokabo-lookup --help'.\n";
}

// Long-only option ids start at 256 so they can never equal a short option given by its character
// code, such as 'h'.
enum : int { kId = 256, kExact, kDir, kVersion };

// The third field is true only for --dir, the one option that takes a value.
const std::vector<TOptionSpec> kOptions = {
    {"id", kId, false},   {"exact", kExact, false},     {"dir", kDir, true},
    {"help", 'h', false}, {"version", kVersion, false},
};

// Runs Read, which reads the dictionary file at Path. False, with the reason
// on Err, when the file turned out damaged or a read failed.
template <typename TRead>
bool ReportingReadFailures(const std::string& Path, std::ostream& Err, TRead Read) {
  // Only damage and input/output errors are turned into false here; any other exception, such as
  // std::bad_alloc, goes on to RunLookupCommand.
  try {
    Read();
    return true;
  } catch (const EDamagedDictionary& e) {
    ReportDamage(Path, e, Err);
  } catch (const EInOutError& e) {
    PrintMessage(Err, kProgram, Path + ": " + e.what());
  }
  return false;
}

// Opens Path for reading on demand; null with the reason on Err when it cannot.
std::unique_ptr<TDictionaryFileReader> OpenReader(const std::string& Path, const TFileOpener& Open,
                                                  size_t CachedBlocks, std::ostream& Err) {
  // Stays null when Open gives no file or when the reader's construction throws one of the errors
  // caught below, so the caller needs only the null check.
  std::unique_ptr<TDictionaryFileReader> reader;
  // The returned flag is not needed: a null reader already says the open failed, and the reason is
  // already on Err.
  ReportingReadFailures(Path, Err, [&] {
    std::unique_ptr<TFileSource> file = Open(Path);
    if (file) {
      reader = std::make_unique<TDictionaryFileReader>(std::move(file), CachedBlocks);
      return;
    }
    // The opener leaves the reason in errno, as the store reports it.
    PrintMessage(Err, kProgram, Path + ": " + DescribeOpenFailure(errno));
  });
  return reader;
}

// The notes for the words of Found that reach another word's entry, in the
// order the entries are printed (the first word's on top), a note the same
// as the one before it left out as the pane leaves out a repeated entry.
// Suggestions come from SearchReader(), the nearest headword from Reader.
template <typename TSearchReader>
std::vector<std::string> NoEntryNotes(const std::vector<TPhraseEntry>& Found,
                                      TDictionaryFileReader& Reader, TSearchReader&& SearchReader) {
  std::vector<std::string> notes;
  // Found is walked from its last element to its first, which the function's comment ties to the
  // order the entries are printed in.
  for (auto entry = Found.rbegin(); entry != Found.rend(); ++entry) {
    if (entry->HasEntry) {
      continue;
    }
    // SearchReader is called only for a word that lacks an entry, so a lookup where every word has
    // one never opens the second reader.
    TDictionaryFileReader& searching = SearchReader();
    std::vector<std::string> suggestions;
    for (const int32_t index : SuggestHeadwords(searching, entry->Words)) {
      searching.ForgetReadHeadwords();
      suggestions.push_back(searching.Headword(index));
    }
    Reader.ForgetReadHeadwords();
    std::string note =
        NoEntryNote(EntryWordOf(entry->Words), suggestions, Reader.Headword(entry->Index));
    // Only a note equal to the one just before it is dropped; two equal notes with a different
    // note between them are both kept.
    if (notes.empty() || note != notes.back()) {
      notes.push_back(std::move(note));
    }
  }
  return notes;
}

int LookUp(const std::vector<std::string>& Arguments, std::istream& In, std::ostream& Out,
           std::ostream& Err, const std::string& InstalledFolder, const TFileOpener& Open) {
  TCommandLine line;
  std::string error;
  if (!ParseCommandLine(Arguments, kOptions, line, error)) {
    ReportWrongUsage(error + " (a word that starts with '-' goes after --)", Err);
    return kFailed;
  }
  // Index 0 is the English-Indonesian file and index 1 is the Indonesian-English one, which --id
  // selects.
  std::string fileName = DictionaryFileNames[0];
  std::string folder;
  bool exact = false;
  // Options are taken in command-line order. The first -h or --version returns at once, even
  // before the check for words, so "--help" alone works. A later --dir overrides an earlier one.
  for (const auto& [id, value] : line.Options) {
    switch (id) {
      case 'h':
        Out << kUsage << kHelp;
        return 0;
      case kVersion:
        PrintVersion(Out, kProgram);
        return 0;
      case kId:
        fileName = DictionaryFileNames[1];
        break;
      case kExact:
        exact = true;
        break;
      // Only kDir is left to reach here, as every other id in kOptions has its own case.
      default:
        folder = value;
    }
  }
  if (line.Operands.empty()) {
    ReportWrongUsage("give the words to look up", Err);
    return kFailed;
  }
  // A lone "-" reads the queries from standard input; among other words it
  // is one more word, a non-letter the lookup skips.
  const bool wordList = line.Operands.size() == 1 && line.Operands[0] == "-";
  std::string phrase;
  for (const std::string& word : line.Operands) {
    // Joins with single spaces, e.g. operands "ice" and "cream" give "ice cream", the form the
    // --exact headword match uses.
    phrase += phrase.empty() ? word : " " + word;
  }

  // Without --dir, the file the window would open.
  const std::string path =
      folder.empty() ? DictionaryFilePath(fileName, InstalledFolder) : folder + "/" + fileName;
  // A word list gets the reader's cache for many searches; a single lookup passes 0 cached blocks.
  std::unique_ptr<TDictionaryFileReader> reader =
      OpenReader(path, Open, wordList ? TDictionaryFileReader::kManySearchesCache : 0, Err);
  if (!reader) {
    return kFailed;
  }

  if (wordList) {
    size_t found = 0;
    if (!ReportingReadFailures(path, Err,
                               [&] { found = LookUpWordList(*reader, exact, In, Out); })) {
      return kFailed;
    }
    // Status 0 if at least one query found an entry, 1 if none did, including an empty input.
    return found > 0 ? 0 : 1;
  }

  // The lookups compare against code page 1252 headwords, so the UTF-8 phrase is converted once
  // before any search.
  const std::string query = Utf8ToCp1252Typed(phrase);
  TReaderEntrySource source(*reader);
  TResultHistory pane;
  std::vector<std::string> notes;
  // Suggestions read many headwords near each other: a reader of its own
  // keeps the blocks they lie in, opened only when a word needs it.
  std::unique_ptr<TDictionaryFileReader> searching;
  // The EInOutError thrown when the reopen fails is caught by the ReportingReadFailures call
  // around the lookup, since this lambda is only called from inside it.
  const auto searchReader = [&]() -> TDictionaryFileReader& {
    if (!searching) {
      std::unique_ptr<TFileSource> file = Open(path);
      if (!file) {
        throw EInOutError(DescribeOpenFailure(errno));
      }
      searching = std::make_unique<TDictionaryFileReader>(std::move(file), kSuggestionCachedBlocks);
    }
    return *searching;
  };
  // Lookup, notes and the unchanged checks all run under one handler, so a failure at any step
  // prints nothing on Out and returns kFailed.
  const bool read = ReportingReadFailures(path, Err, [&] {
    if (exact) {
      pane.Show(source, FindExactHeadword(*reader, query));
    } else {
      const std::vector<TPhraseEntry> found = LookupPhraseWith(
          query, [&](std::string_view Word) { return FindLongestPrefix(*reader, Word); },
          [&](std::string_view Word) { return FindEntryOf(*reader, Word); });
      pane.ShowAll(source, IndicesOf(found));
      // Notes are built after the pane is filled and before the unchanged checks, so the check
      // covers the headwords the notes name as well.
      notes = NoEntryNotes(found, *reader, searchReader);
    }
    // Everything printed was read from one version of the file.
    reader->CheckUnchanged();
    // The second reader is checked only if a note needed it and opened it.
    if (searching) {
      searching->CheckUnchanged();
    }
  });
  if (!read) {
    return kFailed;
  }
  // Notes go to Err before the entries are written to Out.
  for (const std::string& note : notes) {
    Err << NoteLine(note);
  }
  Out << SingleLookupText(pane.Entries());
  // An empty pane, such as --exact with no matching headword, gives status 1 even though the
  // lookup itself succeeded.
  return pane.Entries().empty() ? 1 : 0;
}

}  // namespace

// Status stays kFailed when either exception is caught. A stream failure exception is reported as
// a read error on standard input. Every path ends in StatusAfterOutput with both streams.
int RunLookupCommand(const std::vector<std::string>& Arguments, std::istream& In, std::ostream& Out,
                     std::ostream& Err, const std::string& InstalledFolder,
                     const TFileOpener& Open) {
  int status = kFailed;
  try {
    status = LookUp(Arguments, In, Out, Err, InstalledFolder, Open);
  } catch (const std::bad_alloc&) {
    PrintOutOfMemory(Err, kProgram);
  } catch (const std::ios_base::failure&) {
    PrintMessage(Err, kProgram, "standard input: read error");
  }
  return StatusAfterOutput(kProgram, status, kFailed, Out, Err);
}
