// Which forms get a cross-reference, and to what: the candidate rules of both
// languages run over small dictionaries, with the real lookup deciding which
// forms need an entry. Each case is a pattern that once gave a wrong entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datagen/uBritishSpellings.h"
#include "datagen/uCrossReferences.h"
#include "datagen/uEnglishCandidates.h"
#include "datagen/uIndonesianCandidates.h"
#include "datagen/uSourceFixes.h"
#include "tests/datagen/DraftDictionaries.h"

namespace {

// One expectation: What names the pattern for the failure message, Headword is looked up in the
// built dictionary, and Meaning is its rendered meaning or "(none)" when it has no entry.
struct TCase {
  const char* What;
  const char* Headword;
  const char* Meaning;
};

// English ---------------------------------------------------------------------

TDraftDictionary EnglishWithForms() {
  // Headwords chosen to collide with the forms below: "left" and "found" are already headwords,
  // "tens" and "tense" both offer a reading of "tenses", and "gave" is a noun that only looks like
  // give's past.
  TDraftDictionary dictionary = Dictionary({
      {"man", {"n", {"pria"}, ""}},
      {"menace", {"n", {"ancaman"}, ""}},
      {"sing", {"v", {"menyanyi"}, ""}},
      {"lead", {"v", {"memimpin"}, ""}},
      {"work", {"v", {"bekerja"}, ""}},
      {"worker", {"n", {"pekerja"}, ""}},
      {"do", {"v", {"melakukan"}, ""}},
      {"do", {"n", {"pesta"}, ""}},
      {"set", {"v", {"menaruh"}, ""}},
      {"set", {"adj", {"siap"}, ""}},
      {"salt", {"n", {"garam"}, ""}},
      {"salt", {"adj", {"asin"}, ""}},
      {"cold", {"adj", {"dingin"}, ""}},
      {"deep", {"adj", {"dalam"}, ""}},
      {"deeply", {"adv", {"sangat"}, ""}},
      {"deepen", {"v", {"memperdalam"}, ""}},
      {"sink", {"v", {"tenggelam"}, ""}},
      {"swim", {"v", {"berenang"}, ""}},
      {"leave", {"v", {"meninggalkan"}, ""}},
      {"left", {"adj", {"kiri"}, ""}},
      {"find", {"v", {"menemukan"}, ""}},
      {"found", {"v", {"menemukan"}, "past tense of find"}},
      {"tens", {"n", {"puluhan"}, ""}},
      {"tense", {"adj", {"tegang"}, ""}},
      {"tense", {"v", {"menegang"}, ""}},
      {"life", {"n", {"hidup"}, ""}},
      {"live", {"v", {"tinggal"}, ""}},
      {"bat", {"n", {"kelelawar"}, ""}},
      {"look", {"v", {"melihat"}, ""}},
      {"looked", {"adj", {"dilihat"}, ""}},
      {"look after", {"v", {"menjaga", "merawat"}, ""}},
      {"give", {"v", {"memberi"}, ""}},
      {"give up", {"v", {"menyerah"}, ""}},
      {"gave", {"n", {"chance look-alike"}, ""}},
  });
  TEnglishFormSources sources;
  // Words are the spellings the candidates come from; "saltest" is here but not in Used, and the
  // "superlative not in use" case expects it to get no entry, while "deeper", in both, gets one.
  sources.Words = {"singed", "leaded", "dos",  "setter", "saltest", "colder", "deeper",
                   "sunk",   "sank",   "swum", "swam",   "left",    "found",  "tenses",
                   "lives",  "sings",  "men",  "sets",   "worked",  "looked", "gave"};
  // Used pairs words with numbers; in the "worked" case, "worked" (2) sits below "wrought" (7),
  // and the regular past is the one expected to get an entry.
  sources.Used = {{"sang", 0},   {"led", 1},    {"worked", 2},  {"cola", 3},  {"setter", 4},
                  {"deeper", 5}, {"singed", 6}, {"wrought", 7}, {"leaded", 8}};
  // Exception text in the "form base" line format; "sank" and "sunk" both name sink, which the
  // cases use to tell the past tense from the participle.
  sources.VerbExceptions =
      "sank sink\nsunk sink\nswam swim\nswum swim\nsang sing\nsung sing\nled lead\nleft leave\n"
      "found find\nwrought work\ngave give\n";
  sources.NounExceptions = "men man\nlives life\n";
  // "deeper" is listed as a form of the adverb "deeply", yet the expected entry points at the
  // adjective "deep".
  sources.AdverbExceptions = "deeper deeply\n";
  sources.AdjectiveExceptions = "";
  // "setter" in Nouns matches the case expecting no comparative entry for it; "men" is listed too,
  // yet still gets its plural reference to man.
  sources.Nouns = {"men", "setter"};
  sources.Verbs = {"set"};
  const TEnglishCandidates candidates = EnglishCandidates(dictionary, sources);
  // One options object is changed between the four AddCrossReferences calls, so the order of those
  // calls decides which settings each candidate group gets.
  TCrossReferenceOptions options;
  // Merging lets a form that is already a headword gain a reference, so "left" keeps "kiri (adj)"
  // and gains a line for leave.
  options.MergeIntoHeadwords = true;
  std::vector<TFormCandidate> irregular;
  // Drops an irregular candidate whose form already has an entry saying it is a form of that base:
  // "found" has the note "past tense of find", so it keeps its own meaning with no added
  // reference.
  for (const TFormCandidate& form : candidates.Irregular) {
    const TDraftEntry* own = dictionary.Find(form.Form);
    if (own == nullptr || !SaysItIsAFormOf(*own, form.Base)) {
      irregular.push_back(form);
    }
  }
  // FindLandings is passed as the lookup that decides which forms need an entry of their own.
  AddCrossReferences(dictionary, irregular, options, FindLandings);
  // Inflections run after the irregular forms; the "lives" case expects the life plural above the
  // regular live reference, in this call order.
  AddCrossReferences(dictionary, candidates.Inflected, options, FindLandings);
  options.MergeIntoHeadwords = false;
  // Comparatives are added with merging switched off.
  AddCrossReferences(dictionary, candidates.Compared, options, FindLandings);
  options.BaseNeedsPartOfSpeech = false;
  // Phrasal forms such as "looked after" and "gave up" are checked without the base needing a part
  // of speech, and still without merging.
  AddCrossReferences(dictionary, candidates.Phrasal, options, FindLandings);
  return dictionary;
}

TEST(FormRules, EnglishFormsPointOnlyWhereTheyAreFormsOfTheirBase) {
  const TDraftDictionary dictionary = EnglishWithForms();
  const TCase cases[] = {
      {"irregular plural that is also a noun of its own", "men", "\u00BB man (plural): pria (n)"},
      {"regular past of a verb whose past is irregular", "singed", "(none)"},
      {"regular past of a verb whose past is irregular (2)", "leaded", "(none)"},
      {"regular past in commoner use than the irregular one", "worked",
       "\u00BB work (past): bekerja (v)"},
      {"two-letter base", "dos", "(none)"},
      {"comparative that is a noun of its own", "setter", "(none)"},
      {"superlative not in use", "saltest", "(none)"},
      {"comparative in use, of the adjective rather than an -ly adverb", "deeper",
       "\u00BB deep (comparative): dalam (adj)"},
      {"u-form of two pasts is the participle", "sunk",
       "\u00BB sink (past participle): tenggelam (v)"},
      {"a-form of two pasts is the past tense", "sank", "\u00BB sink (past tense): tenggelam (v)"},
      {"headword that is also a past form", "left",
       "kiri (adj)\n\u00BB leave (past): meninggalkan (v)"},
      {"multi-word verb, regular past", "looked after",
       "\u00BB look after (past): menjaga, merawat (v)"},
      {"multi-word verb, irregular past", "gave up", "\u00BB give up (past): menyerah (v)"},
      {"headword whose note already says whose form it is", "found",
       "menemukan (v: past tense of find)"},
      {"-es plural against a plainer -s reading", "tenses", "(none)"},
      {"irregular and regular readings together", "lives",
       "\u00BB life (plural): hidup (n)\n\u00BB live (3rd person singular): tinggal (v)"},
  };
  // What is streamed on failure, so each mismatch names the pattern it broke.
  for (const TCase& c : cases) {
    EXPECT_EQ(MeaningOf(dictionary, c.Headword), c.Meaning) << c.What;
  }
}

// Indonesian ------------------------------------------------------------------

TDraftDictionary IndonesianWithForms() {
  // Roots set beside look-alikes that an affix makes alike: "nyanyi" and "sanyi" both give
  // "menyanyi" under meN-, "urus" and "kurus" both give "mengurusi", and "ubah" and "rubah" both
  // give "berubah".
  TDraftDictionary dictionary = Dictionary({
      {"pakai", {"v", {"use", "wear"}, ""}},
      {"pakaian", {"n", {"clothes"}, ""}},
      {"pemain", {"n", {"player"}, ""}},
      {"karung", {"n", {"sack"}, ""}},
      {"anggur", {"n", {"wine"}, ""}},
      {"sapu", {"n", {"broom"}, ""}},
      {"nyanyi", {"v", {"sing"}, ""}},
      {"sanyi", {"v", {"chance look-alike"}, ""}},
      {"urus", {"v", {"manage"}, ""}},
      {"tinggi", {"adj", {"high"}, ""}},
      {"cepat", {"adj", {"fast"}, ""}},
      {"cepat", {"v", {"accelerate"}, ""}},
      {"usaha", {"n", {"effort"}, ""}},
      {"perusahaan", {"n", {"company"}, ""}},
      {"batas", {"n", {"border", "limit"}, ""}},
      {"batasan", {"n", {"restriction"}, ""}},
      {"bodoh", {"adj", {"stupid"}, ""}},
      {"kulit", {"n", {"skin"}, ""}},
      {"ganti", {"v", {"replace"}, ""}},
      {"bagi", {"preposition", {"for"}, ""}},
      {"baginda", {"n", {"majesty"}, ""}},
      {"amat", {"adv", {"very"}, ""}},
      {"kurang", {"adv", {"less"}, ""}},
      {"sekurang-kurangnya", {"adv", {"at least"}, ""}},
      {"lima", {"numeral", {"five"}, ""}},
      {"kurus", {"adj", {"thin"}, ""}},
      {"akhir", {"n", {"end"}, ""}},
      {"akhirnya", {"adv", {"finally"}, ""}},
      {"pilu", {"n", {"grief"}, ""}},
      {"kamar", {"n", {"room"}, ""}},
      {"makan", {"v", {"eat"}, ""}},
      {"pikir", {"v", {"think"}, ""}},
      {"kupikir", {"phrase", {"I think"}, ""}},
      {"ibu", {"n", {"mother"}, ""}},
      {"ibun abadi", {"n", {"permafrost"}, ""}},
      {"ras", {"n", {"race"}, ""}},
      {"infeksi", {"n", {"infection"}, ""}},
      {"terindah", {"adj", {"most beautiful"}, ""}},
      {"ubah", {"v", {"change"}, ""}},
      {"rubah", {"n", {"fox"}, ""}},
  });
  TIndonesianFormRules rules;
  // Attested holds the forms the cases look up; "sekurang" is attested, yet as half of the
  // headword "sekurang-kurangnya" it is expected to get no entry.
  rules.Attested = {"pemakaian",   "mengarungi",    "penganggur", "menyapu",    "menyanyi",
                    "berakhirnya", "pemilu",        "dikamar",    "dikamarnya", "dimakan",
                    "kupikirkan",  "ibunya",        "rasi",       "berubah",    "terinfeksi",
                    "mengurusi",   "tertinggi",     "sebodoh",    "berkulit",   "menggantinya",
                    "dimakannya",  "baginya",       "diamati",    "sekurang",   "berlima",
                    "tercepat",    "perusahaannya", "berbatasan"};
  // With "ubah" marked as a core headword, the "berubah" case expects the reference to go to ubah
  // rather than its look-alike rubah.
  rules.CoreHeadwords = {"ubah"};
  // "pemilu" is in NoReference and is expected to get no entry, although "pilu" is a headword.
  rules.NoReference = {"pemilu"};
  // "sapu" is a noun in this dictionary, yet being in VerbalRoots lets "menyapu" point at it.
  rules.VerbalRoots = {"sapu"};
  // With "kurus" marked as a misleading reading of "mengurusi", the form goes to urus; "menyanyi"
  // has no such entry for either of its two roots and gets nothing.
  rules.Misleading = {{"mengurusi", "kurus"}};
  TCrossReferenceOptions options;
  // One base per form, so a form with look-alike roots is given a single reference.
  options.BasesPerForm = 1;
  options.BaseNeedsPartOfSpeech = false;
  // One call adds every Indonesian candidate, since all of them share these options.
  AddCrossReferences(dictionary, IndonesianCandidates(dictionary, rules), options, FindLandings);
  return dictionary;
}

TEST(FormRules, IndonesianFormsPointOnlyAtARootThatCanTakeTheirAffixes) {
  const TDraftDictionary dictionary = IndonesianWithForms();
  // Each expected meaning quotes the root's senses after the affix label, as "dimakan" gives
  // makan's "eat (v)".
  const TCase cases[] = {
      {"circumfix preferred to a prefix on an -an noun", "pemakaian",
       "\u00BB pakai (peN-\u2026-an: process): use, wear (v)"},
      {"meN- replacing the first consonant of a noun", "mengarungi", "(none)"},
      {"bare peN- on a noun", "penganggur", "(none)"},
      {"reviewed noun root that verbal affixes take", "menyapu",
       "\u00BB sapu (meN-: active verb): broom (n)"},
      {"two roots that meN- makes alike", "menyanyi", "(none)"},
      {"root that already carries a clitic", "berakhirnya",
       "\u00BB akhir (ber- + -nya: verb; his, her, its, the): end (n)"},
      {"of two roots that meN- makes alike, the other is listed as misleading", "mengurusi",
       "\u00BB urus (meN-\u2026-i: active verb; applicative): manage (v)"},
      {"ter- on an adjective", "tertinggi",
       "\u00BB tinggi (ter-: most, or in that state): high (adj)"},
      {"ter- on an adjective quotes the adjective", "tercepat",
       "\u00BB cepat (ter-: most, or in that state): fast (adj)"},
      // Read as per-…-an + usaha + -nya it would point at "effort".
      {"a clitic on a headword before a circumfix on its root", "perusahaannya", "(none)"},
      {"ber-…-an on the root before ber- on an -an noun", "berbatasan",
       "\u00BB batas (ber-\u2026-an: verb: each other, or many at once): border, limit (n)"},
      {"se- on an adjective", "sebodoh", "\u00BB bodoh (se-: as \u2026 as): stupid (adj)"},
      {"ber- on a noun", "berkulit", "\u00BB kulit (ber-: having, using or doing): skin (n)"},
      {"-nya after an active verb is its object", "menggantinya",
       "\u00BB ganti (meN- + -nya: active verb; him, her, it): replace (v)"},
      {"-nya after a passive is its agent", "dimakannya",
       "\u00BB makan (di- + -nya: passive; by him, by her): eat (v)"},
      {"-nya after a preposition is its object", "baginya",
       "\u00BB bagi (-nya: him, her, it): for (preposition)"},
      {"suffixed verb of an adverb", "diamati", "(none)"},
      {"half of a reduplicated headword", "sekurang", "(none)"},
      {"ber- on a numeral", "berlima", "(none)"},
      {"listed lexicalised word", "pemilu", "(none)"},
      {"di before a noun is the preposition", "dikamar",
       "\u00BB kamar (di + place: at, in): room (n)"},
      {"di before a noun, with a clitic", "dikamarnya",
       "\u00BB kamar (di + place: at, in; -nya: his, her, its, the): room (n)"},
      {"di before a verb is the passive", "dimakan", "\u00BB makan (di-: passive): eat (v)"},
      {"ku- headword is no root", "kupikirkan",
       "\u00BB pikir (ku-\u2026-kan: I do; causative): think (v)"},
      {"clitic on a three-letter root", "ibunya",
       "\u00BB ibu (-nya: his, her, its, the): mother (n)"},
      {"suffix on a three-letter root", "rasi", "(none)"},
      {"loanword in -si takes verbal affixes", "terinfeksi",
       "\u00BB infeksi (ter-: done, in that state, or by accident): infection (n)"},
      {"ber- look-alikes ranked, our own root first", "berubah",
       "\u00BB ubah (ber-: verb): change (v)"},
  };
  // What is streamed on failure, naming the pattern that broke.
  for (const TCase& c : cases) {
    EXPECT_EQ(MeaningOf(dictionary, c.Headword), c.Meaning) << c.What;
  }
}

// British spellings ------------------------------------------------------------

TEST(BritishSpellings, RulesPairOnlySpellingsThatTheWordListsTellApart) {
  // Words in both lists, such as "gray", "grey", "for" and "four", appear in no expected pair.
  const std::unordered_set<std::string> american = {
      "color",  "colors", "organize", "center", "centered", "catalog", "traveled", "defense",
      "anemia", "gray",   "grey",     "for",    "four",     "check",   "analyze",  "analyzer"};
  const std::unordered_set<std::string> british = {
      "colour",  "colours", "organise", "centre", "centred", "catalogue", "travelled", "defence",
      "anaemia", "grey",    "gray",     "for",    "four",    "cheque",    "analyse",   "analyser"};
  // In the order of the American words.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"analyse", "analyze"},   {"analyser", "analyzer"}, {"anaemia", "anemia"},
      {"catalogue", "catalog"}, {"centre", "center"},     {"centred", "centered"},
      {"cheque", "check"},      {"colour", "color"},      {"colours", "colors"},
      {"defence", "defense"},   {"grey", "gray"},         {"organise", "organize"},
      {"travelled", "traveled"}};
  EXPECT_EQ(SpellingPairs(american, british), expected);
}

