#include "app/machine_facts.h"

#include <numeric>

#include "app/pellweir.h"

namespace {

constexpr int kFastest = 20;
constexpr int kSlowest = 1;

std::string BucketName(const TMachineFacts& facts, int bucket) {
  switch (facts.Colors[bucket]) {
    case clRed:
      return "red";
    case clGreen:
      return "green";
    case clBlue:
      return "blue";
    default:
      return "bucket " + std::to_string(bucket + 1);
  }
}

std::string Blocks(int count) {
  return std::to_string(count) + (count == 1 ? " block" : " blocks");
}

std::string Speed(int speed) {
  return "speed " + std::to_string(speed) + " of " + std::to_string(kFastest);
}

// "red 2 of 7, green 3 of 7, blue 1 of 7"
std::string Buckets(const TMachineFacts& facts) {
  std::string text;
  for (int i = 0; i < TMachineFacts::kBuckets; ++i) {
    if (facts.BelongIn[i] == 0 && facts.InBucket[i] == 0) continue;
    text += (text.empty() ? "" : ", ") + BucketName(facts, i) + " " +
            std::to_string(facts.InBucket[i]) + " of " + std::to_string(facts.BelongIn[i]);
  }
  return text;
}

}  // namespace

bool TMachineFacts::AllSorted() const {
  return Blocks > 0 && std::accumulate(Landed.begin(), Landed.end(), 0) == Blocks;
}

bool TMachineFacts::BucketFull(int bucket) const {
  return BelongIn[bucket] > 0 && Landed[bucket] == BelongIn[bucket];
}

// Before the window's first reset the lists may not exist yet, or be empty;
// a block whose bucket does not exist is counted where it is, in no bucket.
TMachineFacts GatherFacts(const TPellweir& form) {
  TMachineFacts facts;
  facts.Running = form.Timer1->Enabled;
  facts.Speed = form.Speed;
  if (form.Blocks) {
    for (const TBlock* block : *form.Blocks) {
      ++facts.Blocks;
      if (!block->Visible) ++facts.InHopper;
      if (block->BucketIndex >= 0 && block->BucketIndex < TMachineFacts::kBuckets)
        ++facts.BelongIn[block->BucketIndex];
    }
  }
  if (form.Belts) {
    for (const TBelt* belt : *form.Belts)
      facts.OnBelt += belt->Blocks.Count();
  }
  if (form.Buckets) {
    for (int i = 0; i < form.Buckets->Count() && i < TMachineFacts::kBuckets; ++i) {
      const TBucket& bucket = *form.Buckets->Items[i];
      facts.Colors[i] = bucket.Color;
      facts.InBucket[i] = bucket.Blocks.Count();
      for (const TBlock* block : bucket.Blocks)
        facts.Landed[i] += block->Landed ? 1 : 0;
    }
  }
  return facts;
}

std::string RunStateSentence(const TMachineFacts& facts) {
  return (facts.Running ? "Running at " : "Paused at ") + Speed(facts.Speed) + ".";
}

std::string PlacesSentence(const TMachineFacts& facts) {
  if (facts.Blocks == 0) return "No blocks yet.";
  const std::string buckets = Buckets(facts);
  const std::string where = facts.AllSorted() ? "All " + Blocks(facts.Blocks) + " sorted"
                                              : Blocks(facts.InHopper) + " in the hopper, " +
                                                    std::to_string(facts.OnBelt) + " on the belt";
  return where + (buckets.empty() ? "" : "; " + buckets) + ".";
}

std::string DescribeMachine(const TMachineFacts& facts) {
  return RunStateSentence(facts) + " " + PlacesSentence(facts);
}

std::string BucketFullSentence(const TMachineFacts& facts, int bucket) {
  return "The " + BucketName(facts, bucket) + " bucket is full with " +
         Blocks(facts.Landed[bucket]) + ".";
}

std::string AllSortedSentence(const TMachineFacts& facts) {
  return "All " + Blocks(facts.Blocks) + " sorted.";
}

std::string ResetSentence(const TMachineFacts& facts) {
  return "Reset: " + Blocks(facts.InHopper) + " in the hopper, " + Speed(facts.Speed) + ".";
}

std::string SpeedHint(int speed) {
  std::string hint = Speed(speed);
  hint[0] = 'S';
  if (speed >= kFastest) hint += ", the fastest";
  if (speed <= kSlowest) hint += ", the slowest";
  return hint;
}
