// The names of the two dictionary files, English to Indonesian, then
// Indonesian to English, and the folders they are looked for in.
#pragma once

#include <array>
#include <string>
#include <vector>

inline constexpr std::array<const char*, 2> DictionaryFileNames = {"en_to_id.dic", "id_to_en.dic"};

// The folders besides the current one that hold dictionary files; an empty
// one is passed over.
struct TDictionaryFolders {
  // The user's own: $XDG_DATA_HOME/vokabo, by default ~/.local/share/vokabo.
  std::string User;
  // The installed copy's, fixed when the program is built.
  std::string Installed;
};

// The user's own dictionary folder as the environment gives it:
// $XDG_DATA_HOME/vokabo when that variable holds an absolute path, else
// $HOME/.local/share/vokabo; empty when neither is known.
std::string UserDictionaryFolder();

// The paths the dictionary file Name is looked for at, in order: Name in the
// current folder, then in Folders.User, then in Folders.Installed.
std::vector<std::string> DictionaryFileCandidates(const std::string& Name,
                                                  const TDictionaryFolders& Folders);

// Where the window and vokabo-lookup open the dictionary file Name from, each
// file on its own: the first candidate that has an entry of that name,
// whatever its kind (a broken file there is reported, not passed over for
// another), else the installed folder's path (the current folder's when no
// installed folder is known), whose absence is then reported.
std::string DictionaryFilePath(const std::string& Name, const TDictionaryFolders& Folders);

// The same with the user's folder taken from the environment.
std::string DictionaryFilePath(const std::string& Name, const std::string& InstalledFolder);
