// The real program on a real X server: started as a user starts it, clicked
// with the pointer, and judged by screenshots of the whole screen. Run under
// xvfb-run; with openbox installed the window gets a frame and opens
// maximised as on a desktop.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "layout.h"
#include "screenshot.h"
#include "window_manager.h"
#include "x_window.h"

namespace {

using namespace std::chrono_literals;

const std::string kTitle = "Quorvant I";
const std::string kOutput = QUORVANT_E2E_OUTPUT_DIR;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kPaleBlue{0x99, 0xCC, 0xFF};
constexpr Rgb kNavy{0, 0, 0x80};
constexpr Rgb kSilver{0xC0, 0xC0, 0xC0};
constexpr Rgb kLime{0, 0xFF, 0};
constexpr Rgb kSkyBlue{0xA6, 0xCA, 0xF0};
constexpr Rgb kBucketColours[3] = {{0xFF, 0, 0}, {0, 0x80, 0}, {0, 0, 0xFF}};

// The window's minimum outer size, which the scene's reset sets.
constexpr int kMinimumOuterWidth = 604;
constexpr int kMinimumOuterHeight = 532;

// Button offsets on the panel; every button is 75 x 25.
constexpr int kStartButton = 16;
constexpr int kFasterButton = 104;

::testing::Environment* const kWindowManager =
    ::testing::AddGlobalTestEnvironment(new WindowManager(kOutput));

class QuorvantE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Start(QUORVANT_BINARY));
    ASSERT_NO_FATAL_FAILURE(FindWindow());
  }

  void Start(const std::string& binary) {
    if (std::getenv("DISPLAY") == nullptr) {
      SKIP_UNLESS_REQUIRED("no X display; run under xvfb-run");
    }
    std::filesystem::create_directories(kOutput);
    program_ = std::make_unique<ChildProcess>(std::vector<std::string>{binary}, File(".log"),
                                              std::vector<std::string>{"QT_QPA_PLATFORM=xcb"});
  }

  // The program's window, once it has settled, and the scene's layout in it.
  void FindWindow() {
    window_ = XWindow::Find(kTitle, 30s);
    ASSERT_TRUE(window_) << "no window titled \"" << kTitle << "\" appeared";
    layout_.emplace(window_->clientWidth, window_->clientHeight, window_->outerWidth);
    std::cout << "window " << window_->clientWidth << " x " << window_->clientHeight << " at ("
              << window_->clientX << ", " << window_->clientY << "), outer width "
              << window_->outerWidth << "\n";
  }

  // Output files of this test, named after it.
  static std::string File(const std::string& suffix) {
    return kOutput + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + suffix;
  }

  Screenshot Shot(const std::string& moment) const {
    const std::string path = File("_" + moment + ".ppm");
    std::cout << "screenshot " << path << "\n";
    return Screenshot::Take(path);
  }

  // The colour at a point of the window's client area.
  Rgb At(const Screenshot& shot, int x, int y) const {
    return shot.At(window_->clientX + x, window_->clientY + y);
  }

  // Takes the window out of its maximised state, as the window manager's
  // button does, and waits until it has settled.
  void Restore() {
    ASSERT_EQ(
        RunCommand("wmctrl -r '" + kTitle + "' -b remove,maximized_vert,maximized_horz").status, 0);
    window_ = XWindow::Find(kTitle, 30s);
    ASSERT_TRUE(window_);
  }

  void ExpectColour(const Screenshot& shot, int x, int y, Rgb colour, const std::string& what) {
    EXPECT_EQ(At(shot, x, y), colour)
        << what << " at (" << x << ", " << y << ") in " << shot.Path();
  }

  // Screenshots until one satisfies `done`, for at most `timeout`; the last one
  // taken stays on disk under `moment`.
  std::optional<Screenshot> WaitFor(const std::string& moment, std::chrono::seconds timeout,
                                    const std::function<bool(const Screenshot&)>& done,
                                    std::chrono::milliseconds pause = 50ms) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline && program_->Running()) {
      Screenshot shot = Screenshot::Take(File("_" + moment + ".ppm"));
      if (done(shot)) {
        std::cout << "screenshot " << shot.Path() << "\n";
        return shot;
      }
      std::this_thread::sleep_for(pause);
    }
    return std::nullopt;
  }

  void ClickButton(int offset) const {
    window_->ClickAt(layout_->panelLeft + offset + 37, layout_->panelTop + 8 + 12);
  }

  bool LampLit(const Screenshot& shot) const {
    return At(shot, layout_->lampX, layout_->lampY) == kLime;
  }

  // The left edges of the blocks that ride on the belt clear of the hopper,
  // found on a row near their bottom, below their text.
  std::vector<int> BlocksOnBelt(const Screenshot& shot) const {
    const Layout& l = *layout_;
    const int row = l.beltTop - 3;
    std::vector<int> lefts;
    for (int x = l.beltLeft + l.beltThickness; x + 1 < l.housingLeft; ++x) {
      if (At(shot, x, row) == kBlack && At(shot, x + 1, row) == kWhite) lefts.push_back(x);
    }
    return lefts;
  }

  // Whether the seven blocks of every bucket lie on its stack, read at a
  // corner inside each block.
  bool BucketsFull(const Screenshot& shot) const {
    for (int bucket = 0; bucket < 3; ++bucket) {
      for (int slot = 0; slot < 7; ++slot) {
        if (At(shot, layout_->SlotLeft(bucket) + 2, layout_->SlotTop(slot) + 2) != kWhite) {
          return false;
        }
      }
    }
    return true;
  }

  // The scene as a reset leaves it, where the layout puts it: housing with
  // the unlit lamp, belt with hopper and rollers, three empty buckets, the
  // button panel and the status bar with its notice.
  void ExpectSceneAtRest(const Screenshot& shot) {
    const Layout& l = *layout_;
    // The housing, pale blue with a navy outline, and its unlit lamp.
    ExpectColour(shot, l.housingLeft + l.housingWidth / 2, l.housingTop + l.housingHeight * 3 / 4,
                 kPaleBlue, "housing");
    ExpectColour(shot, l.housingLeft, l.housingTop + l.housingHeight / 2, kNavy,
                 "housing's left edge");
    ExpectColour(shot, l.housingLeft + l.housingWidth - 1, l.housingTop + l.housingHeight / 2,
                 kNavy, "housing's right edge");
    ExpectColour(shot, l.housingLeft + l.housingWidth / 2, l.housingTop, kNavy,
                 "housing's top edge");
    ExpectColour(shot, l.lampX, l.lampY, kSilver, "unlit lamp");

    // The belt: the hopper at its left end, the body, and the two rollers.
    const int t = l.beltThickness;
    ExpectColour(shot, l.beltLeft + t / 2, l.beltTop - t / 2, kPaleBlue, "hopper");
    ExpectColour(shot, l.beltLeft, l.beltTop - t / 2, kBlack, "hopper's left edge");
    ExpectColour(shot, l.beltLeft + t - 1, l.beltTop - t / 2, kBlack, "hopper's right edge");
    ExpectColour(shot, l.beltLeft + l.beltLength / 2, l.beltTop + t / 2, kSilver, "belt body");
    ExpectColour(shot, l.beltLeft + l.beltLength / 2, l.beltTop, kBlack, "belt body's upper edge");
    ExpectColour(shot, l.beltLeft + t / 2, l.beltTop + t / 2 - t / 4, kPaleBlue, "left roller");
    ExpectColour(shot, l.beltLeft + l.beltLength - t / 2, l.beltTop + t / 2 + t / 4, kPaleBlue,
                 "right roller");
    EXPECT_TRUE(BlocksOnBelt(shot).empty()) << "a block is on the belt before the start";

    // Three empty buckets, red, green and blue, with black walls.
    for (int bucket = 0; bucket < 3; ++bucket) {
      SCOPED_TRACE("bucket " + std::to_string(bucket));
      const int left = l.bucketLeft[bucket];
      const int middle = l.bucketTop + l.bucketHeight / 2;
      ExpectColour(shot, left, middle, kBlack, "left wall");
      ExpectColour(shot, left + Layout::kBucketWidth - 1, middle, kBlack, "right wall");
      ExpectColour(shot, left + Layout::kBucketWidth / 2, l.bucketTop + l.bucketHeight - 1, kBlack,
                   "bottom");
      int notBucketColour = 0;
      for (int y = l.bucketTop + 1; y < l.bucketTop + l.bucketHeight - 1; ++y) {
        notBucketColour += At(shot, left + Layout::kBucketWidth / 2, y) != kBucketColours[bucket];
      }
      EXPECT_EQ(notBucketColour, 0) << "pixels down the middle of an empty bucket";
    }

    // The button panel and the status bar with its notice.
    ExpectColour(shot, l.panelLeft + 96, l.panelTop + 20, kSkyBlue,
                 "panel between Start and Faster");
    int dark = 0;
    for (int y = window_->clientHeight - 19; y < window_->clientHeight; ++y) {
      for (int x = 0; x < 500; ++x) {
        const Rgb c = At(shot, x, y);
        dark += c.r < 0x40 && c.g < 0x40 && c.b < 0x40;
      }
    }
    EXPECT_GT(dark, 50) << "no text in the status bar";
  }

  std::unique_ptr<ChildProcess> program_;
  std::optional<XWindow> window_;
  std::optional<Layout> layout_;
};

