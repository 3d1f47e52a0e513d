#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "dictionary/uDictionary.h"
#include "dictionary/uMemoryFit.h"
#include "tests/fixtures/TestDictionaries.h"
#include "tests/unit/AllocationWatch.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderSanitizers = true;
#else
constexpr bool kUnderSanitizers = false;
#endif
#else
constexpr bool kUnderSanitizers = false;
#endif

constexpr uint64_t MiB = uint64_t{1} << 20;

}  // namespace

TEST(MemoryFit, ABlockFitsOnlyWithinEveryLimit) {
  const struct {
    const char* Name;
    uint64_t Bytes;
    TMemoryLimits Limits;
    bool Fits;
  } cases[] = {
      {"no limits", 3000 * MiB, {}, true},
      {"exactly what is available", 100 * MiB, {100 * MiB, UINT64_MAX, UINT64_MAX}, true},
      {"a byte over what is available", 100 * MiB + 1, {100 * MiB, UINT64_MAX, UINT64_MAX}, false},
      {"over the address-space room", 200 * MiB, {UINT64_MAX, 100 * MiB, UINT64_MAX}, false},
      {"over the data room", 200 * MiB, {UINT64_MAX, UINT64_MAX, 100 * MiB}, false},
      {"no room at all", 1, {0, UINT64_MAX, UINT64_MAX}, false},
      {"nothing needs no room", 0, {0, 0, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(FitsInMemory(c.Bytes, c.Limits), c.Fits);
  }
}

TEST(MemoryFit, MemAvailableIsReadInKibibytes) {
  const struct {
    const char* MemInfo;
    uint64_t Bytes;
  } cases[] = {
      {"MemTotal:       16384 kB\nMemFree:  1 kB\nMemAvailable:    8192 kB\n", 8192 * 1024},
      {"MemAvailable: 0 kB\n", 0},
      {"MemTotal:       16384 kB\nMemFree:  1 kB\n", UINT64_MAX},  // an old kernel
      {"MemAvailable:    kB\n", UINT64_MAX},                       // no number
      {"MemAvailable: 5 MB\n", UINT64_MAX},                        // not kB
      {"MemAvailable: 99999999999999999999 kB\n", UINT64_MAX},     // too large
      {"", UINT64_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MemAvailableOf(c.MemInfo), c.Bytes) << c.MemInfo;
  }
}

TEST(MemoryFit, ThisProcessReadsWhatTheSystemHasAvailable) {
  const TMemoryLimits limits = CurrentMemoryLimits();
  // Linux always has MemAvailable: a misread would fall back to "unlimited".
  EXPECT_GT(limits.Available, 0u);
  EXPECT_LT(limits.Available, UINT64_MAX);
  EXPECT_TRUE(FitsInMemory(1 << 20, limits));
}

// With RLIMIT_AS or RLIMIT_DATA lowered to 128 MiB above what the process
// uses, a sound 512 MiB dictionary is refused before anything large is
// allocated, with its reason, and a small one still loads. Each case runs in
// a child process, whose limit goes with it. The sanitizers reserve far more
// address space than any such limit allows, so the test does not run there.
TEST(MemoryFit, LoweredLimitRefusesALargeFileBeforeAllocating) {
  if (kUnderSanitizers) {
    GTEST_SKIP() << "the sanitizers' address space does not fit a lowered limit";
  }
  TTempFolder folder;
  const std::string small = folder.WriteDictionary("small.dic", {{"cat", "kucing"}});
  const std::string big = folder.WriteBytes("big.dic", Header(8 + 512 * MiB, 0));
  if (::truncate(big.c_str(), static_cast<off_t>(8 + 512 * MiB)) != 0) {
    GTEST_SKIP() << "cannot make a sparse file here";
  }
  for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    SCOPED_TRACE(resource == RLIMIT_AS ? "RLIMIT_AS" : "RLIMIT_DATA");
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      uint64_t size = 0, resident = 0, shared = 0, text = 0, library = 0, data = 0;
      std::ifstream("/proc/self/statm") >> size >> resident >> shared >> text >> library >> data;
      const uint64_t used = (resource == RLIMIT_AS ? size : data) * ::sysconf(_SC_PAGESIZE);
      const rlimit lowered{used + 128 * MiB, used + 128 * MiB};
      if (::setrlimit(resource, &lowered) != 0) {
        ::_exit(2);
      }
      TDictionary dictionary;
      bool loaded = true;
      size_t largest = 0;
      {
        TAllocationWatch watch;
        loaded = dictionary.LoadFromFile(big);
        largest = watch.Largest();
      }
      if (loaded || dictionary.LastError() != "too large for the memory available") {
        ::_exit(3);
      }
      if (largest >= 4096) {
        ::_exit(4);  // refused only once the allocation failed
      }
      ::_exit(dictionary.LoadFromFile(small) ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "2: cannot lower the limit, 3: loaded or another reason, 4: allocated first, "
           "5: small file refused";
  }
}
