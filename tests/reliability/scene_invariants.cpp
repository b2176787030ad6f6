#include "scene_invariants.h"

#include <sstream>
#include <unordered_map>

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

// The position of each block in the window's list.
using Positions = std::unordered_map<const TBlock*, int>;

void CheckTable(const TPellweir& form, const BlockTable& table, Positions& positions,
                Faults& faults) {
  const TObjectList<TBlock>& blocks = *form.Blocks;
  if (blocks.Count() != static_cast<int>(table.size())) {
    faults.Add("the window holds ", blocks.Count(), " blocks instead of ", table.size());
    return;
  }
  for (int i = 0; i < blocks.Count(); ++i) {
    const TBlock* block = blocks.Items[i];
    if (!(IdentityOf(*block) == table[static_cast<std::size_t>(i)])) {
      faults.Add("block ", i, " is \"", block->Text, "\" where the table has \"",
                 table[static_cast<std::size_t>(i)].Text, "\"");
    }
    if (!positions.emplace(block, i).second) faults.Add("block ", i, " appears twice");
  }
}

// Counts, for each block, the belt and bucket lists it is on.
void CheckBelts(const TPellweir& form, const Positions& positions, std::vector<int>& lists,
                Faults& faults) {
  for (const TBelt* belt : *form.Belts) {
    if (belt->Angle < 0 || belt->Angle > 359) faults.Add("the rollers' angle is ", belt->Angle);
    int previous = -1;
    for (const TBlock* block : belt->Blocks) {
      const auto found = positions.find(block);
      if (found == positions.end()) {
        faults.Add("the belt refers to a block the window does not hold");
        continue;
      }
      ++lists[static_cast<std::size_t>(found->second)];
      if (block->Landed) faults.Add("block ", found->second, " rides the belt at rest");
      if (found->second <= previous) {
        faults.Add("the belt carries block ", found->second, " after block ", previous);
      }
      previous = found->second;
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
      const auto found = positions.find(block);
      if (found == positions.end()) {
        faults.Add("bucket ", b, " refers to a block the window does not hold");
        continue;
      }
      const int i = found->second;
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
  Faults faults;
  Positions positions;
  CheckTable(form, table, positions, faults);
  if (faults.Any()) return faults.First();

  std::vector<int> lists(table.size(), 0);
  CheckBelts(form, positions, lists, faults);
  CheckBuckets(form, positions, lists, faults);
  CheckWhereBlocksAre(form, lists, faults);
  if (form.Speed < 1 || form.Speed > 20) faults.Add("Speed is ", form.Speed);
  CheckRunState(form, faults);
  CheckLayout(form, faults);
  return faults.First();
}

}  // namespace reliability
