#pragma once

#include <vector>

#include "graphics.h"

// Adds `rect` to `rects`, a set of disjoint rectangles, keeping them disjoint:
// only the parts of `rect` that none of them covers are added.
void AddDisjoint(std::vector<TRect>& rects, const TRect& rect);

// The part of `rect` inside `bounds`; empty when they do not meet.
TRect Intersection(const TRect& rect, const TRect& bounds);