TEST_F(QuorvantE2eTest, OpensTitledAndMaximisedWithTheSceneAtRest) {
  EXPECT_EQ(window_->Title(), kTitle);
  if (WindowManager::Running()) {
    EXPECT_TRUE(window_->Maximized());
  }

  const Screenshot shot = Shot("at_rest");
  if (WindowManager::Running()) {
    EXPECT_EQ(window_->outerWidth, shot.Width());
  }
  ExpectSceneAtRest(shot);
}

// A framed window that is not maximised has an outer width larger than its
// client width; the scene follows it.
TEST_F(QuorvantE2eTest, RestoredToItsNormalSizeTheSceneIsLaidOutForTheFramedWindow) {
  if (!WindowManager::Running()) {
    SKIP_UNLESS_REQUIRED(
        "restoring a window needs a window manager: " << WindowManager::WhyNotRunning());
  }
  ASSERT_NO_FATAL_FAILURE(Restore());
  ASSERT_FALSE(window_->Maximized());
  ASSERT_GT(window_->outerWidth, window_->clientWidth) << "the restored window has no side frame";
  layout_.emplace(window_->clientWidth, window_->clientHeight, window_->outerWidth);
  std::cout << "restored to " << window_->clientWidth << " x " << window_->clientHeight
            << ", outer " << window_->outerWidth << " x " << window_->outerHeight << "\n";
  // The stored client height is below the minimum, so the first restore
  // already gives the window the minimum's outer height, frame included.
  EXPECT_EQ(window_->outerHeight, kMinimumOuterHeight);
  EXPECT_GE(window_->outerWidth, kMinimumOuterWidth);

  ExpectSceneAtRest(Shot("restored"));
}

