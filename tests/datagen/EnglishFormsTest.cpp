/*
 * Tests the generator's English rules: RegularEnglishForms builds regular inflections with their
 * spelling changes, ReadWordnetExceptions reads "form base" exception lines and labels each form,
 * and WithoutApostrophe gives a word with its apostrophe removed. FormsOf reduces candidates to
 * their spellings, checking on the way that each names the given word as its base. Table cases
 * then require a set of forms and forbid one misspelling. Other cases check which words get no
 * forms at all and which label each exception form gets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datagen/uEnglishForms.h"

namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

// A candidate naming a different base is a non-fatal failure, so the remaining forms are still
// collected and checked.
std::vector<std::string> FormsOf(const std::string& Word, TWordClass Class) {
  std::vector<std::string> forms;
  for (const TFormCandidate& candidate : RegularEnglishForms(Word, Class)) {
    EXPECT_EQ(candidate.Base, Word);
    forms.push_back(candidate.Form);
  }
  return forms;
}

// Expected only has to be a subset of the forms made, so the rules may offer more than one
// spelling, as "visit" must give both "visited" and "visitted".
struct TRegularCase {
  const char* Word;
  TWordClass Class;
  std::vector<std::string> Expected;
  const char* NotExpected;  // a misspelling the rules must not make
};

// Each case names its word on failure, so one broken spelling rule shows which word it broke.
TEST(EnglishForms, RegularInflectionsWithTheirSpellingChanges) {
  const TRegularCase cases[] = {
      {"work", TWordClass::Verb, {"works", "worked", "working"}, "workked"},
      {"stop", TWordClass::Verb, {"stops", "stopped", "stopping"}, "stoped"},
      {"try", TWordClass::Verb, {"tries", "tried", "trying"}, "tryed"},
      {"play", TWordClass::Verb, {"plays", "played", "playing"}, "plaied"},
      {"make", TWordClass::Verb, {"makes", "making"}, "makeing"},
      {"die", TWordClass::Verb, {"dies", "died", "dying"}, "dieing"},
      {"see", TWordClass::Verb, {"sees", "seeing"}, "seing"},
      {"visit", TWordClass::Verb, {"visited", "visitted", "visiting"}, "visitt"},
      {"box", TWordClass::Noun, {"boxes"}, "boxs"},
      {"city", TWordClass::Noun, {"cities"}, "citys"},
      {"potato", TWordClass::Noun, {"potatoes", "potatos"}, "potatoies"},
      {"big", TWordClass::Adjective, {"bigger", "biggest"}, "biger"},
      {"happy", TWordClass::Adjective, {"happier", "happiest"}, "happyer"},
      {"nice", TWordClass::Adjective, {"nicer", "nicest"}, "niceer"},
  };
  for (const TRegularCase& c : cases) {
    const std::vector<std::string> forms = FormsOf(c.Word, c.Class);
    EXPECT_THAT(forms, IsSupersetOf(c.Expected)) << c.Word;
    EXPECT_THAT(forms, Not(Contains(std::string(c.NotExpected)))) << c.Word;
  }
}

// A phrase with a space, a capitalised word, a word with an apostrophe and an adverb each yield no
// candidates.
TEST(EnglishForms, OnlyPlainLowerCaseWordsAreInflected) {
  EXPECT_TRUE(RegularEnglishForms("ice cream", TWordClass::Noun).empty());
  EXPECT_TRUE(RegularEnglishForms("Monday", TWordClass::Noun).empty());
  EXPECT_TRUE(RegularEnglishForms("don't", TWordClass::Verb).empty());
  EXPECT_TRUE(RegularEnglishForms("fast", TWordClass::Adverb).empty());
}

TEST(EnglishForms, ExceptionListFormsAreLabelledByWhatTheyAre) {
  // Each line is a form followed by one or more bases; the "broken-hearted x" line must produce no
  // candidate at all.
  const std::vector<TFormCandidate> forms = ReadWordnetExceptions(
      "went go\ngone go\nsaid say\nwas be\nwere be\nbeen be\nis be\nlying lie\n"
      "broken-hearted x\n",
      TWordClass::Verb);
  // Returns the label of the first candidate matching both form and base, or "(none)" when nothing
  // matches.
  auto label = [&forms](const std::string& Form, const std::string& Base) {
    for (const TFormCandidate& candidate : forms) {
      if (candidate.Form == Form && candidate.Base == Base) {
        return candidate.Label;
      }
    }
    return std::string("(none)");
  };
  EXPECT_EQ(label("went", "go"), "past tense");
  EXPECT_EQ(label("gone", "go"), "past participle");
  EXPECT_EQ(label("said", "say"), "past");
  EXPECT_EQ(label("was", "be"), "past tense");
  EXPECT_EQ(label("been", "be"), "past participle");
  EXPECT_EQ(label("is", "be"), "present");
  EXPECT_EQ(label("lying", "lie"), "-ing form");
  EXPECT_EQ(label("broken-hearted", "x"), "(none)");

  // Read as nouns, "crying cry" yields nothing, so only the plural "children" remains.
  const std::vector<TFormCandidate> nouns =
      ReadWordnetExceptions("children child\ncrying cry\n", TWordClass::Noun);
  ASSERT_EQ(nouns.size(), 1u);  // a gerund is no plural
  EXPECT_EQ(nouns[0].Label, "plural");

  // "better good well" names two bases, so three lines give four candidates: indices 0 and 1 are
  // both "better", and index 2 is "best".
  const std::vector<TFormCandidate> adjectives =
      ReadWordnetExceptions("better good well\nbest good\nworse bad\n", TWordClass::Adjective);
  ASSERT_EQ(adjectives.size(), 4u);
  EXPECT_EQ(adjectives[0].Label, "comparative");
  EXPECT_EQ(adjectives[2].Label, "superlative");
}

TEST(EnglishForms, ContractionsAreTypedWithoutTheApostrophe) {
  EXPECT_EQ(WithoutApostrophe("don't"), "dont");
  EXPECT_EQ(WithoutApostrophe("o'clock"), "oclock");
  // A word without an apostrophe gives an empty string rather than itself.
  EXPECT_EQ(WithoutApostrophe("door"), "");
}

}  // namespace
