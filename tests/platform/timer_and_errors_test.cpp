#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/exception.h"
#include "forms/application.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/timer.h"
#include "testing/forms/testing.h"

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

// An error report that fails in turn (a hook that throws, or the heap running
// out again while the report is made) neither escapes into the event loop nor
// leaves the application inside a handler: later events still run.
TEST_F(TimerAndErrorsTest, AFailingErrorReportLeavesLaterEventsRunning) {
  const std::function<void()> failures[] = {
      [] { throw std::runtime_error("the report failed"); },
      [] { throw std::bad_alloc(); },
      [] { throw 42; },
  };
  for (std::size_t i = 0; i < std::size(failures); ++i) {
    SCOPED_TRACE(i);
    Application.OnException = [&](const std::string&) { failures[i](); };
    EXPECT_NO_THROW(Application.Deliver(&failures[i], [] { throw std::bad_alloc(); }));
    EXPECT_FALSE(Application.InHandler());

    Application.OnException = [this](const std::string& message) { errors.push_back(message); };
    bool laterEventRan = false;
    Application.Deliver(&laterEventRan, [&] { laterEventRan = true; });
    EXPECT_TRUE(laterEventRan);
  }
  EXPECT_TRUE(errors.empty());
}

// While the error box is open nothing is delivered: events wait until it is
// closed and then run, once per source; presses of a button, by mouse or by a
// screen reader's action, are dropped, as the box is modal; and an error
// reported meanwhile opens no second box.
TEST_F(TimerAndErrorsTest, WhileTheErrorBoxIsOpenEventsWaitAndNoSecondBoxOpens) {
  Application.OnException = nullptr;
  TForm form;
  TPanel panel(form);
  TButton button(panel);
  std::vector<std::string> ran;
  button.OnClick = [&](TObject*) { ran.push_back("click"); };
  form.Show();
  testing_support::ProcessEvents();

  int tick = 0;
  bool whileOpenRan = false;
  const int otherBoxes = testing_support::AnswerNextMessage(
      [&] {
        whileOpenRan = true;
        Application.Deliver(&tick, [&] { ran.push_back("tick"); });
        Application.Deliver(&tick, [&] { ran.push_back("tick"); });
        testing_support::Click(button);
        testing_support::PressAction(button);
        Application.ShowException(std::runtime_error("second"));
        EXPECT_TRUE(ran.empty());
      },
      [&] { Application.Deliver(&ran, [] { throw std::runtime_error("first"); }); });

  EXPECT_TRUE(whileOpenRan);
  EXPECT_EQ(otherBoxes, 0);
  EXPECT_THAT(ran, ElementsAre("tick"));
  EXPECT_FALSE(Application.InHandler());
}

// A press of a button on a disabled form is dropped, however it comes: by
// mouse or by a screen reader's action.
TEST_F(TimerAndErrorsTest, APressTheFormDoesNotTakeIsDropped) {
  TForm form;
  TPanel panel(form);
  TButton button(panel);
  int clicks = 0;
  button.OnClick = [&](TObject*) { ++clicks; };
  form.Show();
  testing_support::ProcessEvents();

  form.Enabled = false;
  testing_support::Click(button);
  testing_support::PressAction(button);
  testing_support::ProcessEvents();
  EXPECT_EQ(clicks, 0);

  form.Enabled = true;
  testing_support::PressAction(button);
  testing_support::ProcessEvents();
  EXPECT_EQ(clicks, 1);
}

// An error in a paint opens the error box once, from the event loop and not
// from inside the paint: no handler is running while the box is open. After
// OK the program goes on, and the next paint draws.
TEST_F(TimerAndErrorsTest, AnErrorInAPaintOpensTheBoxOnceOutsideThePaint) {
  Application.OnException = nullptr;
  TForm form;
  int paints = 0;
  form.OnPaint = [&](TObject*) {
    if (++paints == 1) throw std::runtime_error("the paint failed");
  };
  bool handlerRunning = true;
  const int otherBoxes =
      testing_support::AnswerNextMessage([&] { handlerRunning = Application.InHandler(); },
                                         [&] {
                                           form.Show();
                                           testing_support::ProcessEvents();
                                         });
  EXPECT_FALSE(handlerRunning);
  EXPECT_EQ(otherBoxes, 0);
  EXPECT_FALSE(Application.MessageOpen());

  testing_support::Expose(form);
  testing_support::ProcessEvents();
  EXPECT_EQ(paints, 2);
}

}  // namespace
