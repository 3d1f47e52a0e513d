// What the window's error box tells about where a dictionary file was
// looked for.
#pragma once

#include <QString>
#include <string>

#include "dictionary/uDictionaryFiles.h"

// The full path of Opened, the file the window opened for Name, when there is
// an entry of that name; when there is none, every place Name was looked for,
// in turn, one full path a line.
QString PlacesLookedAt(const std::string& Name, const TDictionaryFolders& Folders,
                       const std::string& Opened);