// "analyzes" gets no pair even though the British list lacks it and has "analyses".
TEST(BritishSpellings, AmericanListsWithBothSpellingsLeaveItToTheBritishList) {
  // The American list has the British forms of these rules too; the British
  // list lacking the American one tells the pair apart. At the word's start
  // both lists must agree: "egis" is no American "aegis".
  const std::unordered_set<std::string> american = {"enrollment", "enrolment",   "somber", "sombre",
                                                    "hemorrhage", "haemorrhage", "egis",   "aegis",
                                                    "analyzes",   "analyses"};
  // The British list has none of the American-only spellings, and "aegis" is in both lists, so
  // "egis" is expected to stay unpaired.
  const std::unordered_set<std::string> british = {"enrolment", "sombre", "haemorrhage", "aegis",
                                                   "analyses"};
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"enrolment", "enrollment"}, {"haemorrhage", "hemorrhage"}, {"sombre", "somber"}};
  EXPECT_EQ(SpellingPairs(american, british), expected);
}

TEST(BritishSpellings, EachSpellingPointsAtTheHeadwordItsPartnerReaches) {
  // Headwords spelled either way: "color" in the American spelling, "colourant" in the British
  // one, and both "check" and "cheque".
  TDraftDictionary dictionary = Dictionary({
      {"color", {"n", {"warna"}, ""}},
      {"colourant", {"n", {"pewarna"}, ""}},
      {"colonel", {"n", {"kolonel"}, ""}},
      {"analyze", {"v", {"menganalisis"}, ""}},
      {"check", {"v", {"memeriksa"}, ""}},
      {"cheque", {"n", {"cek"}, ""}},
  });
  // SpellingCandidates turns each pair into a candidate pointing at whichever partner FindLandings
  // reaches, so "colorant" points at the British headword colourant.
  const std::vector<std::pair<std::string, std::string>> pairs = {{"colour", "color"},
                                                                  {"colours", "colors"},
                                                                  {"colourant", "colorant"},
                                                                  {"analyser", "analyzer"},
                                                                  {"cheques", "checks"}};
  TCrossReferenceOptions options;
  options.BaseNeedsPartOfSpeech = false;
  AddCrossReferences(dictionary, SpellingCandidates(dictionary, pairs, FindLandings), options,
                     FindLandings);
  // "colours" has no headword of its own, so its reference names the inflection it spells, colors,
  // inside the label.
  const TCase cases[] = {
      {"British spelling of a headword", "colour", "\u00BB color (British spelling): warna (n)"},
      {"British spelling of an inflection", "colours",
       "\u00BB color (British spelling of colors): warna (n)"},
      {"American spelling of a British headword", "colorant",
       "\u00BB colourant (American spelling): pewarna (n)"},
      {"agent noun is no inflection", "analyser", "(none)"},
      {"British form reaching a British headword of its own", "cheques", "(none)"},
  };
  // What is streamed on failure, naming the case that broke.
  for (const TCase& c : cases) {
    EXPECT_EQ(MeaningOf(dictionary, c.Headword), c.Meaning) << c.What;
  }
}

