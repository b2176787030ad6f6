#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "core/graphics.h"

// The pixels covered by a set of rectangles, which may overlap, compared on
// the grid that the rectangles' own edges draw: each cell of that grid is
// wholly inside or wholly outside every rectangle.
class CoveredArea {
 public:
  explicit CoveredArea(std::vector<TRect> rects) : rects_(std::move(rects)) {}

  // Whether both sets cover exactly the same pixels.
  friend bool operator==(const CoveredArea& a, const CoveredArea& b) {
    const Grid grid = Grid::Of(a.rects_, b.rects_);
    for (std::size_t i = 0; i + 1 < grid.xs.size(); ++i) {
      for (std::size_t j = 0; j + 1 < grid.ys.size(); ++j) {
        if (a.Covers(grid.xs[i], grid.ys[j]) != b.Covers(grid.xs[i], grid.ys[j])) return false;
      }
    }
    return true;
  }

  long long Pixels() const {
    const Grid grid = Grid::Of(rects_, {});
    long long pixels = 0;
    for (std::size_t i = 0; i + 1 < grid.xs.size(); ++i) {
      for (std::size_t j = 0; j + 1 < grid.ys.size(); ++j) {
        if (Covers(grid.xs[i], grid.ys[j])) {
          pixels +=
              static_cast<long long>(grid.xs[i + 1] - grid.xs[i]) * (grid.ys[j + 1] - grid.ys[j]);
        }
      }
    }
    return pixels;
  }

 private:
  struct Grid {
    std::vector<int> xs, ys;

    static Grid Of(const std::vector<TRect>& a, const std::vector<TRect>& b) {
      Grid grid;
      for (const auto* rects : {&a, &b}) {
        for (const TRect& r : *rects) {
          if (r.IsEmpty()) continue;
          grid.xs.insert(grid.xs.end(), {r.Left, r.Right});
          grid.ys.insert(grid.ys.end(), {r.Top, r.Bottom});
        }
      }
      for (auto* edges : {&grid.xs, &grid.ys}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
      }
      return grid;
    }
  };

  // Whether the pixel (x, y) lies in one of the rectangles.
  bool Covers(int x, int y) const {
    return std::any_of(rects_.begin(), rects_.end(), [x, y](const TRect& r) {
      return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
    });
  }

  std::vector<TRect> rects_;
};
