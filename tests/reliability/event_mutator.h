#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Mutations for the event fuzzer that keep an input a sequence of whole
// events and make the ones that matter likely: long runs of ticks, clicks
// arriving during a tick, resizes to just around the smallest size the window
// allows. Inputs are the bytes that Decode reads.
namespace reliability {

struct MutatorSettings {
  // The smallest client size the window allows.
  int MinimumWidth = 0;
  int MinimumHeight = 0;
  // libFuzzer's own byte-level mutation, used now and then for variety; none
  // when null.
  std::size_t (*MutateBytes)(std::uint8_t* data, std::size_t size, std::size_t maxSize) = nullptr;
};

// Mutates the `size` bytes at `data` in place into at most `maxSize` bytes
// and returns their new length. The same seed gives the same mutation.
std::size_t MutateEvents(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                         const MutatorSettings& settings);

// Joins a beginning of one input with an end of another, or puts a stretch
// of the second into the first, at event boundaries; returns the length
// written to `out`, at most `maxSize`.
std::size_t CrossOverEvents(std::span<const std::uint8_t> first,
                            std::span<const std::uint8_t> second, std::uint8_t* out,
                            std::size_t maxSize, unsigned seed);

}  // namespace reliability
