/*
 * Prepares text from another program for the search box, and reads it from the primary selection
 * or else the clipboard.
 */
#include "ui/uSelectionText.h"

#include <QClipboard>
#include <QGuiApplication>

QString OutsideText(const QString& Text, int MaxCharacters) {
  QString text = Text;
  for (QChar& c : text) {
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator) {
      c = QLatin1Char(' ');
    }
  }
  if (text.size() > MaxCharacters) {
    // A high surrogate as the last kept character would leave half a pair. For example, with
    // MaxCharacters 200 and a pair at indices 199 and 200, only 199 characters are kept.
    const bool splitsPair = text.at(MaxCharacters - 1).isHighSurrogate();
    text.truncate(splitsPair ? MaxCharacters - 1 : MaxCharacters);
  }
  return text;
}

QString SelectedText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->supportsSelection()) {
    const QString selection = clipboard->text(QClipboard::Selection);
    // A selection of only white space counts as none, so the clipboard is used instead.
    if (!selection.trimmed().isEmpty()) {
      return selection;
    }
  }
  return clipboard->text(QClipboard::Clipboard);
}
