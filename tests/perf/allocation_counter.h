#pragma once

// Counts the heap allocations that the calling thread makes, at the level of
// the C allocator, so that both operator new and the allocations Qt makes
// with malloc are seen. Linked only into the test program that uses it.
namespace allocation_counter {

void Start();
// Stops counting and returns the allocations since Start.
long long Stop();

template <class Work>
long long During(Work&& work) {
  Start();
  work();
  return Stop();
}

}  // namespace allocation_counter
