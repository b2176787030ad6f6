#pragma once

#include <cstddef>

// For as long as it lives, a request to operator new for `bytes` or more on
// this thread fails with std::bad_alloc, as when the heap is exhausted; smaller
// ones are served as usual. Works by replacing the global operator new, so it
// is linked only into a test program of its own, and never with a sanitizer,
// whose allocator must keep its own operator new.
class HeapLimit {
 public:
  explicit HeapLimit(std::size_t bytes);
  ~HeapLimit();
  HeapLimit(const HeapLimit&) = delete;
  HeapLimit& operator=(const HeapLimit&) = delete;

 private:
  std::size_t previous_;
};
