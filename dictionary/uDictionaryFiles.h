// The names of the two dictionary files, opened by bare name from the current
// directory: English to Indonesian, then Indonesian to English.
#pragma once

#include <array>
#include <string>

inline constexpr std::array<const char*, 2> DictionaryFileNames = {"en_to_id.dic", "id_to_en.dic"};

// True when Folder has an entry named like either dictionary file, whatever
// its kind: a folder with a broken file is still a dictionary folder, so the
// broken file is reported, not replaced by one from somewhere else.
bool HoldsDictionaryFile(const std::string& Folder);
