#pragma once

#include <cmath>

// Rounds to the nearest whole number, a half to the even neighbour
// (2.5 gives 2, 3.5 gives 4).
inline int Round(double value) {
  return static_cast<int>(std::nearbyint(value));
}

// Degrees to radians with 3.14 for pi: the scene's wheels and spokes turn by
// this factor, and 360 degrees is not quite a full turn.
inline double DegreesToRadians(double degrees) {
  return degrees * 3.14 / 180;
}
