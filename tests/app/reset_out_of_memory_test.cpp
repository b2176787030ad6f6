#include <gtest/gtest.h>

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
// without buckets, say), and the machine ticks on from it.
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
    for (int tick = 0; tick < 30; ++tick)
      ASSERT_NO_THROW(Pellweir->StepScene());
  }
  EXPECT_GT(failures, 21);
}

}  // namespace
