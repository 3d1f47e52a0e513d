#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/uDictionary.h"
#include "dictionary/uFileSource.h"
#include "tests/fixtures/MemoryFileSource.h"
#include "tests/fixtures/TestDictionaries.h"
#include "tests/unit/AllocationWatch.h"

using namespace std::string_literals;

namespace {

std::string PatchedByte(std::string Image, size_t At, char Value) {
  Image.replace(At, 1, 1, Value);
  return Image;
}

// The one-entry file: header, "cat\0kucing\0" at 8..18, one slot at 19.
const std::string kCatImage = "\x13\0\0\0\x01\0\0\0"s + "cat\0kucing\0"s + "\x08\0\0\0"s;
constexpr size_t kCatSlot = 19;

// Two entries: "cat\0kucing\0" at 8..18, "dog\0anjing\0" at 19..29, slots at 30, 34.
std::string TwoEntryImage() {
  return DictionaryImage({{"cat", "kucing"}, {"dog", "anjing"}});
}

void ExpectEmpty(const TDictionary& Dictionary) {
  EXPECT_FALSE(Dictionary.Loaded());
  EXPECT_EQ(Dictionary.Count(), 0);
}

// Loading Path fails, leaves the store empty, and allocates nothing large on
// the way: every check on the header comes before the big blocks.
void ExpectRefusedWithoutLargeAllocation(TDictionary& Dictionary, const std::string& Path) {
  bool loaded = true;
  size_t largest = 0;
  {
    TAllocationWatch watch;
    loaded = Dictionary.LoadFromFile(Path);
    largest = watch.Largest();
  }
  EXPECT_FALSE(loaded);
  ExpectEmpty(Dictionary);
  EXPECT_LT(largest, 4096u);
}

size_t OpenDescriptorCount() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

TEST(DictionaryStore, EmptyEightByteFileIsAValidEmptyDictionary) {
  const std::string image = DictionaryImage({});
  ASSERT_EQ(image, "\x08\0\0\0\0\0\0\0"s);
  TTempFolder folder;
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(folder.WriteBytes("empty.dic", image)));
  EXPECT_TRUE(dictionary.Loaded());
  EXPECT_EQ(dictionary.Count(), 0);
}

TEST(DictionaryStore, OneEntryFileIsTwentyThreeBytesAndServesBothTexts) {
  const std::string image = DictionaryImage({{"cat", "kucing"}});
  ASSERT_EQ(image, kCatImage);
  ASSERT_EQ(image.size(), 23u);
  TTempFolder folder;
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(folder.WriteBytes("cat.dic", image)));
  EXPECT_TRUE(dictionary.Loaded());
  EXPECT_EQ(dictionary.Count(), 1);
  EXPECT_EQ(dictionary.GetEntryText(0, epHeadword), "cat");
  EXPECT_EQ(dictionary.GetEntryText(0, epMeaning), "kucing");
  EXPECT_EQ(dictionary.HeadwordView(0), "cat");
  EXPECT_EQ(dictionary.EntryView(0, epMeaning), "kucing");
  // Any part other than the meaning is the headword.
  EXPECT_EQ(dictionary.GetEntryText(0, static_cast<TEntryPart>(7)), "cat");
}

// An index outside the table reads nothing, in Release builds as well: the
// guard is a compare, not an assertion.
TEST(DictionaryStore, IndexOutsideTheTableGivesEmptyTexts) {
  TTempFolder folder;
  TDictionary dictionary;
  EXPECT_EQ(dictionary.HeadwordView(0), "");  // nothing loaded
  ASSERT_TRUE(dictionary.LoadFromFile(folder.WriteBytes("two.dic", TwoEntryImage())));
  for (const int32_t index : {-1, 2, 3, INT32_MIN, INT32_MAX, int32_t{0x40000000}}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(dictionary.EntryView(index, epHeadword), "");
    EXPECT_EQ(dictionary.EntryView(index, epMeaning), "");
    EXPECT_EQ(dictionary.GetEntryText(index, epMeaning), "");
  }
  EXPECT_EQ(dictionary.HeadwordView(1), "dog");
}

