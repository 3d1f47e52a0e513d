// Opens a web address in the user's default browser. A failure shows nothing.
#pragma once

#include <QString>

void OpenInBrowser(const QString& Address);
