#pragma once

#include <array>
#include <cmath>

// Where the program puts the scene, in client coordinates, for a window of a
// given client size and outer width, worked out independently of the program.
struct Layout {
  static constexpr int kPanelWidth = 369;
  static constexpr int kBlock = 36;
  static constexpr int kBucketWidth = 47;  // 1.3 block widths, rounded

  Layout(int clientWidth, int clientHeight, int outerWidth) {
    panelTop = clientHeight - 66;
    panelLeft = (clientWidth - kPanelWidth) / 2;
    housingWidth = clientWidth / 4;
    housingHeight = panelTop / 6;
    housingLeft = outerWidth - HalfEven(housingWidth * 1.5);
    housingTop = housingHeight / 2;
    beltLeft = housingLeft - 2 * housingWidth;
    beltTop = housingTop + housingHeight / 2;
    beltLength = 2 * housingWidth;
    beltThickness = housingHeight / 2 + 1;
    const int gap = HalfEven((housingWidth - 3 * kBucketWidth) / 4.0);
    for (int i = 0; i < 3; ++i)
      bucketLeft[i] = housingLeft + (i + 1) * gap + i * kBucketWidth;
    bucketTop = housingTop + housingHeight + 2;
    bucketHeight = 4 * housingHeight;
    const int d = housingHeight / 6;
    lampX = housingLeft + d + d / 2;
    lampY = housingTop + d + d / 2;
  }

  // Where a block enters the belt, and how it advances from there.
  int FeedLeft() const { return beltLeft + beltThickness / 2; }
  // The top left corner of the `slot`th block from the bottom of a full
  // bucket: each rests on the top row of the one below.
  int SlotLeft(int bucket) const { return bucketLeft[bucket] + (kBucketWidth - kBlock) / 2; }
  int SlotTop(int slot) const { return bucketTop + bucketHeight - 1 - (kBlock - 1) * (slot + 1); }

  // Halves go to the even neighbour, as the program rounds.
  static int HalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

  int panelLeft, panelTop;
  int housingLeft, housingTop, housingWidth, housingHeight;
  int beltLeft, beltTop, beltLength, beltThickness;
  std::array<int, 3> bucketLeft{};
  int bucketTop, bucketHeight;
  int lampX, lampY;
};
