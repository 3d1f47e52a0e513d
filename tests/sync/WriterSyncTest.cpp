// The writer's promise that an output is complete or untouched after a crash:
// the new file's data reaches the disk before the rename puts it in place, and
// the folder is synced after it, so that the rename lasts. This program
// defines fsync and rename itself, ahead of the C library's, to see the order
// of the calls the writer makes; they record what they are called on and pass
// each call on. That is why this test is a program of its own.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dictionary/uDictionaryWriter.h"
#include "dictionary/uEntryCollection.h"
#include "tests/fixtures/TestDictionaries.h"

namespace {

// What a file-system call was made on: a file or a folder, by inode.
struct TCall {
  enum TKind { SyncFile, SyncFolder, Rename } Kind;
  uint64_t Inode;
  bool operator==(const TCall& Other) const { return Kind == Other.Kind && Inode == Other.Inode; }
};

void PrintTo(const TCall& Call, std::ostream* Out) {
  const char* const names[] = {"sync file", "sync folder", "rename"};
  *Out << names[Call.Kind] << " " << Call.Inode;
}

// The calls made while a test records; only this program's tests run here.
bool gRecording = false;
std::vector<TCall> gCalls;

template <typename TFunction>
TFunction* Next(const char* Name) {
  return reinterpret_cast<TFunction*>(::dlsym(RTLD_NEXT, Name));
}

uint64_t InodeOf(const std::string& Path) {
  struct stat info {};
  EXPECT_EQ(::stat(Path.c_str(), &info), 0) << Path;
  return static_cast<uint64_t>(info.st_ino);
}

}  // namespace

extern "C" int fsync(int Fd) {
  struct stat info {};
  if (gRecording && ::fstat(Fd, &info) == 0) {
    gCalls.push_back({S_ISDIR(info.st_mode) ? TCall::SyncFolder : TCall::SyncFile,
                      static_cast<uint64_t>(info.st_ino)});
  }
  static auto* const next = Next<int(int)>("fsync");
  return next(Fd);
}

extern "C" int rename(const char* From, const char* To) {
  struct stat info {};
  if (gRecording && ::stat(From, &info) == 0) {
    gCalls.push_back({TCall::Rename, static_cast<uint64_t>(info.st_ino)});
  }
  static auto* const next = Next<int(const char*, const char*)>("rename");
  return next(From, To);
}

namespace {

TEST(WriterSync, SyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
  const struct {
    const char* Name;
    bool (*Write)(const std::string& Path, std::string& Error);
  } writers[] = {
      {"entries",
       [](const std::string& Path, std::string& Error) {
         return WriteDictionaryFile(Path, {{"cat", "kucing"}, {"dog", "anjing"}}, Error);
       }},
      {"an entry collection",
       [](const std::string& Path, std::string& Error) {
         TEntryCollection entries;
         entries.Add("cat", "kucing");
         return WriteDictionaryFile(Path, entries, Error);
       }},
  };
  TTempFolder folder;
  for (const auto& writer : writers) {
    SCOPED_TRACE(writer.Name);
    // Written twice: a new file, then one replacing it.
    for (int round = 0; round < 2; ++round) {
      const std::string path = folder.File("out.dic");
      std::string error;
      gCalls.clear();
      gRecording = true;
      const bool written = writer.Write(path, error);
      gRecording = false;
      ASSERT_TRUE(written) << error;
      const uint64_t file = InodeOf(path);
      EXPECT_EQ(gCalls, (std::vector<TCall>{{TCall::SyncFile, file},
                                            {TCall::Rename, file},
                                            {TCall::SyncFolder, InodeOf(folder.Path())}}));
    }
  }
}

}  // namespace
