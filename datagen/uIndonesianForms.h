// Indonesian affixed forms: prefixes (with meN- and peN-'s sound changes),
// suffixes, confixes and clitics, combined the way the language combines them.
#pragma once

#include <string>
#include <vector>

#include "datagen/uFormCandidate.h"

struct TIndonesianForm {
  std::string Form;
  std::string Label;      // "di-…-kan: passive, causative"
  size_t AffixCount = 0;  // how many affixes the form adds to its root
  // The root's senses a reference to it best quotes: "v" for verb forms
  // (dimakan), "n" for nouns (makanan), empty for clitics alone.
  std::string PartOfSpeech;
  std::string Prefix;  // "meN", "di"... or empty
  std::string Suffix;  // the derivational suffix, "kan", "i", "an", or empty
  // meN- or peN- took the place of the root's first consonant ("menulis" for
  // tulis), so the form may as well come from a root without it.
  bool ConsonantDropped = false;
  // A circumfix (peN-…-an, per-…-an, ke-…-an, ber-…-an), one affix in meaning.
  bool Confix = false;
};

// The forms of Root, a word of lower-case letters, that the affix rules can
// make. Many are not in use: callers keep those attested in real text. The
// labels' ellipsis is UTF-8 (U+2026).
std::vector<TIndonesianForm> IndonesianForms(const std::string& Root);

// Root with meN- (or peN-, when Prefix is "pe") in front, as spoken: "mengirim"
// for kirim, "memakai" for pakai, "menulis" for tulis, "menyapu" for sapu,
// "mengecat" for cat. Where loanwords keep the root's first consonant
// ("memproduksi") both spellings are given.
std::vector<std::string> WithNasalPrefix(const std::string& Prefix, const std::string& Root);
