#include "formats/uProgress.h"

#include <ostream>

namespace {

// Redraws a few times a second: often enough to see it move, seldom enough
// to cost nothing.
constexpr std::chrono::milliseconds kRedraw(200);

}  // namespace

TProgress::TProgress(std::ostream* Out, const char* Program, TClock::duration After)
    : FOut(Out), FProgram(Program), FShowFrom(TClock::now() + After), FNextRedraw(FShowFrom) {}

TProgress::~TProgress() {
  Finish();
}

bool TProgress::Due() {
  if (FOut == nullptr) {
    return false;
  }
  const TClock::time_point now = TClock::now();
  if (now < FNextRedraw) {
    return false;
  }
  FNextRedraw = now + kRedraw;
  return true;
}

void TProgress::Show(const std::string& Line) {
  // Carriage return, the line, and "erase to the end of the line".
  *FOut << "\r" << FProgram << ": " << Line << "\x1B[K" << std::flush;
  FShown = true;
}

void TProgress::Update(const char* What, size_t Count, uint64_t Done, uint64_t Total) {
  if (!Due()) {
    return;
  }
  std::string line = std::to_string(Count) + " " + What;
  if (Total > 0) {
    line += ", " + std::to_string(Done >= Total ? 100 : Done * 100 / Total) + "% of the input";
  }
  Show(line);
}

void TProgress::Step(const char* What) {
  // A step starts at once once the progress shows.
  if (FOut != nullptr && (FShown || TClock::now() >= FShowFrom)) {
    FNextRedraw = TClock::now() + kRedraw;
    Show(What);
  }
}

void TProgress::Finish() {
  if (FShown) {
    *FOut << "\r\x1B[K" << std::flush;
    FShown = false;
  }
}