// FreeDict's slips ------------------------------------------------------------

TEST(SourceFixes, ReviewedCorrectionsReplaceJoinOrDropTranslations) {
  // Each article holds a headword, a part of speech and senses of translations and glosses;
  // "blame" appears as both a verb and a noun, and the noun must be left untouched.
  std::vector<TFreedictArticle> articles = {
      {"canary", "n", {{{"burung", "kenari"}, {"bird"}}}},
      {"blame", "v", {{{"menuduh", "menyalahi"}, {"place blame upon"}}}},
      {"whip", "v", {{{"mengaduk"}, {}}, {{"balas membentak"}, {"snap back"}}}},
      {"blame", "n", {{{"kesalahan"}, {}}}},
  };
  // Each fix line is headword TAB given TAB replacement, with "#" lines skipped; "burung|kenari"
  // names two translations to join into one, and an empty replacement drops what it names.
  const std::vector<TSourceFix> fixes = ReadSourceFixes(
      "# comment\n"
      "canary\tburung|kenari\tburung kenari\n"
      "blame\tmenyalahi\tmenyalahkan\n"
      "whip\tbalas membentak\t\n",
      "fixes.tsv");
  // Three fixes, each changing one sense, give a count of 3.
  EXPECT_EQ(ApplySourceFixes(articles, fixes), 3u);
  EXPECT_EQ(articles[0].Senses[0].Translations, (std::vector<std::string>{"burung kenari"}));
  EXPECT_EQ(articles[1].Senses[0].Translations,
            (std::vector<std::string>{"menuduh", "menyalahkan"}));
  // Dropping "balas membentak" leaves that sense with no translations, while the "mengaduk" sense
  // of the same article stays.
  EXPECT_TRUE(articles[2].Senses[1].Translations.empty());
  EXPECT_EQ(articles[3].Senses[0].Translations, (std::vector<std::string>{"kesalahan"}));
}

TEST(SourceFixes, AMalformedLineIsReportedWithItsNumber) {
  for (const char* text : {"canary\tburung\n", "\tburung\tx\n", "a\tb\tc\td\n"}) {
    try {
      ReadSourceFixes(std::string("# c\n") + text, "fixes.tsv");
      // Reached only when no exception was thrown.
      ADD_FAILURE() << "accepted " << text;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()),
                "fixes.tsv line 2: expected headword TAB given TAB replacement");
    }
  }
}

}  // namespace
