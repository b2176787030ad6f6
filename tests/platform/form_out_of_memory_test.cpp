#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/form.h"
#include "testing/forms/testing.h"
#include "testing/gtest/heap_limit.h"

namespace {

using namespace testing_support;
using ::testing::Each;

// Errors that escape handlers, or the window system's reports, are collected
// instead of shown.
class FormOutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    Application.OnException = [this](const std::string& message) { errors.push_back(message); };
  }
  void TearDown() override { Application.OnException = nullptr; }

  std::vector<std::string> errors;
};

// The heap runs out while the form's pixels grow to a new window size: the
// error is reported instead of escaping into the event loop, and the pixels
// follow the window at the next report of it, with OnResize raised then.
TEST_F(FormOutOfMemory, PixelsThatCannotGrowFollowAtTheNextReport) {
  TForm form;
  std::vector<int> resizedTo;
  form.OnResize = [&](TObject*) { resizedTo.push_back(form.ClientWidth); };
  ShowNormal(form, 300, 200, 8, 27);
  resizedTo.clear();

  {
    const HeapLimit limit(1 << 20);
    EXPECT_NO_THROW({
      ResizeClient(form, 1200, 900);
      ProcessEvents();
    });
  }
  // Reported at the resize, and again at each screen update that tried anew.
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors, Each(std::string(std::bad_alloc().what())));
  const std::size_t reported = errors.size();
  EXPECT_EQ(form.Pixels().Width(), 300);
  EXPECT_TRUE(resizedTo.empty());

  Expose(form);
  ProcessEvents();
  EXPECT_EQ(form.Pixels().Width(), 1200);
  EXPECT_EQ(form.Pixels().Height(), 900);
  EXPECT_EQ(resizedTo, std::vector<int>{1200});
  EXPECT_EQ(errors.size(), reported);
}

// Every allocation of a handler that draws, and of putting its drawing on the
// screen afterwards, fails in turn, each in a new form: the error is reported
// and never escapes into the window system's code that delivered the event.
TEST_F(FormOutOfMemory, AFlushThatRunsOutOfMemoryIsReportedNotThrown) {
  for (int served = 0;; ++served) {
    SCOPED_TRACE(served);
    TForm form;
    ShowNormal(form, 300, 200, 8, 27);
    errors.clear();
    bool failed = false;
    {
      const OneAllocationFails failure(served);
      EXPECT_NO_THROW(Application.Deliver(&form, [&form] {
        form.Canvas->Brush.Color = clRed;
        form.Canvas->FillRect(10, 10, 60, 40);
        form.Canvas->FillRect(100, 50, 140, 90);
      }));
      failed = failure.Failed();
    }
    if (!failed) break;
    EXPECT_EQ(errors, std::vector<std::string>{std::bad_alloc().what()});
  }
}

// An event that arrives while the error box is open waits; when the heap
// runs out while it is kept, the error is reported and goes no further.
TEST_F(FormOutOfMemory, AnEventThatCannotWaitIsReportedNotThrown) {
  Application.OnException = nullptr;
  TForm form;
  form.Show();
  ProcessEvents();
  int source = 0;
  bool ran = false;
  AnswerNextMessage(
      [&] {
        const OneAllocationFails failure(0);
        EXPECT_NO_THROW(Application.Deliver(&source, [&ran] { ran = true; }));
        EXPECT_TRUE(failure.Failed());
      },
      [&] { Application.Deliver(&form, [] { throw std::runtime_error("first"); }); });
  ProcessEvents();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(Application.InHandler());
}

// Every allocation of following a new window size fails in turn: however far
// it got, the window's size is followed at its next report, with the pixels at
// that size and OnResize raised for it.
TEST_F(FormOutOfMemory, ASizeThatCouldNotBeFollowedIsFollowedAtTheNextReport) {
  for (int served = 0;; ++served) {
    SCOPED_TRACE(served);
    TForm form;
    std::vector<int> resizedTo;
    resizedTo.reserve(8);
    form.OnResize = [&](TObject*) { resizedTo.push_back(form.ClientWidth); };
    ShowNormal(form, 300, 200, 8, 27);
    bool failed = false;
    {
      const OneAllocationFails failure(served);
      // Qt's own allocations may fail as well; what it throws then is its
      // business, not the form's.
      try {
        ResizeClient(form, 640, 480);
      } catch (const std::bad_alloc&) {
      }
      failed = failure.Failed();
    }
    ProcessEvents();
    Expose(form);
    ProcessEvents();
    // Qt itself may have kept the old size.
    const int width = form.ClientWidth;
    EXPECT_EQ(form.Pixels().Width(), width);
    EXPECT_EQ(form.Pixels().Height(), form.ClientHeight);
    if (width != 300) {
      ASSERT_FALSE(resizedTo.empty());
      EXPECT_EQ(resizedTo.back(), width);
    }
    if (!failed) break;
  }
}

}  // namespace
