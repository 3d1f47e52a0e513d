// Whether a block of memory about to be allocated can be had. On Linux an
// allocation larger than the machine can give usually succeeds anyway (the
// kernel overcommits) and the process is killed once the block is touched,
// so the store asks before it allocates.
#pragma once

#include <cstdint>

// What the process may still allocate, in bytes; UINT64_MAX where unknown or
// unlimited.
struct TMemoryLimits {
  uint64_t Available = UINT64_MAX;     // memory the system reports available
  uint64_t AddressSpace = UINT64_MAX;  // RLIMIT_AS less the address space in use
  uint64_t Data = UINT64_MAX;          // RLIMIT_DATA less the data segment in use
};

// MemAvailable of /proc/meminfo's text in bytes: free memory plus what the
// kernel can reclaim without swapping. UINT64_MAX when the text has no such
// line in kB.
uint64_t MemAvailableOf(const char* MemInfo);

// The limits of this process now.
TMemoryLimits CurrentMemoryLimits();

// True when Bytes fit within every limit.
bool FitsInMemory(uint64_t Bytes, const TMemoryLimits& Limits);
