#include <map>
#include <sstream>

#include "allocation_counter.h"
#include "pellweir_fixture.h"
#include "scene_state.h"

namespace {

int BlocksInBuckets(const TPellweir& form) {
  int count = 0;
  for (const TBucket* bucket : *form.Buckets)
    count += bucket->Blocks.Count();
  return count;
}

// The heap allocations of each ordinary tick in the middle of a run (blocks on
// the belt and falling, none fed or handed over; a bucket draws the blocks at
// rest in it as well), with every face and glyph drawn once before: none. The
// canvas draws into preallocated pixels, finds its glyphs in its cache and
// marks what it touched in a list of fixed capacity; the window is told only
// after the tick.
TEST_F(PellweirTest, SteadyTicksAllocateNothing) {
  constexpr long long kMostAllocationsPerTick = 0;
  ShowAt(1920, 1080, 1928);
  while (!AllLanded(*Pellweir))
    Pellweir->StepScene();
  Pellweir->ResetScene();
  testing_support::ProcessEvents();

  std::map<long long, int> ticksByAllocations;
  while (!AllLanded(*Pellweir)) {
    const bool midRun = MidRun(*Pellweir);
    const int onBelt = Pellweir->Belts->Items[0]->Blocks.Count();
    const int inBuckets = BlocksInBuckets(*Pellweir);
    const long long allocations = allocation_counter::During([] { Pellweir->StepScene(); });
    testing_support::ProcessEvents();
    const bool ordinary = Pellweir->Belts->Items[0]->Blocks.Count() == onBelt &&
                          BlocksInBuckets(*Pellweir) == inBuckets;
    if (midRun && ordinary) ++ticksByAllocations[allocations];
  }

  ASSERT_FALSE(ticksByAllocations.empty());
  std::ostringstream seen;
  for (const auto& [allocations, ticks] : ticksByAllocations) {
    seen << ticks << " ticks with " << allocations << " allocations\n";
  }
  EXPECT_LE(ticksByAllocations.rbegin()->first, kMostAllocationsPerTick) << seen.str();
  EXPECT_TRUE(errors.empty());
}

}  // namespace
