// English inflections: the regular ones made by rule, with their spelling
// changes, and the irregular ones from WordNet's exception lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datagen/uFormCandidate.h"

enum class TWordClass { Noun, Verb, Adjective, Adverb };

// The candidate inflections of Word as a member of Class. Spelling variants
// that may or may not exist ("travelled", "traveled") are both proposed; a
// word list decides which are words. Nothing for words that are not plain
// lower-case letters.
std::vector<TFormCandidate> RegularEnglishForms(const std::string& Word, TWordClass Class);

// The forms of a WordNet exception list ("went go", one form and its bases a
// line) for the word class the list is of, labelled: irregular verbs' past
// tense, past participle and -ing forms, plurals, comparatives, superlatives.
std::vector<TFormCandidate> ReadWordnetExceptions(std::string_view Text, TWordClass Class);

// "dont" for "don't": contractions as they are often typed. Empty for a word
// without an apostrophe.
std::string WithoutApostrophe(const std::string& Word);
