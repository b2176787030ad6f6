#include <gtest/gtest.h>

#include <cstdlib>

#include "forms/application.h"

// Every test program runs on Qt's offscreen platform unless told otherwise, so
// that forms can be created and shown without a display.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  ::testing::InitGoogleTest(&argc, argv);
  Application.Initialize();
  Application.Title = "Quorvant I";
  const int result = RUN_ALL_TESTS();
  Application.Finalize();
  return result;
}
