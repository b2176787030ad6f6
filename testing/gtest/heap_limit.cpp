#include "testing/gtest/heap_limit.h"

#include <cstdlib>
#include <new>

namespace {

// The smallest request that fails; 0 while no limit holds.
thread_local std::size_t failingFrom = 0;
// Requests still to be served before the one that fails; negative while none
// is to fail.
thread_local long long servedBeforeFailure = -1;
thread_local bool failedOnce = false;

void FailIfLimited(std::size_t size) {
  if (failingFrom != 0 && size >= failingFrom) throw std::bad_alloc();
  if (servedBeforeFailure < 0) return;
  if (servedBeforeFailure-- > 0) return;
  failedOnce = true;
  throw std::bad_alloc();
}

void* Allocate(std::size_t size) {
  FailIfLimited(size);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  FailIfLimited(size);
  const auto align = static_cast<std::size_t>(alignment);
  const std::size_t whole = (size == 0 ? align : (size + align - 1) / align * align);
  if (void* memory = std::aligned_alloc(align, whole)) return memory;
  throw std::bad_alloc();
}

}  // namespace

HeapLimit::HeapLimit(std::size_t bytes) : previous_(failingFrom) {
  failingFrom = bytes;
}

HeapLimit::~HeapLimit() {
  failingFrom = previous_;
}

OneAllocationFails::OneAllocationFails(int served) {
  servedBeforeFailure = served;
  failedOnce = false;
}

OneAllocationFails::~OneAllocationFails() {
  servedBeforeFailure = -1;
}

bool OneAllocationFails::Failed() const {
  return failedOnce;
}

// Everything operator new hands out comes from malloc or aligned_alloc, and
// goes back to free.
void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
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
void operator delete(void* memory, std::align_val_t /*alignment*/) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::align_val_t /*alignment*/) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/,
                       std::align_val_t /*alignment*/) noexcept {
  std::free(memory);
}
