#include "recorder/recorder_backend.h"

#include <algorithm>
#include <new>

#include "core/color.h"
#include "recorder/recorder_timer.h"
#include "recorder/recorder_window.h"
#include "recorder/webp_animation.h"

namespace {

// Each frame is one tick of the run's 100 ms timer; the last is held two
// seconds more.
constexpr int kFrameMilliseconds = 100;
constexpr int kHoldMilliseconds = 2000;
// A run that has not ended after an hour of its own time never will.
constexpr long long kLongestRunMilliseconds = 60LL * 60 * 1000;

// The window that a recorder makes, on the recorder's list for its life.
class ListedWindow final : public RecorderWindow {
 public:
  ListedWindow(std::vector<RecorderWindow*>& list, backend::WindowListener& listener,
               backend::Size client, GlyphSource& glyphs)
      : RecorderWindow(listener, client, glyphs), list_(list) {
    list_.push_back(this);
  }
  ~ListedWindow() override { std::erase(list_, static_cast<RecorderWindow*>(this)); }
  ListedWindow(const ListedWindow&) = delete;
  ListedWindow& operator=(const ListedWindow&) = delete;

 private:
  std::vector<RecorderWindow*>& list_;
};

}  // namespace

// The system colours are fixed, as a desktop theme must not change a
// recording: the light grey button face that Qt's own palette and the
// browser edition's page have, and black text.
RecorderBackend::RecorderBackend(const backend::RecordSettings& settings,
                                 const std::function<std::unique_ptr<GlyphSource>()>& makeGlyphs)
    : settings_(settings), file_(settings.Path), glyphs_(makeGlyphs()) {
  SetSystemColor(clBtnFace, RGB(0xEF, 0xEF, 0xEF));
  SetSystemColor(clWindowText, clBlack);
}

RecorderBackend::~RecorderBackend() = default;

std::unique_ptr<backend::Window> RecorderBackend::CreateWindow(backend::WindowListener& listener) {
  return std::make_unique<ListedWindow>(windows_, listener, settings_.Client, *glyphs_);
}

std::unique_ptr<backend::RepeatingTimer> RecorderBackend::CreateTimer(std::function<void()> tick) {
  return std::make_unique<RecorderTimer>(*this, std::move(tick));
}

void RecorderBackend::ChainTabOrder(const std::vector<backend::NativeControl*>& /*inOrder*/) {}

// Nobody is there to read a box: the message ends the recording.
void RecorderBackend::ShowMessage(const std::string& /*caption*/, const std::string& text,
                                  std::function<void()> closed) {
  errors_.push_back(text);
  closed();
}

void RecorderBackend::ProcessEvents() {
  for (RecorderWindow* window : windows_)
    window->UpdateFrame();
}

RecorderWindow& RecorderBackend::Window() const {
  if (windows_.empty()) throw backend::RecordFailed(backend::RecordFailed::Kind::NoWindow);
  return *windows_.front();
}

void RecorderBackend::CheckNoError() const {
  if (!errors_.empty())
    throw backend::RecordFailed(backend::RecordFailed::Kind::ProgramError, errors_.front());
}

void RecorderBackend::RunTimers(long long until) {
  for (;;) {
    RecorderTimer* next = nullptr;
    for (RecorderTimer* timer : timers_) {
      if (timer->Running() && timer->Due() <= until &&
          (next == nullptr || timer->Due() < next->Due()))
        next = timer;
    }
    if (next == nullptr) break;
    now_ = next->Due();
    next->Tick();
  }
  now_ = until;
}

void RecorderBackend::Record(const std::function<void()>& start,
                             const std::function<bool()>& finished,
                             const std::function<void(int frames)>& progress) {
  RecorderWindow& window = Window();
  window.UpdateFrame();
  if (const auto minimum = window.TooSmallFor()) throw backend::RecordFailed(*minimum);
  CheckNoError();
  WebpAnimation animation(settings_.Client.Width, settings_.Client.Height);
  animation.Add(window.Frame(), window.Changed(), 0);
  window.ForgetChanged();
  int frames = 1;
  progress(frames);
  start();
  while (!finished()) {
    if (now_ >= kLongestRunMilliseconds)
      throw backend::RecordFailed(backend::RecordFailed::Kind::Endless);
    RunTimers(now_ + kFrameMilliseconds);
    window.UpdateFrame();
    CheckNoError();
    animation.Add(window.Frame(), window.Changed(), static_cast<int>(now_));
    window.ForgetChanged();
    progress(++frames);
  }
  file_.Commit(animation.Finish(static_cast<int>(now_) + kFrameMilliseconds + kHoldMilliseconds));
}
