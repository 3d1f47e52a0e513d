/*
 * Defines the installed dictionary folder from the build-time VOKABO_DATA_DIR macro.
 */
#include "ui/uWindowServices.h"

const char* const InstalledDictionaryFolder = VOKABO_DATA_DIR;
