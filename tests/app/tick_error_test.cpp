#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "core/face_selection.h"
#include "testing/gtest/heap_limit.h"
#include "testing/gtest/pellweir_fixture.h"

namespace {

using testing_support::Click;

// A timer event as the running timer delivers it.
void DeliverTick() {
  TTimer* timer = Pellweir->Timer1;
  Application.Deliver(timer, [timer] { timer->OnTimer(timer); });
}

// The tick disables the window while the step runs. An error that ends the
// step, here the heap running out while the glyph of a falling block's label,
// in the largest font, is made, reaches the error box, and the window takes
// clicks again afterwards.
TEST_F(PellweirTest, AnErrorEndingTheStepLeavesTheWindowEnabled) {
  ShowAt(1016, 700, 1024);
  Pellweir->Timer1->Interval = 3'600'000;
  Click(*Pellweir->StartPauseBtn);
  ASSERT_TRUE(Pellweir->Timer1->Enabled);
  TBlock* block = Pellweir->Blocks->Items[0];
  block->Visible = true;
  Pellweir->DropIntoBucket(block);
  const int labelHeight = block->Font.Height;
  block->Font.Height = kLargestFontHeight;
  block->Text = "W";

  {
    const HeapLimit limit(1 << 20);
    DeliverTick();
  }

  EXPECT_EQ(errors, std::vector<std::string>{std::bad_alloc().what()});
  EXPECT_TRUE(Pellweir->Enabled);
  block->Font.Height = labelHeight;
  Click(*Pellweir->FasterBtn);
  EXPECT_EQ(Pellweir->Speed, 11);
  DeliverTick();
  EXPECT_EQ(errors.size(), 1U);
  EXPECT_TRUE(Pellweir->Enabled);
}

}  // namespace
