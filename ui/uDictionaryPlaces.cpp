/*
 * Builds the error box's text about where a dictionary was looked for. Paths are made absolute
 * against the current directory.
 */
#include "ui/uDictionaryPlaces.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <vector>

namespace {

QString FullPath(const std::string& Path) {
  return QDir::current().absoluteFilePath(QString::fromLocal8Bit(Path.c_str()));
}

}  // namespace

QString PlacesLookedAt(const std::string& Name, const TDictionaryFolders& Folders,
                       const std::string& Opened) {
  const QFileInfo opened(FullPath(Opened));
  const std::vector<std::string> candidates = DictionaryFileCandidates(Name, Folders);
  // A single candidate, or an opened path that exists or is a symbolic link (even a dangling one),
  // is reported as that one path.
  if (candidates.size() == 1 || opened.exists() || opened.isSymLink()) {
    return opened.filePath();
  }
  QStringList places;
  for (const std::string& candidate : candidates) {
    places << FullPath(candidate);
  }
  return QStringLiteral("Looked for it at, in turn:\n") + places.join(QLatin1Char('\n'));
}
