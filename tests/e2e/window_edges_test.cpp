// The real program on a real X server at the common scales, its window sized
// by the window manager as a user's drag sizes it: in whole device pixels,
// which at a scale that is not whole need not be a whole number of logical
// pixels. Qt's image of such a window can be a device column or row short of
// the window (1924 wide at 1.75 is 1099 logical pixels, an image 1923 wide);
// that last column and row must show the form's colour like the rest of its
// empty edge, never what the screen held before the window grew.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "child_process.h"
#include "screenshot.h"
#include "window_manager.h"
#include "x_window.h"

namespace {

using namespace std::chrono_literals;

const std::string kTitle = "Quorvant I";
const std::string kOutput = QUORVANT_E2E_OUTPUT_DIR;
constexpr Rgb kWhite{255, 255, 255};
// How far, in device pixels, the size the window settles at may be from the
// size asked for.
constexpr int kStep = 2;

::testing::Environment* const kWindowManager =
    ::testing::AddGlobalTestEnvironment(new WindowManager(kOutput));

// A scale and the client sizes, in device pixels, that the window is grown to
// in turn, each from a smaller size.
struct ScaleCase {
  std::string scale;
  std::vector<std::pair<int, int>> sizes;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
  *out << "QT_SCALE_FACTOR=" << c.scale;
}

// The device pixels of the window's last column and of the right part of its
// last row (the status bar's text field takes the left) that do not show the
// form's colour, read beside the right edge at a third of the height, where
// the scene leaves the client area empty.
std::vector<std::string> WrongEdgePixels(const Screenshot& shot, const XWindow& window) {
  const int right = window.clientX + window.clientWidth - 1;
  const int bottom = window.clientY + window.clientHeight - 1;
  const Rgb form = shot.At(right - 8, window.clientY + window.clientHeight / 3);
  std::vector<std::string> wrong;
  if (form == kWhite)
    wrong.push_back("the form's colour is white, so white cannot be told from it");
  for (int y = window.clientY; y <= bottom; ++y) {
    if (shot.At(right, y) != form) {
      wrong.push_back("last column, row " + std::to_string(y - window.clientY) + ": " +
                      ToString(shot.At(right, y)) + ", not " + ToString(form));
    }
  }
  for (int x = window.clientX + window.clientWidth * 2 / 3; x <= right; ++x) {
    if (shot.At(x, bottom) != form) {
      wrong.push_back("last row, column " + std::to_string(x - window.clientX) + ": " +
                      ToString(shot.At(x, bottom)) + ", not " + ToString(form));
    }
  }
  return wrong;
}

class WindowEdgesTest : public ::testing::TestWithParam<ScaleCase> {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) {
      SKIP_UNLESS_REQUIRED("no X display; run under xvfb-run");
    }
    if (!WindowManager::Running()) {
      SKIP_UNLESS_REQUIRED(
          "sizing the window needs a window manager: " << WindowManager::WhyNotRunning());
    }
    std::filesystem::create_directories(kOutput);
    program_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{QUORVANT_BINARY}, File(".log"),
        std::vector<std::string>{"QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=" + GetParam().scale});
    window_ = XWindow::Find(kTitle, 30s);
    ASSERT_TRUE(window_) << "no window titled \"" << kTitle << "\" appeared";
    // Out of its maximised state and into the screen's corner, so that every
    // size tried fits on the screen.
    ASSERT_EQ(
        RunCommand("wmctrl -r '" + kTitle + "' -b remove,maximized_vert,maximized_horz").status, 0);
    ASSERT_EQ(RunCommand("wmctrl -r '" + kTitle + "' -e 0,0,0,-1,-1").status, 0);
  }

  static std::string File(const std::string& suffix) {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return kOutput + "/" + name.substr(name.rfind('/') + 1) + suffix;
  }

  // Asks the window manager for a client size and waits until the window has
  // it, to within a step: the window manager rounds to the size steps Qt
  // gives it, and Qt may round the window to whole logical pixels after.
  void SizeTo(int width, int height) {
    ASSERT_EQ(RunCommand("xdotool windowsize " + window_->id + " " + std::to_string(width) + " " +
                         std::to_string(height))
                  .status,
              0);
    const auto near = [&] {
      return std::abs(window_->clientWidth - width) <= kStep &&
             std::abs(window_->clientHeight - height) <= kStep;
    };
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    do {
      window_ = XWindow::Find(kTitle, 30s);
      ASSERT_TRUE(window_);
    } while (!near() && std::chrono::steady_clock::now() < deadline);
    ASSERT_TRUE(near()) << "asked for " << width << "x" << height << ", the window manager gave "
                        << window_->clientWidth << "x" << window_->clientHeight;
  }

  // Screenshots until the edges show the form's colour, for at most 10 s,
  // reading the window's place and size anew each time; the last screenshot
  // taken stays on disk.
  std::vector<std::string> EdgesAfterGrowing(const std::string& moment) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    std::vector<std::string> wrong;
    std::string path;
    do {
      path = File("_" + moment + ".ppm");
      window_ = XWindow::Find(kTitle, 30s);
      if (!window_) return {"the window went away"};
      wrong = WrongEdgePixels(Screenshot::Take(path), *window_);
      if (wrong.empty()) break;
      std::this_thread::sleep_for(200ms);
    } while (std::chrono::steady_clock::now() < deadline);
    std::cout << "screenshot " << path << " of a client area " << window_->clientWidth << "x"
              << window_->clientHeight << "\n";
    return wrong;
  }

  std::unique_ptr<ChildProcess> program_;
  std::optional<XWindow> window_;
};

TEST_P(WindowEdgesTest, TheLastColumnAndRowShowTheFormsColourAfterTheWindowGrows) {
  for (const auto& [width, height] : GetParam().sizes) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE("grown to " + size);
    ASSERT_NO_FATAL_FAILURE(SizeTo(1300, 1000));
    ASSERT_NO_FATAL_FAILURE(SizeTo(width, height));
    const std::vector<std::string> wrong = EdgesAfterGrowing(size);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " pixels wrong, the first: " << wrong.front();
  }
  EXPECT_TRUE(program_->Running());
}

// At 1.75 the widths and the height where Qt's image falls a device pixel
// short, and a size where it does not; at the other scales it never does. The
// sizes are even, as Qt 6.4 asks the window manager for steps of two pixels.
// Newer Qt rounds the window to whole logical pixels, a device pixel or so
// below some of these; the edges are checked at the size the window takes.
INSTANTIATE_TEST_SUITE_P(
    Scales, WindowEdgesTest,
    ::testing::Values(ScaleCase{"1", {{1924, 1448}, {1938, 1446}}},
                      ScaleCase{"1.25", {{1924, 1448}, {1926, 1450}}},
                      ScaleCase{"1.5", {{1924, 1448}, {1502, 1202}}},
                      ScaleCase{"1.75", {{1924, 1448}, {1938, 1448}, {2106, 1448}, {1926, 1400}}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) {
      std::string name = "At" + info.param.scale;
      for (char& c : name)
        if (c == '.') c = '_';
      return name;
    });

}  // namespace
