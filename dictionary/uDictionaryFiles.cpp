#include "dictionary/uDictionaryFiles.h"

#include <filesystem>
#include <system_error>

std::string DictionaryFilePath(const std::string& Name, const std::string& InstalledFolder) {
  std::error_code error;
  const bool here =
      std::filesystem::symlink_status(Name, error).type() != std::filesystem::file_type::not_found;
  if (here || InstalledFolder.empty()) {
    return Name;
  }
  return InstalledFolder + "/" + Name;
}
