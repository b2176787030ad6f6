#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "canvas_recording.h"
#include "testing/gtest/pellweir_fixture.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The scene of a client area of 800 x 600 in a window 808 wide: housing
// (508, 44) 200 x 89, belt Left 108, Top 88, Length 400, Thickness 45, buckets
// at Left 523, 585 and 647, Top 135, Height 356, first Floor 490. Ticks are run
// by calling StepScene directly; Timer1 stays off.
class StepScene : public PellweirTest {
 protected:
  void SetUp() override {
    PellweirTest::SetUp();
    ShowAt(800, 600, 808);
    Pellweir->ResetScene();
  }

  static TBlock* Block(int index) { return Pellweir->Blocks->Items[index]; }
  static TBucket* Bucket(int index) { return Pellweir->Buckets->Items[index]; }
  static TBelt* Belt() { return Pellweir->Belts->Items[0]; }

  static bool Holds(const TObjectList<TBlock>& list, const TBlock* block) {
    return std::find(list.begin(), list.end(), block) != list.end();
  }
  static bool AllLanded() {
    const auto& blocks = *Pellweir->Blocks;
    return std::all_of(blocks.begin(), blocks.end(), [](const TBlock* b) { return b->Landed; });
  }

  void Tick() {
    Pellweir->StepScene();
    ++ticks;
  }

  // Runs ticks until `done` holds after one, and returns that tick's number,
  // counted from the first tick after the reset.
  int TickUntil(const std::function<bool()>& done) {
    while (ticks < kTickLimit) {
      Tick();
      if (done()) return ticks;
    }
    ADD_FAILURE() << "not reached within " << kTickLimit << " ticks";
    return -1;
  }

  // Puts a waiting block into its bucket as a hand-over does, at `top`.
  static TBlock* DropAt(int index, int top) {
    TBlock* block = Block(index);
    block->Visible = true;
    Pellweir->DropIntoBucket(block);
    block->Top = top;
    return block;
  }

  static constexpr int kTickLimit = 1000;
  int ticks = 0;
};

TEST_F(StepScene, WorkedExampleAtSpeed10) {
  ASSERT_EQ((std::array{Belt()->Left, Belt()->Top, Belt()->Length, Belt()->Thickness}),
            (std::array{108, 88, 400, 45}));
  ASSERT_EQ((std::array{Bucket(0)->Left, Bucket(1)->Left, Bucket(2)->Left, Bucket(0)->Floor}),
            (std::array{523, 585, 647, 490}));
  const std::vector<TBlock*> pieces(Pellweir->Blocks->begin(), Pellweir->Blocks->end());
  TBlock* const first = Block(0);
  TBlock* const alpha = Block(4);
  TBlock* const gamma = Block(5);

  EXPECT_EQ(TickUntil([&] { return first->Visible; }), 1);
  EXPECT_EQ((std::array{first->Left, first->Top}), (std::array{130, 52}));
  EXPECT_EQ(Belt()->Angle, 25);

  EXPECT_EQ(TickUntil([] { return Block(1)->Visible; }), 29);
  EXPECT_EQ(first->Left, 410);
  EXPECT_EQ(Block(1)->Left, 130);

  EXPECT_EQ(TickUntil([&] { return Holds(Bucket(1)->Blocks, first); }), 38);
  EXPECT_EQ((std::array{first->Left, first->Top}), (std::array{590, 135}));
  EXPECT_FALSE(first->Landed);
  EXPECT_FALSE(Holds(Belt()->Blocks, first));

  EXPECT_EQ(TickUntil([&] { return first->Landed; }), 70);
  EXPECT_EQ(first->Top, 455);
  EXPECT_EQ(Bucket(1)->Floor, 455);

  EXPECT_EQ(TickUntil([&] { return Holds(Bucket(2)->Blocks, alpha); }), 150);
  EXPECT_EQ(TickUntil([&] { return Holds(Bucket(2)->Blocks, gamma); }), 178);
  EXPECT_EQ(TickUntil([&] { return alpha->Landed; }), 182);
  EXPECT_EQ(alpha->Top, 455);
  EXPECT_FALSE(gamma->Landed);
  EXPECT_EQ(TickUntil([&] { return gamma->Landed; }), 207);
  EXPECT_EQ(gamma->Top, 420);

  EXPECT_EQ(TickUntil([] { return Block(20)->Visible; }), 561);
  EXPECT_EQ(TickUntil(AllLanded), 609);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Bucket(i)->Blocks.Count(), 7);
    EXPECT_EQ(Bucket(i)->Floor, 245);
    for (const TBlock* block : Bucket(i)->Blocks)
      EXPECT_EQ(block->BucketIndex, i);
  }
  EXPECT_EQ(Belt()->Blocks.Count(), 0);
  // Feeding and hand-over moved the same 21 blocks between lists.
  EXPECT_THAT(std::vector<TBlock*>(Pellweir->Blocks->begin(), Pellweir->Blocks->end()),
              ElementsAreArray(pieces));
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(StepScene, WorkedExampleAtSpeed20) {
  Pellweir->Speed = 20;
  TBlock* const gamma = Block(5);

  EXPECT_EQ(TickUntil([] { return Block(1)->Visible; }), 15);
  EXPECT_EQ(TickUntil([] { return Holds(Bucket(1)->Blocks, Block(0)); }), 20);
  EXPECT_EQ(TickUntil([] { return Block(2)->Visible; }), 29);

  TickUntil([&] { return Holds(Bucket(2)->Blocks, gamma) && gamma->Top == 415; });
  EXPECT_FALSE(gamma->Landed);
  Tick();
  EXPECT_TRUE(gamma->Landed);
  EXPECT_EQ(gamma->Top, 420);
}

