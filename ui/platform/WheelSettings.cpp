/*
 * Turns Qt's lines per notch into a TWheelScroll; a negative count means a screen per notch.
 */
#include "ui/platform/WheelSettings.h"

#include <QApplication>

TWheelScroll SystemWheelScroll() {
  const int lines = QApplication::wheelScrollLines();
  TWheelScroll scroll;
  if (lines < 0) {
    scroll.OneScreen = true;
  } else {
    scroll.Lines = lines;
  }
  return scroll;
}
