#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "child_process.h"

// A case that cannot run here (no X display, no window manager) is skipped in
// a developer's build; where every suite is required, as ./test configures,
// the tools are there, so such a case has found a fault and fails.
#define SKIP_UNLESS_REQUIRED(why)                 \
  if (QUORVANT_REQUIRE_ALL_SUITES) FAIL() << why; \
  GTEST_SKIP() << why

// openbox for the whole run of a test program, when there is a display and
// openbox is installed; what it says goes to openbox.log in `outputDir`.
class WindowManager : public ::testing::Environment {
 public:
  explicit WindowManager(const std::string& outputDir);
  void SetUp() override;
  void TearDown() override { openbox_.reset(); }

  static bool Running() { return openbox_ && openbox_->Running(); }
  // Why the window manager is not running, for a case that needs it.
  static std::string WhyNotRunning();

 private:
  // Where openbox.log goes; set when the environment is made, which may be
  // before this file's own statics are.
  static std::string& OutputDir();
  static std::unique_ptr<ChildProcess> openbox_;
};
