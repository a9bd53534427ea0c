#pragma once

namespace tam::testing {

// Heap allocations of the whole program so far. A program that links AllocationCounter.cpp
// routes every form of new and delete through a counter, so a test or benchmark can show that
// a steady frame allocates nothing.
long long allocationCount();

}  // namespace tam::testing
