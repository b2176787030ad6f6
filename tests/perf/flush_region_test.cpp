#include <vector>

#include "covered_area.h"
#include "testing/gtest/pellweir_fixture.h"
#include "testing/scene/scene_state.h"

namespace {

TRect Bounds(const TBlock& block) {
  return {block.Left, block.Top, block.Left + block.Width, block.Top + block.Height};
}

TRect Bounds(const TBucket& bucket) {
  return {bucket.Left, bucket.Top, bucket.Left + bucket.Width, bucket.Top + bucket.Height};
}

// What a belt's drawing covers: the band it clears, in which the hopper, the
// body, the rollers and the spokes lie, and the blocks riding on it, which
// reach past the belt's end until their centre does.
std::vector<TRect> Drawn(const TBelt& belt) {
  std::vector<TRect> rects{
      {belt.Left, belt.Top - belt.Thickness, belt.Left + belt.Length, belt.Top + belt.Thickness}};
  for (const TBlock* block : belt.Blocks)
    rects.push_back(Bounds(*block));
  return rects;
}

TRect Housing(const TPellweir& form) {
  return {form.HousingLeft, form.HousingTop, form.HousingLeft + form.HousingWidth,
          form.HousingTop + form.HousingHeight};
}

class FlushRegionTest : public PellweirTest {
 protected:
  // Runs one tick on a settled screen; returns what the screen update after
  // it will flush and what the tick should have drawn: the belt, the buckets
  // that held a falling block when it began, and the housing.
  void Tick(std::vector<TRect>& flushed, std::vector<TRect>& drawn) {
    testing_support::ProcessEvents();
    ASSERT_TRUE(testing_support::PendingFlush(*Pellweir).empty());
    drawn.clear();
    for (const TBucket* bucket : *Pellweir->Buckets) {
      if (HasFallingBlock(*bucket)) drawn.push_back(Bounds(*bucket));
    }
    Pellweir->StepScene();
    for (const TRect& rect : Drawn(*Pellweir->Belts->Items[0]))
      drawn.push_back(rect);
    drawn.push_back(Housing(*Pellweir));
    flushed = testing_support::PendingFlush(*Pellweir);
  }
};

// Every tick of a whole run, from the first feed until the last block rests,
// flushes exactly the pieces it drew. In the middle of the run, with one
// bucket drawn, that is about a seventh of the client area.
TEST_F(FlushRegionTest, EachTickFlushesExactlyThePiecesItDrew) {
  constexpr int kWidth = 1920, kHeight = 1080;
  ShowAt(kWidth, kHeight, kWidth + 8);
  ASSERT_EQ(Pellweir->ClientWidth, kWidth);
  ASSERT_EQ(Pellweir->ClientHeight, kHeight);

  std::vector<TRect> flushed, drawn;
  int midRunTicks = 0;
  int tick = 0;
  for (; tick < 5000 && !AllLanded(*Pellweir); ++tick) {
    const bool midRun = MidRun(*Pellweir);
    int bucketsDrawn = 0;
    for (const TBucket* bucket : *Pellweir->Buckets)
      bucketsDrawn += HasFallingBlock(*bucket);
    ASSERT_NO_FATAL_FAILURE(Tick(flushed, drawn));
    ASSERT_TRUE(CoveredArea(flushed) == CoveredArea(drawn)) << "tick " << tick + 1;

    if (midRun && bucketsDrawn == 1) {
      ++midRunTicks;
      const double share = static_cast<double>(CoveredArea(flushed).Pixels()) / (kWidth * kHeight);
      EXPECT_GE(share, 0.13) << "tick " << tick + 1;
      EXPECT_LE(share, 0.15) << "tick " << tick + 1;
    }
  }
  EXPECT_TRUE(AllLanded(*Pellweir)) << "after " << tick << " ticks";
  EXPECT_GT(midRunTicks, 100);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
