// A word form that may need a cross-reference to the headword it comes from.
#pragma once

#include <string>

struct TFormCandidate {
  std::string Form;   // "went", "dimakan"
  std::string Base;   // "go", "makan": a headword of the dictionary
  std::string Label;  // what the form is: "past tense", "di-: passive"
  // The base's senses a reference quotes first: a verb form quotes the verb
  // senses of its base. Empty for no preference.
  std::string PartOfSpeech = {};
};
