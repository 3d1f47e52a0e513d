// Why a file the tools were asked to read cannot be used. Kept apart from the
// input readers so that vokabo-lookup links only what it uses.
#pragma once

#include <string>

// Why the file at Path cannot be opened for reading as a regular file, in the
// system's words ("No such file or directory", "Permission denied", "Is a
// directory"); empty when it can.
std::string OpenFailureReason(const std::string& Path);
