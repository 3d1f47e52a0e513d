// Text that comes from another program, the primary selection or the
// clipboard, made fit for the search box.
#pragma once

#include <QString>

// The most characters of a selection that are looked up.
constexpr int kMaxSelectionCharacters = 200;

// Text with line breaks, tabs and the other control characters turned into
// spaces, cut to at most MaxCharacters (never inside a surrogate pair).
QString OutsideText(const QString& Text, int MaxCharacters);

// The primary selection's text (X11), or the clipboard's where there is no
// primary selection or it holds no text.
QString SelectedText();
