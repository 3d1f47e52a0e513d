/*
 * Collects caption keys with their actions. For a key pressed alone outside text controls, it runs
 * the first action whose key matches, comparing upper case.
 */
#include "ui/platform/Accelerators.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

QChar TAccelerators::KeyOf(const QString& Caption) {
  // Stops one short of the end, since a trailing "&" has no key. For example, "Save && &Quit"
  // skips "&&" and gives 'Q'.
  for (qsizetype i = 0; i + 1 < Caption.size(); ++i) {
    if (Caption[i] == QLatin1Char('&')) {
      if (Caption[i + 1] != QLatin1Char('&')) {
        return Caption[i + 1].toUpper();
      }
      ++i;  // "&&" is a literal ampersand
    }
  }
  return QChar();
}

void TAccelerators::Add(const QString& Caption, std::function<void()> Trigger) {
  const QChar key = KeyOf(Caption);
  if (!key.isNull()) {
    FEntries.push_back({key, std::move(Trigger)});
  }
}

bool TAccelerators::TakesTypedText(const QWidget* Focus) {
  return Focus == nullptr || qobject_cast<const QLineEdit*>(Focus) != nullptr ||
         qobject_cast<const QTextEdit*>(Focus) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(Focus) != nullptr;
}

bool TAccelerators::HandleBareKey(const QKeyEvent& Event, const QWidget* Focus) const {
  // The keypad modifier is ignored so that keypad keys count as bare. Keys producing no text, or
  // more than one character, are not accelerators.
  if ((Event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || TakesTypedText(Focus) ||
      Event.text().size() != 1) {
    return false;
  }
  const QChar key = Event.text()[0].toUpper();
  // When two captions share a key, the one added first wins.
  for (const TEntry& entry : FEntries) {
    if (entry.Key == key) {
      entry.Trigger();
      return true;
    }
  }
  return false;
}
