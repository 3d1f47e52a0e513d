// Accelerator keys of a window, the character after "&" in a control's
// caption. Qt runs them with Alt from anywhere in the window; this adds the
// key alone while the focus is in a control that takes no typed text.
#pragma once

#include <QChar>
#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

class TAccelerators {
 public:
  // The character after the first single "&" of Caption, or a null QChar.
  static QChar KeyOf(const QString& Caption);

  void Add(const QString& Caption, std::function<void()> Trigger);

  // Runs the accelerator of a key pressed without modifiers while Focus takes
  // no typed text. True when the key was an accelerator.
  bool HandleBareKey(const QKeyEvent& Event, const QWidget* Focus) const;

  // Whether Focus is a control that takes typed text, where keys alone are
  // text rather than accelerators.
  static bool TakesTypedText(const QWidget* Focus);

 private:
  struct TEntry {
    QChar Key;
    std::function<void()> Trigger;
  };
  std::vector<TEntry> FEntries;
};
