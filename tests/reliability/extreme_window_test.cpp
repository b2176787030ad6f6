/*
 * Takes the window through a whole run at its smallest size and at two very large ones. Each size
 * is reached by resizing a small shown window; the test then delivers the ticks itself, checks the
 * scene after each, and at the end has a repaint and a click on Reset start over.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "event_script.h"
#include "testing/gtest/pellweir_fixture.h"

namespace {

using namespace reliability;
using testing_support::Click;
using testing_support::ProcessEvents;

// Also true for an empty list; the counts per bucket after the run rule that out.
bool AllLanded(const TPellweir& form) {
  for (const TBlock* block : *form.Blocks) {
    if (!block->Landed) return false;
  }
  return true;
}

struct WindowSize {
  const char* name;
  int width;  // 0: the smallest size the window allows
  int height;
};

class ExtremeWindowTest : public PellweirTest, public ::testing::WithParamInterface<WindowSize> {
 protected:
  // Shows the window small, then resizes it as the user would.
  void ShowAtParamSize() {
    ShowAt(700, 540, 708);
    Pellweir->Timer1->Interval = 24 * 60 * 60 * 1000;  // the test delivers the ticks
    width = GetParam().width;
    height = GetParam().height;
    // A width of 0 replaces both dimensions, whatever the height says.
    if (width == 0) {
      const TRect minimum = testing_support::MinimumClientSize(*Pellweir);
      width = minimum.Width();
      height = minimum.Height();
    }
    testing_support::ResizeClient(*Pellweir, width, height);
    ProcessEvents();
  }

  int width = 0;
  int height = 0;
};

TEST_P(ExtremeWindowTest, ResetAndACompleteRunWork) {
  ShowAtParamSize();
  // The window takes the size even where it exceeds the screen.
  ASSERT_EQ(Pellweir->ClientWidth, width);
  ASSERT_EQ(Pellweir->ClientHeight, height);
  const BlockTable table = TableOf(*Pellweir);
  ASSERT_EQ(CheckScene(*Pellweir, table), "");

  for (int click = 0; click < 10; ++click)
    Click(*Pellweir->FasterBtn);
  Click(*Pellweir->StartPauseBtn);
  int ticks = 0;
  // The limit ends the loop when a block never lands; the assertion after it then reports the
  // failure.
  for (; !AllLanded(*Pellweir) && ticks < 20'000; ++ticks) {
    DeliverTick();
    if (ticks % 25 == 0) ProcessEvents();
    ASSERT_EQ(CheckScene(*Pellweir, table), "") << "after tick " << ticks + 1;
  }
  ProcessEvents();
  ASSERT_TRUE(AllLanded(*Pellweir)) << "after " << ticks << " ticks";
  std::cout << width << "x" << height << ": every block at rest after " << ticks << " ticks\n";
  for (const TBucket* bucket : *Pellweir->Buckets) {
    EXPECT_EQ(bucket->Blocks.Count(), 7);
    // Each landed block raises Floor by 35, seven by 245: a bucket with Top 100 and Height 300
    // ends at 399 - 245 = 154.
    EXPECT_EQ(bucket->Floor, bucket->Top + bucket->Height - 1 - 7 * 35);
  }

  // A repaint and a click on Reset start over at the same size.
  testing_support::Expose(*Pellweir);
  ProcessEvents();
  EXPECT_FALSE(Pellweir->Blocks->Items[0]->Visible);
  // Without a tick in between, Reset would meet a scene that the repaint had just started over.
  DeliverTick();
  Click(*Pellweir->ResetBtn);
  ProcessEvents();
  EXPECT_EQ(CheckScene(*Pellweir, table), "");
  EXPECT_FALSE(Pellweir->Blocks->Items[0]->Visible);
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExtremeWindowTest,
                         ::testing::Values(WindowSize{"Minimum", 0, 0},
                                           WindowSize{"UltraHD", 3840, 2160},
                                           WindowSize{"FullUltraHD", 7680, 4320}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
