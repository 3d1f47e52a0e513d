// What the result pane holds: the entries shown, newest first, and the rules
// that decide what goes in and what goes out. The window mirrors it on screen
// and the terminal tool prints it, so both give the same text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class TDictionary;
class TDictionaryFileReader;

// The entries of one dictionary, read by index. Whatever serves them, whole
// in memory or read on demand, the history copies what it shows.
class TEntrySource {
 public:
  virtual ~TEntrySource() = default;
  virtual int32_t Count() const = 0;
  // Index lies between 0 and Count() - 1. A text longer than its limit in
  // uEntryLimits.h may come back cut, as long as a byte beyond the limit is
  // left: what is shown of it is cut there anyway.
  virtual std::string Headword(int32_t Index) const = 0;
  virtual std::string Meaning(int32_t Index) const = 0;
};

// A loaded dictionary as an entry source.
class TDictionaryEntrySource final : public TEntrySource {
 public:
  explicit TDictionaryEntrySource(const TDictionary& Dictionary) : FDictionary(Dictionary) {}
  int32_t Count() const override;
  std::string Headword(int32_t Index) const override;
  std::string Meaning(int32_t Index) const override;

 private:
  const TDictionary& FDictionary;
};

// A dictionary file read on demand as an entry source. Reading may throw
// EDamagedDictionary or EInOutError.
class TReaderEntrySource final : public TEntrySource {
 public:
  explicit TReaderEntrySource(TDictionaryFileReader& Reader) : FReader(Reader) {}
  int32_t Count() const override;
  std::string Headword(int32_t Index) const override;
  std::string Meaning(int32_t Index) const override;

 private:
  TDictionaryFileReader& FReader;
};

// Part of a note that leads to another entry: Length bytes from Start name
// entry Index of the note's source.
struct TNoteLink {
  size_t Start;
  size_t Length;
  int32_t Index;
};

// A line above an entry's headword that tells how the entry was reached, such
// as that the word looked up has no entry of its own and which headwords it
// may have meant.
struct TEntryNote {
  // Code page 1252 bytes on one line; empty when there is no note.
  std::string Text;
  std::vector<TNoteLink> Links;
  // The caller's number for the source the links lead into, for a caller
  // that shows entries of several sources in one history.
  int Source = 0;
};

// One entry as the pane shows it: its headword and its meaning with spaces
// collapsed, each as the bytes the dictionary holds (code page 1252), and the
// note above it, if any. A text longer than its limit (uEntryLimits.h), in a
// file another program made, is cut at the limit and ends with kCutMark.
struct TShownEntry {
  std::string Headword;
  std::string Meaning;
  TEntryNote Note;
};

// Entry Index of Source as the pane shows it; Index lies inside Source.
TShownEntry ShownEntry(const TEntrySource& Source, int32_t Index);

// Told of every change to a history as it happens, so that a view can follow.
class TResultHistoryObserver {
 public:
  // Entry is now at the top.
  virtual void EntryAdded(const TShownEntry& Entry) = 0;
  // Entry, the oldest, has gone from the bottom.
  virtual void OldestDropped(const TShownEntry& Entry) = 0;
  virtual void Cleared() = 0;

 protected:
  ~TResultHistoryObserver() = default;
};

class TResultHistory {
 public:
  static constexpr size_t kUnbounded = 0;

  // Keeps at most MaxEntries entries (kUnbounded: all), dropping the oldest.
  explicit TResultHistory(size_t MaxEntries = kUnbounded,
                          TResultHistoryObserver* Observer = nullptr);

  // Puts entry Index of Source at the top, with Note above it. Does nothing,
  // and returns false, when Index is the entry shown last or lies outside
  // Source.
  bool Show(const TEntrySource& Source, int32_t Index, TEntryNote Note = {});
  // Shows each of Indices in turn. The history ends exactly as Show on each
  // would leave it, but when more entries arrive than the bound keeps, those
  // that would be dropped again are never added: the history is cleared and
  // only the last MaxEntries are shown. NoteFor(K), when given, makes the note
  // of Indices[K]; it is asked only for the entries that are added, as a note
  // may cost a search of its own.
  void ShowAll(const TEntrySource& Source, const std::vector<int32_t>& Indices,
               const std::function<TEntryNote(size_t)>& NoteFor = {});
  // Empties the history; any entry can be shown again.
  void Clear();
  // Keeps the entries but forgets which index was shown last, for a switch
  // to another source, where the same index names another entry.
  void ForgetLastIndex() { FLastIndex = -1; }

  // The index most recently shown, or -1.
  int32_t LastIndex() const { return FLastIndex; }
  size_t MaxEntries() const { return FMaxEntries; }
  // Newest first.
  const std::deque<TShownEntry>& Entries() const { return FEntries; }

  // What Copy All copies: for each entry, top first, its note line if it has
  // one, its headword line and its meaning line, an empty line between
  // entries, each line ended by "\n".
  // The bytes are the dictionary's; empty when no entry is shown.
  std::string Text() const;

 private:
  size_t FMaxEntries;
  TResultHistoryObserver* FObserver;
  std::deque<TShownEntry> FEntries;
  int32_t FLastIndex = -1;
};
