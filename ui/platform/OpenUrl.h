// Opens a web address in the user's default browser. A failure shows nothing.
#pragma once

#include <QString>
#include <functional>

void OpenInBrowser(const QString& Address);

// While set, OpenInBrowser hands the address to Hook instead. For tests.
void SetOpenUrlHook(std::function<void(const QString&)> Hook);
