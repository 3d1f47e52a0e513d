/*
 * Builds the two dictionary files from one set of FreeDict English-Indonesian articles, corrected
 * once by the reviewed fixes so that both directions see the same data. The English side takes the
 * articles' senses as they stand, places the core vocabulary first, adds cross-references in
 * passes (multi-word verbs, irregular, regular, compared, unapostrophised, spellings) and is then
 * written. The Indonesian side inverts the same articles, ranked by English frequency, places its
 * own core first, adds affixed-form references, then entries for words the English core translates
 * into. Each pass changes the dictionary that the next pass's landing lookup searches, so the
 * order of passes matters.
 */
#include "datagen/uDefaultDictionaries.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "datagen/uBritishSpellings.h"
#include "datagen/uCoreVocabulary.h"
#include "datagen/uCrossReferences.h"
#include "datagen/uEnglishCandidates.h"
#include "datagen/uIndonesianCandidates.h"
#include "datagen/uSourceFixes.h"
#include "dictionary/uDictionaryFiles.h"
#include "dictionary/uDictionaryWriter.h"
#include "formats/uDictdConversion.h"
#include "formats/uDictdIndex.h"
#include "formats/uEntryEncoder.h"
#include "formats/uInputFiles.h"
#include "formats/uSenseText.h"
#include "formats/uTextLines.h"

