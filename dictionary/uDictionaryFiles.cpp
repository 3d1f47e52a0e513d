/*
 * Finds the path a dictionary file is opened from. The user's folder comes from XDG_DATA_HOME or
 * HOME, the candidates are the bare name, then the name in the user folder, then in the installed
 * folder, and the first candidate with any entry of that name wins.
 */
#include "dictionary/uDictionaryFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// An unset variable reads as empty, so callers need only test for emptiness.
std::string Variable(const char* Name) {
  const char* value = std::getenv(Name);
  return value != nullptr ? value : "";
}

}  // namespace

std::string UserDictionaryFolder() {
  // A relative XDG_DATA_HOME is invalid and so ignored, as the desktops do.
  const std::string dataHome = Variable("XDG_DATA_HOME");
  if (!dataHome.empty() && dataHome.front() == '/') {
    return dataHome + "/vokabo";
  }
  const std::string home = Variable("HOME");
  if (home.empty()) {
    return "";
  }
  return home + "/.local/share/vokabo";
}

std::vector<std::string> DictionaryFileCandidates(const std::string& Name,
                                                  const TDictionaryFolders& Folders) {
  std::vector<std::string> candidates = {Name};
  for (const std::string* folder : {&Folders.User, &Folders.Installed}) {
    if (!folder->empty()) {
      candidates.push_back(*folder + "/" + Name);
    }
  }
  return candidates;
}

std::string DictionaryFilePath(const std::string& Name, const TDictionaryFolders& Folders) {
  const std::vector<std::string> candidates = DictionaryFileCandidates(Name, Folders);
  for (const std::string& candidate : candidates) {
    // symlink_status does not follow links, so a dangling link still counts as found and is
    // reported rather than skipped; a failure other than absence gives file_type::none, which also
    // stops the search there.
    std::error_code error;
    if (std::filesystem::symlink_status(candidate, error).type() !=
        std::filesystem::file_type::not_found) {
      return candidate;
    }
  }
  // Found nowhere: the error names the installed file, or the current
  // folder's when no installed folder is known.
  return Folders.Installed.empty() ? Name : Folders.Installed + "/" + Name;
}

std::string DictionaryFilePath(const std::string& Name, const std::string& InstalledFolder) {
  return DictionaryFilePath(Name, TDictionaryFolders{UserDictionaryFolder(), InstalledFolder});
}
