// British spellings of American words, paired by the spelling rules that
// tell the two apart (colour/color, organise/organize, centre/center,
// travelled/traveled, catalogue/catalog, defence/defense, anaemia/anemia,
// and a table of single words: grey, programme, cheque, tyre, aluminium...).
// A pair is kept only when the British word list has the British form and
// the American list the American one; a rule's pair also only when neither
// list has the other spelling, since rules alone would pair "for" and "four".
#pragma once

#include <string>
#include <unordered_set>

#include <utility>
#include <vector>
#include "datagen/uCrossReferences.h"

// The spellings of American that British writes otherwise, made by the rules
// from American: the British ones that make a pair with it.
std::vector<std::string> BritishSpellingsOf(const std::string& American,
                                            const std::unordered_set<std::string>& AmericanWords,
                                            const std::unordered_set<std::string>& BritishWords);

// Every pair (British, American) of the two word lists.
std::vector<std::pair<std::string, std::string>> SpellingPairs(
    const std::unordered_set<std::string>& AmericanWords,
    const std::unordered_set<std::string>& BritishWords);

// The references the pairs call for: the British spelling points at its
// American headword ("colour" » color), or, where only the British one is a
// headword, the American at it ("colorant" » colourant). An inflected
// spelling points at the headword its American form reaches ("colours" »
// color, labelled "British spelling of colors").
std::vector<TFormCandidate> SpellingCandidates(
    const TDraftDictionary& Dictionary,
    const std::vector<std::pair<std::string, std::string>>& Pairs,
    const TLandingFinder& FindLandings);