namespace {

// True only for a non-empty run of ASCII a to z; a hyphen, space, digit or any non-ASCII byte
// makes it false.
bool IsLowerWord(const std::string& Word) {
  return !Word.empty() &&
         std::all_of(Word.begin(), Word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool IsCapitalised(const std::string& Word) {
  return !Word.empty() && Word[0] >= 'A' && Word[0] <= 'Z';
}

std::string Lowered(std::string Text) {
  for (char& c : Text) {
    // Only ASCII capitals change; every other byte, including each byte of a multi-byte character,
    // passes through untouched.
    c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return Text;
}

// Words of lower-case ASCII letters in Text.
template <typename TVisit>
void ForEachLowerToken(const std::string& Text, TVisit&& Visit) {
  std::string token;
  // The appended space ends the last token, which would otherwise never be visited. "Rumah-sakit
  // 2" gives "rumah" and "sakit": the hyphen and the digit both split tokens, and capitals are
  // lowered first.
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

std::vector<TFreedictArticle> ReadArticles(const TDictdSource& Source) {
  // The index is parsed before the data, which may be compressed, is read.
  return ReadFreedictArticles(ParseDictdIndex(ReadInputFile(Source.Index)),
                              ReadPossiblyCompressedFile(Source.Data));
}

std::string ReadText(const std::string& Path) {
  return ReadInputFile(Path);
}

std::set<std::pair<std::string, std::string>> ReadMisleading(const std::string& Path) {
  // An empty path means no reviewed list, giving an empty set rather than an attempt to read a
  // file.
  return Path.empty() ? std::set<std::pair<std::string, std::string>>{}
                      : ReadFormBasePairs(ReadText(Path), Path);
}

void WriteDictionary(const TDraftDictionary& Dictionary, const std::string& Path,
                     std::ostream& Log) {
  // Entries are encoded and written in the order Entries() returns them. A write failure throws
  // with the writer's own message, and the count is logged only after a successful write.
  std::vector<TTextEntry> entries;
  entries.reserve(Dictionary.Size());
  for (const TDraftEntry& entry : Dictionary.Entries()) {
    entries.push_back({entry.Headword, RenderMeaning(entry)});
  }
  TEncodedEntries encoded = EncodeEntries(entries);
  std::string error;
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
  // A set, so a headword written twice in the core vocabulary counts once.
  std::set<std::string> headwords;
  for (const TDraftEntry& entry : Entries) {
    headwords.insert(entry.Headword);
  }
  return headwords;
}

// English ---------------------------------------------------------------------

// The lemmas of a WordNet index file ("index.noun"): its lines start with the
// lemma; header lines start with a space.
std::unordered_set<std::string> WordnetLemmas(const std::string& Path) {
  std::unordered_set<std::string> lemmas;
  ForEachLine(ReadText(Path), [&lemmas](size_t, std::string_view Line) {
    if (!Line.empty() && Line[0] != ' ') {
      // With no space on the line, find gives npos and the whole line is taken as the lemma.
      lemmas.emplace(Line.substr(0, Line.find(' ')));
    }
  });
  return lemmas;
}

void AddEnglishCrossReferences(TDraftDictionary& Dictionary, const TDataSources& Sources,
                               const std::set<std::string>& CoreHeadwords, std::ostream& Log) {
  TEnglishFormSources sources;
  // Each list is read once: a spelling's list is also among the word lists.
  std::map<std::string, std::unordered_set<std::string>> lists;
  // Every list joins the common Words set, and each one is also kept under its path so that
  // wordsOf can hand it back without reading the file again.
  for (const std::string& path : Sources.EnglishWordLists) {
    std::unordered_set<std::string>& list = lists[path];
    for (std::string& word : ReadWordList(ReadText(path))) {
      list.insert(word);
      sources.Words.insert(std::move(word));
    }
  }
  // Reads a path only the first time it is asked for. The reference returned stays valid because
  // std::map never moves its elements on a later insertion.
  const auto wordsOf = [&lists](const std::string& Path) -> const std::unordered_set<std::string>& {
    auto at = lists.find(Path);
    if (at == lists.end()) {
      at = lists.emplace(Path, std::unordered_set<std::string>{}).first;
      for (std::string& word : ReadWordList(ReadText(Path))) {
        at->second.insert(std::move(word));
      }
    }
    return at->second;
  };
  for (std::string& word : ReadWordList(ReadText(Sources.EnglishFrequency))) {
    // The rank is the map's size before insertion, so the first word gets 0. A repeated word keeps
    // its first rank, and since the map does not grow, the next new word gets the rank it would
    // have had anyway.
    sources.Used.emplace(std::move(word), sources.Used.size());
  }
  const std::string& wordnet = Sources.WordnetDirectory;
  sources.VerbExceptions = ReadText(wordnet + "/verb.exc");
  sources.NounExceptions = ReadText(wordnet + "/noun.exc");
  sources.AdjectiveExceptions = ReadText(wordnet + "/adj.exc");
  sources.AdverbExceptions = ReadText(wordnet + "/adv.exc");
  sources.Nouns = WordnetLemmas(wordnet + "/index.noun");
  sources.Verbs = WordnetLemmas(wordnet + "/index.verb");
  TEnglishCandidates candidates = EnglishCandidates(Dictionary, sources);

  TCrossReferenceOptions options;
  options.MergeIntoHeadwords = true;
  options.Misleading = ReadMisleading(Sources.EnglishMisleading);
  // An irregular form is merged into our own entries too ("left" gets
  // "» leave (past)"), unless they already say whose form it is.
  std::vector<TFormCandidate> irregular;
  for (TFormCandidate& form : candidates.Irregular) {
    const TDraftEntry* own = Dictionary.Find(form.Form);
    // SaysItIsAFormOf needs a note naming the base as a whole word and containing " of ", so an
    // entry noted "past tense of leave" gets no second reference.
    if (own == nullptr || !SaysItIsAFormOf(*own, form.Base)) {
      irregular.push_back(std::move(form));
    }
  }
  // Multi-word verbs and spellings have one base each, of any word class.
  TCrossReferenceOptions oneBase;
  // One base, whatever its word class; the Misleading list is the same one used by the other
  // passes.
  oneBase.BaseNeedsPartOfSpeech = false;
  oneBase.BasesPerForm = 1;
  oneBase.Misleading = options.Misleading;
  // Before the other forms: an entry such as "looked after" captures the
  // lookup of "looked" or "seen", which the other forms then get back.
  ReportCounts(Log, "English multi-word verbs inflected",
               AddCrossReferences(Dictionary, candidates.Phrasal, oneBase, FindLandings));
  ReportCounts(Log, "English irregular forms",
               AddCrossReferences(Dictionary, irregular, options, FindLandings));
  // Set only after the irregular pass, so irregular forms may still merge into core headwords,
  // while regular forms and every later pass may not.
  options.WrittenByHand = CoreHeadwords;
  ReportCounts(Log, "English regular forms",
               AddCrossReferences(Dictionary, candidates.Inflected, options, FindLandings));
  // Comparatives are merged into no headword: "liver" is no form of "live".
  options.MergeIntoHeadwords = false;
  ReportCounts(Log, "English comparatives and superlatives",
               AddCrossReferences(Dictionary, candidates.Compared, options, FindLandings));
  ReportCounts(Log, "English contractions typed without apostrophe",
               AddCrossReferences(Dictionary, candidates.Unapostrophised, options, FindLandings));
  // Spellings are paired only when both lists are given. wordsOf reuses either list if it was
  // already read among EnglishWordLists.
  if (!Sources.AmericanWords.empty() && !Sources.BritishWords.empty()) {
    const std::unordered_set<std::string>& american = wordsOf(Sources.AmericanWords);
    const std::unordered_set<std::string>& british = wordsOf(Sources.BritishWords);
    ReportCounts(Log, "British and American spellings",
                 AddCrossReferences(
                     Dictionary,
                     SpellingCandidates(Dictionary, SpellingPairs(american, british), FindLandings),
                     oneBase, FindLandings));
  }
}

// Indonesian ------------------------------------------------------------------

std::unordered_set<std::string> AttestedIndonesianWords(
    const TDataSources& Sources, const std::vector<TFreedictArticle>& English) {
  // A word counts as attested if it is in the frequency list or appears as a lower-cased token in
  // any translation, from the English articles or from any other dictionary into Indonesian.
  std::unordered_set<std::string> attested;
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

std::set<std::string> ReadFormList(const std::string& Path) {
  std::set<std::string> forms;
  // An empty path gives an empty set. Otherwise lines starting with '#' are skipped, and only the
  // text before the first tab is kept.
  if (!Path.empty()) {
    ForEachLine(ReadText(Path), [&forms](size_t, std::string_view Line) {
      if (Line[0] != '#') {
        forms.emplace(Line.substr(0, Line.find('\t')));
      }
    });
  }
  return forms;
}

void AddIndonesianCrossReferences(TDraftDictionary& Dictionary, const TDataSources& Sources,
                                  const std::vector<TFreedictArticle>& English,
                                  const std::set<std::string>& CoreHeadwords, std::ostream& Log) {
  TIndonesianFormRules rules;
  rules.Attested = AttestedIndonesianWords(Sources, English);
  const std::vector<std::string> frequent = ReadWordList(ReadText(Sources.IndonesianFrequency));
  // A repeated word keeps the index of its first occurrence, so 0 is the most frequent word.
  for (size_t i = 0; i < frequent.size(); ++i) {
    rules.Rank.emplace(frequent[i], i);
  }
  rules.CoreHeadwords = CoreHeadwords;
  rules.NoReference = ReadFormList(Sources.IndonesianNoReference);
  rules.VerbalRoots = ReadFormList(Sources.IndonesianVerbalRoots);
  rules.Misleading = ReadMisleading(Sources.IndonesianMisleading);
  TCrossReferenceOptions options;
  // One base of any word class. MergeIntoHeadwords keeps its default of false in this pass.
  options.BasesPerForm = 1;
  options.BaseNeedsPartOfSpeech = false;
  options.Misleading = rules.Misleading;
  ReportCounts(Log, "Indonesian affixed forms",
               AddCrossReferences(Dictionary, IndonesianCandidates(Dictionary, rules), options,
                                  FindLandings));
}

}  // namespace

// "acting in the interest of good (formal); kind" is cut at the semicolon, then at " (" to give
// "acting in the interest of good", and gains ";…" because "kind" followed. Everything from the
// first " (" onward is dropped, even when more text follows the bracket.
std::string ShortGloss(const std::string& Gloss) {
  const size_t semicolon = Gloss.find(';');
  std::string text = Gloss.substr(0, semicolon);
  const size_t bracket = text.find(" (");
  // A bracket at position 0 is kept, since erasing there would leave the gloss empty.
  if (bracket != std::string::npos && bracket > 0) {
    text.erase(bracket);
  }
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  // A clause is never cut inside: the gloss ends at its first semicolon, and
  // the mark says that more was left out.
  if (semicolon != std::string::npos &&
      Gloss.find_first_not_of("; ", semicolon) != std::string::npos) {
    text += ";\u2026";
  }
  return text;
}

TDraftDictionary ForwardSenses(const std::vector<TFreedictArticle>& Articles) {
  TDraftDictionary dictionary;
  for (const TFreedictArticle& article : Articles) {
    // Articles sharing a headword add to one entry, their senses in article order with each
    // sense's glosses joined by "; ".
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
  auto rankOf = [&rank](const std::string& Headword) {
    const auto at = rank.find(Lowered(Headword));
    // Unlisted words rank after all listed ones; lookups are lower-cased, so "House" ranks as
    // "house".
    return at == rank.end() ? rank.size() : at->second;
  };
  TDraftDictionary dictionary;
  std::set<std::tuple<std::string, std::string, std::string>> seen;  // translation, headword, pos
  for (const TFreedictArticle& article : Articles) {
    const std::string pos = ShownPartOfSpeech(article.PartOfSpeech);
    for (const TFreedictSense& sense : article.Senses) {
      const std::string gloss = sense.Glosses.empty() ? "" : ShortGloss(sense.Glosses[0]);
      for (const std::string& translation : sense.Translations) {
        // "orang" given for "Finn" is skipped, while "orang Finlandia", which contains a space, is
        // kept.
        if (IsCapitalised(article.Headword) && IsLowerWord(translation)) {
          continue;
        }
        // One sense per translation, English headword and part of speech, even when several senses
        // or articles repeat that pairing; the first sense's gloss is the one kept.
        if (!seen.emplace(translation, article.Headword, pos).second) {
          continue;
        }
        dictionary[translation].Senses.push_back({pos, {article.Headword}, gloss});
      }
    }
  }
  TDraftDictionary ordered;
  for (const TDraftEntry& entry : dictionary.Entries()) {
    TDraftEntry& sorted = ordered[entry.Headword];
    sorted.Senses = entry.Senses;
    // Translations[0] is the English headword. A stable sort keeps article order among ties, so
    // for "rumah" a "home" ranked 90 comes before a "house" ranked 200.
    std::stable_sort(sorted.Senses.begin(), sorted.Senses.end(),
                     [&rankOf](const TSense& A, const TSense& B) {
                       return rankOf(A.Translations[0]) < rankOf(B.Translations[0]);
                     });
  }
  return ordered;
}

size_t AddTranslationsOfCore(TDraftDictionary& Dictionary,
                             const std::vector<TDraftEntry>& CoreEnglish,
                             const std::vector<std::string>& EnglishByFrequency,
                             const TLandingFinder& FindLandings) {
  std::unordered_map<std::string, size_t> rank;
  for (size_t i = 0; i < EnglishByFrequency.size(); ++i) {
    rank.emplace(EnglishByFrequency[i], i);
  }
  auto rankOf = [&rank](const std::string& Headword) {
    const auto at = rank.find(Lowered(Headword));
    return at == rank.end() ? rank.size() : at->second;
  };
  // One word (a reduplication counts as one): phrases built word by word add
  // little as entries.
  auto isWord = [](const std::string& Text) {
    return !Text.empty() && Text[0] != '-' && Text.back() != '-' &&
           std::all_of(Text.begin(), Text.end(), [](char c) {
             return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
           });
  };
  TDraftDictionary added;
  std::set<std::pair<std::string, std::string>> seen;  // translation, English headword
  for (const TDraftEntry& entry : CoreEnglish) {
    for (const TSense& sense : entry.Senses) {
      // Drops form senses such as "past tense of lie" or "plural of mouse", whose translations
      // would make misleading entries.
      if (sense.Note.find(" of ") != std::string::npos &&
          (sense.Note.find("past") != std::string::npos ||
           sense.Note.find("plural") != std::string::npos)) {
        continue;
      }
      for (const std::string& translation : sense.Translations) {
        // An English word left as it is ("trifle") is no Indonesian word.
        if (isWord(translation) && Lowered(translation) != Lowered(entry.Headword) &&
            Dictionary.Find(translation) == nullptr &&
            seen.emplace(translation, entry.Headword).second) {
          // The English note keeps a narrow sense narrow: "lebih sehat" is
          // "better" of health only.
          added[translation].Senses.push_back({sense.PartOfSpeech,
                                               {entry.Headword},
                                               sense.Note.empty() ? "" : ShortGloss(sense.Note)});
        }
      }
    }
  }
  // A word the lookup already brings to the headword it starts with keeps
  // that entry ("mulailah" reaches "mulai").
  std::vector<std::string> queries;
  for (const TDraftEntry& entry : added.Entries()) {
    queries.push_back(entry.Headword);
  }
  // The lookup runs over Dictionary before anything here is added, so the new words cannot capture
  // one another's lookups. Landings are matched to queries by position, one result per query, in
  // the order of added.Entries().
  const std::vector<std::string> landings = FindLandings(Dictionary, queries);
  size_t count = 0;
  for (size_t i = 0; i < queries.size(); ++i) {
    const TDraftEntry& entry = added.Entries()[i];
    const std::string& landing = landings[i];
    // rfind at position 0 is a case-insensitive starts-with test: "mulailah" landing on "mulai" is
    // skipped. An empty landing, or one the word does not start with, gets an entry.
    if (!landing.empty() && Lowered(entry.Headword).rfind(Lowered(landing), 0) == 0) {
      continue;
    }
    ++count;
    std::vector<TSense> senses = entry.Senses;
    std::stable_sort(senses.begin(), senses.end(), [&rankOf](const TSense& A, const TSense& B) {
      return rankOf(A.Translations[0]) < rankOf(B.Translations[0]);
    });
    // The headword was checked to be absent earlier, and the headwords in added are distinct, so
    // this always creates a new entry.
    Dictionary[entry.Headword].Senses = std::move(senses);
  }
  return count;
}

TDraftDictionary MergeCoreFirst(const std::vector<TDraftEntry>& Core,
                                const TDraftDictionary& Source) {
  TDraftDictionary merged;
  for (const TDraftEntry& entry : Core) {
    // A headword repeated in Core keeps only the senses of its last entry, because the assignment
    // replaces the earlier ones.
    merged[entry.Headword].Senses = entry.Senses;
  }
  for (const TDraftEntry& entry : Source.Entries()) {
    // Headwords found only in Source get entries here too, holding just their own senses.
    std::vector<TSense>& senses = merged[entry.Headword].Senses;
    AppendNewSenses(senses, entry.Senses, senses.size());
  }
  return merged;
}

void BuildDefaultDictionaries(const TDataSources& Sources, const std::string& OutDir,
                              std::ostream& Log) {
  std::vector<TFreedictArticle> articles = ReadArticles(Sources.Freedict);
  // Fixes are optional and change the articles in place, so both the forward and the inverted
  // dictionary use the corrected senses.
  if (!Sources.SourceFixes.empty()) {
    const size_t fixed = ApplySourceFixes(
        articles, ReadSourceFixes(ReadText(Sources.SourceFixes), Sources.SourceFixes));
    Log << "FreeDict senses corrected by the reviewed list: " << fixed << "\n";
  }

  const std::vector<TDraftEntry> coreEnglish =
      ReadCoreVocabulary(ReadText(Sources.CoreEnglish), Sources.CoreEnglish);
  TDraftDictionary english = MergeCoreFirst(coreEnglish, ForwardSenses(articles));
  Log << "English-Indonesian: " << articles.size() << " FreeDict articles, " << coreEnglish.size()
      << " core entries\n";
  // The cross-references must be in place before writing, because writing renders each entry as it
  // stands at that moment.
  AddEnglishCrossReferences(english, Sources, Headwords(coreEnglish), Log);
  WriteDictionary(english, OutDir + "/" + DictionaryFileNames[0], Log);

  const std::vector<TDraftEntry> coreIndonesian =
      ReadCoreVocabulary(ReadText(Sources.CoreIndonesian), Sources.CoreIndonesian);
  TDraftDictionary indonesian = MergeCoreFirst(
      coreIndonesian, InvertedSenses(articles, ReadWordList(ReadText(Sources.EnglishFrequency))));
  Log << "Indonesian-English: " << coreIndonesian.size() << " core entries\n";
  // The affixed-form references go in first, so the landing lookup in AddTranslationsOfCore
  // already finds them and leaves out words they reach.
  AddIndonesianCrossReferences(indonesian, Sources, articles, Headwords(coreIndonesian), Log);
  Log << "  Indonesian words of the English core entries: "
      << AddTranslationsOfCore(indonesian, coreEnglish,
                               ReadWordList(ReadText(Sources.EnglishFrequency)), FindLandings)
      << " entries added\n";
  WriteDictionary(indonesian, OutDir + "/" + DictionaryFileNames[1], Log);
}
