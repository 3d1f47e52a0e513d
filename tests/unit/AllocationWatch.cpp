/*
 * Counts and bounds heap requests by replacing the global operator new and delete forms that take
 * no alignment. Every form goes through Allocate, which records and may refuse a request only
 * while a watch is active. The constructor resets the shared counters and sets the limit; the
 * destructor stops watching and removes the limit.
 */
#include "tests/unit/AllocationWatch.h"

#include <cstdlib>
#include <new>

namespace {

// Process-wide state shared by every watch: a second watch resets the counts, and destroying
// either one ends watching for both.
bool gWatching = false;
size_t gCount = 0;
size_t gLargest = 0;
size_t gFailAbove = SIZE_MAX;

void* Allocate(size_t Size) {
  if (gWatching) {
    ++gCount;
    if (Size > gLargest) {
      gLargest = Size;
    }
    // The request is counted and recorded as the largest before it is refused, so Largest also
    // reports sizes that were turned down.
    if (Size > gFailAbove) {
      throw std::bad_alloc();
    }
  }
  // malloc(0) may return null, so zero-byte requests ask for one byte and still get a distinct
  // pointer.
  if (void* p = std::malloc(Size != 0 ? Size : 1)) {
    return p;
  }
  throw std::bad_alloc();
}

}  // namespace

TAllocationWatch::TAllocationWatch(size_t FailAbove) {
  gCount = 0;
  gLargest = 0;
  gFailAbove = FailAbove;
  gWatching = true;
}

TAllocationWatch::~TAllocationWatch() {
  gWatching = false;
  gFailAbove = SIZE_MAX;
}

size_t TAllocationWatch::Count() const {
  return gCount;
}

size_t TAllocationWatch::Largest() const {
  return gLargest;
}

// Every form without an alignment is replaced, so that each allocation and
// its release go through malloc and free alike.
void* operator new(size_t Size) {
  return Allocate(Size);
}

void* operator new[](size_t Size) {
  return Allocate(Size);
}

// A refused or failed request comes back as nullptr instead of an exception.
void* operator new(size_t Size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(Size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](size_t Size, const std::nothrow_t& NoThrow) noexcept {
  return operator new(Size, NoThrow);
}

void operator delete(void* Pointer) noexcept {
  std::free(Pointer);
}

void operator delete[](void* Pointer) noexcept {
  std::free(Pointer);
}

void operator delete(void* Pointer, size_t) noexcept {
  std::free(Pointer);
}

void operator delete[](void* Pointer, size_t) noexcept {
  std::free(Pointer);
}

void operator delete(void* Pointer, const std::nothrow_t&) noexcept {
  std::free(Pointer);
}

void operator delete[](void* Pointer, const std::nothrow_t&) noexcept {
  std::free(Pointer);
}
