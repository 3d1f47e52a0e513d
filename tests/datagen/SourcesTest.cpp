// Reading our own vocabulary and merging it with FreeDict's, in both directions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "datagen/uCoreVocabulary.h"
#include "datagen/uDefaultDictionaries.h"

namespace {

TEST(CoreVocabulary, SensesOfAHeadwordStayTogetherInFileOrder) {
  // Lines are headword, part of speech, comma-separated translations and note, with "#" lines
  // skipped; the two "go" lines become one entry whose senses keep file order.
  const std::vector<TDraftEntry> entries = ReadCoreVocabulary(
      "# a comment\n"
      "go\tv\tpergi, berangkat\tto move\n"
      "saja\tadv\tonly,just\t\n"
      "go\tv\tjalan\t\n",
      "core.tsv");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(RenderMeaning(entries[0]), "1. pergi, berangkat (v: to move)\n2. jalan (v)");
  // "only,just" is rendered with a space after the comma, and a single sense is rendered without a
  // number.
  EXPECT_EQ(RenderMeaning(entries[1]), "only, just (adv)");
}

TEST(CoreVocabulary, MalformedLinesAreReportedWithTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"go\tv\tpergi\n", "core.tsv line 1: expected 4 tab-separated fields, found 3"},
      {"go\tv\tpergi\tx\n\n\t\tx\t\n",
       "core.tsv line 3: empty headword, part of speech or translations"},
      {"go\tv\t , \t\n", "core.tsv line 1: empty headword, part of speech or translations"},
      {"go\tv\tperg\xFF\t\n", "core.tsv line 1: not valid UTF-8"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ReadCoreVocabulary(text, "core.tsv");
      ADD_FAILURE() << "accepted " << text;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

TEST(MergeCoreFirst, CoreSensesComeFirstAndSourceSensesFollowWithoutRepeats) {
  TDraftDictionary freedict;
  // The source's "pergi" sense repeats the core's translation and is dropped whole, while "igo,
  // go" and "menjadi" follow in source order.
  freedict["go"].Senses = {{"n", {"igo", "go"}, "board game"},
                           {"v", {"pergi"}, "to move"},
                           {"v", {"menjadi"}, "to become"}};
  freedict["goal"].Senses = {{"n", {"gol"}, ""}};
  const std::vector<TDraftEntry> core = {{"go", {{"v", {"pergi", "berangkat"}, ""}}, {}}};
  const TDraftDictionary merged = MergeCoreFirst(core, freedict);
  EXPECT_EQ(RenderMeaning(*merged.Find("go")),
            "1. pergi, berangkat (v)\n2. igo, go (n: board game)\n3. menjadi (v: to become)");
  EXPECT_EQ(RenderMeaning(*merged.Find("goal")), "gol (n)");
}

TEST(MergeCoreFirst, SourceSensesKeepTheirPartOfSpeechAndWhatTheirNotesTellApart) {
  TDraftDictionary freedict;
  freedict["good"].Senses = {{"adj", {"baik", "bagus"}, "morally right"},
                             {"adj", {"bagus", "baik"}, "beneficial"},
                             {"adj", {"baik"}, "morally right"},
                             {"n", {"baik"}, "the forces of good"}};
  // Without core senses, the third adjective sense repeats the first's translation and note and is
  // dropped, while "bagus, baik" stays because its note differs.
  const TDraftDictionary alone = MergeCoreFirst({}, freedict);
  EXPECT_EQ(RenderMeaning(*alone.Find("good")),
            "1. baik, bagus (adj: morally right)\n2. bagus, baik (adj: beneficial)\n"
            "3. baik (n: the forces of good)");
  // Our own sense says it in our words: the source's same translations go.
  const TDraftDictionary merged =
      MergeCoreFirst({{"good", {{"adj", {"baik"}, "of quality"}}, {}}}, freedict);
  EXPECT_EQ(RenderMeaning(*merged.Find("good")),
            "1. baik (adj: of quality)\n2. bagus (adj: morally right)\n3. bagus (adj: beneficial)\n"
            "4. baik (n: the forces of good)");
}

TFreedictArticle Article(const std::string& Headword, const std::string& PartOfSpeech,
                         std::vector<TFreedictSense> Senses) {
  return {Headword, PartOfSpeech, std::move(Senses)};
}

TEST(InvertedSenses, EachSourceWordKeepsItsSenseAndTheCommonestComesFirst) {
  const std::vector<TFreedictArticle> articles = {
      Article("screw", "n", {{{"sekrup"}, {"fastener"}}, {{"sipir"}, {"prison guard"}}}),
      Article("depart", "v", {{{"pergi", "berangkat"}, {"to leave"}}}),
      Article("go", "v", {{{"pergi"}, {"to move through space; to travel"}}}),
      Article("Finn", "n", {{{"Finlandia", "orang"}, {"person from Finland"}}}),
      Article("man", "n", {{{"orang", "pria"}, {"adult male human (see also: woman)"}}}),
  };
  // The third argument orders the senses: "go" is listed before "depart", so go's sense comes
  // first under "pergi" even though depart's article is earlier.
  const TDraftDictionary inverted = InvertedSenses(articles, {"go", "man", "depart"});
  EXPECT_EQ(RenderMeaning(*inverted.Find("sipir")), "screw (n: prison guard)");
  EXPECT_EQ(RenderMeaning(*inverted.Find("pergi")),
            "1. go (v: to move through space;\u2026)\n2. depart (v: to leave)");
  // "orang" of Finn is a fragment of "orang Finlandia".
  EXPECT_EQ(RenderMeaning(*inverted.Find("orang")), "man (n: adult male human)");
  EXPECT_EQ(RenderMeaning(*inverted.Find("Finlandia")), "Finn (n: person from Finland)");
}

// A semicolon ends the gloss and is followed by a closing mark, a semicolon with nothing after it
// is dropped, a parenthetical is removed, and a long gloss without a break is kept whole.
TEST(ShortGloss, EndsAfterItsFirstClauseNeverInsideOne) {
  EXPECT_EQ(ShortGloss("prison guard"), "prison guard");
  EXPECT_EQ(ShortGloss("to move; to travel"), "to move;\u2026");
  EXPECT_EQ(ShortGloss("to move; "), "to move");
  EXPECT_EQ(ShortGloss("adult male (see also: woman)"), "adult male");
  EXPECT_EQ(ShortGloss("the part of the day after midnight and before midday"),
            "the part of the day after midnight and before midday");
}

}  // namespace
