/*
 * Turns the limits into the text shown for an over-long entry and into the message for an entry
 * that is refused.
 */
#include "dictionary/uEntryLimits.h"

std::string CutAtLimit(std::string_view Text, size_t Limit) {
  if (Text.size() <= Limit) {
    return std::string(Text);
  }
  std::string cut;
  // The result is Limit bytes of text followed by kCutMark, so reserving that total means one
  // allocation.
  cut.reserve(Limit + kCutMark.size());
  cut.append(Text.substr(0, Limit));
  cut.append(kCutMark);
  return cut;
}

std::string DescribeOverLimit(size_t HeadwordBytes, size_t MeaningBytes) {
  const auto describe = [](const char* Part, size_t Bytes, size_t Limit) {
    return std::string(Part) + " of " + std::to_string(Bytes) + " bytes, more than the " +
           std::to_string(Limit) + " allowed";
  };
  if (HeadwordBytes > kMaxHeadwordBytes) {
    return describe("headword", HeadwordBytes, kMaxHeadwordBytes);
  }
  if (MeaningBytes > kMaxMeaningBytes) {
    return describe("meaning", MeaningBytes, kMaxMeaningBytes);
  }
  return {};
}
