#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "forms/timer.h"
#include "scene_snapshot.h"
#include "testing/gtest/pellweir_fixture.h"

namespace {

using testing_support::Click;

// The layout of a 1016 x 700 client area in a window 1024 wide.
constexpr TRect kHousing{643, 52, 897, 157};
constexpr TRect kLamp{660, 69, 677, 86};
constexpr int kLampX = 668;
constexpr int kLampY = 77;
constexpr int kHopperLeft = 161;  // where a fed block starts: belt Left + Thickness / 2

// The window shown at rest, paused, with the ticks in the test's hands: the
// timer's interval is stretched so that the real timer never adds a tick of
// its own while a test lets the event loop run.
class RunControlTest : public PellweirTest {
 protected:
  void SetUp() override {
    PellweirTest::SetUp();
    ShowAt(1016, 700, 1024);
    Pellweir->Timer1->Interval = 3'600'000;
  }

  void TearDown() override {
    TTimer::LimitSystemTimers(std::nullopt);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    PellweirTest::TearDown();
  }

  static void ClickStartPause() { Click(*Pellweir->StartPauseBtn); }

  static bool Running() {
    const std::string caption = Pellweir->StartPauseBtn->Caption;
    const bool timerOn = Pellweir->Timer1->Enabled;
    EXPECT_EQ(timerOn, caption == "Pause") << "caption " << caption;
    return timerOn;
  }

  // One tick, reported as 'L' when the lamp it drew is lit and '.' when not.
  // Both the lamp that the tick drew and the pixels it left are looked at.
  static char TickAndReadLamp() {
    const std::vector<CanvasCall> calls = CallsDuring(Tick);
    EXPECT_FALSE(calls.empty());
    const CanvasCall& lamp = calls.back();
    EXPECT_EQ(lamp.Op, CanvasOp::Ellipse);
    EXPECT_EQ(lamp.Args, (std::vector<int>{kLamp.Left, kLamp.Top, kLamp.Right, kLamp.Bottom}));
    const TColor shown = Pellweir->Canvas->Pixel(kLampX, kLampY);
    EXPECT_EQ(shown, lamp.BrushColor);
    if (lamp.BrushColor == clLime) {
      EXPECT_EQ(lamp.PenColor, clGreen);
      return 'L';
    }
    EXPECT_EQ(lamp.BrushColor, clSilver);
    EXPECT_EQ(lamp.PenColor, clGray);
    return '.';
  }

  static std::string LampOverTicks(int ticks) {
    std::string lamps;
    for (int i = 0; i < ticks; ++i)
      lamps += TickAndReadLamp();
    return lamps;
  }

