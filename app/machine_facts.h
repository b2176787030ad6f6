#pragma once

#include <array>
#include <string>

#include "app/bucket_colors.h"
#include "core/color.h"

class TPellweir;

// What a screen reader is told of the machine: how it runs and where the
// blocks are. Gathered without allocating, so that it can be compared after
// every tick.
struct TMachineFacts {
  static constexpr int kBuckets = static_cast<int>(kBucketColors.size());

  bool Running = false;
  int Speed = 0;
  int Blocks = 0;
  int InHopper = 0;
  int OnBelt = 0;
  // By bucket: its colour, the blocks in it (falling or at rest), those at
  // rest, and the blocks that belong in it.
  std::array<TColor, kBuckets> Colors{};
  std::array<int, kBuckets> InBucket{};
  std::array<int, kBuckets> Landed{};
  std::array<int, kBuckets> BelongIn{};

  bool operator==(const TMachineFacts&) const = default;

  bool AllSorted() const;
  bool BucketFull(int bucket) const;
};

TMachineFacts GatherFacts(const TPellweir& form);

// "Running at speed 12 of 20." or "Paused at speed 10 of 20."
std::string RunStateSentence(const TMachineFacts& facts);
// "14 blocks in the hopper, 1 on the belt; red 2 of 7, green 3 of 7, blue 1 of 7."
std::string PlacesSentence(const TMachineFacts& facts);
// The client area's description: the run state, then the places.
std::string DescribeMachine(const TMachineFacts& facts);
// The moments worth saying.
std::string BucketFullSentence(const TMachineFacts& facts, int bucket);
std::string AllSortedSentence(const TMachineFacts& facts);
std::string ResetSentence(const TMachineFacts& facts);
// The speed as the Faster and Slower buttons tell it.
std::string SpeedHint(int speed);
