/*
 * Runs the window's ResetScene at chosen sizes and checks the layout, the objects it creates, the
 * picture and the run state it must leave alone. Showing the window already causes a first reset,
 * so the tests that call ResetScene themselves observe a repeated one. Expected values come from
 * worked tables, from drawing the same pieces again, or from a second reset compared with the
 * first. The last test wraps the window's paint and resize handlers to catch a reset during which
 * the window grows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "canvas_recording.h"
#include "testing/gtest/canvas_pixels.h"
#include "testing/gtest/pellweir_fixture.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

using ResetScene = PellweirTest;

// A title bar and bottom edge 30 pixels high in all. With it a client area as
// low as 520 rows is a legal size (outer height 550), so every layout below is
// measured at the client size it names, never at one the minimum size forced.
constexpr int kFrameHeight = 30;

TEST_F(ResetScene, LaysTheSceneOutFromClientSizeAndOuterWidth) {
  struct Geometry {
    int clientWidth, clientHeight, outerWidth;
    int panelTop, panelLeft;
    TRect housing;
    int beltLeft, beltTop, beltLength, beltThickness;
    int gap;
    std::array<int, 3> bucketLefts;
    int bucketTop, bucketHeight, floor;
    TRect lamp;
  };
  // In each row the housing is a quarter of the client width, and its left edge is the outer width
  // less one and a half housings: 1016 / 4 = 254 and 1024 - 381 = 643. The gap is a quarter of
  // what three 47-pixel buckets leave of the housing: (254 - 141) / 4 = 28.25, so 28. Halves go to
  // the even neighbour, which is why the second and third rows are there: 28.5 gives 28 but 3.5
  // gives 4.
  const Geometry cases[] = {
      {1016,
       700,
       1024,
       634,
       323,
       {643, 52, 897, 157},
       135,
       104,
       508,
       53,
       28,
       {671, 746, 821},
       159,
       420,
       578,
       {660, 69, 677, 86}},
      // An odd housing width: 255 x 1.5 = 382.5 rounds to 382; gap 28.5 to 28.
      {1020,
       701,
       1028,
       635,
       325,
       {646, 52, 901, 157},
       136,
       104,
       510,
       53,
       28,
       {674, 749, 824},
       159,
       420,
       578,
       {663, 69, 680, 86}},
      // 232.5 rounds to 232; gap 3.5 to 4.
      {620,
       520,
       628,
       454,
       125,
       {396, 37, 551, 112},
       86,
       74,
       310,
       38,
       4,
       {400, 451, 502},
       114,
       300,
       413,
       {408, 49, 420, 61}},
  };
  for (const Geometry& g : cases) {
    SCOPED_TRACE(::testing::Message() << g.clientWidth << " x " << g.clientHeight);
    ShowAt(g.clientWidth, g.clientHeight, g.outerWidth, kFrameHeight);
    ASSERT_EQ(Pellweir->ClientWidth(), g.clientWidth);
    ASSERT_EQ(Pellweir->ClientHeight(), g.clientHeight);
    // The housing's left edge depends on the outer width, so a frame of another width would shift
    // every horizontal position below.
    ASSERT_EQ(Pellweir->Width(), g.outerWidth);

    const auto calls = Recorded(*Pellweir->Canvas, [] { Pellweir->ResetScene(); });

    EXPECT_EQ(Pellweir->Panel1->Top(), g.panelTop);
    EXPECT_EQ(Pellweir->Panel1->Left(), g.panelLeft);
    EXPECT_EQ((TRect{Pellweir->HousingLeft, Pellweir->HousingTop,
                     Pellweir->HousingLeft + Pellweir->HousingWidth,
                     Pellweir->HousingTop + Pellweir->HousingHeight}),
              g.housing);
    ASSERT_EQ(Pellweir->Belts->Count(), 1);
    const TBelt& belt = *Pellweir->Belts->Items[0];
    EXPECT_EQ((std::array{belt.Left, belt.Top, belt.Length, belt.Thickness}),
              (std::array{g.beltLeft, g.beltTop, g.beltLength, g.beltThickness}));
    // The belt ends exactly where the housing begins, as in 135 + 508 = 643.
    EXPECT_EQ(belt.Left + belt.Length, Pellweir->HousingLeft);
    ASSERT_EQ(Pellweir->Buckets->Count(), 3);
    for (int i = 0; i < 3; ++i) {
      const TBucket& bucket = *Pellweir->Buckets->Items[i];
      EXPECT_EQ(bucket.Left, g.bucketLefts[static_cast<std::size_t>(i)]) << "bucket " << i;
      // Ties the table's absolute positions to the rounded gap: the second bucket stands at 643 +
      // 2 * 28 + 47 = 746.
      EXPECT_EQ(bucket.Left, Pellweir->HousingLeft + (i + 1) * g.gap + i * 47) << "bucket " << i;
      EXPECT_EQ((std::array{bucket.Top, bucket.Width, bucket.Height, bucket.Floor}),
                (std::array{g.bucketTop, 47, g.bucketHeight, g.floor}))
          << "bucket " << i;
    }
    // The minimum is an outer size and is the same for every client size in the table.
    EXPECT_EQ(Pellweir->Constraints.MinWidth(), 604);
    EXPECT_EQ(Pellweir->Constraints.MinHeight(), 532);

    // The housing and its unlit lamp are the last things drawn.
    ASSERT_GE(calls.size(), 2U);
    const CanvasCall& housing = calls[calls.size() - 2];
    const CanvasCall& lamp = calls.back();
    // The expected call borrows the recorded call's font, so the font in force is left out of the
    // comparison here and for the lamp.
    EXPECT_EQ(ToString(housing),
              ToString(Call(CanvasOp::Rectangle,
                            {g.housing.Left, g.housing.Top, g.housing.Right, g.housing.Bottom},
                            clNavy, 1, 0xFFCC99, housing.Font)));
    EXPECT_EQ(ToString(lamp), ToString(Call(CanvasOp::Ellipse,
                                            {g.lamp.Left, g.lamp.Top, g.lamp.Right, g.lamp.Bottom},
                                            clGray, 1, clSilver, lamp.Font)));
  }
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ResetScene, ClearsTheClientAreaThenDrawsBucketsBeltAndHousingButNoBlock) {
  ShowAt(1016, 700, 1024);

  const auto calls = Recorded(*Pellweir->Canvas, [] { Pellweir->ResetScene(); });

  // The same pieces drawn one by one leave the same calls, pen and brush.
  TCanvas& canvas = *Pellweir->Canvas;
  // Each recorded call carries the pen, brush and font in force, so the starting state matters.
  // The reset that came with the show and the one recorded above both leave the canvas as a
  // finished reset does, so the two recordings start alike. The order counts too: housing last,
  // over the belt and buckets.
  const auto expected = Recorded(canvas, [&] {
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(0, 0, 1016, 700);
    for (const TBucket* bucket : *Pellweir->Buckets)
      bucket->Draw(canvas);
    Pellweir->Belts->Items[0]->Draw(canvas, Pellweir->Color);
    Pellweir->DrawHousing();
  });
  EXPECT_THAT(Lines(calls), ElementsAreArray(Lines(expected)));
  // A visible block would draw its label with TextOut, so the absence of that call shows that none
  // was painted.
  for (const CanvasCall& call : calls)
    EXPECT_NE(call.Op, CanvasOp::TextOut);
}

TEST_F(ResetScene, CreatesTheBlocksOfTheTableWaitingAndTheOtherPiecesEmpty) {
  struct Entry {
    int bucketIndex;
    const char* font;
    const char* text;
  };
  // The order is part of the expectation, and each bucket gets seven of the 21 blocks. A label
  // alone does not identify a block: "P" occurs in Symbol for bucket 0 and in Arial for bucket 1.
  const Entry table[] = {
      {1, "Arial", "2"},  {0, "Arial", "N"},     {1, "Arial", "5"},
      {0, "Arial", "V"},  {2, "Symbol", "a"},    {2, "Symbol", "g"},
      {0, "Symbol", "S"}, {0, "Symbol", "P"},    {1, "Arial", "7"},
      {2, "Arial", "s"},  {1, "Symbol", "\xCE"}, {1, "Symbol", "\xCB"},
      {2, "Arial", "("},  {2, "Symbol", "\xA5"}, {1, "Arial", "P"},
      {0, "Symbol", "="}, {1, "Arial", "u"},     {0, "Arial", "4"},
      {2, "Arial", "8"},  {0, "Arial", "k"},     {2, "Times New Roman", "?"},
  };
  ShowAt(1016, 700, 1024);
  Pellweir->ResetScene();

  ASSERT_EQ(Pellweir->Blocks->Count(), 21);
  for (int i = 0; i < 21; ++i) {
    SCOPED_TRACE(i + 1);
    const TBlock& block = *Pellweir->Blocks->Items[i];
    const Entry& entry = table[i];
    EXPECT_EQ(block.BucketIndex, entry.bucketIndex);
    EXPECT_EQ(block.Text, entry.text);
    EXPECT_EQ(block.Font, (TFont{entry.font, 30, clBlack}));
    // All waiting blocks share position (0, 0), which does not show because they are invisible.
    EXPECT_EQ((std::array{block.Left, block.Top, block.Width, block.Height}),
              (std::array{0, 0, 36, 36}));
    EXPECT_EQ(block.BrushColor, clWhite);
    EXPECT_EQ(block.PenColor, clBlack);
    EXPECT_FALSE(block.Visible);
    EXPECT_FALSE(block.Landed);
  }
  const TBelt& belt = *Pellweir->Belts->Items[0];
  EXPECT_EQ(belt.Angle, 0);
  EXPECT_EQ(belt.Blocks.Count(), 0);
  const TColor colours[] = {clRed, clGreen, clBlue};
  for (int i = 0; i < 3; ++i) {
    const TBucket& bucket = *Pellweir->Buckets->Items[i];
    EXPECT_EQ(bucket.Color, colours[i]);
    EXPECT_EQ(bucket.Blocks.Count(), 0);
    EXPECT_EQ(bucket.Floor, bucket.Top + bucket.Height - 1);
  }
}

TEST_F(ResetScene, PutsTheCopyrightSignIntoTheNotice) {
  ShowAt(1016, 700, 1024);
  TStatusPanel& notice = Pellweir->StatusBar1->Panels[0];
  // The first reset came with the first show.
  const std::string first = notice.Text;
  EXPECT_THAT(first, HasSubstr(" \xA9 "));
  EXPECT_THAT(first, Not(HasSubstr(" C ")));
  // Repeated resets must leave the notice as it is, since the first replacement has used up the "
  // C " they look for.
  Pellweir->ResetScene();
  Pellweir->ResetScene();
  EXPECT_EQ(notice.Text(), first);

  // Case-sensitive, left to right, never overlapping: of two signs sharing a
  // blank only the first is replaced.
  notice.Text = "x C y c z C C w C";
  Pellweir->ResetScene();
  // The lower-case c stays, and so does the final C, which has no blank after it.
  EXPECT_EQ(notice.Text(), "x \xA9 y c z \xA9 C w C");
}

TEST_F(ResetScene, SetsSpeedTo10AndLeavesTheRunAlone) {
  struct Run {
    bool timer;
    const char* caption;
    int blinkCount;
    bool lampOn;
    int speed;
  };
  ShowAt(1016, 700, 1024);
  // The two runs hold opposite states, so a reset that wrote fixed values into the timer, caption,
  // count or lamp would fail at least one of them. The speeds lie on either side of 10, so it has
  // to be lowered once and raised once.
  for (const Run& run : {Run{true, "Pause", 7, true, 13}, Run{false, "Start", 0, false, 1}}) {
    SCOPED_TRACE(run.caption);
    Pellweir->Timer1->Enabled = run.timer;
    Pellweir->StartPauseBtn->Caption = run.caption;
    Pellweir->BlinkCount = run.blinkCount;
    Pellweir->LampOn = run.lampOn;
    Pellweir->Speed = run.speed;

    Pellweir->ResetScene();

    EXPECT_EQ(Pellweir->Timer1->Enabled(), run.timer);
    EXPECT_EQ(Pellweir->Timer1->Interval(), 100);
    EXPECT_EQ(Pellweir->StartPauseBtn->Caption(), run.caption);
    EXPECT_EQ(Pellweir->BlinkCount, run.blinkCount);
    EXPECT_EQ(Pellweir->LampOn, run.lampOn);
    EXPECT_EQ(Pellweir->Speed, 10);
  }
  Pellweir->Timer1->Enabled = false;
}

TEST_F(ResetScene, WindowCannotBeMadeSmallerThan604By532Outer) {
  ShowAt(1016, 700, 1024, kFrameHeight);
  // The frame takes 1024 - 1016 = 8 columns and 30 rows, leaving a client area of at least 596 x
  // 502.
  EXPECT_EQ(testing_support::MinimumClientSize(*Pellweir),
            (TRect{0, 0, 604 - 8, 532 - kFrameHeight}));

  testing_support::ResizeClient(*Pellweir, 400, 300);
  testing_support::ProcessEvents();

  EXPECT_EQ(Pellweir->Width(), 604);
  EXPECT_EQ(Pellweir->Height(), 532);
  // A housing of 149 shows that the scene was laid out for the enforced 596 columns; the 400 asked
  // for would have given 100.
  EXPECT_EQ(Pellweir->HousingWidth, (604 - 8) / 4);
}

// Everything a reset lays out and creates, as text.
std::vector<std::string> SceneOf(TPellweir& form) {
  std::vector<std::string> lines;
  // Joins any number of values into one line of text. The callers read the window's properties
  // with () so that plain values are passed.
  const auto line = [&lines](auto... values) {
    std::ostringstream out;
    ((out << values << ' '), ...);
    lines.push_back(out.str());
  };
  line("client", form.ClientWidth(), form.ClientHeight(), "outer", form.Width(), form.Height());
  line("minimum", form.Constraints.MinWidth(), form.Constraints.MinHeight());
  line("panel", form.Panel1->Left(), form.Panel1->Top());
  line("housing", form.HousingLeft, form.HousingTop, form.HousingWidth, form.HousingHeight);
  line("speed", form.Speed);
  line("belts", form.Belts->Count(), "buckets", form.Buckets->Count(), "blocks",
       form.Blocks->Count());
  for (const TBelt* b : *form.Belts) {
    line("belt", b->Left, b->Top, b->Length, b->Thickness, b->Angle, b->Blocks.Count());
  }
  for (const TBucket* b : *form.Buckets) {
    line("bucket", b->Left, b->Top, b->Width, b->Height, b->Floor, b->Color, b->Blocks.Count());
  }
  for (const TBlock* b : *form.Blocks) {
    line("block", b->Text, b->BucketIndex, b->Left, b->Top, b->Width, b->Height, b->Visible,
         b->Landed);
  }
  return lines;
}

// A window shown below the minimum size: the first reset starts at 500 x 400,
// and raising the minimum enlarges the window while that reset runs. After
// each reset that the window's paint and resize events run, the scene and the
// picture must be those of one complete reset at the window's size. The check
// is delivered as one more event, so it sees what the next event would see:
// the state once the reset and whatever it left pending have run.
TEST_F(ResetScene, ResetThatEnlargesTheWindowEndsAsOneResetAtTheFinalSize) {
  int running = 0;
  int checks = 0;
  bool grewWhileRunning = false;
  const auto check = [&] {
    // Scene and picture have to be copied before the reset below, which rebuilds both and serves
    // as the reference.
    const auto built = SceneOf(*Pellweir);
    const auto picture = Pixels(*Pellweir->Canvas);
    Pellweir->ResetScene();
    EXPECT_THAT(built, ElementsAreArray(SceneOf(*Pellweir)));
    EXPECT_TRUE(picture == Pixels(*Pellweir->Canvas)) << "the picture differs";
    ++checks;
  };
  const auto checkedAfterwards = [&](TNotifyEvent handler) {
    // The handler is captured by value because the parameter is gone by the time an event calls
    // this lambda. The counters are captured by reference and belong to the test.
    return [&, handler](TObject* sender) {
      const int widthBefore = Pellweir->ClientWidth;
      ++running;
      handler(sender);
      grewWhileRunning = grewWhileRunning || Pellweir->ClientWidth > widthBefore;
      // Growing the window during a reset can call one wrapped handler inside another. Only the
      // outermost brings the count back to 0, so no check is queued for a reset that is still
      // under way.
      if (--running == 0) Application.Deliver(&checks, check);
    };
  };
  const TNotifyEvent paint = Pellweir->OnPaint;
  const TNotifyEvent resize = Pellweir->OnResize;
  Pellweir->OnPaint = checkedAfterwards(paint);
  Pellweir->OnResize = checkedAfterwards(resize);
  std::vector<CanvasCall> calls;
  // Recording starts before the window is shown, so that the first reset's clear at 500 x 400 is
  // caught.
  Pellweir->Canvas->StartRecording(&calls);

  ShowAt(500, 400, 508);

  Pellweir->Canvas->StopRecording();
  // The wrappers refer to locals of this test, so the original handlers must be back before it
  // returns.
  Pellweir->OnPaint = paint;
  Pellweir->OnResize = resize;
  // Without growth during a handler, or without a single check, the test would pass without having
  // tried its case.
  EXPECT_TRUE(grewWhileRunning);
  EXPECT_GT(checks, 0);
  // Each reset begins by clearing the whole client area.
  std::vector<std::vector<int>> clears;
  for (const CanvasCall& call : calls) {
    // The belt also clears its band with FillRect, but not from the origin, so the corner tells
    // the two apart.
    if (call.Op == CanvasOp::FillRect && call.Args[0] == 0 && call.Args[1] == 0) {
      clears.push_back(call.Args);
    }
  }
  ASSERT_FALSE(clears.empty());
  EXPECT_EQ(clears.front(), (std::vector{0, 0, 500, 400}));
  // With no frame height given, the frame takes 8 pixels each way: 604 - 8 = 596 and 532 - 8 =
  // 524.
  EXPECT_EQ(clears.back(), (std::vector{0, 0, 596, 524}));
  EXPECT_EQ(Pellweir->Width(), 604);
  EXPECT_EQ(Pellweir->Height(), 532);
  EXPECT_EQ(Pellweir->Buckets->Count(), 3);
  EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