// The user cannot make the framed window smaller than the minimum, counted
// with its frame.
TEST_F(QuorvantE2eTest, RestoredAndShrunkTheWindowStopsAtItsOuterMinimum) {
  if (!WindowManager::Running()) {
    SKIP_UNLESS_REQUIRED(
        "restoring a window needs a window manager: " << WindowManager::WhyNotRunning());
  }
  ASSERT_NO_FATAL_FAILURE(Restore());
  ASSERT_EQ(RunCommand("xdotool windowsize " + window_->id + " 100 100").status, 0);
  window_ = XWindow::Find(kTitle, 30s);
  ASSERT_TRUE(window_);
  EXPECT_EQ(window_->outerWidth, kMinimumOuterWidth);
  EXPECT_EQ(window_->outerHeight, kMinimumOuterHeight);
  layout_.emplace(window_->clientWidth, window_->clientHeight, window_->outerWidth);
  ExpectSceneAtRest(Shot("shrunk"));
}

TEST_F(QuorvantE2eTest, StartLightsTheLampAndFeedsBlocksAndPauseFreezesTheScene) {
  ClickButton(kStartButton);
  const std::optional<Screenshot> running = WaitFor("running", 20s, [&](const Screenshot& shot) {
    return LampLit(shot) && !BlocksOnBelt(shot).empty();
  });
  ASSERT_TRUE(running) << "no screenshot showed the lamp lit and a block past the hopper";

  ClickButton(kStartButton);
  const std::optional<Screenshot> paused =
      WaitFor("paused", 2s, [&](const Screenshot& shot) { return !LampLit(shot); });
  ASSERT_TRUE(paused) << "the lamp stayed lit after Pause";
  ExpectColour(*paused, layout_->lampX, layout_->lampY, kSilver, "unlit lamp");

  std::this_thread::sleep_for(1s);
  const Screenshot later = Shot("paused_later");
  int changed = 0;
  for (int y = 0; y < layout_->panelTop; ++y) {
    for (int x = 0; x < window_->clientWidth; ++x)
      changed += At(*paused, x, y) != At(later, x, y);
  }
  EXPECT_EQ(changed, 0) << "pixels of the scene changed while paused";
  EXPECT_FALSE(BlocksOnBelt(later).empty());
  EXPECT_TRUE(program_->Running());
}

