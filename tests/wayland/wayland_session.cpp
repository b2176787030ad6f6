// The program as its main starts it, on whatever window system Qt is given,
// driven from inside its own event loop as a user would drive it: it waits for
// the window to be shown maximised, checks that the scene is laid out for the
// client size the window got, clicks Start and waits for ticks, restores the
// window and shrinks it as far as it goes, and closes it. It prints what it saw, one "name value"
// line each, and ends with the status the program's main would end with, or 1 when a check failed.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/pellweir.h"
#include "forms/application.h"
#include "forms/timer.h"
#include "testing/forms/testing.h"

namespace {

constexpr int kPollMs = 50;
constexpr int kGiveUpAfterPolls = 400;  // 20 seconds
constexpr int kStablePolls = 10;        // half a second at one size
constexpr int kTicksToSee = 5;
constexpr int kShowRunningPolls = 40;  // two seconds
constexpr int kMinimumOuterWidth = 604;
constexpr int kMinimumOuterHeight = 532;

// What the reset laid out: the housing, the controls, the buckets and the
// picture on the client area.
struct Layout {
  std::vector<int> Numbers;
  std::uint64_t PictureHash = 0;
  bool operator==(const Layout&) const = default;

  static Layout Take() {
    TPellweir& w = *Pellweir;
    Layout layout;
    layout.Numbers = {w.ClientWidth,
                      w.ClientHeight,
                      w.HousingLeft,
                      w.HousingTop,
                      w.HousingWidth,
                      w.HousingHeight,
                      w.Panel1->Left,
                      w.Panel1->Top,
                      w.StatusBar1->Top,
                      w.StatusBar1->Width,
                      w.Belts->Items[0]->Length};
    for (const TBucket* bucket : *w.Buckets)
      layout.Numbers.insert(layout.Numbers.end(), {bucket->Left, bucket->Top, bucket->Floor});
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (int y = 0; y < w.ClientHeight; ++y) {
      for (int x = 0; x < w.ClientWidth; ++x) {
        hash = (hash ^ static_cast<std::uint32_t>(w.Canvas->Pixel(x, y))) * 1099511628211ULL;
      }
    }
    layout.PictureHash = hash;
    return layout;
  }
};

class Driver {
 public:
  Driver() {
    timer_.Interval = kPollMs;
    timer_.OnTimer = [this](TObject*) { Poll(); };
    timer_.Enabled = true;
  }

  bool Passed() const { return passed_; }

 private:
  enum class Step { WaitForWindow, WaitForTicks, ShowRunning, WaitForRestore, WaitForShrink };

  void Poll() {
    if (++polls_ > kGiveUpAfterPolls) return Fail("gave up waiting");
    switch (step_) {
      case Step::WaitForWindow:
        return WaitForWindow();
      case Step::WaitForTicks:
        return WaitForTicks();
      case Step::ShowRunning:
        return ShowRunning();
      case Step::WaitForRestore:
        return WaitForRestore();
      case Step::WaitForShrink:
        return WaitForShrink();
    }
  }

  // Whether the window has kept its outer size for a while in that state.
  bool Settled(TWindowState state) {
    TPellweir& w = *Pellweir;
    if (!w.Visible() || w.WindowState() != state) return false;
    const std::pair size{w.Width(), w.Height()};
    stablePolls_ = size == lastSize_ ? stablePolls_ + 1 : 0;
    lastSize_ = size;
    return stablePolls_ >= kStablePolls;
  }

  void Next(Step step) {
    step_ = step;
    stablePolls_ = 0;
    std::fflush(stdout);
  }

  void WaitForWindow() {
    if (!Settled(wsMaximized)) return;
    TPellweir& w = *Pellweir;
    std::printf("outer %d %d\nclient %d %d\nstate maximised\n", w.Width(), w.Height(),
                w.ClientWidth(), w.ClientHeight());
    std::printf("housing %d %d %d %d\n", w.HousingLeft, w.HousingTop, w.HousingWidth,
                w.HousingHeight);
    // The scene the window shows must be the one a reset lays out now, for
    // the client size the window has.
    const Layout shown = Layout::Take();
    testing_support::Click(*w.ResetBtn);
    if (!(shown == Layout::Take())) return Fail("the scene was laid out for another size");
    std::printf("layout fits the client area\n");

    testing_support::Click(*w.StartPauseBtn);
    blinkAtStart_ = w.BlinkCount;
    Next(Step::WaitForTicks);
  }

  void WaitForTicks() {
    TPellweir& w = *Pellweir;
    ++ticksSeen_;  // the program's timer runs every 100 ms, this one every 50
    const TBlock* first = w.Blocks->Items[0];
    if (ticksSeen_ < 2 * kTicksToSee || !first->Visible || w.BlinkCount == blinkAtStart_) return;
    std::printf("running %s, first block at %d %d, blink count %d\n",
                w.StartPauseBtn->Caption().c_str(), first->Left, first->Top, w.BlinkCount);
    Next(Step::ShowRunning);
  }

  // Leaves the running machine on screen for a while, for a screenshot.
  void ShowRunning() {
    if (++stablePolls_ < kShowRunningPolls) return;
    Pellweir->WindowState = wsNormal;
    Next(Step::WaitForRestore);
  }

  // The first restore: the stored client height is below the minimum, so the
  // window takes the minimum's outer height, frame included.
  void WaitForRestore() {
    if (!Settled(wsNormal)) return;
    TPellweir& w = *Pellweir;
    std::printf("restored outer %d %d client %d %d\n", w.Width(), w.Height(), w.ClientWidth(),
                w.ClientHeight());
    if (w.Height() != kMinimumOuterHeight || w.Width() < kMinimumOuterWidth) {
      return Fail("the restored window is not at least 604 x 532 outside, 532 high");
    }
    w.ClientWidth = 100;
    w.ClientHeight = 100;
    Next(Step::WaitForShrink);
  }

  void WaitForShrink() {
    if (!Settled(wsNormal)) return;
    TPellweir& w = *Pellweir;
    std::printf("shrunk outer %d %d client %d %d\n", w.Width(), w.Height(), w.ClientWidth(),
                w.ClientHeight());
    if (w.Width() != kMinimumOuterWidth || w.Height() != kMinimumOuterHeight) {
      return Fail("the shrunk window is not 604 x 532 outside");
    }
    Stop();
    Pellweir->Close();
  }

  void Fail(const std::string& why) {
    std::printf("failed: %s\n", why.c_str());
    passed_ = false;
    Stop();
    Pellweir->Close();
  }

  // No timer of the driver may outlive the event loop running.
  void Stop() { timer_.Enabled = false; }

  TTimer timer_;
  Step step_ = Step::WaitForWindow;
  int polls_ = 0;
  int stablePolls_ = 0;
  std::pair<int, int> lastSize_{};
  int ticksSeen_ = 0;
  int blinkAtStart_ = 0;
  bool passed_ = true;
};

}  // namespace

int main() {
  Application.Initialize();
  Application.Title = "Quorvant I";
  Application.CreateForm(Pellweir);
  bool passed = false;
  {
    Driver driver;
    Application.Run();
    passed = driver.Passed();
  }
  std::printf("closed\n");
  return passed ? 0 : 1;
}
