// Counts the heap allocations made through operator new while a watch is
// active, and remembers the largest; a watch can also refuse, as a machine
// short of memory would, every request above a size. The test executable
// replaces the global operator new for this; outside a watch it only forwards
// to malloc.
#pragma once

#include <cstddef>
#include <cstdint>

class TAllocationWatch {
 public:
  explicit TAllocationWatch(size_t FailAbove = SIZE_MAX);
  ~TAllocationWatch();
  TAllocationWatch(const TAllocationWatch&) = delete;
  TAllocationWatch& operator=(const TAllocationWatch&) = delete;

  size_t Count() const;
  size_t Largest() const;
};
