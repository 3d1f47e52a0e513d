// The desktop's mouse-wheel setting: rows to scroll per notch.
#pragma once

// How the desktop asks a notch of the wheel to scroll.
struct TWheelScroll {
  bool OneScreen = false;  // a screen per notch
  int Lines = 3;           // otherwise this many lines per notch (0: none)
};

// Qt reports the desktop's lines per notch, or 3 where the desktop sets none;
// a negative value is taken as the one-screen setting.
TWheelScroll SystemWheelScroll();
