#include <iostream>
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

// The heap allocations that `measure` finds in each ordinary tick it makes in
// the middle of a run (blocks on the belt and falling, none fed or handed
// over, no bucket filled up, which is news for screen readers; a bucket draws
// the blocks at rest in it as well), with every face and glyph drawn once
// before, counted by how many ticks had each number.
template <class Measure>
std::map<long long, int> OrdinaryTickAllocations(Measure measure) {
  while (!AllLanded(*Pellweir))
    measure();
  Pellweir->ResetScene();
  testing_support::ProcessEvents();

  std::map<long long, int> ticksByAllocations;
  while (!AllLanded(*Pellweir)) {
    const bool midRun = MidRun(*Pellweir);
    const int onBelt = Pellweir->Belts->Items[0]->Blocks.Count();
    const int inBuckets = BlocksInBuckets(*Pellweir);
    const int full = FullBuckets(*Pellweir);
    const long long allocations = measure();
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
  const auto ticksByAllocations = OrdinaryTickAllocations(
      [] { return allocation_counter::During([] { Pellweir->StepScene(); }); });
  ASSERT_FALSE(ticksByAllocations.empty());
  EXPECT_LE(ticksByAllocations.rbegin()->first, kMostAllocationsPerTick)
      << Seen(ticksByAllocations);
  EXPECT_TRUE(errors.empty());
}

// What Qt's own screen update of one area allocates (its painter's state,
// brush and pen, the platform's flush), once a few have warmed it up.
long long QtScreenUpdateAllocations() {
  const TRect area{10, 10, 30, 30};
  for (int i = 0; i < 3; ++i)
    testing_support::RepaintNow(*Pellweir, area);
  return allocation_counter::During([&] { testing_support::RepaintNow(*Pellweir, area); });
}

// The timer's whole event as the event loop delivers it: the application's
// delivery, the handler (which also follows the machine's state for screen
// readers: a count of the blocks, and no words when nothing a screen reader
// hears has changed), the flush of every form and the window's screen
// updates, one for each area the tick drew. Only Qt's own screen updates
// allocate; what is left over is ours and must be nothing.
TEST_F(PellweirTest, SteadyTimerEventsAllocateOnlyInQtsScreenUpdates) {
  ShowAt(1920, 1080, 1928);
  // Running, so that its event is delivered, but never due by itself.
  Pellweir->Timer1->Interval = 24 * 3600 * 1000;
  Pellweir->Timer1->Enabled = true;
  const long long perUpdate = QtScreenUpdateAllocations();
  std::map<int, int> ticksByUpdates;
  const auto ticksByAllocations = OrdinaryTickAllocations([&] {
    long long allocations = 0;
    const int updates = testing_support::CountScreenUpdates(*Pellweir, [&] {
      allocations =
          allocation_counter::During([] { testing_support::DeliverTimerEvent(*Pellweir->Timer1); });
    });
    ++ticksByUpdates[updates];
    return allocations - updates * perUpdate;
  });
  ASSERT_FALSE(ticksByAllocations.empty());
  EXPECT_EQ(ticksByAllocations.begin()->first, 0) << Seen(ticksByAllocations);
  EXPECT_EQ(ticksByAllocations.rbegin()->first, 0) << Seen(ticksByAllocations);
  EXPECT_TRUE(errors.empty());
  std::cout << "Qt's screen update of one area: " << perUpdate << " allocations; screen updates "
            << "of a tick:";
  for (const auto& [updates, ticks] : ticksByUpdates)
    std::cout << " " << updates << " in " << ticks << " ticks,";
  std::cout << " the rest of the tick: none\n";
}

}  // namespace
