#include "heap_limit.h"

#include <cstdlib>
#include <new>

namespace {

// The smallest request that fails; 0 while no limit holds.
thread_local std::size_t failingFrom = 0;

void* Allocate(std::size_t size) {
  if (failingFrom != 0 && size >= failingFrom) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

HeapLimit::HeapLimit(std::size_t bytes) : previous_(failingFrom) {
  failingFrom = bytes;
}

HeapLimit::~HeapLimit() {
  failingFrom = previous_;
}

// Everything operator new hands out comes from malloc, and goes back to free.
void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}
