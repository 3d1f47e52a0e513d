#include "uSenses.h"

#include <algorithm>
#include <set>

namespace {

std::string Join(const std::vector<std::string>& Parts, const char* Separator) {
  std::string out;
  for (const std::string& part : Parts) {
    out += (out.empty() ? "" : Separator) + part;
  }
  return out;
}

}  // namespace

std::string DescribeSense(const TSense& Sense) {
  std::string text = Join(Sense.Translations, ", ");
  std::string note = Sense.PartOfSpeech;
  if (!Sense.Note.empty()) {
    note += note.empty() ? Sense.Note : ": " + Sense.Note;
  }
  if (!note.empty()) {
    text += text.empty() ? "(" + note + ")" : " (" + note + ")";
  }
  return text;
}

std::string RenderMeaning(const TDraftEntry& Entry) {
  std::string meaning;
  const size_t count = Entry.Senses.size();
  for (size_t i = 0; i < count; ++i) {
    if (count > 1) {
      meaning += (i == 0 ? "" : " ") + std::to_string(i + 1) + ". ";
    }
    meaning += DescribeSense(Entry.Senses[i]);
  }
  for (const std::string& reference : Entry.References) {
    meaning += (meaning.empty() ? "" : " ") + reference;
  }
  return meaning;
}

std::string BriefSenses(const std::vector<TSense>& Senses, size_t Count,
                        const std::string& PartOfSpeech) {
  const bool anyOfPart = std::any_of(
      Senses.begin(), Senses.end(),
      [&PartOfSpeech](const TSense& Sense) { return Sense.PartOfSpeech == PartOfSpeech; });
  std::vector<std::string> parts;
  for (const TSense& sense : Senses) {
    if (parts.size() < Count && (!anyOfPart || sense.PartOfSpeech == PartOfSpeech)) {
      parts.push_back(DescribeSense({sense.PartOfSpeech, sense.Translations, {}}));
    }
  }
  return Join(parts, "; ");
}

void AppendNewSenses(std::vector<TSense>& Into, const std::vector<TSense>& From) {
  std::set<std::string> given;
  for (const TSense& sense : Into) {
    given.insert(sense.Translations.begin(), sense.Translations.end());
  }
  for (TSense sense : From) {
    auto& translations = sense.Translations;
    translations.erase(
        std::remove_if(translations.begin(), translations.end(),
                       [&given](const std::string& t) { return given.count(t) > 0; }),
        translations.end());
    if (translations.empty()) {
      continue;
    }
    given.insert(translations.begin(), translations.end());
    Into.push_back(std::move(sense));
  }
}

TDraftEntry& TDraftDictionary::operator[](const std::string& Headword) {
  const auto [at, added] = FIndex.emplace(Headword, FEntries.size());
  if (added) {
    FEntries.push_back({Headword, {}, {}});
  }
  return FEntries[at->second];
}

const TDraftEntry* TDraftDictionary::Find(const std::string& Headword) const {
  const auto at = FIndex.find(Headword);
  return at == FIndex.end() ? nullptr : &FEntries[at->second];
}

TDraftEntry* TDraftDictionary::Find(const std::string& Headword) {
  const auto at = FIndex.find(Headword);
  return at == FIndex.end() ? nullptr : &FEntries[at->second];
}
