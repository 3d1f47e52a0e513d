/*
 * Keeps the main window's place, size, list width, direction and English voice in an INI file
 * through QSettings, and restores them. Reading checks every number and the direction, and rejects
 * the whole file on any bad value; writing reports a failed sync. KeptOnScreen pulls a saved
 * rectangle onto the screen it overlaps most. Restoring is split between ApplyBeforeShow and
 * ApplyAfterShow.
 */
#include "ui/uWindowSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <cstdio>

#include "ui/uMain.h"

namespace {

void Warn(const QString& Text) {
  std::fprintf(stderr, "vokabo: %s\n", Text.toLocal8Bit().constData());
}

// All keys live in the "window" group.
const QString kGroup = QStringLiteral("window");
// Indexed by Direction: how direction 0 or 1 is written in the file.
const QString kDirections[] = {QStringLiteral("en"), QStringLiteral("id")};
const QString kEnglishVoice = QStringLiteral("english-voice");
const QString kBritish = QStringLiteral("british");

}  // namespace

QString WindowSettingsPath() {
  QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
  // An unset or relative XDG_CONFIG_HOME falls back to $HOME/.config. Without HOME there is no
  // path, and nothing is read or written.
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) {
      return {};
    }
    folder = home + QStringLiteral("/.config");
  }
  return folder + QStringLiteral("/vokabo/vokabo.conf");
}

std::optional<TWindowState> ReadWindowSettings(const QString& Path) {
  const QFileInfo file(Path);
  // A missing file is not an error: the first run opens with defaults and gives no warning.
  if (Path.isEmpty() || !file.exists()) {
    return std::nullopt;
  }
  const QString ignored = QStringLiteral("; the window opens as it does the first time");
  if (!file.isFile() || !file.isReadable()) {
    Warn(QStringLiteral("cannot read the settings in %1").arg(Path) + ignored);
    return std::nullopt;
  }
  QSettings settings(Path, QSettings::IniFormat);
  settings.beginGroup(kGroup);
  bool ok = settings.status() == QSettings::NoError;
  // Every number read through here clears ok when its key is missing or does not convert to an
  // int, so one bad key rejects the whole file.
  auto number = [&](const char* Key) {
    bool read = false;
    const int value = settings.value(QLatin1String(Key)).toInt(&read);
    ok = ok && read;
    return value;
  };
  TWindowState state;
  state.Geometry = QRect(number("x"), number("y"), number("width"), number("height"));
  state.ListWidth = number("list-width");
  const QString direction = settings.value(QStringLiteral("direction")).toString();
  // An unknown direction reads as 0 here, but it fails the check below.
  state.Direction = direction == kDirections[1] ? 1 : 0;
  // Kept since the voice could be chosen: a file without it, or with a voice
  // this copy does not know, speaks the American voice.
  state.BritishVoice = settings.value(kEnglishVoice).toString() == kBritish;
  // Width and height must be positive; the list width may be zero.
  ok = ok && (direction == kDirections[0] || direction == kDirections[1]) &&
       state.Geometry.width() > 0 && state.Geometry.height() > 0 && state.ListWidth >= 0;
  if (!ok) {
    Warn(QStringLiteral("the settings in %1 are damaged").arg(Path) + ignored);
    return std::nullopt;
  }
  return state;
}

void WriteWindowSettings(const QString& Path, const TWindowState& State) {
  if (Path.isEmpty()) {
    return;
  }
  QSettings settings(Path, QSettings::IniFormat);
  settings.beginGroup(kGroup);
  settings.setValue(QStringLiteral("x"), State.Geometry.x());
  settings.setValue(QStringLiteral("y"), State.Geometry.y());
  settings.setValue(QStringLiteral("width"), State.Geometry.width());
  settings.setValue(QStringLiteral("height"), State.Geometry.height());
  settings.setValue(QStringLiteral("list-width"), State.ListWidth);
  // Any direction but 1 is written as "en".
  settings.setValue(QStringLiteral("direction"), kDirections[State.Direction == 1 ? 1 : 0]);
  settings.setValue(kEnglishVoice, State.BritishVoice ? kBritish : QStringLiteral("american"));
  settings.endGroup();
  // sync writes the file now, so its status can be checked and reported before settings goes away.
  settings.sync();
  if (settings.status() != QSettings::NoError) {
    Warn(QStringLiteral("cannot save the settings in %1").arg(Path));
  }
}

QRect KeptOnScreen(const QRect& Window, const QList<QRect>& Screens) {
  if (Screens.isEmpty()) {
    return Window;
  }
  // Starts from the first screen, so a window that overlaps none is moved there. Since only a
  // larger area replaces the choice, ties keep the earlier screen.
  QRect screen = Screens.front();
  qint64 most = 0;
  for (const QRect& candidate : Screens) {
    const QRect common = candidate.intersected(Window);
    // The product is taken in qint64 so a large width times height cannot overflow int.
    const qint64 area = static_cast<qint64>(common.width()) * common.height();
    if (area > most) {
      most = area;
      screen = candidate;
    }
  }
  // Shrinking first keeps the clamp bounds below in order. With a 1920-wide screen at 0 and a
  // 1000-wide window at left 1500, the left becomes 1919 + 1 - 1000 = 920.
  QRect kept(Window.topLeft(), Window.size().boundedTo(screen.size()));
  kept.moveLeft(std::clamp(kept.left(), screen.left(), screen.right() + 1 - kept.width()));
  kept.moveTop(std::clamp(kept.top(), screen.top(), screen.bottom() + 1 - kept.height()));
  return kept;
}

// The frame's top left and the size without the frame, the same pair ApplyBeforeShow passes to
// move and resize.
TWindowState StateOf(const TMainDlg& Window) {
  return {QRect(Window.pos(), Window.size()), Window.ListWidth(), Window.Direction(),
          Window.BritishVoice()};
}

void ApplyBeforeShow(TMainDlg& Window, const TWindowState& State) {
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    screens << screen->availableGeometry();
  }
  const QRect kept = KeptOnScreen(State.Geometry, screens);
  // Never smaller than the window's minimum size, even if that reaches past the screen again.
  Window.resize(kept.size().expandedTo(Window.minimumSize()));
  Window.move(kept.topLeft());
  Window.SelectDirection(State.Direction);
  Window.SetBritishVoice(State.BritishVoice);
}

void ApplyAfterShow(TMainDlg& Window, const TWindowState& State) {
  Window.SetListWidth(State.ListWidth);
}
