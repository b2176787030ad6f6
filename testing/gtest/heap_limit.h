#pragma once

#include <cstddef>

// For as long as it lives, a request to operator new for `bytes` or more on
// this thread fails with std::bad_alloc, as when the heap is exhausted; smaller
// ones are served as usual. Works by replacing the global operator new (the
// aligned one included), so it is linked only into a test program of its own,
// and never with a sanitizer, whose allocator must keep its own operator new.
class HeapLimit {
 public:
  explicit HeapLimit(std::size_t bytes);
  ~HeapLimit();
  HeapLimit(const HeapLimit&) = delete;
  HeapLimit& operator=(const HeapLimit&) = delete;

 private:
  std::size_t previous_;
};

// For as long as it lives, the request to operator new on this thread that
// comes after `served` others fails with std::bad_alloc, whatever its size;
// the ones before it and after it are served. Walking `served` up from 0 makes
// each allocation of an operation fail in turn.
class OneAllocationFails {
 public:
  explicit OneAllocationFails(int served);
  ~OneAllocationFails();
  OneAllocationFails(const OneAllocationFails&) = delete;
  OneAllocationFails& operator=(const OneAllocationFails&) = delete;

  // Whether the failing request has come.
  bool Failed() const;
};
