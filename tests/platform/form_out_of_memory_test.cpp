#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <new>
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

}  // namespace
