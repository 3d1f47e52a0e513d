// The names of the two dictionary files, opened by bare name from the current
// directory: English to Indonesian, then Indonesian to English.
#pragma once

#include <array>
#include <string>

inline constexpr std::array<const char*, 2> DictionaryFileNames = {"en_to_id.dic", "id_to_en.dic"};

// Where the window and vokabo-lookup open the dictionary file Name from, each
// file on its own: the current folder when it has an entry of that name,
// whatever its kind (a broken file there is reported, not passed over for
// another), else InstalledFolder when one is given, else the current folder.
std::string DictionaryFilePath(const std::string& Name, const std::string& InstalledFolder);
