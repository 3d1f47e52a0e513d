// A word form that may need a cross-reference to the headword it comes from.
#pragma once

#include <string>

struct TFormCandidate {
  std::string Form;   // "went", "dimakan"
  std::string Base;   // "go", "makan": a headword of the dictionary
  std::string Label;  // what the form is: "past tense", "di-: passive"
};
