/*
 * Tests IndonesianForms, which builds the affixed forms of a root, each with a label and the part
 * of speech of the root senses the form quotes, and WithNasalPrefix, which spells a nasal prefix
 * onto a root with its sound changes. LabelOf and QuotedPartOfSpeech scan the forms for one
 * spelling and return a field of the first match, or "(not made)". The cases cover each affix kind
 * and its consonant changes, forms that must not be made, and words that give no forms at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datagen/uIndonesianForms.h"

namespace {

// The label IndonesianForms gives Form of Root, or "(not made)".
std::string LabelOf(const std::string& Root, const std::string& Form) {
  // Returns the first match, so if two affixes gave the same spelling, only the first label would
  // be seen.
  for (const TIndonesianForm& form : IndonesianForms(Root)) {
    if (form.Form == Form) {
      return form.Label;
    }
  }
  return "(not made)";
}

struct TAffixCase {
  const char* Root;
  const char* Form;
  const char* Label;
};

TEST(IndonesianForms, EachAffixKindWithItsSoundChanges) {
  // A root may appear in several rows ("makan", "tulis", "lihat", "baik"), each row checking one
  // of its forms.
  const TAffixCase cases[] = {
      {"makan", "dimakan", "di-: passive"},
      {"ganti", "mengganti", "meN-: active verb"},
      {"kirim", "mengirim", "meN-: active verb"},  // k drops
      {"pakai", "memakai", "meN-: active verb"},   // p drops
      {"tulis", "menulis", "meN-: active verb"},   // t drops
      {"sapu", "menyapu", "meN-: active verb"},    // s becomes ny
      {"cari", "mencari", "meN-: active verb"},
      {"lihat", "melihat", "meN-: active verb"},
      {"cat", "mengecat", "meN-: active verb"},  // one syllable
      {"main", "bermain", "ber-: verb"},
      {"renang", "berenang", "ber-: verb"},  // ber- before r
      {"tawa", "tertawa", "ter-: accidental or most"},
      {"tulis", "penulis", "peN-: doer or tool"},
      {"datang", "kedatangan", "ke-\u2026-an: state or event"},
      {"baik", "perbaikan", "per-\u2026-an: matter or place"},
      {"buah", "sebuah", "se-: one, same"},
      {"kata", "katakan", "-kan: causative"},
      {"duduk", "duduki", "-i: applicative"},
      {"makan", "makanan", "-an: noun"},
      {"rumah", "rumahnya", "-nya: his, her, its, the"},
      {"pada", "padamu", "-mu: your, you"},
      {"rasa", "kurasa", "ku-: I do"},
      {"lihat", "kaulihat", "kau-: you do"},
      {"butuh", "dibutuhkan", "di-\u2026-kan: passive; causative"},
      {"baik", "memperbaiki", "memper-\u2026-i: make more; applicative"},
      {"makan", "dimakannya", "di- + -nya: passive; his, her, its, the"},
  };
  for (const TAffixCase& c : cases) {
    EXPECT_EQ(LabelOf(c.Root, c.Form), c.Label) << c.Root << " -> " << c.Form;
  }
}

// The root's senses a form's cross-reference quotes first.
std::string QuotedPartOfSpeech(const std::string& Root, const std::string& Form) {
  for (const TIndonesianForm& form : IndonesianForms(Root)) {
    if (form.Form == Form) {
      return form.PartOfSpeech;
    }
  }
  return "(not made)";
}

// An empty part of speech, as for "sebuah", means no particular senses of the root are quoted.
TEST(IndonesianForms, QuotesTheRootsSensesThatExplainTheForm) {
  const struct {
    const char* Root;
    const char* Form;
    const char* PartOfSpeech;
  } cases[] = {
      {"lontar", "pelontar", "v"},  // thrower, not palm leaf
      {"daki", "pendakian", "v"},   // climb, not grime
      {"makan", "makanan", "n"},   {"datang", "kedatangan", "n"},
      {"main", "bermain", "v"},    {"buah", "sebuah", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuotedPartOfSpeech(c.Root, c.Form), c.PartOfSpeech) << c.Root << " -> " << c.Form;
  }
}

TEST(IndonesianForms, NoImpossibleCombinations) {
  EXPECT_EQ(LabelOf("cari", "carii"), "(not made)");       // -i after i
  EXPECT_EQ(LabelOf("datang", "kedatang"), "(not made)");  // ke- needs -an here
  EXPECT_EQ(LabelOf("makan", "makan"), "(not made)");      // the root itself
  // A capitalised name and a phrase with a space give no forms at all.
  EXPECT_TRUE(IndonesianForms("Jakarta").empty());
  EXPECT_TRUE(IndonesianForms("rumah sakit").empty());
}

// The sound-changed spelling comes first and the one keeping the root's first consonant second, as
// in "memroduksi" then "memproduksi"; "syukur" gets a single spelling.
TEST(IndonesianForms, LoanwordsKeepTheirFirstConsonantAsAnAlternative) {
  EXPECT_EQ(WithNasalPrefix("me", "produksi"),
            (std::vector<std::string>{"memroduksi", "memproduksi"}));
  EXPECT_EQ(WithNasalPrefix("pe", "tulis"), (std::vector<std::string>{"penulis", "pentulis"}));
  EXPECT_EQ(WithNasalPrefix("me", "syukur"), (std::vector<std::string>{"mensyukur"}));
}

}  // namespace
