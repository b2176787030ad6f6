#include "scene_invariants.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/speed_range.h"

namespace reliability {

namespace {

// Collects the first fault found; later ones are ignored, since they usually
// follow from it.
class Faults {
 public:
  template <class... Parts>
  void Add(const Parts&... parts) {
    if (!first_.empty()) return;
    std::ostringstream text;
    (text << ... << parts);
    first_ = text.str();
  }
  bool Any() const { return !first_.empty(); }
  const std::string& First() const { return first_; }

 private:
  std::string first_;
};

BlockIdentity IdentityOf(const TBlock& block) {
  return {block.Text, block.Font.Name, block.BucketIndex};
}

bool Is(const TBlock& block, const BlockIdentity& identity) {
  return block.BucketIndex == identity.BucketIndex && block.Text == identity.Text &&
         block.Font.Name == identity.FontName;
}

// The position of each block in the window's list, sorted by the block's
// address: a sorted vector keeps its memory from one check to the next, where
// a hash map allocates a node a block.
class Positions {
 public:
  // Forgets every block, keeping room for `count`.
  void Clear(std::size_t count) {
    byBlock_.clear();
    byBlock_.reserve(count);
  }
  // Whether the block was not there yet.
  bool Add(const TBlock* block, int position) {
    const auto at = Find(block);
    if (at != byBlock_.end() && at->first == block) return false;
    byBlock_.insert(at, {block, position});
    return true;
  }
  // The block's position, or -1 when the window does not hold it.
  int Of(const TBlock* block) const {
    const auto at = Find(block);
    return at != byBlock_.end() && at->first == block ? at->second : -1;
  }

