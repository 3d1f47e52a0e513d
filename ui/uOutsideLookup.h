// The direction a lookup asked for from outside the window goes in when no
// direction was given.
#pragma once

#include <string_view>

#include "ui/uLaunchOptions.h"

class TDictionary;

// The index of the one dictionary, English (0) or Indonesian (1), that has an
// entry of its own for the first word of Text; Current when both or neither
// have one.
int DirectionWithAnEntry(const TDictionary& English, const TDictionary& Indonesian,
                         std::string_view Text, int Current);