  static TBlock* FirstBlock() { return Pellweir->Blocks->Items[0]; }
};

TEST_F(RunControlTest, FromTheFirstStartTheLampIsLitFiveTicksAndUnlitFive) {
  ClickStartPause();
  ASSERT_TRUE(Running());
  EXPECT_EQ(LampOverTicks(15), "LLLLL.....LLLLL");
  EXPECT_EQ(Pellweir->BlinkCount, 5);
}

// After a pause the blink count goes on where it stood; the first tick after
// the start always shows the lamp lit.
struct RestartCase {
  int ticksBeforePause;
  const char* lamps;
};

class LampAfterRestartTest : public RunControlTest,
                             public ::testing::WithParamInterface<RestartCase> {};

TEST_P(LampAfterRestartTest, BlinkingGoesOnFromTheCountWhereItStopped) {
  const RestartCase c = GetParam();
  ClickStartPause();
  for (int i = 0; i < c.ticksBeforePause; ++i)
    Tick();
  ClickStartPause();
  ASSERT_FALSE(Running());
  ASSERT_EQ(Pellweir->BlinkCount, c.ticksBeforePause % 10);

  ClickStartPause();
  EXPECT_EQ(LampOverTicks(10), c.lamps);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCount, LampAfterRestartTest,
    ::testing::Values(RestartCase{1, "LLLL.....L"}, RestartCase{2, "LLL.....LL"},
                      RestartCase{3, "LL.....LLL"}, RestartCase{4, "L.....LLLL"},
                      RestartCase{5, "L....LLLLL"}, RestartCase{6, "L...LLLLL."},
                      RestartCase{7, "L..LLLLL.."}, RestartCase{8, "L.LLLLL..."},
                      RestartCase{9, "LLLLLL...."}, RestartCase{10, "LLLLL....."}));

TEST_F(RunControlTest, StartingDrawsNothingAndPausingDrawsTheUnlitLampAtOnce) {
  EXPECT_TRUE(CallsDuring(ClickStartPause).empty());
  EXPECT_EQ(Pellweir->Canvas->Pixel(kLampX, kLampY), clSilver);  // lit from the first tick on
  EXPECT_EQ(TickAndReadLamp(), 'L');
  Tick();

  const std::vector<CanvasCall> calls = CallsDuring(ClickStartPause);
  ASSERT_EQ(calls.size(), 2U);
  EXPECT_EQ(calls[0].Op, CanvasOp::Rectangle);
  EXPECT_EQ(calls[0].Args,
            (std::vector<int>{kHousing.Left, kHousing.Top, kHousing.Right, kHousing.Bottom}));
  EXPECT_EQ(calls[0].BrushColor, TColor{0xFFCC99});
  EXPECT_EQ(calls[0].PenColor, clNavy);
  EXPECT_EQ(calls[1].Op, CanvasOp::Ellipse);
  EXPECT_EQ(calls[1].Args, (std::vector<int>{kLamp.Left, kLamp.Top, kLamp.Right, kLamp.Bottom}));
  EXPECT_EQ(calls[1].BrushColor, clSilver);
  EXPECT_EQ(calls[1].PenColor, clGray);
  EXPECT_EQ(Pellweir->Canvas->Pixel(kLampX, kLampY), clSilver);

  EXPECT_FALSE(Running());
  EXPECT_EQ(Pellweir->BlinkCount, 2);
}

TEST_F(RunControlTest, TwoClicksWithNoTickBetweenLeaveTheMachinePausedAndTheSceneAsItWas) {
  ClickStartPause();
  for (int i = 0; i < 7; ++i)
    Tick();
  ClickStartPause();
  const SceneSnapshot before = SceneSnapshot::Take();

  ClickStartPause();
  ClickStartPause();

  EXPECT_FALSE(Running());
  EXPECT_EQ(Pellweir->StartPauseBtn->Caption(), "Start");
  EXPECT_FALSE(Pellweir->LampOn);
  EXPECT_EQ(Pellweir->Canvas->Pixel(kLampX, kLampY), clSilver);
  EXPECT_EQ(Pellweir->BlinkCount, 7);
  EXPECT_TRUE(SameScene(before, SceneSnapshot::Take()));
}

TEST_F(RunControlTest, FasterStopsAtTwentyAndSlowerAtOne) {
  for (int expected = 11; expected <= 20; ++expected) {
    Click(*Pellweir->FasterBtn);
    EXPECT_EQ(Pellweir->Speed, expected);
  }
  Click(*Pellweir->FasterBtn);
  Click(*Pellweir->FasterBtn);
  EXPECT_EQ(Pellweir->Speed, 20);

  Click(*Pellweir->ResetBtn);
  ASSERT_EQ(Pellweir->Speed, 10);
  for (int expected = 9; expected >= 1; --expected) {
    Click(*Pellweir->SlowerBtn);
    EXPECT_EQ(Pellweir->Speed, expected);
  }
  Click(*Pellweir->SlowerBtn);
  Click(*Pellweir->SlowerBtn);
  EXPECT_EQ(Pellweir->Speed, 1);
  EXPECT_FALSE(Running());
}

TEST_F(RunControlTest, SpeedSetWhilePausedCarriesTheBlocksAfterStartAndChangesFromTheNextTick) {
  for (int i = 0; i < 3; ++i)
    Click(*Pellweir->FasterBtn);
  ClickStartPause();
  Tick();  // feeds the first block at the hopper
  ASSERT_TRUE(FirstBlock()->Visible);
  ASSERT_EQ(FirstBlock()->Left, kHopperLeft);

  Tick();
  EXPECT_EQ(FirstBlock()->Left, kHopperLeft + 13);

  Click(*Pellweir->SlowerBtn);
  EXPECT_EQ(FirstBlock()->Left, kHopperLeft + 13);  // nothing moves between ticks
  Tick();
  EXPECT_EQ(FirstBlock()->Left, kHopperLeft + 25);
}

TEST_F(RunControlTest, TheTickDisablesNothingForGoodAndRepaintsNothing) {
  ClickStartPause();
  Click(*Pellweir->FasterBtn);
  Click(*Pellweir->FasterBtn);
  const std::vector<CanvasCall> calls = CallsDuring(Tick);

  EXPECT_TRUE(Pellweir->Enabled);
  const std::vector<int> wholeClient{0, 0, 1016, 700};
  for (const CanvasCall& call : calls) {
    EXPECT_FALSE(call.Op == CanvasOp::FillRect && call.Args == wholeClient)
        << "the tick cleared the whole client area";
  }
  EXPECT_LT(testing_support::Area(testing_support::PendingFlush(*Pellweir)), 1016LL * 700 / 2);

  // Nothing the tick did brings about a repaint, which would rebuild the scene
  // and put the speed back to 10.
  testing_support::ProcessEvents();
  EXPECT_EQ(Pellweir->Speed, 12);
  EXPECT_TRUE(FirstBlock()->Visible);
  EXPECT_TRUE(Pellweir->Enabled);

  // The window still takes clicks after the tick.
  Click(*Pellweir->FasterBtn);
  EXPECT_EQ(Pellweir->Speed, 13);
}

TEST_F(RunControlTest, WithoutATimerTheClickFailsAndChangesNothingAndALaterClickTriesAgain) {
  Click(*Pellweir->FasterBtn);
  const SceneSnapshot before = SceneSnapshot::Take();
  TTimer::LimitSystemTimers(0);

  const std::vector<CanvasCall> calls = CallsDuring(ClickStartPause);

  EXPECT_EQ(errors, std::vector<std::string>{"Not enough timers available"});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Pellweir->StartPauseBtn->Caption(), "Start");
  EXPECT_FALSE(Running());
  EXPECT_FALSE(Pellweir->LampOn);
  EXPECT_EQ(Pellweir->BlinkCount, 0);
  EXPECT_EQ(Pellweir->Speed, 11);
  EXPECT_TRUE(SameScene(before, SceneSnapshot::Take()));

