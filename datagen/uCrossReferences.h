// Cross-reference entries for word forms the longest-prefix lookup would not
// bring to their base: "went" lands on "we", "dimakan" on "dimana". Each form
// is run through the real lookup over the dictionary being built, and only
// the forms that land elsewhere get an entry of their own.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datagen/uFormCandidate.h"
#include "datagen/uSenses.h"

// What starts every cross-reference: code page 1252 has no arrow.
constexpr const char* kCrossReferenceMark = "\u00BB";  // »

struct TCrossReferenceOptions {
  // A form that is a headword itself ("saw") gets the reference after its
  // own senses, since a second entry of the same headword is never reached.
  bool MergeIntoHeadwords = false;
  size_t BasesPerForm = 2;  // "better": good and well
  size_t SensesQuoted = 2;  // of each base
  // A candidate's part of speech is required of its base ("babied" is no form
  // of a "baby" that is only a noun), or only preferred when quoting it.
  bool BaseNeedsPartOfSpeech = true;
  // Headwords written by hand, which already say what they are ("was"):
  // nothing is merged into them.
  std::set<std::string> WrittenByHand;
  // Reviewed pairs (form, base) whose meanings differ: "sebelum" is not "belum".
  std::set<std::pair<std::string, std::string>> Misleading;
};

struct TCrossReferenceCounts {
  size_t Added = 0;       // new entries
  size_t Merged = 0;      // references added to existing headwords
  size_t Reached = 0;     // forms the lookup already brings to their base
  size_t Misleading = 0;  // candidates left out as listed
  size_t NoBase = 0;      // candidates whose base is no headword of their word class
};

// The headword the lookup lands on for each query ("" for none), over the
// dictionary that Dictionary's entries make.
using TLandingFinder = std::function<std::vector<std::string>(
    const TDraftDictionary& Dictionary, const std::vector<std::string>& Queries)>;

// "» go (past tense): pergi, berangkat (v); jalan (v)": the base's senses of
// PartOfSpeech first, when it has any.
std::string CrossReferenceText(const std::string& Base, const std::string& Label,
                               const std::vector<TSense>& BaseSenses, size_t SensesQuoted,
                               const std::string& PartOfSpeech = {});

// Adds the cross-references that Candidates call for. Candidates of one form
// come in order of preference; a base must be a headword with senses, of the
// candidate's part of speech where BaseNeedsPartOfSpeech.
// References are merged only into entries with senses or references of their own, and
// never twice.
TCrossReferenceCounts AddCrossReferences(TDraftDictionary& Dictionary,
                                         const std::vector<TFormCandidate>& Candidates,
                                         const TCrossReferenceOptions& Options,
                                         const TLandingFinder& FindLandings);

// The landing finder of the program itself: the entries written as a
// dictionary file, loaded by the store and searched with FindLongestPrefix.
std::vector<std::string> FindLandings(const TDraftDictionary& Dictionary,
                                      const std::vector<std::string>& Queries);
