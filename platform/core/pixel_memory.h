#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The memory a pixel buffer keeps its pixels in, left unset: every pixel is
// written before it is read. How best to take memory of megabytes depends on
// the system, so the build picks one of two definitions (see CMakeLists.txt).
class PixelMemory {
 public:
  PixelMemory() = default;
  // Memory for at least `count` pixels.
  explicit PixelMemory(std::size_t count);

  std::uint32_t* Pixels() const { return pixels_.get(); }
  // The pixels it has room for: at least the count asked for.
  std::size_t Count() const { return count_; }

 private:
  using Release = void (*)(std::uint32_t*);
  std::unique_ptr<std::uint32_t[], Release> pixels_{nullptr, nullptr};
  std::size_t count_ = 0;
};
