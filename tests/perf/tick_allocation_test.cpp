#include <map>
#include <sstream>
#include <string>

#include "allocation_counter.h"
#include "testing/gtest/pellweir_fixture.h"
#include "testing/scene/scene_state.h"

namespace {

int BlocksInBuckets(const TPellweir& form) {
  int count = 0;
  for (const TBucket* bucket : *form.Buckets)
    count += bucket->Blocks.Count();
  return count;
}

// The heap allocations of each ordinary tick of `step` in the middle of a run
// (blocks on the belt and falling, none fed or handed over, no bucket filled
// up, which is news for screen readers; a bucket draws the blocks at rest in
// it as well), with every face and glyph drawn once before,
// counted by how many ticks had each number.
template <class Step>
std::map<long long, int> OrdinaryTickAllocations(Step step) {
  while (!AllLanded(*Pellweir))
    step();
  Pellweir->ResetScene();
  testing_support::ProcessEvents();

  std::map<long long, int> ticksByAllocations;
  while (!AllLanded(*Pellweir)) {
    const bool midRun = MidRun(*Pellweir);
    const int onBelt = Pellweir->Belts->Items[0]->Blocks.Count();
    const int inBuckets = BlocksInBuckets(*Pellweir);
    const int full = FullBuckets(*Pellweir);
    const long long allocations = allocation_counter::During(step);
    testing_support::ProcessEvents();
    const bool ordinary = Pellweir->Belts->Items[0]->Blocks.Count() == onBelt &&
                          BlocksInBuckets(*Pellweir) == inBuckets && FullBuckets(*Pellweir) == full;
    if (midRun && ordinary) ++ticksByAllocations[allocations];
  }
  return ticksByAllocations;
}

std::string Seen(const std::map<long long, int>& ticksByAllocations) {
  std::ostringstream seen;
  for (const auto& [allocations, ticks] : ticksByAllocations) {
    seen << ticks << " ticks with " << allocations << " allocations\n";
  }
  return seen.str();
}

// None: the canvas draws into preallocated pixels, finds its glyphs in its
// cache and marks what it touched in a list of fixed capacity; the window is
// told only after the tick.
TEST_F(PellweirTest, SteadyTicksAllocateNothing) {
  constexpr long long kMostAllocationsPerTick = 0;
  ShowAt(1920, 1080, 1928);
  const auto ticksByAllocations = OrdinaryTickAllocations([] { Pellweir->StepScene(); });
  ASSERT_FALSE(ticksByAllocations.empty());
  EXPECT_LE(ticksByAllocations.rbegin()->first, kMostAllocationsPerTick)
      << Seen(ticksByAllocations);
  EXPECT_TRUE(errors.empty());
}

// The timer's whole event, which also follows the machine's state for screen
// readers: that costs a count of the blocks, and no words when nothing a
// screen reader hears has changed.
TEST_F(PellweirTest, SteadyTimerEventsAllocateNothing) {
  ShowAt(1920, 1080, 1928);
  const auto ticksByAllocations =
      OrdinaryTickAllocations([] { Pellweir->Timer1Timer(Pellweir->Timer1); });
  ASSERT_FALSE(ticksByAllocations.empty());
  EXPECT_EQ(ticksByAllocations.rbegin()->first, 0) << Seen(ticksByAllocations);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
