// Fonts asked for by name. Where a face is not installed, the closest free
// face of similar width stands in: the narrow sans-serif for Tahoma, its
// regular width for Verdana.
#pragma once

#include <QFont>

QFont PixelFont(const char* Family, int PixelSize);