TEST_F(QuorvantE2eTest, AfterTenClicksOnFasterTheRunSortsSevenBlocksIntoEachBucket) {
  for (int i = 0; i < 10; ++i) {
    ClickButton(kFasterButton);
    std::this_thread::sleep_for(200ms);
  }
  ClickButton(kStartButton);

  // Every block seen on the belt has come from the hopper in steps of 20.
  int blocksSeen = 0;
  std::vector<int> offSpeed;
  const std::optional<Screenshot> full = WaitFor(
      "sorting", 420s,
      [&](const Screenshot& shot) {
        for (int left : BlocksOnBelt(shot)) {
          ++blocksSeen;
          if ((left - layout_->FeedLeft()) % 20 != 0) offSpeed.push_back(left);
        }
        return BucketsFull(shot);
      },
      1s);
  ASSERT_TRUE(full) << "the buckets did not fill";
  EXPECT_GT(blocksSeen, 10);
  EXPECT_TRUE(offSpeed.empty()) << "a block stood at " << offSpeed.front()
                                << ", not a whole number of 20-pixel steps from the hopper";

  // Once everything has come to rest, each bucket holds a stack of seven
  // blocks at the places the layout gives, and nothing is left on the belt.
  std::this_thread::sleep_for(2s);
  const Screenshot sorted = Shot("sorted");
  const Layout& l = *layout_;
  for (int bucket = 0; bucket < 3; ++bucket) {
    const int left = l.SlotLeft(bucket);
    for (int slot = 0; slot < 7; ++slot) {
      SCOPED_TRACE("bucket " + std::to_string(bucket) + ", slot " + std::to_string(slot));
      const int top = l.SlotTop(slot);
      ExpectColour(sorted, left + 2, top + 2, kWhite, "block's top left");
      ExpectColour(sorted, left + 33, top + 2, kWhite, "block's top right");
      ExpectColour(sorted, left + 2, top + 33, kWhite, "block's bottom left");
      ExpectColour(sorted, left + 33, top + 33, kWhite, "block's bottom right");
      ExpectColour(sorted, left, top + 17, kBlack, "block's left edge");
      ExpectColour(sorted, left + 35, top + 17, kBlack, "block's right edge");
      ExpectColour(sorted, left + 2, top, kBlack, "block's top edge");
      ExpectColour(sorted, left + 2, top + 35, kBlack, "block's bottom edge");
      ExpectColour(sorted, left - 2, top + 17, kBucketColours[bucket], "bucket left of the block");
      ExpectColour(sorted, left + 37, top + 17, kBucketColours[bucket],
                   "bucket right of the block");
    }
    ExpectColour(sorted, left + 18, l.SlotTop(6) - 2, kBucketColours[bucket],
                 "bucket above the seventh block");
  }
  EXPECT_TRUE(BlocksOnBelt(sorted).empty());
  EXPECT_TRUE(program_->Running());
}

