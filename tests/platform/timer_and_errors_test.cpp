#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "application.h"
#include "exception.h"
#include "testing.h"
#include "timer.h"

namespace {

using ::testing::ElementsAre;

// Errors that escape handlers are collected instead of shown; the system's
// timers are unlimited again after each test.
class TimerAndErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application.OnException = [this](const std::string& message) { errors.push_back(message); };
  }
  void TearDown() override {
    TTimer::LimitSystemTimers(std::nullopt);
    Application.OnException = nullptr;
  }

  std::vector<std::string> errors;
};

TEST_F(TimerAndErrorsTest, EnablingWithoutASystemTimerRaisesAndStaysDisabled) {
  TTimer timer;
  timer.Interval = 100;
  TTimer::LimitSystemTimers(0);
  try {
    timer.Enabled = true;
    FAIL() << "no error raised";
  } catch (const EOutOfResources& error) {
    EXPECT_STREQ(error.what(), "Not enough timers available");
  }
  EXPECT_FALSE(timer.Enabled);

  TTimer::LimitSystemTimers(std::nullopt);
  EXPECT_NO_THROW(timer.Enabled = true);
  EXPECT_TRUE(timer.Enabled);
}

// The error ends the handler that enabled the timer, reaches the
// application's error report with its message, and later events still run.
TEST_F(TimerAndErrorsTest, TimerErrorInAHandlerEndsItAndIsReported) {
  TTimer timer;
  timer.Interval = 100;
  TTimer::LimitSystemTimers(0);
  bool restOfHandlerRan = false;
  Application.Deliver(&timer, [&] {
    timer.Enabled = true;
    restOfHandlerRan = true;
  });
  EXPECT_FALSE(restOfHandlerRan);
  EXPECT_THAT(errors, ElementsAre("Not enough timers available"));
  EXPECT_FALSE(Application.InHandler());

  bool laterEventRan = false;
  Application.Deliver(&laterEventRan, [&] { laterEventRan = true; });
  EXPECT_TRUE(laterEventRan);
}

// A tick whose handler fails is reported, and the timer goes on ticking.
TEST_F(TimerAndErrorsTest, FailingTickHandlerDoesNotStopTheEventLoop) {
  TTimer timer;
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    ++ticks;
    throw Exception("tick " + std::to_string(ticks));
  };
  timer.Interval = 1;
  timer.Enabled = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ticks < 3 && std::chrono::steady_clock::now() < deadline) {
    testing_support::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  timer.Enabled = false;
  ASSERT_GE(ticks, 3);
  EXPECT_EQ(errors.size(), static_cast<std::size_t>(ticks));
  EXPECT_EQ(errors.front(), "tick 1");
}

// Events that arrive while a handler runs wait until it has ended, even when
// it ends by an error, and run once per source in the order they came.
TEST_F(TimerAndErrorsTest, EventsDuringAHandlerRunAfterItOncePerSource) {
  std::vector<std::string> ran;
  int first = 0, second = 0;
  Application.Deliver(&ran, [&] {
    ran.push_back("outer");
    Application.Deliver(&first, [&] { ran.push_back("first"); });
    Application.Deliver(&second, [&] { ran.push_back("second"); });
    Application.Deliver(&first, [&] { ran.push_back("first"); });
    throw std::runtime_error("outer failed");
  });
  EXPECT_THAT(ran, ElementsAre("outer", "first", "second"));
  EXPECT_THAT(errors, ElementsAre("outer failed"));
}

}  // namespace
