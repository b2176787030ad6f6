/*
 * Checks the main window as it is created, as it is laid out once shown, and as it keeps a paused
 * run. The first test reads the form's properties without showing it. The others call ShowAt
 * first, since tab order, alignment and a running scene are examined on a shown window, and the
 * last compares two snapshots of the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene_snapshot.h"
#include "testing/gtest/pellweir_fixture.h"

namespace {

using testing_support::Click;

TEST_F(PellweirTest, TheWindowIsCreatedFromItsStoredDescription) {
  EXPECT_EQ(Pellweir->Caption(), "Quorvant I");
  EXPECT_EQ(Pellweir->Color(), clBtnFace);
  EXPECT_EQ(Pellweir->WindowState(), wsMaximized);
  // The outer parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(Pellweir->Font(), (TFont{"MS Sans Serif", -11, clWindowText}));
  EXPECT_FALSE(Pellweir->Timer1->Enabled());
  EXPECT_EQ(Pellweir->Timer1->Interval(), 100);

  EXPECT_EQ(Pellweir->Panel1->Width(), 369);
  EXPECT_EQ(Pellweir->Panel1->Height(), 41);
  EXPECT_EQ(Pellweir->Panel1->Color(), clSkyBlue);

  // The left edges are listed one by one because the steps differ: 88, 88 and 86. The last button
  // ends at 278 + 75 = 353, which leaves 16 of the panel's 369, the same margin as on the left.
  struct Expected {
    TButton* button;
    int left;
    const char* caption;
    int tabOrder;
  };
  for (const Expected& e : {Expected{Pellweir->StartPauseBtn, 16, "Start", 0},
                            Expected{Pellweir->FasterBtn, 104, "Faster", 1},
                            Expected{Pellweir->SlowerBtn, 192, "Slower", 2},
                            Expected{Pellweir->ResetBtn, 278, "Reset", 3}}) {
    SCOPED_TRACE(e.caption);
    EXPECT_EQ(e.button->Caption(), e.caption);
    EXPECT_EQ(e.button->Left(), e.left);
    EXPECT_EQ(e.button->Top(), 8);
    EXPECT_EQ(e.button->Width(), 75);
    EXPECT_EQ(e.button->Height(), 25);
    EXPECT_EQ(e.button->TabOrder(), e.tabOrder);
  }

  // ASSERT, because the next line indexes the first panel.
  ASSERT_EQ(Pellweir->StatusBar1->Panels.Count(), 1);
  EXPECT_EQ(Pellweir->StatusBar1->Panels[0].Width(), 500);
}

TEST_F(PellweirTest, ShownTheButtonsTabInTheOrderStartFasterSlowerReset) {
  ShowAt(1016, 700, 1024);
  EXPECT_EQ(testing_support::NextInTabOrder(*Pellweir->StartPauseBtn), "Faster");
  EXPECT_EQ(testing_support::NextInTabOrder(*Pellweir->FasterBtn), "Slower");
  EXPECT_EQ(testing_support::NextInTabOrder(*Pellweir->SlowerBtn), "Reset");

  // The status bar lies along the bottom of the client area, under the panel.
  EXPECT_EQ(Pellweir->StatusBar1->Left(), 0);
  EXPECT_EQ(Pellweir->StatusBar1->Top(), 700 - 19);
  EXPECT_EQ(Pellweir->StatusBar1->Width(), 1016);
  EXPECT_EQ(Pellweir->StatusBar1->Height(), 19);
  // The panel ends at 675 and the status bar begins at 681, which leaves 6 pixels between them.
  EXPECT_EQ(Pellweir->Panel1->Top() + Pellweir->Panel1->Height(), 700 - 25);
}

// Only a paint, a resize or Reset rebuilds the scene: the mouse over a button,
// a press let go outside it, focus moving and clicks on the other buttons leave
// a paused run where it stood.
TEST_F(PellweirTest, HoveringOrClickingAButtonDoesNotResetTheScene) {
  ShowAt(1016, 700, 1024);
  Click(*Pellweir->StartPauseBtn);
  for (int i = 0; i < 12; ++i)
    Tick();
  Click(*Pellweir->StartPauseBtn);
  // Speed 11 tells this run from a reset one, which would be back at 10.
  Click(*Pellweir->FasterBtn);
  // Events still queued from the clicks are handled before the snapshot, so they cannot show up
  // later as a difference.
  testing_support::ProcessEvents();
  const SceneSnapshot before = SceneSnapshot::Take();

  for (TButton* button :
       {Pellweir->StartPauseBtn, Pellweir->FasterBtn, Pellweir->SlowerBtn, Pellweir->ResetBtn}) {
    testing_support::Hover(*button);
    testing_support::Focus(*button);
    // Reset is among these buttons, so a press let go outside it must not count as a click.
    testing_support::PressAndLeave(*button);
    testing_support::ProcessEvents();
  }
  // One up and one down bring the speed back to 11, so the snapshots can be compared whole.
  Click(*Pellweir->FasterBtn);
  Click(*Pellweir->SlowerBtn);
  testing_support::ProcessEvents();

  EXPECT_EQ(Pellweir->Speed, 11);
  EXPECT_EQ(Pellweir->StartPauseBtn->Caption(), "Start");
  EXPECT_TRUE(SameScene(before, SceneSnapshot::Take()));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