TEST_F(QuorvantE2eTest, ClosingTheWindowWhileRunningEndsTheProgramWithStatusZero) {
  if (!WindowManager::Running()) {
    SKIP_UNLESS_REQUIRED(
        "closing a window needs a window manager: " << WindowManager::WhyNotRunning());
  }
  ClickButton(kStartButton);
  ASSERT_TRUE(
      WaitFor("running", 20s, [&](const Screenshot& shot) { return !BlocksOnBelt(shot).empty(); }));

  ASSERT_TRUE(CloseWindow(kTitle));
  const std::optional<int> status = program_->WaitForExit(10s);
  ASSERT_TRUE(status.has_value()) << "the program did not end, or was killed by a signal";
  EXPECT_EQ(*status, 0);
}

// The program with a fault planted in its main window's first paint.
class PaintFaultE2eTest : public QuorvantE2eTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start(QUORVANT_PAINT_FAULT_BINARY)); }

  // The error boxes on the screen once at least one is, within `timeout`.
  static std::vector<std::string> BoxesWhenShown(std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<std::string> boxes;
    while (boxes.empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(200ms);
      boxes = VisibleDialogs(kTitle);
    }
    return boxes;
  }

  // Whether every error box has gone from the screen within `timeout`.
  static bool BoxesGone(std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!VisibleDialogs(kTitle).empty()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(200ms);
    }
    return true;
  }
};

// The paint that fails opens one error box over the window. After OK (the Return key, on the button
// that has the focus) the box stays closed, the window answers its buttons and runs the belt, and
// the window manager's close ends the program with status 0.
TEST_F(PaintFaultE2eTest, AnErrorInAPaintShowsOneBoxAndTheProgramGoesOnAfterOk) {
  if (!WindowManager::Running()) {
    SKIP_UNLESS_REQUIRED("the error box's frame and the close need a window manager: "
                         << WindowManager::WhyNotRunning());
  }
  const std::vector<std::string> boxes = BoxesWhenShown(30s);
  ASSERT_EQ(boxes.size(), 1u) << "error boxes on the screen";
  Shot("box_open");

  ASSERT_EQ(RunCommand("xdotool windowactivate --sync " + boxes.front() + " key Return").status, 0);
  ASSERT_TRUE(BoxesGone(10s)) << "the error box stayed after Return";
  ASSERT_NO_FATAL_FAILURE(FindWindow());

  ClickButton(kStartButton);
  const std::optional<Screenshot> running =
      WaitFor("running_after_ok", 20s,
              [&](const Screenshot& shot) { return LampLit(shot) && !BlocksOnBelt(shot).empty(); });
  EXPECT_TRUE(running) << "no screenshot showed the lamp lit and a block past the hopper";
  EXPECT_TRUE(VisibleDialogs(kTitle).empty()) << "an error box opened again";

  ASSERT_TRUE(CloseWindow(kTitle));
  const std::optional<int> status = program_->WaitForExit(10s);
  ASSERT_TRUE(status.has_value()) << "the program did not end, or was killed by a signal";
  EXPECT_EQ(*status, 0);
}

}  // namespace
