// Assembles the two default dictionaries from their sources: FreeDict's
// English-Indonesian data, our own core vocabulary, and the cross-references
// that word lists and inflection rules call for.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "datagen/uCrossReferences.h"
#include "datagen/uSenses.h"
#include "formats/uFreedictArticle.h"

struct TDictdSource {
  std::string Index;
  std::string Data;
};

struct TDataSources {
  TDictdSource Freedict;          // English-Indonesian
  std::string CoreEnglish;        // our English-Indonesian vocabulary
  std::string CoreIndonesian;     // our Indonesian-English vocabulary
  std::string EnglishMisleading;  // reviewed form/base pairs
  std::string IndonesianMisleading;
  std::string IndonesianNoReference;  // reviewed forms that get no reference
  std::string IndonesianVerbalRoots;  // reviewed roots that take verbal affixes
  std::string SourceFixes;            // reviewed corrections of FreeDict's slips
  std::string WordnetDirectory;  // verb.exc, noun.exc, adj.exc, adv.exc, index.noun, index.verb
  std::vector<std::string> EnglishWordLists;  // words a regular form must be one of
  std::string AmericanWords, BritishWords;    // spellings of each (wamerican, wbritish)
  std::string EnglishFrequency;               // subtitle words, most frequent first
  std::string IndonesianFrequency;            // subtitle words: attest affixed forms
  std::vector<TDictdSource> IndonesianTexts;  // other FreeDict dictionaries into Indonesian
};

// The senses of the FreeDict articles by headword, as the forward file shows them.
TDraftDictionary ForwardSenses(const std::vector<TFreedictArticle>& Articles);

// Each Indonesian translation with the English headwords it translates, one
// sense each with part of speech and a short gloss, "screw (n: prison guard)",
// the most frequent English words first. Leaves out a lone lower-case word
// given for a capitalised headword: it is a fragment of a longer name
// ("orang" of "orang Finlandia" for Finn).
TDraftDictionary InvertedSenses(const std::vector<TFreedictArticle>& Articles,
                                const std::vector<std::string>& EnglishByFrequency);

// For every Indonesian word that our English core entries give as a
// translation and that the lookup over Dictionary brings neither to itself
// nor to a headword it starts with, an entry of the English headwords it
// translates, the most frequent first: "lebam" gives "bruise (n)". Senses of
// English forms ("past tense of lie") are left out. Returns the entries added.
size_t AddTranslationsOfCore(TDraftDictionary& Dictionary,
                             const std::vector<TDraftEntry>& CoreEnglish,
                             const std::vector<std::string>& EnglishByFrequency,
                             const TLandingFinder& FindLandings);

// The core entries first, with each source entry's senses after them that
// the core does not already give.
TDraftDictionary MergeCoreFirst(const std::vector<TDraftEntry>& Core,
                                const TDraftDictionary& Source);

// "acting in the interest of good;…": a gloss cut after its first clause,
// with the mark when anything followed, never inside a clause; a bracketed
// aside at the end of the clause is left out.
std::string ShortGloss(const std::string& Gloss);

// Builds OutDir/en_to_id.dic and OutDir/id_to_en.dic, reporting what each
// source added on Log. Throws std::runtime_error when a source is unusable.
void BuildDefaultDictionaries(const TDataSources& Sources, const std::string& OutDir,
                              std::ostream& Log);
