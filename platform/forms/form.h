#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/color.h"
#include "core/graphics.h"
#include "core/object.h"
#include "core/pixel_buffer.h"
#include "core/property.h"
#include "core/region.h"
#include "forms/backend.h"
#include "forms/timer.h"

class TWinControl;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
using enum TWindowState;

// The smallest outer size, frame included, that the user can resize a form to.
class TSizeConstraints {
 public:
  explicit TSizeConstraints(std::function<void()> changed);
  Property<int> MinWidth;
  Property<int> MinHeight;

 private:
  std::function<void()> changed_;
  int minWidth_ = 0;
  int minHeight_ = 0;
};

// A top-level window whose client area is a canvas.
//
// Drawing is immediate for the program and flicker-free on screen: the canvas
// paints into the form's retained image, and the rectangles it touches are
// put on the screen as soon as the handler that drew them has returned (drawn
// during a screen update, with that update). OnPaint runs only when the
// window system needs content the window does not hold: at the first show, for
// the area a resize newly exposes, on a restore from minimised, when the
// window system reports it lost what it showed, and for the whole client area
// when the screen's scale changes (whatever else changes with it); never for
// the program's own drawing or its controls.
//
// Handlers never nest: an event that arrives while a handler of the program is
// running (a resize caused by raising the minimum size, say) is handled once
// that handler has returned.
class TForm : public TObject, private backend::WindowListener {
 private:
  // Set before the window exists, which may report from its first moment on.
  std::vector<std::unique_ptr<TObject>> components_;
  std::vector<TWinControl*> controls_;
  std::vector<std::pair<TWinControl*, int>> bottomAligned_;
  std::optional<backend::Size> assumedFrame_;
  backend::Size appliedMinimum_;
  // The client size the minimum last made the window take, and the size it
  // had before.
  std::optional<backend::Size> grownTo_;
  backend::Size sizeBeforeGrowth_;
  // The client size and scale the pixels and controls were last brought to.
  backend::Size followedSize_;
  double followedScale_ = 1.0;
  PixelRegion needed_;
  PixelRegion pendingFlush_;
  // The area of the screen update under way, while OnPaint draws for it.
  std::vector<TRect> screenUpdating_;
  // What is being flushed, kept so that flushing allocates nothing for it.
  std::vector<TRect> flushing_;
  // The pixels outlive the window that shows them.
  PixelBuffer pixels_;
  std::unique_ptr<backend::Window> window_;
  std::unique_ptr<TCanvas> canvas_;
  std::string caption_;
  TFont font_;
  TColor color_ = clBtnFace;
  bool enabled_ = true;
  TWindowState initialState_ = wsNormal;
  // Announcements waiting for a quiet moment, by topic, and the timer that
  // waits for it, one of the system's timers like any other.
  std::vector<std::pair<int, std::string>> pendingSpeech_;
  TTimer quiet_;
  // What the window is to tell assistive technology once no handler runs.
  bool descriptionChanged_ = false;
  std::string toSay_;

 public:
  TForm();
  ~TForm() override;

  Property<std::string> Caption;
  Property<int> Left;
  Property<int> Top;
  // Outer size, frame included.
  Property<int> Width;
  Property<int> Height;
  // The whole area inside the frame, the strips under child controls included.
  Property<int> ClientWidth;
  Property<int> ClientHeight;
  TSizeConstraints Constraints;
  Property<TColor> Color;
  // A disabled form takes no mouse or keyboard input; nothing is repainted or
  // greyed when this changes.
  Property<bool> Enabled;
  // Whether input may reach the form and its controls now: it is enabled and
  // the error box is not open.
  bool TakesInput() const;
  Property<TWindowState> WindowState;
  // The font of the form's controls.
  Property<TFont> Font;
  TCanvas* const Canvas;

  TNotifyEvent OnCreate;
  TNotifyEvent OnPaint;
  TNotifyEvent OnResize;

  void Show();
  void Close();
  bool Visible() const;

  // Takes over a component; components are destroyed with the form, the last
  // created first.
  template <class T>
  T* Own(std::unique_ptr<T> component) {
    T* raw = component.get();
    components_.push_back(std::move(component));
    return raw;
  }

  // The frame the form counts in its outer size in place of the one the window
  // system reports, as tests on a headless screen need: the total width of its
  // left and right edges and the total height of its title bar and bottom edge.
  void AssumeFrame(int width, int height);

  // Puts what the canvas drew since the last time on the screen, in a screen
  // update that begins at once where the window system allows it. The
  // application does this for every form once a handler has returned, so
  // drawing itself never waits for the window system.
  void FlushDrawing();
  static void FlushAllForms();

  // The rectangles of the program's own drawing that have not yet reached the
  // screen, disjoint.
  std::vector<TRect> PendingFlush() const;
  // The retained picture as the screen receives it.
  const PixelBuffer& Pixels() const { return pixels_; }

  backend::Window& Native() const { return *window_; }

  // The controls placed directly on the form.
  std::vector<TWinControl*>& Controls() { return controls_; }
  // Keeps a control on the form stretched along the bottom edge of the client
  // area at the given height.
  void AlignBottom(TWinControl& control, int height);

  // What assistive technology is told of the client area: the name of the
  // animation it shows, and the description that `describe` gives whenever
  // it is read (texts in UTF-8). An error in `describe` gives an empty
  // description. It is read only outside handlers: from the event loop as
  // assistive technology asks, or once a handler has ended.
  void SetClientAccessibility(const std::string& name, std::function<std::string()> describe);
  // The description reads otherwise now: the window is told once no handler
  // runs.
  void ClientDescriptionChanged();
  // Has a screen reader say `text` (UTF-8) politely once no other
  // announcement has come for kQuietMilliseconds: of those on one topic only
  // the last is said, and the topics' texts are said together in the order
  // they first came. So a burst of clicks gives one sentence.
  void Announce(int topic, const std::string& text);
  static constexpr int kQuietMilliseconds = 500;

 private:
  // What the window system reports.
  void SizeChanged() override;
  void ScaleChanged() override;
  void Shown() override;
  void StateChanged(backend::WindowState before) override;
  void FrameChanged() override;
  void ContentLost(const TRect& area) override;
  void ScreenUpdate(const std::vector<TRect>& area) override;
  bool AcceptsInput() const override;

  backend::Size Frame() const;
  TRect ClientRect() const;
  void FollowWindow();
  void UpdateScreen(const std::vector<TRect>& area);
  void AlignControls();
  void ApplyMinimumSize();
  void NeedContent(const TRect& area);
  // Marks drawing as waiting for the screen and asks the window for it.
  void Flush(const TRect& area);
  void Raise(TNotifyEvent TForm::*event);
  void SayPending();
  // Tells the window what waits for assistive technology, unless a handler
  // runs.
  void TellAssistiveTechnology();
};
