#include "uDictionaryFiles.h"

#include <filesystem>
#include <system_error>

bool HoldsDictionaryFile(const std::string& Folder) {
  for (const char* name : DictionaryFileNames) {
    std::error_code error;
    if (std::filesystem::symlink_status(Folder + "/" + name, error).type() !=
        std::filesystem::file_type::not_found) {
      return true;
    }
  }
  return false;
}
