#pragma once

// The speed is how far the blocks move per tick, in pixels. Faster and Slower
// step it within [kSlowestSpeed, kFastestSpeed]; a reset sets kResetSpeed.
constexpr int kSlowestSpeed = 1;
constexpr int kFastestSpeed = 20;
constexpr int kResetSpeed = 10;
