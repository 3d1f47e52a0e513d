// Modal message boxes with one OK button.
#pragma once

#include <QString>

class QWidget;

struct TMessageBoxRequest {
  QWidget* Owner = nullptr;
  QString Text;
  QString Caption;
  // Shown in smaller type below Text when not empty: the details of an error.
  QString InformativeText;
};

// Shows an error box (error icon, one OK button) owned by the request's Owner
// and waits for the user to dismiss it.
void ShowErrorBox(const TMessageBoxRequest& Request);
