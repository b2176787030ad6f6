#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/form.h"
#include "testing/forms/testing.h"
#include "testing/qt/qt_testing.h"

namespace {

// A form read by a screen reader that reads the client area's description
// the moment the window is told it changed or given a sentence to say, as
// Qt's AT-SPI bridge does. The description records whether a handler of the
// program was running when it was read.
class FormAccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application.CreateForm(form);
    qt_testing::ReadDescriptionWhenTold(form->Native());
    form->SetClientAccessibility("Machine", [this] {
      readInHandler.push_back(Application.InHandler());
      return std::string("described");
    });
  }
  void TearDown() override { Application.DestroyForms(); }

  TForm* form = nullptr;
  std::vector<bool> readInHandler;
};

// A handler that changes the description and announces: both reach the
// window once the handler has ended, so the description is never read while
// the program is halfway through a change.
TEST_F(FormAccessibilityTest, TheDescriptionIsReadOnlyOutsideTheProgramsHandlers) {
  Application.Deliver(&readInHandler, [this] {
    form->ClientDescriptionChanged();
    form->Announce(1, "Said once the handler has ended.");
  });
  testing_support::WaitForAnnouncements();
  EXPECT_EQ(testing_support::LastAnnouncement(*form), "Said once the handler has ended.");
  EXPECT_GE(readInHandler.size(), 2U);
  EXPECT_THAT(readInHandler, ::testing::Each(false));
}

}  // namespace
