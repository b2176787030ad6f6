#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "app/pellweir.h"
#include "core/canvas.h"

// What a test compares to tell whether the scene moved or was rebuilt: where
// every block stands, how far the rollers have turned, and the picture itself.
struct SceneSnapshot {
  struct Place {
    bool Visible;
    bool Landed;
    int Left;
    int Top;
    bool operator==(const Place&) const = default;
  };

  std::vector<Place> Blocks;
  int BeltAngle = 0;
  std::vector<TColor> Picture;

  static SceneSnapshot Take() {
    SceneSnapshot snapshot;
    for (const TBlock* block : *Pellweir->Blocks) {
      snapshot.Blocks.push_back({block->Visible, block->Landed, block->Left, block->Top});
    }
    snapshot.BeltAngle = Pellweir->Belts->Items[0]->Angle;
    const int width = Pellweir->ClientWidth;
    const int height = Pellweir->ClientHeight;
    snapshot.Picture.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        snapshot.Picture.push_back(Pellweir->Canvas->Pixel(x, y));
    }
    return snapshot;
  }
};

// Whether two snapshots show the same scene, and if not, where they differ.
inline ::testing::AssertionResult SameScene(const SceneSnapshot& before,
                                            const SceneSnapshot& after) {
  for (std::size_t i = 0; i < before.Blocks.size() && i < after.Blocks.size(); ++i) {
    if (!(before.Blocks[i] == after.Blocks[i])) {
      return ::testing::AssertionFailure()
             << "block " << i << " moved from (" << before.Blocks[i].Left << ", "
             << before.Blocks[i].Top << ") to (" << after.Blocks[i].Left << ", "
             << after.Blocks[i].Top << ") or changed state";
    }
  }
  if (before.Blocks.size() != after.Blocks.size()) {
    return ::testing::AssertionFailure() << "the number of blocks changed";
  }
  if (before.BeltAngle != after.BeltAngle) {
    return ::testing::AssertionFailure()
           << "the rollers turned from " << before.BeltAngle << " to " << after.BeltAngle;
  }
  if (before.Picture != after.Picture) {
    return ::testing::AssertionFailure() << "the picture changed";
  }
  return ::testing::AssertionSuccess();
}

// The canvas calls that `action` makes on the main window.
inline std::vector<CanvasCall> CallsDuring(const std::function<void()>& action) {
  std::vector<CanvasCall> calls;
  Pellweir->Canvas->StartRecording(&calls);
  action();
  Pellweir->Canvas->StopRecording();
  return calls;
}

// One timer event, delivered as the timer delivers it.
inline void Tick() {
  Pellweir->Timer1Timer(Pellweir->Timer1);
}
