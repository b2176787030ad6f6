#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/timer.h"
#include "testing/forms/testing.h"

namespace {

using namespace testing_support;

// Runs the event loop until `done` holds or a generous deadline has passed.
bool ProcessEventsUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// A plain form with a panel holding a button, and a status bar, whose paint
// and resize events are counted; errors that escape handlers are collected.
class FormPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application.OnException = [this](const std::string& message) { errors.push_back(message); };
    form = std::make_unique<TForm>();
    form->OnPaint = [this](TObject*) { ++paints; };
    form->OnResize = [this](TObject*) { ++resizes; };
    panel = form->Own(std::make_unique<TPanel>(*form));
    panel->Left = 10;
    panel->Top = 10;
    panel->Width = 120;
    panel->Height = 40;
    button = form->Own(std::make_unique<TButton>(*panel));
    button->Left = 5;
    button->Top = 5;
    button->Width = 80;
    button->Height = 25;
    button->Caption = "Start";
    button->OnClick = [this](TObject*) { ++clicks; };
    statusBar = form->Own(std::make_unique<TStatusBar>(*form));
    statusBar->Panels.Add().Width = 200;
  }

  void TearDown() override {
    form.reset();
    Application.OnException = nullptr;
  }

  // Shows the form at the given client size, lets it settle, and counts from
  // there on.
  void ShowAndSettle(int clientWidth = 300, int clientHeight = 200) {
    form->ClientWidth = clientWidth;
    form->ClientHeight = clientHeight;
    form->Show();
    ProcessEvents();
    ASSERT_EQ(paints, 1);
    paints = 0;
    resizes = 0;
  }

  std::unique_ptr<TForm> form;
  TPanel* panel = nullptr;
  TButton* button = nullptr;
  TStatusBar* statusBar = nullptr;
  int paints = 0;
  int resizes = 0;
  int clicks = 0;
  std::vector<std::string> errors;
};

TEST_F(FormPaintTest, FirstShowPaintsOnce) {
  form->ClientWidth = 300;
  form->ClientHeight = 200;
  ProcessEvents();
  EXPECT_EQ(paints, 0);
  form->Show();
  ProcessEvents();
  ProcessEvents();
  EXPECT_EQ(paints, 1);
  EXPECT_THAT(errors, ::testing::IsEmpty());
}

struct ResizeCase {
  const char* name;
  int width, height;
  int paints;  // 1 when the resize newly exposes area, else 0
};

class FormResizeTest : public FormPaintTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(FormResizeTest, PaintsOnlyWhenAreaIsNewlyExposed) {
  ShowAndSettle(300, 200);
  ResizeClient(*form, GetParam().width, GetParam().height);
  ProcessEvents();
  EXPECT_EQ(form->ClientWidth, GetParam().width);
  EXPECT_EQ(form->ClientHeight, GetParam().height);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(paints, GetParam().paints);
}

