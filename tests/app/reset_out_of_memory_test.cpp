#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <vector>

#include "testing/gtest/heap_limit.h"
#include "testing/gtest/pellweir_fixture.h"

namespace {

// The scene as the rest of the program relies on it: the housing, the speed,
// where each block stands and which belt or bucket list holds it (by its index
// in Blocks), and each bucket's floor.
struct SceneState {
  int Speed = 0;
  int HousingLeft = 0, HousingTop = 0, HousingWidth = 0, HousingHeight = 0;
  struct Place {
    bool Visible, Landed;
    int Left, Top;
    bool operator==(const Place&) const = default;
  };
  std::vector<Place> Blocks;
  std::vector<std::vector<int>> Belts;
  std::vector<std::vector<int>> Buckets;
  std::vector<int> Floors;
  bool operator==(const SceneState&) const = default;

  static std::vector<int> Indexes(const TObjectList<TBlock>& list) {
    std::vector<int> indexes;
    for (const TBlock* block : list) {
      int i = 0;
      while (i < Pellweir->Blocks->Count() && Pellweir->Blocks->Items[i] != block)
        ++i;
      indexes.push_back(i);
    }
    return indexes;
  }

  static SceneState Take() {
    SceneState s;
    const TPellweir& w = *Pellweir;
    s.Speed = w.Speed;
    s.HousingLeft = w.HousingLeft;
    s.HousingTop = w.HousingTop;
    s.HousingWidth = w.HousingWidth;
    s.HousingHeight = w.HousingHeight;
    for (const TBlock* b : *w.Blocks)
      s.Blocks.push_back({b->Visible, b->Landed, b->Left, b->Top});
    for (const TBelt* belt : *w.Belts)
      s.Belts.push_back(Indexes(belt->Blocks));
    for (const TBucket* bucket : *w.Buckets) {
      s.Buckets.push_back(Indexes(bucket->Blocks));
      s.Floors.push_back(bucket->Floor);
    }
    return s;
  }
};

// Every allocation a reset makes fails in turn, over a scene in mid-run. Each
// time the scene afterwards is the old one or the new one, never a mix (belts
// without buckets, say), and the machine ticks on from it. Where the old one
// stands, so does its picture: the reset showed nothing before it failed.
TEST_F(PellweirTest, AResetThatRunsOutOfMemoryLeavesTheOldSceneOrTheNew) {
  ShowAt(1016, 700, 1024);
  Pellweir->ResetScene();
  const SceneState fresh = SceneState::Take();
  int failures = 0;
  for (int served = 0;; ++served) {
    Pellweir->ResetScene();
    Pellweir->Speed = 20;
    for (int tick = 0; tick < 60; ++tick)
      Pellweir->StepScene();
    const SceneState old = SceneState::Take();
    const testing_support::TDevicePixels oldPicture = testing_support::RetainedImage(*Pellweir);

    bool failed = false;
    {
      const OneAllocationFails failure(served);
      try {
        Pellweir->ResetScene();
      } catch (const std::bad_alloc&) {
      }
      failed = failure.Failed();
    }
    if (!failed) break;
    ++failures;
    SCOPED_TRACE(served);
    const SceneState after = SceneState::Take();
    ASSERT_TRUE(after == old || after == fresh);
    if (after == old) {
      ASSERT_TRUE(testing_support::RetainedImage(*Pellweir).Pixels == oldPicture.Pixels);
    }
    for (int tick = 0; tick < 30; ++tick)
      ASSERT_NO_THROW(Pellweir->StepScene());
  }
  EXPECT_GT(failures, 21);
}

// The first block that is not where the rules put it: one that has left the
// hopper is in exactly one list, the belt's or a bucket's, and a waiting one
// in none. -1 when every block is in its place. Allocates nothing.
int FirstMisplacedBlock() {
  for (int i = 0; i < Pellweir->Blocks->Count(); ++i) {
    const TBlock* block = Pellweir->Blocks->Items[i];
    long lists = 0;
    for (const TBelt* belt : *Pellweir->Belts)
      lists += std::count(belt->Blocks.begin(), belt->Blocks.end(), block);
    for (const TBucket* bucket : *Pellweir->Buckets)
      lists += std::count(bucket->Blocks.begin(), bucket->Blocks.end(), block);
    if (lists != (block->Visible ? 1 : 0)) return i;
  }
  return -1;
}

// Every allocation of a whole run fails in turn, one per run. After every
// tick, failed or not, each block is in its place: none is lost between the
// belt and a bucket, or made visible without a list that holds it.
TEST_F(PellweirTest, ATickThatRunsOutOfMemoryLosesNoBlock) {
  ShowAt(1016, 700, 1024);
  for (int served = 0;; ++served) {
    SCOPED_TRACE(served);
    Pellweir->ResetScene();
    Pellweir->Speed = 20;
    int misplaced = -1;
    bool failed = false;
    {
      const OneAllocationFails failure(served);
      for (int tick = 0; tick < 300 && misplaced < 0; ++tick) {
        try {
          Pellweir->StepScene();
        } catch (const std::bad_alloc&) {
        }
        misplaced = FirstMisplacedBlock();
        if (std::all_of(Pellweir->Blocks->begin(), Pellweir->Blocks->end(),
                        [](const TBlock* block) { return block->Landed; }))
          break;
      }
      failed = failure.Failed();
    }
    ASSERT_EQ(misplaced, -1);
    if (!failed) break;
  }
}

}  // namespace