TEST_F(StepScene, RollersTurnByTheRimTravelWithPiAs3_14) {
  struct Case {
    int thickness, speed, angleBefore, angleAfter;
  };
  const Case cases[] = {
      {45, 10, 0, 25},  // Round(25.48)
      {44, 19, 0, 50},  // Round(49.51); pi would give 49
      {45, 10, 350, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.thickness << " " << c.speed << " " << c.angleBefore);
    Belt()->Thickness = c.thickness;
    Belt()->Angle = c.angleBefore;
    Pellweir->Speed = c.speed;
    Tick();
    EXPECT_EQ(Belt()->Angle, c.angleAfter);
  }
}

// A client area only a few dozen pixels high lays the belt out with a thickness
// of 0 (43 to 54 pixels high) or less: such a belt has no wheel to turn, so
// its rollers stand still at every speed, and the rest of the tick goes on.
TEST_F(StepScene, RollersOfNoThicknessStandStill) {
  for (const int thickness : {0, -1, -4}) {
    for (const int speed : {1, 10, 20}) {
      SCOPED_TRACE(::testing::Message() << "thickness " << thickness << ", speed " << speed);
      Pellweir->ResetScene();
      Belt()->Thickness = thickness;
      Belt()->Angle = 40;
      Pellweir->Speed = speed;
      Tick();
      Tick();
      EXPECT_EQ(Belt()->Angle, 40);
      EXPECT_EQ(Block(0)->Left, Belt()->Left + thickness / 2 + speed);
    }
  }
}

TEST_F(StepScene, FeedsOnceTheNewestBlockHasPassedXEqualToLength) {
  for (const auto& [leftBefore, fed] : {std::pair{390, false}, std::pair{391, true}}) {
    SCOPED_TRACE(leftBefore);
    Pellweir->ResetScene();
    Tick();
    Block(0)->Left = leftBefore;
    Tick();
    EXPECT_EQ(Block(1)->Visible, fed);
    EXPECT_EQ(Belt()->Blocks.Count(), fed ? 2 : 1);
  }
}

TEST_F(StepScene, HandsOverOnceTheCentreColumnHasPassedTheBeltEnd) {
  // The belt ends at 508; a block's centre column is its Left + 18.
  for (const auto& [leftBefore, handed] : {std::pair{480, false}, std::pair{481, true}}) {
    SCOPED_TRACE(leftBefore);
    Pellweir->ResetScene();
    Tick();
    Block(0)->Left = leftBefore;
    Tick();
    EXPECT_EQ(Holds(Bucket(1)->Blocks, Block(0)), handed);
    EXPECT_EQ(Holds(Belt()->Blocks, Block(0)), !handed);
  }
}

TEST_F(StepScene, BlockOneStepAboveTheFloorFallsFullyThenRestsWithOnePixel) {
  TBlock* block = DropAt(1, 444);  // 444 + 36 + 10 == Floor 490

  Tick();
  EXPECT_EQ(block->Top, 454);
  EXPECT_FALSE(block->Landed);

  Tick();
  EXPECT_EQ(block->Top, 455);
  EXPECT_TRUE(block->Landed);
  EXPECT_EQ(Bucket(0)->Floor, 455);
}

TEST_F(StepScene, LaterBlockIsTestedAgainstTheFloorAnEarlierOneJustRaised) {
  TBlock* alpha = DropAt(4, 445);
  TBlock* gamma = DropAt(5, 412);  // against the old Floor 490 it would fall to 422

  const auto calls = Recorded(*Pellweir->Canvas, [this] { Tick(); });

  EXPECT_TRUE(alpha->Landed);
  EXPECT_EQ(alpha->Top, 455);
  EXPECT_TRUE(gamma->Landed);
  EXPECT_EQ(gamma->Top, 420);
  EXPECT_EQ(Bucket(2)->Floor, 420);
  const auto bucketOutlines = std::count_if(calls.begin(), calls.end(), [](const CanvasCall& c) {
    return c.Op == CanvasOp::Rectangle && c.Args == std::vector{647, 135, 694, 491};
  });
  EXPECT_EQ(bucketOutlines, 1);
}