 private:
  using Entry = std::pair<const TBlock*, int>;
  std::vector<Entry>::const_iterator Find(const TBlock* block) const {
    return std::lower_bound(byBlock_.begin(), byBlock_.end(), block,
                            [](const Entry& entry, const TBlock* b) {
                              return std::less<const TBlock*>()(entry.first, b);
                            });
  }
  std::vector<Entry> byBlock_;
};

void CheckTable(const TPellweir& form, const BlockTable& table, Positions& positions,
                Faults& faults) {
  const TObjectList<TBlock>& blocks = *form.Blocks;
  if (blocks.Count() != static_cast<int>(table.size())) {
    faults.Add("the window holds ", blocks.Count(), " blocks instead of ", table.size());
    return;
  }
  for (int i = 0; i < blocks.Count(); ++i) {
    const TBlock* block = blocks.Items[i];
    if (!Is(*block, table[static_cast<std::size_t>(i)])) {
      faults.Add("block ", i, " is \"", block->Text, "\" where the table has \"",
                 table[static_cast<std::size_t>(i)].Text, "\"");
    }
    if (!positions.Add(block, i)) faults.Add("block ", i, " appears twice");
  }
}

// Counts, for each block, the belt and bucket lists it is on.
void CheckBelts(const TPellweir& form, const Positions& positions, std::vector<int>& lists,
                Faults& faults) {
  for (const TBelt* belt : *form.Belts) {
    if (belt->Angle < 0 || belt->Angle > 359) faults.Add("the rollers' angle is ", belt->Angle);
    int previous = -1;
    for (const TBlock* block : belt->Blocks) {
      const int i = positions.Of(block);
      if (i < 0) {
        faults.Add("the belt refers to a block the window does not hold");
        continue;
      }
      ++lists[static_cast<std::size_t>(i)];
      if (block->Landed) faults.Add("block ", i, " rides the belt at rest");
      if (i <= previous) faults.Add("the belt carries block ", i, " after block ", previous);
      previous = i;
    }
  }
}

void CheckBuckets(const TPellweir& form, const Positions& positions, std::vector<int>& lists,
                  Faults& faults) {
  for (int b = 0; b < form.Buckets->Count(); ++b) {
    const TBucket* bucket = form.Buckets->Items[b];
    // The row the next block to come to rest will stand on, as the blocks at
    // rest so far leave it.
    int floor = bucket->Top + bucket->Height - 1;
    bool fallingSeen = false;
    for (const TBlock* block : bucket->Blocks) {
      const int i = positions.Of(block);
      if (i < 0) {
        faults.Add("bucket ", b, " refers to a block the window does not hold");
        continue;
      }
      ++lists[static_cast<std::size_t>(i)];
      if (block->BucketIndex != b) faults.Add("block ", i, " is in bucket ", b);
      if (!block->Landed) {
        fallingSeen = true;
        continue;
      }
      if (fallingSeen) faults.Add("block ", i, " in bucket ", b, " rests above a falling one");
      floor -= block->Height - 1;
      if (block->Top != floor) {
        faults.Add("block ", i, " rests at row ", block->Top, " in bucket ", b, ", not ", floor);
      }
    }
    if (bucket->Floor != floor) {
      faults.Add("bucket ", b, " has Floor ", bucket->Floor, " instead of ", floor);
    }
    for (const TBlock* block : bucket->Blocks) {
      if (!block->Landed && block->Top + block->Height - 1 >= bucket->Floor) {
        faults.Add("a falling block in bucket ", b, " reaches row ", block->Top + block->Height - 1,
                   ", below Floor ", bucket->Floor);
      }
    }
  }
}

// A fed block is on exactly one list, a waiting one on none; the waiting
// blocks are the last ones of the table.
void CheckWhereBlocksAre(const TPellweir& form, const std::vector<int>& lists, Faults& faults) {
  bool waitingSeen = false;
  for (int i = 0; i < form.Blocks->Count(); ++i) {
    const TBlock* block = form.Blocks->Items[i];
    const int on = lists[static_cast<std::size_t>(i)];
    if (block->Visible && on != 1) faults.Add("fed block ", i, " is on ", on, " lists");
    if (!block->Visible && on != 0) faults.Add("waiting block ", i, " is on ", on, " lists");
    if (!block->Visible && block->Landed) faults.Add("waiting block ", i, " is at rest");
    if (block->Visible && waitingSeen) faults.Add("block ", i, " was fed before an earlier one");
    waitingSeen = waitingSeen || !block->Visible;
  }
}

void CheckLayout(const TPellweir& form, Faults& faults) {
  const int width = form.ClientWidth;
  const int height = form.ClientHeight;
  if (form.Canvas->ImageWidth() != width || form.Canvas->ImageHeight() != height) {
    faults.Add("the retained image is ", form.Canvas->ImageWidth(), "x", form.Canvas->ImageHeight(),
               " in a client area of ", width, "x", height);
  }
  if (form.HousingWidth != width / 4 || form.Panel1->Top != height - 66) {
    faults.Add("the scene is laid out for another size than ", width, "x", height);
  }
}

// The caption tells whether the timer runs, a paused machine shows the lamp
// unlit, the lamp's count stays within 0..9, and between events the window
// takes input.
void CheckRunState(const TPellweir& form, Faults& faults) {
  const bool running = form.Timer1->Enabled;
  const std::string caption = form.StartPauseBtn->Caption;
  if (caption != (running ? "Pause" : "Start")) {
    faults.Add("the caption is \"", caption, "\" while the timer ", running ? "runs" : "is off");
  }
  if (!running && form.LampOn) faults.Add("the lamp is lit while the machine is paused");
  if (form.BlinkCount < 0 || form.BlinkCount > 9) faults.Add("BlinkCount is ", form.BlinkCount);
  if (!form.Enabled) faults.Add("the window takes no input");
}

}  // namespace

BlockTable TableOf(const TPellweir& form) {
  BlockTable table;
  for (const TBlock* block : *form.Blocks)
    table.push_back(IdentityOf(*block));
  return table;
}

std::string CheckScene(const TPellweir& form, const BlockTable& table) {
  // The scratch lists live on from one check to the next: the rules run
  // after every event, and under the sanitizers allocating them anew made an
  // event about a tenth slower.
  thread_local Positions positions;
  thread_local std::vector<int> lists;
  Faults faults;
  positions.Clear(table.size());
  CheckTable(form, table, positions, faults);
  if (faults.Any()) return faults.First();

  lists.assign(table.size(), 0);
  CheckBelts(form, positions, lists, faults);
  CheckBuckets(form, positions, lists, faults);
  CheckWhereBlocksAre(form, lists, faults);
  if (form.Speed < kSlowestSpeed || form.Speed > kFastestSpeed) faults.Add("Speed is ", form.Speed);
  CheckRunState(form, faults);
  CheckLayout(form, faults);
  return faults.First();
}

}  // namespace reliability
