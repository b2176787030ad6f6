#pragma once

#include <array>

#include "core/color.h"
#include "forms/translation.h"

// The buckets from left to right: the colour each is painted in and the name
// the machine's description gives it (English; translated where it is said).
// A block's BucketIndex is its bucket's place in this list.
struct TBucketColor {
  TColor Color;
  const char* Name;
};

inline constexpr std::array<TBucketColor, 3> kBucketColors{{
    // TRANSLATORS: a bucket's colour, as the description of the machine names it.
    {clRed, TrNoop("red")},
    {clGreen, TrNoop("green")},
    {clBlue, TrNoop("blue")},
}};
