/*
 * Builds the recorded frame from the program's pixels with the controls drawn on top. Requests to
 * redraw gather in `pending_`; UpdateFrame passes them to the listener in rounds, copies the same
 * areas into `frame_` and draws the controls last, as the copy may have covered them. Panels and
 * status bars put themselves on `controls_` when made and leave it when destroyed.
 */
#include "recorder/recorder_window.h"
#include "core/region.h"

#include <algorithm>
#include <cstring>

namespace {

// A top-level control that stands on the window's list for its life.
template <class Control>
class Listed final : public Control {
 public:
  Listed(ControlSurface& surface, std::vector<const DrawnControl*>& list)
      : Control(surface), list_(list) {
    list_.push_back(this);
  }
  ~Listed() override { std::erase(list_, static_cast<const DrawnControl*>(this)); }
  Listed(const Listed&) = delete;
  Listed& operator=(const Listed&) = delete;

 private:
  std::vector<const DrawnControl*>& list_;
};

bool Overlaps(const TRect& a, const TRect& b) {
  // Rectangles that only share an edge do not overlap: one ending at 10 and one starting at 10
  // have no pixel in common.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

RecorderWindow::RecorderWindow(backend::WindowListener& listener, backend::Size client,
                               GlyphSource& glyphs)
    : listener_(listener),
      client_(client),
      frame_(client.Width, client.Height, 1.0, clBtnFace, TPixelFormat::Xrgb32),
      canvas_(frame_, &glyphs) {}

RecorderWindow::~RecorderWindow() = default;

void RecorderWindow::SetCaption(const std::string& /*text*/) {}
void RecorderWindow::Move(backend::Point /*position*/) {}
// The client area is the recording's size whatever the program asks.
void RecorderWindow::Resize(backend::Size /*client*/) {}
void RecorderWindow::SetState(backend::WindowState state) {
  state_ = state;
}
void RecorderWindow::Close() {
  shown_ = false;
}
void RecorderWindow::SetClientAccessibility(const std::string& /*name*/,
                                            std::function<std::string()> /*describe*/) {}
void RecorderWindow::ClientDescriptionChanged() {}
void RecorderWindow::Announce(const std::string& /*text*/) {}

// A screen of the recording's size cannot hold a larger window.
void RecorderWindow::SetMinimumClientSize(backend::Size minimum) {
  if (minimum.Width > client_.Width || minimum.Height > client_.Height) tooSmallFor_ = minimum;
}

void RecorderWindow::Show(backend::WindowState state) {
  shown_ = true;
  state_ = state;
  listener_.Shown();
}

void RecorderWindow::SetControlFont(const TFont& font) {
  font_ = font;
  controlsChanged_ = true;
}

void RecorderWindow::ShowPixels(const PixelBuffer& pixels) {
  // Only the address is kept, so the pixels must stay alive while updates can still copy from
  // them.
  pixels_ = &pixels;
  pending_.push_back({0, 0, client_.Width, client_.Height});
}

void RecorderWindow::Flush(const TRect& area) {
  pending_.push_back(area);
}

// The update begins at once, unless one is under way already.
void RecorderWindow::FlushNow(const std::vector<TRect>& areas) {
  pending_.insert(pending_.end(), areas.begin(), areas.end());
  // A nested UpdateFrame would swap `updating_` while ScreenUpdate is still walking it; the loop
  // already running takes the queued areas instead.
  if (!inUpdate_) UpdateFrame();
}

std::unique_ptr<backend::NativePanel> RecorderWindow::CreatePanel() {
  ControlSurface& surface = *this;
  return std::make_unique<Listed<RecorderPanel>>(surface, controls_);
}

std::unique_ptr<backend::NativeStatusBar> RecorderWindow::CreateStatusBar() {
  ControlSurface& surface = *this;
  return std::make_unique<Listed<RecorderStatusBar>>(surface, controls_);
}

// An update's own drawing may ask for more (OnPaint flushes what lies
// outside the update); it is taken in the next round, until none is left.
void RecorderWindow::UpdateFrame() {
  inUpdate_ = true;
  while (!pending_.empty()) {
    // Requests made during the round go into the other vector, so the one being walked stays
    // unchanged.
    updating_.swap(pending_);
    pending_.clear();
    ScreenUpdate(updating_);
  }
  inUpdate_ = false;
  // Runs even when no area was pending, as a new control font sets only the flag.
  DrawControls();
}

void RecorderWindow::ScreenUpdate(const std::vector<TRect>& areas) {
  // The listener comes first, so that the copy below takes what it has just drawn.
  listener_.ScreenUpdate(areas);
  for (const TRect& area : areas) {
    CopyFromPixels(area);
    for (const DrawnControl* control : controls_)
      controlsChanged_ = controlsChanged_ || Overlaps(area, control->Where());
  }
}

void RecorderWindow::CopyFromPixels(const TRect& area) {
  if (pixels_ == nullptr) return;
  // Clipped to the smaller of both sizes, which keeps the row copies inside both buffers: with a
  // client 800 wide and pixels 640 wide, columns 600 to 700 shrink to 600 to 640.
  const TRect clipped = Intersection(area, {0, 0, std::min(client_.Width, pixels_->Width()),
                                            std::min(client_.Height, pixels_->Height())});
  if (clipped.IsEmpty()) return;
  const auto width = static_cast<std::size_t>(clipped.Width());
  for (int y = clipped.Top; y < clipped.Bottom; ++y)
    std::memcpy(frame_.Row(y) + clipped.Left, pixels_->Row(y) + clipped.Left, width * 4);
  frame_.Touch(clipped);
}

void RecorderWindow::DrawControls() {
  if (!controlsChanged_) return;
  // One flag serves all controls, so a change to one redraws every one, in the order they were
  // made. Their origin is zero as they stand directly in the client area.
  controlsChanged_ = false;
  for (const DrawnControl* control : controls_)
    control->Draw(canvas_, font_, {0, 0});
}
