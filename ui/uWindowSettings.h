// What the window remembers between runs: its size and place, the list's
// width, the direction and the English voice, in $XDG_CONFIG_HOME/vokabo/vokabo.conf (by default
// ~/.config/vokabo/vokabo.conf). The result pane's entries are not kept.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

class TMainDlg;

struct TWindowState {
  // The window's place (its frame's top left) and its size without the frame.
  QRect Geometry;
  int ListWidth = 0;
  int Direction = 0;  // a dictionary index
  bool BritishVoice = false;

  bool operator==(const TWindowState& Other) const {
    return Geometry == Other.Geometry && ListWidth == Other.ListWidth &&
           Direction == Other.Direction && BritishVoice == Other.BritishVoice;
  }
};

// The settings file as the environment names it; empty when neither
// XDG_CONFIG_HOME nor HOME is known.
QString WindowSettingsPath();

// The state kept in Path. Nothing when there is no such file, and nothing,
// with a line on standard error, when it cannot be read or is damaged.
std::optional<TWindowState> ReadWindowSettings(const QString& Path);
// Keeps State in Path, making its folder; a failure is reported on standard
// error.
void WriteWindowSettings(const QString& Path, const TWindowState& State);

// Window moved and shrunk as little as needed to lie whole on one of Screens
// (their available areas): the one it overlaps most, else the first.
QRect KeptOnScreen(const QRect& Window, const QList<QRect>& Screens);

// The window's state now, and the state applied: the place, size and
// direction and the voice before the window is shown, the list's width once it is laid out.
TWindowState StateOf(const TMainDlg& Window);
void ApplyBeforeShow(TMainDlg& Window, const TWindowState& State);
void ApplyAfterShow(TMainDlg& Window, const TWindowState& State);