// Files the store must accept, including layouts the writer never makes:
// the reader follows the offsets and nothing else.
TEST(DictionaryStore, ServesEveryEntryOfAcceptedLayouts) {
  const struct {
    const char* Name;
    std::string Image;
    TEntries Expected;
  } cases[] = {
      {"empty meaning",
       DictionaryImage({{"cat", ""}, {"dog", "anjing"}}),
       {{"cat", ""}, {"dog", "anjing"}}},
      {"empty headword and meaning", DictionaryImage({{"", ""}}), {{"", ""}}},
      {"high bytes kept", DictionaryImage({{"caf\xE9", "\x80 \xFF"}}), {{"caf\xE9", "\x80 \xFF"}}},
      {"entry starting at the block's second-to-last zero",
       Patched32(kCatImage, kCatSlot, 11),
       {{"", "kucing"}}},
      {"slots in the reverse of text order",
       Patched32(Patched32(TwoEntryImage(), 30, 19), 34, 8),
       {{"dog", "anjing"}, {"cat", "kucing"}}},
      {"two slots sharing one text",
       Patched32(TwoEntryImage(), 34, 8),
       {{"cat", "kucing"}, {"cat", "kucing"}}},
      {"unterminated bytes no slot points at",
       PatchedByte(Patched32(TwoEntryImage(), 34, 8), 29, 'q'),
       {{"cat", "kucing"}, {"cat", "kucing"}}},
  };
  TTempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(folder.WriteBytes("accepted.dic", c.Image)));
    EXPECT_TRUE(dictionary.Loaded());
    EXPECT_EQ(EntriesOf(dictionary), c.Expected);
  }
}

