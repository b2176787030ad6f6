#include <gtest/gtest.h>

#include "forms/form.h"
#include "testing/forms/testing.h"

namespace {

using namespace testing_support;

// Headless, the form counts an assumed frame in its outer size, and its
// minimum size, given as an outer size, limits the client area by that frame.
TEST(FormSize, OuterSizeAndMinimumCountTheAssumedFrame) {
  TForm form;
  form.AssumeFrame(8, 27);
  form.ClientWidth = 1016;
  form.ClientHeight = 700;
  form.Show();
  ProcessEvents();
  EXPECT_EQ(form.Width, 1024);
  EXPECT_EQ(form.Height, 727);

  form.Constraints.MinWidth = 600;
  form.Constraints.MinHeight = 427;
  EXPECT_EQ(MinimumClientSize(form), (TRect{0, 0, 592, 400}));

  ResizeClient(form, 300, 200);
  ProcessEvents();
  EXPECT_EQ(form.ClientWidth, 592);
  EXPECT_EQ(form.ClientHeight, 400);

  form.Width = 800;
  ProcessEvents();
  EXPECT_EQ(form.ClientWidth, 792);
}

}  // namespace
