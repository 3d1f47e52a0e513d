#pragma once

#include <string>
#include <string_view>

// S with its words, the runs of bytes other than 0x20, joined by one space:
// no leading, trailing or repeated spaces. Tabs and line breaks are ordinary
// characters.
std::string CollapseSpaces(std::string_view S);