  ClickStartPause();
  EXPECT_EQ(errors.size(), 2U);
  EXPECT_FALSE(Running());
  errors.clear();

  TTimer::LimitSystemTimers(std::nullopt);
  ClickStartPause();
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(Running());
  EXPECT_TRUE(Pellweir->LampOn);
  EXPECT_EQ(TickAndReadLamp(), 'L');
}

// Reset, a resize and a repaint each rebuild the scene at speed 10 and leave
// the run state alone.
enum class Rebuild { ResetClick, Resize, Repaint };

struct RebuildCase {
  Rebuild how;
  bool running;
};

std::string Name(const ::testing::TestParamInfo<RebuildCase>& info) {
  const char* names[] = {"ResetClick", "Resize", "Repaint"};
  return std::string(names[static_cast<int>(info.param.how)]) +
         (info.param.running ? "WhileRunning" : "WhilePaused");
}

class RebuildTest : public RunControlTest, public ::testing::WithParamInterface<RebuildCase> {
 protected:
  static void Do(Rebuild how) {
    switch (how) {
      case Rebuild::ResetClick:
        Click(*Pellweir->ResetBtn);
        break;
      case Rebuild::Resize:
        testing_support::ResizeClient(*Pellweir, 1100, 760);
        break;
      case Rebuild::Repaint:
        testing_support::MinimizeAndRestore(*Pellweir);
        break;
    }
    testing_support::ProcessEvents();
  }
};

TEST_P(RebuildTest, PutsTheSpeedBackToTenAndKeepsTheRunState) {
  const RebuildCase c = GetParam();
  ClickStartPause();
  for (int i = 0; i < 3; ++i)
    Tick();
  if (!c.running) ClickStartPause();
  for (int i = 0; i < 3; ++i)
    Click(*Pellweir->FasterBtn);
  ASSERT_EQ(Pellweir->Speed, 13);
  const bool lampOn = Pellweir->LampOn;

  Do(c.how);

  EXPECT_EQ(Pellweir->Speed, 10);
  EXPECT_EQ(Running(), c.running);
  EXPECT_EQ(Pellweir->LampOn, lampOn);
  EXPECT_EQ(Pellweir->BlinkCount, 3);
  for (const TBlock* block : *Pellweir->Blocks)
    EXPECT_FALSE(block->Visible);
  EXPECT_EQ(Pellweir->Canvas->Pixel(Pellweir->HousingLeft + Pellweir->HousingHeight / 4,
                                    Pellweir->HousingTop + Pellweir->HousingHeight / 4),
            lampOn ? clLime : clSilver);

  if (c.running) {
    // The next tick starts the run over from the first block at the hopper
    // and moves the lamp on in its rhythm.
    Tick();
    EXPECT_TRUE(FirstBlock()->Visible);
    EXPECT_FALSE(Pellweir->Blocks->Items[1]->Visible);
    EXPECT_EQ(Pellweir->BlinkCount, 4);
  }
}

INSTANTIATE_TEST_SUITE_P(RunningOrPaused, RebuildTest,
                         ::testing::Values(RebuildCase{Rebuild::ResetClick, true},
                                           RebuildCase{Rebuild::ResetClick, false},
                                           RebuildCase{Rebuild::Resize, true},
                                           RebuildCase{Rebuild::Resize, false},
                                           RebuildCase{Rebuild::Repaint, true},
                                           RebuildCase{Rebuild::Repaint, false}),
                         Name);

// The real timer, at its stored 100 ms, drives the ticks while the machine
// runs and stops when it is paused.
TEST_F(PellweirTest, TheTimerTicksWhileRunningAndStopsOnPause) {
  ShowAt(1016, 700, 1024);
  Click(*Pellweir->StartPauseBtn);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Pellweir->BlinkCount < 3 && std::chrono::steady_clock::now() < deadline) {
    testing_support::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GE(Pellweir->BlinkCount, 3);
  EXPECT_TRUE(Pellweir->Blocks->Items[0]->Visible);
  EXPECT_GT(Pellweir->Blocks->Items[0]->Left, kHopperLeft);
  EXPECT_TRUE(Pellweir->Enabled);

  Click(*Pellweir->StartPauseBtn);
  const int pausedAt = Pellweir->BlinkCount;
  const int leftAtPause = Pellweir->Blocks->Items[0]->Left;
  for (int i = 0; i < 30; ++i) {
    testing_support::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(Pellweir->BlinkCount, pausedAt);
  EXPECT_EQ(Pellweir->Blocks->Items[0]->Left, leftAtPause);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
