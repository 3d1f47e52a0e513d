// The window program from its command line to its exit: help and version
// without a display, the hand-over to a window that already runs, the
// remembered state, and lookups asked for from outside.
#pragma once

int RunWindowProgram(int argc, char** argv);
