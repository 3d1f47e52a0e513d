// Which English forms get a cross-reference to which base: WordNet's
// irregular forms and the regular inflections of every headword, kept when
// they are words and their base has the word class they inflect.
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "datagen/uFormCandidate.h"
#include "datagen/uSenses.h"

struct TEnglishFormSources {
  std::unordered_set<std::string> Words;  // a form must be one of them
  // Words of real text (subtitles) with their frequency rank, 0 the commonest.
  std::unordered_map<std::string, size_t> Used;
  // WordNet's exception lists, as text: verb.exc, noun.exc, adj.exc, adv.exc.
  std::string VerbExceptions, NounExceptions, AdjectiveExceptions, AdverbExceptions;
  // WordNet's noun and verb lemmas: a comparative that is one ("setter") is
  // a word of its own.
  std::unordered_set<std::string> Nouns, Verbs;
};

struct TEnglishCandidates {
  std::vector<TFormCandidate> Irregular;        // went, children, better
  std::vector<TFormCandidate> Inflected;        // worked, stopping, cats
  std::vector<TFormCandidate> Compared;         // colder, coldest
  std::vector<TFormCandidate> Unapostrophised;  // dont
  std::vector<TFormCandidate> Phrasal;          // looked after, gave up
};

TEnglishCandidates EnglishCandidates(const TDraftDictionary& Dictionary,
                                     const TEnglishFormSources& Sources);

// Of the regular readings of one form, those of the longest base: "tenses" is
// a form of "tense", not of "tens".
std::vector<TFormCandidate> WithLongestBases(std::vector<TFormCandidate> Forms);

// The headword's senses given with our own notes already say that it is a
// form of Base ("found": "past tense of find").
bool SaysItIsAFormOf(const TDraftEntry& Entry, const std::string& Base);
