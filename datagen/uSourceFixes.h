// Reviewed corrections of slips in FreeDict's English-Indonesian data, applied
// before either direction is made from it: a translation list that a comma
// split in two ("burung, kenari" for canary), or a translation that means
// something else ("menyalahi" for blame).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/uFreedictArticle.h"

struct TSourceFix {
  std::string Headword;                  // the English headword
  std::vector<std::string> Given;        // translations as the source gives them, in order
  std::vector<std::string> Replacement;  // what stands instead; empty drops them
};

// "headword TAB given|given TAB replacement|replacement" lines; '#' starts a
// comment. Throws std::runtime_error naming Name and the line when one is
// malformed.
std::vector<TSourceFix> ReadSourceFixes(std::string_view Text, const std::string& Name);

// Applies each fix to every sense of its headword that holds the given
// translations one after another. Returns how many senses changed.
size_t ApplySourceFixes(std::vector<TFreedictArticle>& Articles,
                        const std::vector<TSourceFix>& Fixes);
