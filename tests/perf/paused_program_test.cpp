#include <chrono>
#include <thread>
#include <vector>

#include "testing/gtest/pellweir_fixture.h"

namespace {

using namespace std::chrono_literals;

class PausedProgramTest : public PellweirTest {
 protected:
  void SetUp() override {
    PellweirTest::SetUp();
    ShowAt(1016, 700, 1024);
    const TNotifyEvent tick = Pellweir->Timer1->OnTimer;
    Pellweir->Timer1->OnTimer = [this, tick](TObject* sender) {
      ++ticks;
      tick(sender);
    };
  }

  // Lets the event loop run for a while, long enough for several timer
  // intervals to pass.
  static void RunEventLoopFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
      testing_support::ProcessEvents();
      std::this_thread::sleep_for(5ms);
    }
  }

  // Settles the screen, then watches the program for a few timer intervals:
  // it must neither tick nor draw nor schedule a screen update.
  void ExpectQuiet() {
    testing_support::ProcessEvents();
    ticks = 0;
    std::vector<CanvasCall> calls;
    Pellweir->Canvas->StartRecording(&calls);
    RunEventLoopFor(450ms);
    Pellweir->Canvas->StopRecording();
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(calls.empty()) << ToString(calls.front());
    EXPECT_TRUE(testing_support::PendingFlush(*Pellweir).empty());
  }

  int ticks = 0;
};

TEST_F(PausedProgramTest, NeverStartedProgramStaysQuiet) {
  ExpectQuiet();
  EXPECT_TRUE(errors.empty());
}

// The same watch sees ticks while the machine runs, and none once it is paused.
TEST_F(PausedProgramTest, PausedProgramStaysQuiet) {
  testing_support::Click(*Pellweir->StartPauseBtn);
  RunEventLoopFor(450ms);
  EXPECT_GT(ticks, 0);

  testing_support::Click(*Pellweir->StartPauseBtn);
  ASSERT_EQ(Pellweir->StartPauseBtn->Caption(), "Start");
  ExpectQuiet();
  EXPECT_TRUE(errors.empty());
}

}  // namespace
