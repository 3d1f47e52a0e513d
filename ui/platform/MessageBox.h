// Modal message boxes with one OK button. Tests replace the box with a
// recorder so that start-up can be checked without a user to dismiss it.
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct TMessageBoxRequest {
  QWidget* Owner = nullptr;
  QString Text;
  QString Caption;
};

// Shows an error box (error icon, one OK button) owned by Owner and waits for
// the user to dismiss it.
void ShowErrorBox(QWidget* Owner, const QString& Text, const QString& Caption);

// While set, ShowErrorBox hands its request to Hook instead of showing a box.
using TMessageBoxHook = std::function<void(const TMessageBoxRequest&)>;
void SetMessageBoxHook(TMessageBoxHook Hook);
