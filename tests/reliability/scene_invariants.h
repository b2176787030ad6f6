#pragma once

#include <string>
#include <vector>

#include "app/pellweir.h"

namespace reliability {

// What tells the blocks of the table apart: their label, face and bucket.
struct BlockIdentity {
  std::string Text;
  std::string FontName;
  int BucketIndex = 0;

  bool operator==(const BlockIdentity&) const = default;
};
using BlockTable = std::vector<BlockIdentity>;

// The blocks of a scene in the order of the window's list.
BlockTable TableOf(const TPellweir& form);

// The first way in which the scene breaks the rules that every event must
// keep, or an empty string when it keeps them all:
// - the window holds the blocks of `table`, in its order, each once;
// - a fed block is on exactly one belt or bucket list, a waiting one on none,
//   and blocks leave the hopper in table order;
// - a belt carries its blocks in the order they were fed, none at rest, and
//   its rollers' angle lies within 0..359;
// - a bucket holds only its own blocks, those at rest first, stacked from its
//   bottom row up with one shared row between neighbours; its Floor is the
//   bottom row less 35 rows per resting block, and no falling block reaches
//   it;
// - Speed lies within kSlowestSpeed..kFastestSpeed;
// - the Start/Pause caption says whether the timer runs, a paused machine's
//   lamp is unlit, BlinkCount lies within 0..9, and the window takes input;
// - the scene is laid out for the window's current client size, and the
//   retained image has exactly that size.
std::string CheckScene(const TPellweir& form, const BlockTable& table);

}  // namespace reliability
