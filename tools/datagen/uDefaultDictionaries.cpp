/*
 * Builds the two default dictionaries from FreeDict English-Indonesian articles, hand-written core
 * vocabularies and word lists. The English-Indonesian draft takes each article's senses directly,
 * and the Indonesian-English draft inverts them so each translation becomes a headword; in both,
 * the core entries are placed before the FreeDict senses are merged in. Each draft then gains
 * cross-reference entries from forms to their bases: for English, WordNet irregular forms, regular
 * inflections, comparatives and contractions typed without apostrophe, in that order; for
 * Indonesian, attested affixed forms. Each pass sees the entries the passes before it added, and
 * the English file is written before the Indonesian draft is built.
 */
#include "uDefaultDictionaries.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "uCoreVocabulary.h"
#include "uCrossReferences.h"
#include "uDictdConversion.h"
#include "uDictdIndex.h"
#include "uDictionaryFiles.h"
#include "uDictionaryWriter.h"
#include "uEnglishForms.h"
#include "uIndonesianForms.h"
#include "uInputFiles.h"
#include "uSenseText.h"

namespace {

// Only a to z count: a digit, hyphen, apostrophe or byte above 0x7F fails the word, and so does
// the empty string.
bool IsLowerWord(const std::string& Word) {
  return !Word.empty() &&
         std::all_of(Word.begin(), Word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool IsCapitalised(const std::string& Word) {
  return !Word.empty() && Word[0] >= 'A' && Word[0] <= 'Z';
}

// Folds ASCII capitals only; bytes above 0x7F pass through unchanged.
std::string Lowered(std::string Text) {
  for (char& c : Text) {
    c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return Text;
}

// Words of lower-case ASCII letters in Text.
template <typename TVisit>
void ForEachLowerToken(const std::string& Text, TVisit&& Visit) {
  std::string token;
  // The appended space flushes a token that runs to the end of Text. Capitals are folded first, so
  // "Kereta-Api" visits "kereta" and "api"; any other byte, an apostrophe or a byte above 0x7F
  // included, ends a token.
  for (const char c : Text + " ") {
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower >= 'a' && lower <= 'z') {
      token += lower;
    } else {
      if (!token.empty()) {
        Visit(token);
      }
      token.clear();
    }
  }
}

// The index file is read as it is; the data file may be compressed.
std::vector<TFreedictArticle> ReadArticles(const TDictdSource& Source) {
  return ReadFreedictArticles(ParseDictdIndex(ReadInputFile(Source.Index)),
                              ReadPossiblyCompressedFile(Source.Data));
}

std::string ReadText(const std::string& Path) {
  return ReadInputFile(Path);
}

std::set<std::pair<std::string, std::string>> ReadMisleading(const std::string& Path) {
  // An empty path means no misleading pairs; otherwise the path is handed to the parser along with
  // the text.
  return Path.empty() ? std::set<std::pair<std::string, std::string>>{}
                      : ReadFormBasePairs(ReadText(Path), Path);
}

void WriteDictionary(const TDraftDictionary& Dictionary, const std::string& Path,
                     std::ostream& Log) {
  std::vector<TTextEntry> entries;
  entries.reserve(Dictionary.Size());
  for (const TDraftEntry& entry : Dictionary.Entries()) {
    // Each entry becomes its headword and the text RenderMeaning makes of the entry.
    entries.push_back({entry.Headword, RenderMeaning(entry)});
  }
  TEncodedEntries encoded = EncodeEntries(entries);
  std::string error;
  // A failed write throws with the writer's message, so nothing is logged for that file.
  if (!WriteDictionaryFile(Path, std::move(encoded.Entries), error)) {
    throw std::runtime_error(error);
  }
  Log << Path << ": " << Dictionary.Size() << " entries\n";
}

void ReportCounts(std::ostream& Log, const char* Kind, const TCrossReferenceCounts& Counts) {
  Log << "  " << Kind << ": " << Counts.Added << " entries added, " << Counts.Merged
      << " merged into headwords, " << Counts.Reached << " already reached, " << Counts.Misleading
      << " left out as misleading\n";
}

std::set<std::string> Headwords(const std::vector<TDraftEntry>& Entries) {
  std::set<std::string> headwords;
  for (const TDraftEntry& entry : Entries) {
    headwords.insert(entry.Headword);
  }
  return headwords;
}

// English ---------------------------------------------------------------------

// Of the regular readings of one form, those of the longest base: "tenses" is
// a form of "tense", not of "tens".
std::vector<TFormCandidate> WithLongestBases(std::vector<TFormCandidate> Forms) {
  // First pass: the longest base length seen for each form. Second pass: readings with a shorter
  // base are removed, so for "tenses" the base "tense" (5) stays and "tens" (4) goes; bases of
  // equal longest length are all kept.
  std::map<std::string, size_t> longest;
  for (const TFormCandidate& form : Forms) {
    size_t& length = longest[form.Form];
    length = std::max(length, form.Base.size());
  }
  Forms.erase(std::remove_if(Forms.begin(), Forms.end(),
                             [&longest](const TFormCandidate& Form) {
                               return Form.Base.size() < longest[Form.Form];
                             }),
              Forms.end());
  return Forms;
}

// Distinct classes in the order their parts of speech first appear; only "n", "v" and "adj" map to
// a class, so an entry never yields Adverb here.
std::vector<TWordClass> WordClasses(const TDraftEntry& Entry) {
  std::vector<TWordClass> classes;
  auto add = [&classes](TWordClass Class) {
    if (std::find(classes.begin(), classes.end(), Class) == classes.end()) {
      classes.push_back(Class);
    }
  };
  for (const TSense& sense : Entry.Senses) {
    if (sense.PartOfSpeech == "n") {
      add(TWordClass::Noun);
    } else if (sense.PartOfSpeech == "v") {
      add(TWordClass::Verb);
    } else if (sense.PartOfSpeech == "adj") {
      add(TWordClass::Adjective);
    }
  }
  return classes;
}

void AddEnglishCrossReferences(TDraftDictionary& Dictionary, const TDataSources& Sources,
                               const std::set<std::string>& CoreHeadwords, std::ostream& Log) {
  // The union of all English word lists; a form is used only if it appears here.
  std::unordered_set<std::string> words;
  for (const std::string& path : Sources.EnglishWordLists) {
    for (std::string& word : ReadWordList(ReadText(path))) {
      words.insert(std::move(word));
    }
  }
  TCrossReferenceOptions options;
  // Merging is on for the irregular and regular inflection passes, and the core headwords are
  // passed as written by hand.
  options.MergeIntoHeadwords = true;
  options.WrittenByHand = CoreHeadwords;
  options.Misleading = ReadMisleading(Sources.EnglishMisleading);

  std::vector<TFormCandidate> irregular;
  // WordNet exception files, one per word class, each read with the class its forms belong to.
  const std::pair<const char*, TWordClass> lists[] = {{"verb.exc", TWordClass::Verb},
                                                      {"noun.exc", TWordClass::Noun},
                                                      {"adj.exc", TWordClass::Adjective},
                                                      {"adv.exc", TWordClass::Adverb}};
  for (const auto& [file, wordClass] : lists) {
    for (TFormCandidate& form :
         ReadWordnetExceptions(ReadText(Sources.WordnetDirectory + "/" + file), wordClass)) {
      // Irregular forms missing from the English word lists are dropped.
      if (words.count(form.Form) > 0) {
        irregular.push_back(std::move(form));
      }
    }
  }
  // Irregular forms go first, so the regular pass below merges into the entries they create and
  // FindLandings sees them.
  ReportCounts(Log, "English irregular forms",
               AddCrossReferences(Dictionary, irregular, options, FindLandings));

  // Verbs whose past is irregular: a headword spelt like their regular past
  // is another word ("seed" is not the past of "see", nor "bed" of "be").
  std::set<std::string> irregularPast;
  for (const TFormCandidate& form : irregular) {
    // Only past-type readings count: a base is marked when one of its irregular verb forms, other
    // than an -ing form or a present, is not among the forms RegularEnglishForms makes of it.
    if (form.PartOfSpeech != "v" || form.Label == "-ing form" || form.Label == "present") {
      continue;
    }
    const std::vector<TFormCandidate> regularForms =
        RegularEnglishForms(form.Base, TWordClass::Verb);
    if (std::none_of(regularForms.begin(), regularForms.end(),
                     [&form](const TFormCandidate& R) { return R.Form == form.Form; })) {
      irregularPast.insert(form.Base);
    }
  }

  std::vector<TFormCandidate> regular;
  std::vector<TFormCandidate> unapostrophised;
  // A copy of the entries as they stand after the irregular pass; Dictionary is only read inside
  // this loop.
  const std::vector<TDraftEntry> entries = Dictionary.Entries();
  for (const TDraftEntry& entry : entries) {
    if (entry.Senses.empty()) {
      continue;
    }
    for (const TWordClass wordClass : WordClasses(entry)) {
      for (TFormCandidate& form : RegularEnglishForms(entry.Headword, wordClass)) {
        // Example: if "see" is in irregularPast and its regular past "seed" is a headword, "seed"
        // stays its own word and is not offered as a form of "see".
        const bool otherWord = form.Label == "past" && irregularPast.count(form.Base) > 0 &&
                               Dictionary.Find(form.Form) != nullptr;
        if (words.count(form.Form) > 0 && !otherWord) {
          regular.push_back(std::move(form));
        }
      }
    }
    // "don't" gives the candidate "dont" when that is all lower-case letters and not a listed
    // word; a headword without an apostrophe gives itself, which GroupByForm skips as form equal
    // to base.
    const std::string plain = WithoutApostrophe(entry.Headword);
    if (IsLowerWord(plain) && words.count(plain) == 0) {
      unapostrophised.push_back({plain, entry.Headword, "without apostrophe", {}});
    }
  }
  // Applied to all regular readings together, so a form derived from two entries keeps only the
  // longest base.
  regular = WithLongestBases(std::move(regular));
  // Comparatives are merged into no headword: "liver" is no form of "live".
  std::vector<TFormCandidate> compared;
  std::vector<TFormCandidate> inflected;
  for (TFormCandidate& form : regular) {
    (form.PartOfSpeech == "adj" ? compared : inflected).push_back(std::move(form));
  }
  ReportCounts(Log, "English regular forms",
               AddCrossReferences(Dictionary, inflected, options, FindLandings));
  // Turning merging off keeps comparatives and contractions out of existing headwords; the
  // misleading list and other options stay as set.
  options.MergeIntoHeadwords = false;
  ReportCounts(Log, "English comparatives and superlatives",
               AddCrossReferences(Dictionary, compared, options, FindLandings));
  ReportCounts(Log, "English contractions typed without apostrophe",
               AddCrossReferences(Dictionary, unapostrophised, options, FindLandings));
}

// Indonesian ------------------------------------------------------------------

std::unordered_set<std::string> AttestedIndonesianWords(
    const TDataSources& Sources, const std::vector<TFreedictArticle>& English) {
  std::unordered_set<std::string> attested;
  // Words of the frequency list count as attested, along with every lower-case token of the
  // translations in the English articles and in each extra Indonesian text.
  for (std::string& word : ReadWordList(ReadText(Sources.IndonesianFrequency))) {
    attested.insert(std::move(word));
  }
  auto addTranslations = [&attested](const std::vector<TFreedictArticle>& Articles) {
    for (const TFreedictArticle& article : Articles) {
      for (const TFreedictSense& sense : article.Senses) {
        for (const std::string& translation : sense.Translations) {
          ForEachLowerToken(translation, [&attested](const std::string& t) { attested.insert(t); });
        }
      }
    }
  };
  addTranslations(English);
  for (const TDictdSource& source : Sources.IndonesianTexts) {
    addTranslations(ReadArticles(source));
  }
  return attested;
}

void AddIndonesianCrossReferences(TDraftDictionary& Dictionary, const TDataSources& Sources,
                                  const std::vector<TFreedictArticle>& English,
                                  const std::set<std::string>& CoreHeadwords, std::ostream& Log) {
  const std::unordered_set<std::string> attested = AttestedIndonesianWords(Sources, English);
  std::unordered_map<std::string, size_t> rank;
  const std::vector<std::string> frequent = ReadWordList(ReadText(Sources.IndonesianFrequency));
  for (size_t i = 0; i < frequent.size(); ++i) {
    // emplace keeps the first position of a word listed twice, so rank is its earliest position.
    rank.emplace(frequent[i], i);
  }
  struct TRanked {
    TFormCandidate Candidate;
    size_t AffixCount;
    bool Core;
    size_t RootRank;
  };
  std::vector<TRanked> ranked;
  for (const TDraftEntry& entry : Dictionary.Entries()) {
    // Roots of three letters or fewer make too many chance look-alikes
    // ("rasi" is no form of "ras", nor "berak" of "rak").
    if (entry.Senses.empty() || entry.Headword.size() < 4 || !IsLowerWord(entry.Headword)) {
      continue;
    }
    const auto at = rank.find(entry.Headword);
    // A root not on the frequency list ranks after every listed one.
    const size_t rootRank = at == rank.end() ? rank.size() : at->second;
    for (TIndonesianForm& form : IndonesianForms(entry.Headword)) {
      if (attested.count(form.Form) > 0) {
        ranked.push_back({{std::move(form.Form), entry.Headword, std::move(form.Label),
                           std::move(form.PartOfSpeech)},
                          form.AffixCount,
                          CoreHeadwords.count(entry.Headword) > 0,
                          rootRank});
      }
    }
  }
  // The likeliest analysis of a form first: fewest affixes, then a root of
  // our own vocabulary, then the more frequent root.
  std::stable_sort(ranked.begin(), ranked.end(), [](const TRanked& A, const TRanked& B) {
    // Sorting by form first brings every analysis of a form together; the stable sort keeps entry
    // order for candidates equal in all four keys.
    if (A.Candidate.Form != B.Candidate.Form) {
      return A.Candidate.Form < B.Candidate.Form;
    }
    if (A.AffixCount != B.AffixCount) {
      return A.AffixCount < B.AffixCount;
    }
    if (A.Core != B.Core) {
      return A.Core;
    }
    return A.RootRank < B.RootRank;
  });
  std::vector<TFormCandidate> candidates;
  for (TRanked& item : ranked) {
    candidates.push_back(std::move(item.Candidate));
  }
  TCrossReferenceOptions options;
  // With one base per form, GroupByForm keeps only the first candidate of each form, the one the
  // sort ranks best; a later candidate with the same root can still add its label.
  options.BasesPerForm = 1;
  options.BaseNeedsPartOfSpeech = false;
  options.Misleading = ReadMisleading(Sources.IndonesianMisleading);
  ReportCounts(Log, "Indonesian affixed forms",
               AddCrossReferences(Dictionary, candidates, options, FindLandings));
}

}  // namespace

std::string ShortGloss(const std::string& Gloss) {
  constexpr size_t kLongest = 40;
  // Keeps the gloss up to its first semicolon, or all of it when there is none.
  std::string text = Gloss.substr(0, Gloss.find(';'));
  const size_t bracket = text.find(" (");
  // A bracketed aside from " (" on is dropped unless it starts the text: "to walk (on foot); to
  // go" gives "to walk".
  if (bracket != std::string::npos && bracket > 0) {
    text.erase(bracket);
  }
  if (text.size() <= kLongest) {
    return text;
  }
  // A text over 40 bytes is cut at its last space at or before byte 40, or at byte 40 when there
  // is none or it is the first byte, and then gets an ellipsis.
  const size_t space = text.rfind(' ', kLongest);
  return text.substr(0, space == std::string::npos || space == 0 ? kLongest : space) + "\u2026";
}

TDraftDictionary ForwardSenses(const std::vector<TFreedictArticle>& Articles) {
  TDraftDictionary dictionary;
  for (const TFreedictArticle& article : Articles) {
    // Articles sharing a headword add their senses to one entry in article order; each sense takes
    // the article's part of speech, its translations and its glosses joined by "; ".
    TDraftEntry& entry = dictionary[article.Headword];
    for (const TFreedictSense& sense : article.Senses) {
      entry.Senses.push_back({ShownPartOfSpeech(article.PartOfSpeech), sense.Translations,
                              JoinTexts(sense.Glosses, "; ")});
    }
  }
  return dictionary;
}

TDraftDictionary InvertedSenses(const std::vector<TFreedictArticle>& Articles,
                                const std::vector<std::string>& EnglishByFrequency) {
  std::unordered_map<std::string, size_t> rank;
  for (size_t i = 0; i < EnglishByFrequency.size(); ++i) {
    rank.emplace(EnglishByFrequency[i], i);
  }
  // Ranks by the lowered English headword; a word not on the frequency list ranks after all listed
  // ones.
  auto rankOf = [&rank](const std::string& Headword) {
    const auto at = rank.find(Lowered(Headword));
    return at == rank.end() ? rank.size() : at->second;
  };
  TDraftDictionary dictionary;
  std::set<std::tuple<std::string, std::string, std::string>> seen;  // translation, headword, pos
  for (const TFreedictArticle& article : Articles) {
    const std::string pos = ShownPartOfSpeech(article.PartOfSpeech);
    for (const TFreedictSense& sense : article.Senses) {
      const std::string gloss = sense.Glosses.empty() ? "" : ShortGloss(sense.Glosses[0]);
      for (const std::string& translation : sense.Translations) {
        // A capitalised English headword is not given to an all-lower-case translation.
        if (IsCapitalised(article.Headword) && IsLowerWord(translation)) {
          continue;
        }
        // The same translation, headword and part of speech from another sense or article adds no
        // second sense.
        if (!seen.emplace(translation, article.Headword, pos).second) {
          continue;
        }
        // Each inverted sense has exactly one translation, the English headword, which the sort
        // below reads as Translations[0].
        dictionary[translation].Senses.push_back({pos, {article.Headword}, gloss});
      }
    }
  }
  TDraftDictionary ordered;
  for (const TDraftEntry& entry : dictionary.Entries()) {
    TDraftEntry& sorted = ordered[entry.Headword];
    sorted.Senses = entry.Senses;
    // Senses of each Indonesian headword are ordered by how frequent their English word is; the
    // stable sort keeps article order among equal ranks, unranked ones included.
    std::stable_sort(sorted.Senses.begin(), sorted.Senses.end(),
                     [&rankOf](const TSense& A, const TSense& B) {
                       return rankOf(A.Translations[0]) < rankOf(B.Translations[0]);
                     });
  }
  return ordered;
}

TDraftDictionary MergeCoreFirst(const std::vector<TDraftEntry>& Core,
                                const TDraftDictionary& Source) {
  TDraftDictionary merged;
  // A headword repeated in Core keeps only its last senses, as the assignment overwrites.
  for (const TDraftEntry& entry : Core) {
    merged[entry.Headword].Senses = entry.Senses;
  }
  for (const TDraftEntry& entry : Source.Entries()) {
    // Source entries with no core entry are created here; for a core headword the core senses stay
    // first, followed by what AppendNewSenses adds.
    AppendNewSenses(merged[entry.Headword].Senses, entry.Senses);
  }
  return merged;
}

void BuildDefaultDictionaries(const TDataSources& Sources, const std::string& OutDir,
                              std::ostream& Log) {
  // The same FreeDict articles feed both directions.
  const std::vector<TFreedictArticle> articles = ReadArticles(Sources.Freedict);

  const std::vector<TDraftEntry> coreEnglish =
      ReadCoreVocabulary(ReadText(Sources.CoreEnglish), Sources.CoreEnglish);
  TDraftDictionary english = MergeCoreFirst(coreEnglish, ForwardSenses(articles));
  Log << "English-Indonesian: " << articles.size() << " FreeDict articles, " << coreEnglish.size()
      << " core entries\n";
  AddEnglishCrossReferences(english, Sources, Headwords(coreEnglish), Log);
  WriteDictionary(english, OutDir + "/" + DictionaryFileNames[0], Log);

  const std::vector<TDraftEntry> coreIndonesian =
      ReadCoreVocabulary(ReadText(Sources.CoreIndonesian), Sources.CoreIndonesian);
  // Indonesian senses are ranked by the English frequency list.
  TDraftDictionary indonesian = MergeCoreFirst(
      coreIndonesian, InvertedSenses(articles, ReadWordList(ReadText(Sources.EnglishFrequency))));
  Log << "Indonesian-English: " << coreIndonesian.size() << " core entries\n";
  // The English articles are passed so that their translations count as attested Indonesian words.
  AddIndonesianCrossReferences(indonesian, Sources, articles, Headwords(coreIndonesian), Log);
  WriteDictionary(indonesian, OutDir + "/" + DictionaryFileNames[1], Log);
}