INSTANTIATE_TEST_SUITE_P(OnPaint, FormResizeTest,
                         ::testing::Values(ResizeCase{"Wider", 400, 200, 1},
                                           ResizeCase{"Taller", 300, 260, 1},
                                           ResizeCase{"NarrowerButTaller", 250, 260, 1},
                                           ResizeCase{"Smaller", 250, 150, 0},
                                           ResizeCase{"Narrower", 200, 200, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// What OnPaint draws for the area the screen is about to show reaches the
// screen with that very update, without asking for another one: after lost
// content, a resize that exposes area, and a restore from minimised.
TEST_F(FormPaintTest, PaintedContentShowsWithTheUpdateThatAskedForIt) {
  ShowAndSettle();
  // Each paint in the other colour, so that what an earlier one drew does not
  // pass for it.
  const TColor colors[] = {clRed, clBlue};
  int painted = 0;
  form->OnPaint = [&](TObject*) {
    ++paints;
    form->Canvas->Brush.Color = colors[++painted % 2];
    form->Canvas->FillRect(0, 0, form->ClientWidth, form->ClientHeight);
  };
  const struct {
    const char* name;
    std::function<void()> asks;
  } cases[] = {
      {"lost content", [&] { Expose(*form); }},
      {"wider", [&] { ResizeClient(*form, 360, 200); }},
      {"taller", [&] { ResizeClient(*form, 360, 240); }},
      {"restored", [&] { MinimizeAndRestore(*form); }},
  };
  for (const auto& c : cases) {
    paints = 0;
    const int updates = CountScreenUpdates(*form, [&] {
      c.asks();
      ProcessEvents();
    });
    EXPECT_EQ(updates, 1) << c.name;
    EXPECT_EQ(paints, 1) << c.name;
    EXPECT_THAT(PendingFlush(*form), ::testing::IsEmpty()) << c.name;
    EXPECT_EQ(ScreenPixel(*form, form->ClientWidth - 1, 60), colors[painted % 2]) << c.name;
  }
  EXPECT_THAT(errors, ::testing::IsEmpty());
}

TEST_F(FormPaintTest, RestoreFromMinimisedPaints) {
  ShowAndSettle();
  MinimizeAndRestore(*form);
  ProcessEvents();
  EXPECT_EQ(paints, 1);
}

// The program's drawing lands in the form's image at once and is flushed to
// the screen by the next update, touched rectangles only, without OnPaint.
TEST_F(FormPaintTest, OwnDrawingIsFlushedWithoutPaint) {
  ShowAndSettle();
  form->Canvas->Brush.Color = clRed;
  form->Canvas->FillRect(150, 60, 170, 75);
  EXPECT_EQ(form->Canvas->Pixel(160, 70), clRed);
  EXPECT_THAT(PendingFlush(*form), ::testing::ElementsAre(TRect{150, 60, 170, 75}));
  ProcessEvents();
  EXPECT_THAT(PendingFlush(*form), ::testing::IsEmpty());
  EXPECT_EQ(paints, 0);
}

// What a handler draws is on the screen once its event has been handled,
// before the event loop runs again.
TEST_F(FormPaintTest, HandlerDrawingIsOnTheScreenWhenItsEventIsDone) {
  ShowAndSettle();
  button->OnClick = [this](TObject*) {
    form->Canvas->Brush.Color = clRed;
    form->Canvas->FillRect(150, 60, 170, 75);
  };
  Click(*button);
  EXPECT_EQ(ScreenPixel(*form, 160, 70), clRed);
  EXPECT_THAT(PendingFlush(*form), ::testing::IsEmpty());
  EXPECT_EQ(paints, 0);
}

TEST_F(FormPaintTest, TimerTickThatDrawsDoesNotPaint) {
  ShowAndSettle();
  TTimer timer;
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    ++ticks;
    form->Canvas->Brush.Color = clBlue;
    form->Canvas->FillRect(ticks, 50, ticks + 40, 90);
  };
  timer.Interval = 1;
  timer.Enabled = true;
  EXPECT_TRUE(ProcessEventsUntil([&] { return ticks >= 3; }));
  timer.Enabled = false;
  ProcessEvents();
  EXPECT_EQ(paints, 0);
}

TEST_F(FormPaintTest, ButtonRepaintsDoNotPaintTheForm) {
  ShowAndSettle();
  Hover(*button);
  ProcessEvents();
  PressAndLeave(*button);
  ProcessEvents();
  Focus(*button);
  ProcessEvents();
  button->Repaint();
  Click(*button);
  ProcessEvents();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(paints, 0);
}

TEST_F(FormPaintTest, StatusBarTextUpdateDoesNotPaintTheForm) {
  ShowAndSettle();
  for (const char* text : {"\xA9", "Running", ""}) {
    statusBar->Panels[0].Text = text;
    ProcessEvents();
  }
  EXPECT_EQ(paints, 0);
}

// A disabled form takes no clicks and repaints nothing for being disabled;
// enabled again, it takes them.
TEST_F(FormPaintTest, DisabledFormBlocksClicksWithoutRepainting) {
  ShowAndSettle();
  form->Enabled = false;
  ProcessEvents();
  Click(*button);
  ProcessEvents();
  EXPECT_EQ(clicks, 0);
  EXPECT_THAT(PendingFlush(*form), ::testing::IsEmpty());

  form->Enabled = true;
  ProcessEvents();
  Click(*button);
  ProcessEvents();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(paints, 0);
}

// A change of screen scale loses the retained picture, which was drawn at the
// old resolution. When the window's size changes with it, in either order,
// the whole client area must still be drawn anew, not only what the new size
// exposes.
struct ScaleAndResizeCase {
  const char* name;
  bool scaleFirst;
  int width, height;
};

class FormScaleTest : public FormPaintTest,
                      public ::testing::WithParamInterface<ScaleAndResizeCase> {};

TEST_P(FormScaleTest, WholeClientIsPaintedAnew) {
  ShowAndSettle(300, 200);
  form->OnPaint = [this](TObject*) {
    ++paints;
    form->Canvas->Brush.Color = clRed;
    form->Canvas->FillRect(0, 0, form->ClientWidth, form->ClientHeight);
  };
  const ScaleAndResizeCase& change = GetParam();
  if (change.scaleFirst) SetScreenScale(*form, 2.0);
  ResizeClient(*form, change.width, change.height);
  if (!change.scaleFirst) SetScreenScale(*form, 2.0);
  ProcessEvents();

  EXPECT_GE(paints, 1);
  EXPECT_EQ(resizes, 1);
  ASSERT_EQ(DevicePixelRatio(*form), 2.0);
  ASSERT_EQ(DeviceImageRect(*form), (TRect{0, 0, 2 * change.width, 2 * change.height}));
  int stale = 0;
  for (int y = 0; y < 2 * change.height; ++y) {
    for (int x = 0; x < 2 * change.width; ++x)
      stale += DevicePixel(*form, x, y) != clRed ? 1 : 0;
  }
  EXPECT_EQ(stale, 0) << "device pixels not drawn anew";
}

INSTANTIATE_TEST_SUITE_P(ScaleChange, FormScaleTest,
                         ::testing::Values(ScaleAndResizeCase{"ScaleThenGrow", true, 400, 260},
                                           ScaleAndResizeCase{"ScaleThenShrink", true, 250, 150},
                                           ScaleAndResizeCase{"GrowThenScale", false, 400, 260},
                                           ScaleAndResizeCase{"ShrinkThenScale", false, 250, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
