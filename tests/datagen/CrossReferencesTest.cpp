// The cross-reference generator over small dictionaries, with the program's
// own lookup deciding which forms need an entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datagen/uCrossReferences.h"
#include "tests/datagen/DraftDictionaries.h"

namespace {

// One scenario per row: a single form candidate added to a fresh copy of a base dictionary, then
// one headword's resulting meaning compared with the expected text.
struct TCase {
  // Printed with a failing expectation, so a failure names the scenario it came from.
  const char* What;
  // Form, base and label, plus an optional word class as a fourth value, as in the babied and
  // fairies rows.
  TFormCandidate Candidate;
  const char* Headword;  // the entry to look at afterwards
  const char* Meaning;   // what it then says
};

TEST(CrossReferences, EnglishFormsGetAnEntryOnlyWhereTheLookupMissesThem) {
  // Headwords repeat on purpose (go, bat, bring, shine, fairy). The expectations show their senses
  // quoted together, joined by "; ", each followed by its word class in brackets.
  const TDraftDictionary base = Dictionary({
      {"go", {"v", {"pergi", "berangkat"}, "to move"}},
      {"go", {"v", {"jalan"}, ""}},
      {"go", {"n", {"igo"}, "board game"}},
      {"we", {"pronoun", {"kami", "kita"}, ""}},
      {"work", {"v", {"bekerja"}, ""}},
      {"worker", {"n", {"pekerja"}, ""}},
      {"walk", {"v", {"berjalan"}, ""}},
      {"stop", {"v", {"berhenti"}, ""}},
      {"stopper", {"n", {"sumbat"}, ""}},
      {"try", {"v", {"coba", "mencoba"}, ""}},
      {"triage", {"n", {"triase"}, ""}},
      {"don't", {"modal", {"jangan"}, ""}},
      {"don", {"v", {"memakai"}, ""}},
      {"saw", {"n", {"gergaji"}, "tool"}},
      {"see", {"v", {"lihat", "melihat"}, ""}},
      {"numb", {"adj", {"mati rasa"}, ""}},
      {"number", {"n", {"nomor", "angka"}, ""}},
      {"chilly", {"adj", {"dingin"}, ""}},
      {"baby", {"n", {"bayi"}, ""}},
      {"bat", {"n", {"kelelawar"}, ""}},
      {"bat", {"v", {"memukul"}, ""}},
      {"fairy", {"n", {"peri"}, "mythical being"}},
      {"fairing", {"n", {"spakbor"}, ""}},
      {"bring", {"v", {"membawa"}, ""}},
      {"bring", {"v", {"bawa", "membawa"}, "informal"}},
      {"bring", {"v", {"mengajak"}, ""}},
      {"bro", {"n", {"bang"}, ""}},
      {"shine", {"v", {"bersinar"}, "", true}},
      {"shine", {"v", {"menyemir"}, ""}},
      {"shoe", {"n", {"sepatu"}, ""}},
      {"fairy", {"n", {"maho"}, "(derogatory slang) effeminate man"}},
      {"battery", {"n", {"baterai"}, ""}},
  });
  const TCase cases[] = {
      {"irregular verb",
       {"went", "go", "past tense"},
       "went",
       "\u00BB go (past tense): pergi, berangkat (v); jalan (v)"},
      {"regular verb whose prefix lands elsewhere",
       {"worked", "work", "past"},
       "worked",
       "\u00BB work (past): bekerja (v)"},
      {"regular verb that reaches its base", {"walked", "walk", "past"}, "walked", "(none)"},
      {"doubled consonant",
       {"stopped", "stop", "past"},
       "stopped",
       "\u00BB stop (past): berhenti (v)"},
      {"y to i", {"tried", "try", "past"}, "tried", "\u00BB try (past): coba, mencoba (v)"},
      {"contraction typed without apostrophe",
       {"dont", "don't", "without apostrophe"},
       "dont",
       "\u00BB don't (without apostrophe): jangan (modal)"},
      {"form that is already a headword",
       {"saw", "see", "past tense"},
       "saw",
       "gergaji (n: tool)\n\u00BB see (past tense): lihat, melihat (v)"},
      {"listed misleading base", {"number", "numb", "comparative"}, "number", "nomor, angka (n)"},
      {"form whose base is missing", {"children", "child", "plural"}, "children", "(none)"},
      {"base lacking the form's word class", {"babied", "baby", "past", "v"}, "babied", "(none)"},
      {"quoted sense keeping its register",
       {"fairies", "fairy", "plural", "n"},
       "fairies",
       "\u00BB fairy (plural): peri (n); maho (n: derogatory, slang)"},
      {"quoted senses that repeat an earlier one left out",
       {"brought", "bring", "past", "v"},
       "brought",
       "\u00BB bring (past): membawa (v); mengajak (v)"},
      {"only our own senses quoted where the base has any",
       {"shone", "shine", "past", "v"},
       "shone",
       "\u00BB shine (past): bersinar (v)"},
      {"verb form quoting its base's verb senses",
       {"batted", "bat", "past", "v"},
       "batted",
       "\u00BB bat (past): memukul (v)"},
  };
  for (const TCase& c : cases) {
    // Each row starts from the untouched base. Without the copy, an entry added by one row could
    // change what the lookup finds for a later row, as the last test shows.
    TDraftDictionary dictionary = base;
    TCrossReferenceOptions options;
    // Only the saw row depends on this: its existing "gergaji" text is kept and the reference is
    // appended on a new line below it.
    options.MergeIntoHeadwords = true;
    // This pair makes the number row keep its own senses, "nomor, angka (n)", with no reference to
    // numb.
    options.Misleading = {{"number", "numb"}};
    // The candidate list holds just this row's candidate, so each row's expectation depends on
    // that form alone.
    AddCrossReferences(dictionary, {c.Candidate}, options, FindLandings);
    EXPECT_EQ(MeaningOf(dictionary, c.Headword), c.Meaning) << c.What;
  }
}

TEST(CrossReferences, IndonesianAffixedFormsPointAtTheirRoot) {
  const TDraftDictionary base = Dictionary({
      {"makan", {"v", {"eat"}, ""}},
      {"dimana", {"adv", {"where"}, "informal for di mana"}},
      {"ganti", {"v", {"replace", "change"}, ""}},
      {"mengganggu", {"v", {"disturb"}, ""}},
      {"kata", {"n", {"word"}, ""}},
      {"katak", {"n", {"frog"}, ""}},
      {"pada", {"preposition", {"at", "on"}, ""}},
      {"padam", {"v", {"go out"}, "of a fire or light"}},
      {"rasa", {"n", {"feeling", "taste"}, ""}},
      {"kuras", {"v", {"drain"}, ""}},
      {"belum", {"adv", {"not yet"}, ""}},
      {"sebelah", {"n", {"side"}, ""}},
  });
  // Each prefix or suffix row expects the root's senses quoted under the affix label. The -nya row
  // and the sebelum row expect nothing added.
  const TCase cases[] = {
      {"di-",
       {"dimakan", "makan", "di-: passive"},
       "dimakan",
       "\u00BB makan (di-: passive): eat (v)"},
      {"meN-",
       {"mengganti", "ganti", "meN-: active verb"},
       "mengganti",
       "\u00BB ganti (meN-: active verb): replace, change (v)"},
      {"-kan",
       {"katakan", "kata", "-kan: causative"},
       "katakan",
       "\u00BB kata (-kan: causative): word (n)"},
      {"-mu",
       {"padamu", "pada", "-mu: your, you"},
       "padamu",
       "\u00BB pada (-mu: your, you): at, on (preposition)"},
      {"ku-",
       {"kurasa", "rasa", "ku-: I do"},
       "kurasa",
       "\u00BB rasa (ku-: I do): feeling, taste (n)"},
      {"-nya reaching its base", {"makannya", "makan", "-nya"}, "makannya", "(none)"},
      {"listed misleading base", {"sebelum", "belum", "se-: one, same"}, "sebelum", "(none)"},
  };
  for (const TCase& c : cases) {
    TDraftDictionary dictionary = base;
    TCrossReferenceOptions options;
    options.BasesPerForm = 1;
    // The sebelum row relies on this pair to get "(none)" rather than a reference to belum.
    options.Misleading = {{"sebelum", "belum"}};
    AddCrossReferences(dictionary, {c.Candidate}, options, FindLandings);
    EXPECT_EQ(MeaningOf(dictionary, c.Headword), c.Meaning) << c.What;
  }
}

// With default options the generator runs over all five candidates at once, rather than one
// candidate per run as in the tests above.
TEST(CrossReferences, TheFirstBasesOfAFormAreKeptAndLabelsOfOneBaseJoined) {
  TDraftDictionary dictionary = Dictionary({
      {"good", {"adj", {"baik"}, ""}},
      {"well", {"adv", {"dengan baik"}, ""}},
      {"bet", {"v", {"bertaruh"}, ""}},
      {"work", {"v", {"bekerja"}, ""}},
      {"work", {"n", {"pekerjaan"}, ""}},
      {"workshop", {"n", {"bengkel"}, ""}},
  });
  TCrossReferenceOptions options;
  const TCrossReferenceCounts counts =
      AddCrossReferences(dictionary,
                         {{"better", "good", "comparative"},
                          {"better", "well", "comparative"},
                          {"better", "bet", "comparative"},
                          {"works", "work", "plural"},
                          {"works", "work", "3rd person singular"}},
                         options, FindLandings);
  // Only good and well appear for better. The third listed base, bet, is left out even though it
  // has an entry.
  EXPECT_EQ(MeaningOf(dictionary, "better"),
            "\u00BB good (comparative): baik (adj)\n\u00BB well (comparative): dengan baik (adv)");
  // The two labels of the one base work are joined by ", ". The base's v and n senses are both
  // quoted, separated by "; ".
  EXPECT_EQ(MeaningOf(dictionary, "works"),
            "\u00BB work (plural, 3rd person singular): bekerja (v); pekerjaan (n)");
  // Added counts forms, not candidates: five candidates over two forms give 2.
  EXPECT_EQ(counts.Added, 2u);
}

// The order of the candidates matters here: singly is handled before singl exists as an entry.
TEST(CrossReferences, AFormWhoseLookupAnAddedEntryCapturesGetsItsOwn) {
  // "singly" reaches "sing" until the entry added for "singl" captures it.
  TDraftDictionary dictionary = Dictionary({
      {"sing", {"v", {"bernyanyi"}, ""}},
      {"go", {"v", {"pergi"}, ""}},
  });
  TCrossReferenceOptions options;
  const TCrossReferenceCounts counts = AddCrossReferences(
      dictionary, {{"singly", "sing", "a"}, {"singl", "go", "b"}}, options, FindLandings);
  // Both forms end with an entry of their own, singly included.
  EXPECT_EQ(counts.Added, 2u);
  // No form is counted as reached, since the entry added for singl takes over the lookup of singly
  // that first landed on sing.
  EXPECT_EQ(counts.Reached, 0u);
  // The entry for singly still quotes its listed base sing, not singl, whose entry captured its
  // lookup.
  EXPECT_EQ(MeaningOf(dictionary, "singly"), "\u00BB sing (a): bernyanyi (v)");
}

}  // namespace
