#include "uLookupCommand.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "uCodePage1252.h"
#include "uDictionary.h"
#include "uPhraseLookup.h"
#include "uResultHistory.h"
#include "uUtf8ToCp1252.h"

namespace {

constexpr const char* kUsage = "usage: vokabo-lookup [--id] [--dir DIR] [--] WORD...";

// True when Folder has an entry named like either dictionary file, whatever
// its kind: a broken file there is reported, not skipped.
bool HoldsDictionaryFile(const std::string& Folder) {
  for (const char* name : {"en_to_id.dic", "id_to_en.dic"}) {
    std::error_code error;
    if (std::filesystem::symlink_status(Folder + "/" + name, error).type() !=
        std::filesystem::file_type::not_found) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string PhraseLookupText(const TDictionary& Dictionary, std::string_view Phrase,
                             size_t* EntriesShown) {
  // The window's pane after Go, without the bound the window sets.
  TResultHistory pane;
  pane.ShowAll(TDictionaryEntrySource(Dictionary), LookupPhrase(Dictionary, Phrase));
  if (EntriesShown != nullptr) {
    *EntriesShown = pane.Entries().size();
  }
  return pane.Text();
}

int RunLookupCommand(const std::vector<std::string>& Arguments, std::ostream& Out,
                     std::ostream& Err, const std::string& InstalledFolder,
                     const TFileOpener& Open) {
  std::string fileName = "en_to_id.dic";
  std::string folder;
  size_t at = 0;
  for (; at < Arguments.size(); ++at) {
    const std::string& argument = Arguments[at];
    if (argument == "--") {
      ++at;
      break;
    }
    if (argument == "--id") {
      fileName = "id_to_en.dic";
    } else if (argument == "--dir") {
      if (at + 1 == Arguments.size()) {
        Err << "vokabo-lookup: --dir needs a folder\n" << kUsage << "\n";
        return 2;
      }
      folder = Arguments[++at];
    } else if (argument == "--help" || argument == "-h") {
      Out << kUsage << "\n";
      return 0;
    } else if (argument.size() > 1 && argument[0] == '-') {
      Err << "vokabo-lookup: unknown option " << argument << "\n" << kUsage << "\n";
      return 2;
    } else {
      break;
    }
  }
  if (at >= Arguments.size()) {
    Err << kUsage << "\n";
    return 2;
  }

  std::string phrase;
  for (; at < Arguments.size(); ++at) {
    phrase += Arguments[at];
    if (at + 1 < Arguments.size()) {
      phrase += ' ';
    }
  }

  // The window opens its files by bare name in its current folder. A folder
  // holding either file is a dictionary folder and is used for both, so that
  // a missing file is reported rather than taken from somewhere else.
  if (folder.empty() && !InstalledFolder.empty() && !HoldsDictionaryFile(".")) {
    folder = InstalledFolder;
  }
  const std::string path = folder.empty() ? fileName : folder + "/" + fileName;
  TDictionary dictionary;
  try {
    if (!dictionary.LoadFromFile(path, Open)) {
      Err << "Failed while opening: " << path << "\n";
      return 2;
    }
  } catch (const EInOutError& e) {
    Err << e.what() << "\n";
    return 2;
  }

  size_t shown = 0;
  const std::string text = PhraseLookupText(dictionary, Utf8ToCp1252Typed(phrase), &shown);
  Out << Cp1252ToUtf8(text);
  Out.flush();
  return shown > 0 ? 0 : 1;
}