// Every kind of damage is a failed load that leaves the store empty, even a
// store that held a dictionary before, and no file small enough to be here
// may make the store allocate more than a few kilobytes.
TEST(DictionaryStore, RejectsEachMalformedFileAndEndsEmpty) {
  const std::string cat = kCatImage;
  const std::string two = TwoEntryImage();
  const struct {
    const char* Name;
    std::string Image;
  } cases[] = {
      // The format's three checks.
      {"no bytes", ""},
      {"seven bytes", "\x08\0\0\0\0\0\0"s},
      {"one byte appended", cat + "\0"s},
      {"one byte missing", cat.substr(0, cat.size() - 1)},
      {"slot equal to IndexOffset", Patched32(cat, kCatSlot, 19)},
      {"slot far beyond IndexOffset", Patched32(cat, kCatSlot, 0x80000000u)},
      {"slot 0xFFFFFFFF", Patched32(cat, kCatSlot, 0xFFFFFFFFu)},
      {"second slot equal to IndexOffset", Patched32(two, 34, 30)},
      // Counts whose product with 4 wraps around in 32 bits.
      {"count 2^30 in an 8-byte file", Header(8, 0x40000000u)},
      {"count 2^30 + 1 with a sound IndexOffset", Patched32(cat, 4, 0x40000001u)},
      {"count 2^31 + 1 (negative) with a sound IndexOffset", Patched32(cat, 4, 0x80000001u)},
      {"count -2^30 in an 8-byte file", Header(8, 0xC0000000u)},
      {"count -1 with IndexOffset beyond the end", Header(12, 0xFFFFFFFFu)},
      // IndexOffset outside the file.
      {"IndexOffset beyond the end with a positive count",
       Patched32(Patched32(cat, 0, 0xFFFFFFFFu), 4, 6)},
      {"16-byte file claiming 2 GiB of text", Header(0x80000000u, 0x20000004u) + "cat\0kuc\0"s},
      {"16-byte file claiming 4 GiB of offsets", Header(8, 0x40000002u) + "\x08\0\0\0\x08\0\0\0"s},
      {"IndexOffset 4", Header(4, 2) + "\x08\0\0\0"s},
      {"IndexOffset 0", Header(0, 2)},
      // Slots into the header.
      {"slot 0", Patched32(cat, kCatSlot, 0)},
      {"slot 7", Patched32(cat, kCatSlot, 7)},
      {"second slot 4", Patched32(two, 34, 4)},
      // Entries whose two zero bytes do not both lie inside the text block.
      {"last meaning without its zero byte", PatchedByte(cat, 18, 'x')},
      {"no zero byte in the block", PatchedByte(PatchedByte(cat, 11, 'x'), 18, 'x')},
      {"entry starting at the block's last zero", Patched32(cat, kCatSlot, 18)},
      {"second entry's meaning without its zero byte", PatchedByte(two, 29, 'x')},
  };
  TTempFolder folder;
  const std::string valid = folder.WriteDictionary("valid.dic", {{"air", "water"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = folder.WriteBytes("bad.dic", c.Image);
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(valid));
    ExpectRefusedWithoutLargeAllocation(dictionary, path);
  }
}

// A sparse file of 4 GiB + 8 bytes whose header fits it exactly in 64-bit
// arithmetic: 2^30 slots. The format stops at 4 GiB, so it must be refused
// before anything of that size is allocated.
TEST(DictionaryStore, RejectsAFileOfFourGibibytesWithoutAllocatingIt) {
  TTempFolder folder;
  const std::string path = folder.WriteBytes("huge.dic", Header(8, 0x40000000u));
  if (::truncate(path.c_str(), (int64_t{1} << 32) + 8) != 0) {
    GTEST_SKIP() << "cannot make a sparse 4 GiB file here";
  }
  TDictionary dictionary;
  ExpectRefusedWithoutLargeAllocation(dictionary, path);
}

// Sparse files whose headers are sound but which need more memory than the
// machine gives: the load fails like any unusable file instead of raising an
// error the caller does not expect.
TEST(DictionaryStore, FileTooBigForMemoryIsAFailedLoad) {
  const struct {
    const char* Name;
    uint32_t IndexOffset;
    uint32_t EntryCount;
  } cases[] = {
      {"1 GiB of text", 0x40000000u, 0},
      {"1 GiB of offsets", 8, 0x10000000u},
  };
  TTempFolder folder;
  const std::string valid = folder.WriteDictionary("valid.dic", {{"air", "water"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = folder.WriteBytes("big.dic", Header(c.IndexOffset, c.EntryCount));
    if (::truncate(path.c_str(), c.IndexOffset + 4 * int64_t{c.EntryCount}) != 0) {
      GTEST_SKIP() << "cannot make a sparse file here";
    }
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(valid));
    bool loaded = true;
    try {
      TAllocationWatch shortOfMemory(size_t{64} << 20);
      loaded = dictionary.LoadFromFile(path);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "raised " << error.what();
    }
    EXPECT_FALSE(loaded);
    ExpectEmpty(dictionary);
    EXPECT_EQ(dictionary.LastError(), "too large for the memory available");
    EXPECT_EQ(dictionary.LastFailure(), TDictionary::TLoadFailure::TooLarge);
  }
}

// Paths that cannot be loaded fail quietly (no error raised, nothing blocks)
// and empty a store that was loaded before; the file source opens none.
TEST(DictionaryStore, FailsForPathsThatAreNotReadableRegularFiles) {
  TTempFolder folder;
  const std::string valid = folder.WriteDictionary("valid.dic", {{"air", "water"}});
  const std::string fifo = folder.File("pipe.dic");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(folder.File("folder.dic").c_str(), 0755), 0);
  const struct {
    const char* Name;
    std::string Path;
  } cases[] = {
      {"missing file", folder.File("missing.dic")},
      {"missing folder", folder.File("nowhere/en_to_id.dic")},
      {"empty name", ""},
      {"directory", folder.File("folder.dic")},
      {"FIFO without a writer", fifo},
      {"character device", "/dev/null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(OpenFileForReading(c.Path), nullptr);
    TDictionary dictionary;
    ASSERT_TRUE(dictionary.LoadFromFile(valid));
    EXPECT_FALSE(dictionary.LoadFromFile(c.Path));
    ExpectEmpty(dictionary);
  }
}

// A failed load keeps its reason for the caller: the opener's errno, or the
// first problem of the layout with the entry it was found in, and which kind
// of failure it was, so that the file check can tell an unreadable file from
// an unsound one. A load that succeeds clears them.
TEST(DictionaryStore, FailedLoadKeepsItsReason) {
  TTempFolder folder;
  ASSERT_EQ(::mkdir(folder.File("folder.dic").c_str(), 0755), 0);
  const std::string fifo = folder.File("pipe.dic");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  using TFailure = TDictionary::TLoadFailure;
  const struct {
    const char* Name;
    std::string Path;
    int Errno;  // what the opener leaves, or 0 when it opens the file
    const char* Reason;
    TFailure Failure;
    int32_t BadEntry;
  } cases[] = {
      {"missing file", folder.File("missing.dic"), ENOENT, "No such file or directory",
       TFailure::NotOpened, -1},
      {"missing folder", folder.File("nowhere/a.dic"), ENOENT, "No such file or directory",
       TFailure::NotOpened, -1},
      {"directory", folder.File("folder.dic"), kNotRegularFileErrno, "not a regular file",
       TFailure::NotOpened, -1},
      {"FIFO", fifo, kNotRegularFileErrno, "not a regular file", TFailure::NotOpened, -1},
      {"character device", "/dev/null", kNotRegularFileErrno, "not a regular file",
       TFailure::NotOpened, -1},
      {"no bytes", folder.WriteBytes("empty.dic", ""), 0, "file shorter than its 8-byte header",
       TFailure::Malformed, -1},
      {"one byte appended", folder.WriteBytes("appended.dic", kCatImage + "\0"s), 0,
       "entry count does not match the size of the offset table", TFailure::Malformed, -1},
      {"second slot equal to IndexOffset",
       folder.WriteBytes("slot.dic", Patched32(TwoEntryImage(), 34, 30)), 0,
       "entry 1: entry offset not below the offset table", TFailure::Malformed, 1},
  };
  const std::string valid = folder.WriteDictionary("valid.dic", {{"air", "water"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    errno = 0;
    const bool opened = OpenFileForReading(c.Path) != nullptr;
    EXPECT_EQ(opened ? 0 : errno, c.Errno);
    TDictionary dictionary;
    EXPECT_FALSE(dictionary.LoadFromFile(c.Path));
    EXPECT_EQ(dictionary.LastError(), c.Reason);
    EXPECT_EQ(dictionary.LastFailure(), c.Failure);
    EXPECT_EQ(dictionary.LastBadEntry(), c.BadEntry);
    EXPECT_TRUE(dictionary.LoadFromFile(valid));
    EXPECT_EQ(dictionary.LastError(), "");
    EXPECT_EQ(dictionary.LastFailure(), TFailure::None);
    EXPECT_EQ(dictionary.LastBadEntry(), -1);
  }
}

// Dictionaries installed for all users are read-only to them. Root may open
// any file for writing, so as root the load runs as an ordinary user.
TEST(DictionaryStore, ReadOnlyFileLoadsForAUserWhoCannotWriteIt) {
  TTempFolder folder;
  const std::string path = folder.WriteDictionary("en_to_id.dic", {{"cat", "kucing"}});
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  if (::geteuid() != 0) {
    TDictionary dictionary;
    EXPECT_TRUE(dictionary.LoadFromFile(path));
    EXPECT_EQ(dictionary.Count(), 1);
    return;
  }
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
  const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (::setgid(gid) != 0 || ::setuid(uid) != 0) {
      ::_exit(2);
    }
    const int writable = ::open(path.c_str(), O_RDWR);
    if (writable >= 0) {
      ::_exit(3);  // the file would not be read-only to this user
    }
    TDictionary dictionary;
    const bool ok = dictionary.LoadFromFile(path) && dictionary.Count() == 1 &&
                    dictionary.GetEntryText(0, epMeaning) == "kucing";
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "2: cannot drop privileges, 3: file writable, 1: load failed";
}

TEST(DictionaryStore, LoadingAgainReplacesTheOldEntries) {
  TTempFolder folder;
  const std::string first =
      folder.WriteDictionary("first.dic", {{"air", "water"}, {"api", "fire"}, {"batu", "stone"}});
  const std::string second = folder.WriteDictionary("second.dic", {{"cat", "kucing"}});
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.LoadFromFile(first));
  ASSERT_EQ(dictionary.Count(), 3);
  ASSERT_TRUE(dictionary.LoadFromFile(second));
  EXPECT_TRUE(dictionary.Loaded());
  EXPECT_EQ(EntriesOf(dictionary), (TEntries{{"cat", "kucing"}}));
  dictionary.Clear();
  ExpectEmpty(dictionary);
}

TEST(DictionaryStore, LeavesNoDescriptorOpen) {
  TTempFolder folder;
  const std::string valid = folder.WriteDictionary("valid.dic", {{"cat", "kucing"}});
  const std::string malformed = folder.WriteBytes("bad.dic", kCatImage + "x");
  TDictionary dictionary;
  const size_t before = OpenDescriptorCount();
  EXPECT_TRUE(dictionary.LoadFromFile(valid));
  EXPECT_FALSE(dictionary.LoadFromFile(malformed));
  EXPECT_FALSE(dictionary.LoadFromFile(folder.Path()));
  EXPECT_EQ(OpenDescriptorCount(), before);
}

// ---- Input/output errors after the file was opened ----

// A file as a device sees it: a size query, then reads that may fail or come
// up short. The store reads the header, the text block and the offset table.
struct TDevice {
  std::string Bytes;          // what reads can deliver
  uint64_t ReportedSize = 0;  // what the size query answers
  bool SizeQueryFails = false;
  int FailingRead = -1;  // the read (from 0) that fails, or -1
};

TEST(DictionaryStore, RaisesInputOutputErrorsWithTheFileClosedAndTheStoreEmpty) {
  const std::string two = TwoEntryImage();
  const struct {
    const char* Name;
    TDevice Device;
    const char* Text;
  } cases[] = {
      {"size query fails", {two, two.size(), true, -1}, "Input/output error"},
      {"header read fails", {two, two.size(), false, 0}, "Input/output error"},
      {"text block read fails", {two, two.size(), false, 1}, "Input/output error"},
      {"offset table read fails", {two, two.size(), false, 2}, "Input/output error"},
      {"header read short", {two.substr(0, 5), two.size(), false, -1}, "Read beyond end of file"},
      {"text block read short",
       {two.substr(0, 20), two.size(), false, -1},
       "Read beyond end of file"},
      {"offset table read short",
       {two.substr(0, 36), two.size(), false, -1},
       "Read beyond end of file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDictionary dictionary;
    TMemoryFileSource sound(two);
    ASSERT_TRUE(dictionary.LoadFromFile("device.dic", sound.Opener()));
    ASSERT_EQ(dictionary.Count(), 2);

    TMemoryFileSource device(c.Device.Bytes);
    device.ReportSize(c.Device.ReportedSize);
    if (c.Device.SizeQueryFails) {
      device.FailSize();
    }
    device.FailRead(c.Device.FailingRead);
    try {
      dictionary.LoadFromFile("device.dic", device.Opener());
      ADD_FAILURE() << "no error raised";
    } catch (const EInOutError& error) {
      EXPECT_STREQ(error.what(), c.Text);
    }
    EXPECT_EQ(dictionary.LastError(), c.Text);
    EXPECT_EQ(dictionary.LastFailure(), TDictionary::TLoadFailure::Raised);
    EXPECT_EQ(device.Opened(), 1);
    EXPECT_EQ(device.StillOpen(), 0) << "the file was left open";
    ExpectEmpty(dictionary);
  }
}

// A file cut short after its size was taken and its header read: the read of
// the text block comes up short, and the file is closed when the error leaves
// the store.
TEST(DictionaryStore, FileTruncatedWhileLoadingIsAShortRead) {
  TMemoryFileSource file(kCatImage);
  file.ShrinkAfterRead(0, 12);
  TDictionary dictionary;
  try {
    dictionary.LoadFromFile("shrinking.dic", file.Opener());
    ADD_FAILURE() << "no error raised";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "Read beyond end of file");
  }
  EXPECT_EQ(file.Reads(), 2);
  EXPECT_EQ(file.StillOpen(), 0) << "the file was left open";
  ExpectEmpty(dictionary);
}

TEST(FileSource, ReadsExactlyOrRaisesAShortRead) {
  TTempFolder folder;
  const std::string path = folder.WriteBytes("cat.dic", kCatImage);
  std::unique_ptr<TFileSource> file = OpenFileForReading(path);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Size(), 23u);
  char buffer[8] = {};
  file->ReadAt(8, buffer, 3);
  EXPECT_EQ(std::string(buffer, 3), "cat");
  file->ReadAt(19, buffer, 4);
  EXPECT_EQ(std::string(buffer, 4), "\x08\0\0\0"s);
  try {
    file->ReadAt(20, buffer, 4);
    ADD_FAILURE() << "no error raised";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "Read beyond end of file");
  }
}

}  // namespace
