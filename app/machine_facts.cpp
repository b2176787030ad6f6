#include "app/machine_facts.h"

#include <numeric>

#include "app/bucket_colors.h"
#include "app/pellweir.h"
#include "app/speed_range.h"
#include "forms/translation.h"

namespace {

// A bucket painted in a colour of its own is named after it; any other by
// its place.
std::string BucketName(const TMachineFacts& facts, int bucket) {
  for (const TBucketColor& known : kBucketColors) {
    if (known.Color == facts.Colors[bucket]) return Tr(known.Name);
  }
  return Fill(Tr("bucket %d"), {Arg(bucket + 1)});
}

// "red 2 of 7, green 3 of 7, blue 1 of 7"
std::string Buckets(const TMachineFacts& facts) {
  std::string text;
  for (int i = 0; i < TMachineFacts::kBuckets; ++i) {
    if (facts.BelongIn[i] == 0 && facts.InBucket[i] == 0) continue;
    // TRANSLATORS: a bucket in the description of the machine: its colour,
    // the blocks in it and the blocks that belong in it ("red 2 of 7").
    text += (text.empty() ? "" : ", ") +
            Fill(Tr("%s %d of %d"),
                 {BucketName(facts, i), Arg(facts.InBucket[i]), Arg(facts.BelongIn[i])});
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
  return Fill(facts.Running ? Tr("Running at speed %d of %d.") : Tr("Paused at speed %d of %d."),
              {Arg(facts.Speed), Arg(kFastestSpeed)});
}

std::string PlacesSentence(const TMachineFacts& facts) {
  if (facts.Blocks == 0) return Tr("No blocks yet.");
  const std::string buckets = Buckets(facts);
  const std::string where =
      facts.AllSorted() ? Fill(TrN("All %d block sorted", "All %d blocks sorted", facts.Blocks),
                               {Arg(facts.Blocks)})
                        : Fill(TrN("%d block in the hopper, %d on the belt",
                                   "%d blocks in the hopper, %d on the belt", facts.InHopper),
                               {Arg(facts.InHopper), Arg(facts.OnBelt)});
  return where + (buckets.empty() ? "" : "; " + buckets) + ".";
}

std::string DescribeMachine(const TMachineFacts& facts) {
  return RunStateSentence(facts) + " " + PlacesSentence(facts);
}

std::string BucketFullSentence(const TMachineFacts& facts, int bucket) {
  // TRANSLATORS: %s is the bucket's colour as the description names it.
  return Fill(TrN("The %s bucket is full with %d block.", "The %s bucket is full with %d blocks.",
                  facts.Landed[bucket]),
              {BucketName(facts, bucket), Arg(facts.Landed[bucket])});
}

std::string AllSortedSentence(const TMachineFacts& facts) {
  return Fill(TrN("All %d block sorted.", "All %d blocks sorted.", facts.Blocks),
              {Arg(facts.Blocks)});
}

std::string ResetSentence(const TMachineFacts& facts) {
  return Fill(TrN("Reset: %d block in the hopper, speed %d of %d.",
                  "Reset: %d blocks in the hopper, speed %d of %d.", facts.InHopper),
              {Arg(facts.InHopper), Arg(facts.Speed), Arg(kFastestSpeed)});
}

std::string SpeedHint(int speed) {
  if (speed >= kFastestSpeed)
    return Fill(Tr("Speed %d of %d, the fastest"), {Arg(speed), Arg(kFastestSpeed)});
  if (speed <= kSlowestSpeed)
    return Fill(Tr("Speed %d of %d, the slowest"), {Arg(speed), Arg(kFastestSpeed)});
  return Fill(Tr("Speed %d of %d"), {Arg(speed), Arg(kFastestSpeed)});
}
