// The window's icon: the desktop theme's "vokabo" where installed, else the
// copy built into the program.
#pragma once

#include <QIcon>

QIcon VokaboIcon();
