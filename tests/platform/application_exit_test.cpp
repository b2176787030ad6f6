// A program may end without the application finalizing: main returning early,
// exit() from anywhere, a test program's end. The application object, made
// before everything else, then finalizes as it is destroyed, and must reach
// nothing that was made after it and is already gone.

#include <gtest/gtest.h>

#include <cstdlib>

#include "forms/application.h"
#include "forms/form.h"
#include "testing/forms/testing.h"

namespace {

// Draws text in every face the program uses, so that fonts and glyphs are
// resolved and kept, and ends the program without finalizing.
[[noreturn]] void DrawTextAndExit() {
  TForm* form = nullptr;
  Application.CreateForm(form);
  testing_support::ShowNormal(*form, 300, 200, 8, 30);
  for (const char* face : {"Arial", "Times New Roman", "Symbol"}) {
    form->Canvas->Font = TFont{face, 30, clBlack};
    form->Canvas->TextOut(10, 10, "Ag\xA9");
    form->Font = TFont{face, -11, clBlack};
  }
  testing_support::ProcessEvents();
  std::exit(0);
}

TEST(ApplicationExitDeathTest, EndingWithoutFinalizeIsClean) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(DrawTextAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