TEST_F(StepScene, BlockHandedOverWhileAnotherOfItsBucketRestsStartsFromTheNewFloor) {
  Tick();
  TBlock* resting = DropAt(2, 445);
  TBlock* arriving = Block(0);
  arriving->Left = 481;

  const auto handOverTick = Recorded(*Pellweir->Canvas, [this] { Tick(); });

  EXPECT_TRUE(resting->Landed);
  EXPECT_EQ(Bucket(1)->Floor, 455);
  ASSERT_TRUE(Holds(Bucket(1)->Blocks, arriving));
  EXPECT_EQ((std::array{arriving->Left, arriving->Top}), (std::array{590, 135}));
  EXPECT_FALSE(arriving->Landed);
  const auto drawnAt = [](const std::vector<CanvasCall>& calls, std::vector<int> rect) {
    return std::any_of(calls.begin(), calls.end(), [&](const CanvasCall& c) {
      return c.Op == CanvasOp::Rectangle && c.Args == rect;
    });
  };
  // Not shown in the tick it arrives; one step down in the next.
  EXPECT_FALSE(drawnAt(handOverTick, {590, 135, 626, 171}));
  const auto nextTick = Recorded(*Pellweir->Canvas, [this] { Tick(); });
  EXPECT_EQ(arriving->Top, 145);
  EXPECT_TRUE(drawnAt(nextTick, {590, 145, 626, 181}));

  TickUntil([&] { return arriving->Landed; });
  EXPECT_EQ(arriving->Top, 420);
}

// Over a whole run, each tick draws the buckets that held a falling block when
// it began, each once and in list order, then the belt, then the housing; and
// nothing else. The expected calls come from drawing those pieces again after
// the tick, each as the tick found it.
TEST_F(StepScene, TickDrawsOnlyWhatCanHaveChanged) {
  struct Falling {
    const TBucket* bucket;
    int held;  // blocks in the bucket when the tick began
  };
  TCanvas& canvas = *Pellweir->Canvas;
  while (ticks < 620) {
    SCOPED_TRACE(ticks + 1);
    std::vector<Falling> falling;
    for (const TBucket* bucket : *Pellweir->Buckets) {
      if (std::any_of(bucket->Blocks.begin(), bucket->Blocks.end(),
                      [](const TBlock* b) { return !b->Landed; })) {
        falling.push_back({bucket, bucket->Blocks.Count()});
      }
    }
    // The font left over from earlier drawing plays no part; fix it for both.
    canvas.Font = TFont{};
    const auto calls = Recorded(canvas, [this] { Tick(); });

    canvas.Font = TFont{};
    const auto expected = Recorded(canvas, [&] {
      for (const auto& [bucket, held] : falling) {
        // A block handed over in this tick arrived after its bucket was drawn.
        const std::vector<TBlock*> arrived(bucket->Blocks.begin() + held, bucket->Blocks.end());
        for (TBlock* block : arrived)
          block->Visible = false;
        bucket->Draw(canvas);
        for (TBlock* block : arrived)
          block->Visible = true;
      }
      Belt()->Draw(canvas, Pellweir->Color);
      Pellweir->DrawHousing();
    });
    ASSERT_THAT(Lines(calls), ElementsAreArray(Lines(expected)));
    // Two blocks fall in the blue bucket, which is drawn once.
    if (ticks == 180) {
      ASSERT_EQ(falling.size(), 1U);
      EXPECT_EQ(falling[0].bucket, Bucket(2));
      EXPECT_EQ(falling[0].held, 2);
    }
    if (ticks > 609) {
      EXPECT_THAT(falling, IsEmpty());
    }
  }
}

TEST_F(StepScene, ResetBetweenTicksStartsOverFromTheFirstBlock) {
  TickUntil([] { return Bucket(0)->Blocks.Count() > 0; });
  Pellweir->Speed = 15;

  Pellweir->ResetScene();
  Tick();

  EXPECT_TRUE(Block(0)->Visible);
  EXPECT_EQ((std::array{Block(0)->Left, Block(0)->Top}), (std::array{130, 52}));
  for (int i = 1; i < 21; ++i)
    EXPECT_FALSE(Block(i)->Visible) << i;
  EXPECT_EQ(Belt()->Blocks.Count(), 1);
  EXPECT_EQ(Belt()->Angle, 25);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Bucket(i)->Blocks.Count(), 0);
}

}  // namespace
