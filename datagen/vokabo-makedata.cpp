// vokabo-makedata: builds the default dictionaries from their sources. Run
// by the build, never installed.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "datagen/uDefaultDictionaries.h"

namespace {

// Printed after every command-line error.
constexpr const char* kUsage =
    "usage: vokabo-makedata --freedict INDEX DATA --core-en FILE --core-id FILE\n"
    "         [--misleading-en FILE] [--misleading-id FILE] [--no-reference-id FILE]\n"
    "         [--verbal-roots-id FILE] [--source-fixes FILE] --wordnet DIR\n"
    "         --english-words FILE... [--american-words FILE --british-words FILE]\n"
    "         --english-frequency FILE --indonesian-frequency FILE\n"
    "         [--indonesian-text INDEX DATA]... -o DIR\n";

}  // namespace

int main(int argc, char** argv) {
  // The program name is left out.
  const std::vector<std::string> args(argv + 1, argv + argc);
  TDataSources sources;
  std::string outDir;
  try {
    for (size_t at = 0; at < args.size(); ++at) {
      // Consumes the following argument by advancing at, so the loop's own ++at steps past it. For
      // --freedict, two calls take INDEX, then DATA. Running off the end throws, which is reported
      // with the usage text.
      auto next = [&]() -> const std::string& {
        if (at + 1 >= args.size()) {
          throw std::invalid_argument(args[at] + " needs a value");
        }
        return args[++at];
      };
      const std::string& option = args[at];
      if (option == "--freedict") {
        sources.Freedict.Index = next();
        sources.Freedict.Data = next();
      } else if (option == "--indonesian-text") {
        TDictdSource source;
        source.Index = next();
        source.Data = next();
        // Repeatable: each INDEX DATA pair is appended in order.
        sources.IndonesianTexts.push_back(source);
      } else if (option == "--core-en") {
        sources.CoreEnglish = next();
      } else if (option == "--core-id") {
        sources.CoreIndonesian = next();
      } else if (option == "--misleading-en") {
        sources.EnglishMisleading = next();
      } else if (option == "--misleading-id") {
        sources.IndonesianMisleading = next();
      } else if (option == "--no-reference-id") {
        sources.IndonesianNoReference = next();
      } else if (option == "--verbal-roots-id") {
        sources.IndonesianVerbalRoots = next();
      } else if (option == "--source-fixes") {
        sources.SourceFixes = next();
      } else if (option == "--wordnet") {
        sources.WordnetDirectory = next();
      } else if (option == "--english-words") {
        // Repeats accumulate here, while every single-value option keeps the last value given.
        sources.EnglishWordLists.push_back(next());
      } else if (option == "--american-words") {
        sources.AmericanWords = next();
      } else if (option == "--british-words") {
        sources.BritishWords = next();
      } else if (option == "--english-frequency") {
        sources.EnglishFrequency = next();
      } else if (option == "--indonesian-frequency") {
        sources.IndonesianFrequency = next();
      } else if (option == "-o") {
        outDir = next();
      } else {
        throw std::invalid_argument("unexpected argument " + option);
      }
    }
    // Only these sources are required; the optional paths stay empty when not given.
    if (outDir.empty() || sources.Freedict.Index.empty() || sources.CoreEnglish.empty() ||
        sources.CoreIndonesian.empty() || sources.WordnetDirectory.empty() ||
        sources.EnglishWordLists.empty() || sources.EnglishFrequency.empty() ||
        sources.IndonesianFrequency.empty()) {
      throw std::invalid_argument("a required source is missing");
    }
  } catch (const std::invalid_argument& error) {
    // Command-line errors exit with status 2 and show the usage text.
    std::cerr << "vokabo-makedata: " << error.what() << "\n" << kUsage;
    return 2;
  }
  try {
    // Any exception from the build, not only std::invalid_argument, ends with status 1 and no
    // usage text.
    BuildDefaultDictionaries(sources, outDir, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "vokabo-makedata: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
