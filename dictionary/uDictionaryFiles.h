// The names of the two dictionary files, opened by bare name from the current
// directory: English to Indonesian, then Indonesian to English.
#pragma once

#include <array>

inline constexpr std::array<const char*, 2> DictionaryFileNames = {"en_to_id.dic", "id_to_en.dic"};
