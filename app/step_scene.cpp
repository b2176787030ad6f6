#include <cstdint>

#include "app/pellweir.h"
#include "scene/round.h"

// One tick: blocks in the buckets fall or come to rest, then the belt turns,
// carries, hands over and feeds, and last the housing is drawn over the end of
// the belt. Only the pieces that can have changed are drawn.
void TPellweir::StepScene() {
  FallInBuckets();
  RunBelts();
  DrawHousing();
}

// Each falling block drops Speed pixels, or, when one more step would reach
// the bucket's floor, rests with its bottom edge on the floor row, which then
// moves up to its top row. A later block is tested against the floor as an
// earlier one in the same tick has left it.
void TPellweir::FallInBuckets() {
  for (TBucket* bucket : *Buckets) {
    bool moved = false;
    const int count = bucket->Blocks.Count();
    for (int i = 0; i < count; ++i) {
      TBlock* block = bucket->Blocks.Items[i];
      if (block->Landed) continue;
      if (block->Top + block->Height + Speed > bucket->Floor) {
        bucket->Floor = bucket->Floor - block->Height + 1;
        block->Top = bucket->Floor;
        block->Landed = true;
      } else {
        block->Top = block->Top + Speed;
      }
      moved = true;
    }
    if (moved) bucket->Draw(*Canvas);
  }
}

void TPellweir::RunBelts() {
  for (TBelt* belt : *Belts) {
    // The rollers turn as far as a wheel of the belt's thickness rolls in
    // Speed pixels. A belt laid out in a client area a few dozen pixels high
    // has a thickness of 0 or less: no wheel, so its rollers stand still.
    const std::int64_t step =
        belt->Thickness > 0 ? Round(Speed * 360 / (belt->Thickness * 3.14)) : 0;
    belt->Angle = static_cast<int>((belt->Angle + step) % 360);

    // Carry, newest last; walking down keeps a removal from shifting an entry
    // still to be visited. A block whose centre column has passed the belt's
    // end goes to its bucket, and leaves the belt once the bucket holds it.
    for (int i = belt->Blocks.Count() - 1; i >= 0; --i) {
      TBlock* block = belt->Blocks.Items[i];
      block->Left = block->Left + Speed;
      if (block->Left + block->Width / 2 > belt->Left + belt->Length) {
        DropIntoBucket(block);
        belt->Blocks.Extract(block);
      }
    }

    // Feed the next waiting block once the newest one has passed x = Length.
    const int count = belt->Blocks.Count();
    if (count == 0 || belt->Blocks.Items[count - 1]->Left > belt->Length) {
      for (TBlock* block : *Blocks) {
        if (block->Visible) continue;
        belt->Blocks.Add(block);
        block->Top = belt->Top - block->Height;
        block->Left = belt->Thickness / 2 + belt->Left;
        block->Visible = true;
        break;
      }
    }

    belt->Draw(*Canvas, Color);
  }
}

// Puts a block taken off the belt at the top of its bucket, centred. It is
// drawn from the next tick on, when it starts to fall. The bucket takes it
// before it moves (and before the belt lets go of it), so that a block the
// bucket cannot take stays where it was.
void TPellweir::DropIntoBucket(TBlock* Block) {
  TBucket* bucket = Buckets->Items[Block->BucketIndex];
  bucket->Blocks.Add(Block);
  Block->Top = bucket->Top;
  Block->Left = (bucket->Width - Block->Width) / 2 + bucket->Left;
}
