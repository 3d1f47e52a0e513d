// Progress of a long conversion on a terminal, as dictzip or pv show it: one
// line on standard error, rewritten in place, that appears only once the work
// has taken longer than a moment and is cleared when it ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

class TProgress {
 public:
  using TClock = std::chrono::steady_clock;

  // Shows nothing until After has passed since construction; a null Out
  // shows nothing at all (standard error is no terminal).
  TProgress(std::ostream* Out, const char* Program, TClock::duration After);
  ~TProgress();
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;

  // Count things of What done ("articles read"), and Done of Total units of
  // the input. Cheap when called often: the line is redrawn a few times a
  // second at most.
  void Update(const char* What, size_t Count, uint64_t Done, uint64_t Total);
  // A step without a count, such as "writing".
  void Step(const char* What);
  // Clears the line, if one is shown, so that what follows starts clean.
  void Finish();

 private:
  bool Due();
  void Show(const std::string& Line);

  std::ostream* FOut;
  const char* FProgram;
  TClock::time_point FShowFrom;
  TClock::time_point FNextRedraw;
  bool FShown = false;
};
