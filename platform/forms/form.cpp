#include "forms/form.h"

#include <algorithm>
#include <exception>

#include "core/exception.h"
#include "forms/application.h"
#include "forms/controls.h"

namespace {

backend::WindowState ToBackend(TWindowState state) {
  switch (state) {
    case wsMinimized:
      return backend::WindowState::Minimized;
    case wsMaximized:
      return backend::WindowState::Maximized;
    case wsNormal:
      break;
  }
  return backend::WindowState::Normal;
}

TWindowState FromBackend(backend::WindowState state) {
  switch (state) {
    case backend::WindowState::Minimized:
      return wsMinimized;
    case backend::WindowState::Maximized:
      return wsMaximized;
    case backend::WindowState::Normal:
      break;
  }
  return wsNormal;
}

// Every form that exists, in the order they were made.
std::vector<TForm*>& LiveForms() {
  static std::vector<TForm*> forms;
  return forms;
}

}  // namespace

TSizeConstraints::TSizeConstraints(std::function<void()> changed)
    : MinWidth([this] { return minWidth_; },
               [this](int value) {
                 if (value == minWidth_) return;
                 minWidth_ = value;
                 changed_();
               }),
      MinHeight([this] { return minHeight_; },
                [this](int value) {
                  if (value == minHeight_) return;
                  minHeight_ = value;
                  changed_();
                }),
      changed_(std::move(changed)) {}

TForm::TForm()
    : pixels_(1, 1, 1.0, clBtnFace, Application.Backend().PixelFormat()),
      window_(Application.Backend().CreateWindow(*this)),
      canvas_(std::make_unique<TCanvas>(pixels_)),
      Caption([this] { return caption_; },
              [this](const std::string& text) {
                caption_ = text;
                window_->SetCaption(text);
              }),
      Left([this] { return window_->Position().X; },
           [this](int x) {
             window_->Move({x, window_->Position().Y});
           }),
      Top([this] { return window_->Position().Y; },
          [this](int y) {
            window_->Move({window_->Position().X, y});
          }),
      Width([this] { return ClientWidth + Frame().Width; },
            [this](int width) { ClientWidth = width - Frame().Width; }),
      Height([this] { return ClientHeight + Frame().Height; },
             [this](int height) { ClientHeight = height - Frame().Height; }),
      ClientWidth([this] { return window_->ClientSize().Width; },
                  [this](int width) {
                    window_->Resize({width, ClientHeight});
                  }),
      ClientHeight([this] { return window_->ClientSize().Height; },
                   [this](int height) {
                     window_->Resize({ClientWidth, height});
                   }),
      Constraints([this] { ApplyMinimumSize(); }),
      Color([this] { return color_; }, [this](TColor color) { color_ = color; }),
      Enabled([this] { return enabled_; }, [this](bool enabled) { enabled_ = enabled; }),
      WindowState(
          [this] { return window_->IsVisible() ? FromBackend(window_->State()) : initialState_; },
          [this](TWindowState state) {
            initialState_ = state;
            if (window_->IsVisible()) window_->SetState(ToBackend(state));
          }),
      Font([this] { return font_; },
           [this](const TFont& font) {
             font_ = font;
             window_->SetControlFont(font);
           }),
      Canvas(canvas_.get()) {
  followedSize_ = window_->ClientSize();
  followedScale_ = window_->Scale();
  pixels_.Resize(followedSize_.Width, followedSize_.Height, followedScale_, color_);
  window_->ShowPixels(pixels_);
  quiet_.Interval = kQuietMilliseconds;
  quiet_.OnTimer = [this](TObject* /*Sender*/) { SayPending(); };
  LiveForms().push_back(this);
}

TForm::~TForm() {
  std::erase(LiveForms(), this);
  // Children go before their parents: the last component created first.
  while (!components_.empty())
    components_.pop_back();
}

void TForm::FlushDrawing() {
  if (pixels_.Touched().empty()) return;
  if (!screenUpdating_.empty()) {
    // Drawn during a screen update: the part inside it reaches the screen
    // with that update, the rest with the next.
    for (const TRect& area : pixels_.Touched()) {
      PixelRegion rest;
      rest.Add(area);
      for (const TRect& updating : screenUpdating_)
        rest.Subtract(updating);
      for (const TRect& part : rest.Rects())
        Flush(part);
    }
    pixels_.ForgetTouched();
    return;
  }
  // The list is taken out before the window is asked, since the screen update
  // that begins at once may raise OnPaint, whose drawing starts it anew.
  flushing_.assign(pixels_.Touched().begin(), pixels_.Touched().end());
  pixels_.ForgetTouched();
  for (const TRect& area : flushing_)
    pendingFlush_.Add(area);
  window_->FlushNow(flushing_);
}

void TForm::Flush(const TRect& area) {
  pendingFlush_.Add(area);
  window_->Flush(area);
}

// Runs once handlers have ended: what they drew, and what they have for
// assistive technology, reach the window.
void TForm::FlushAllForms() {
  for (TForm* form : LiveForms()) {
    form->FlushDrawing();
    form->TellAssistiveTechnology();
  }
}

std::vector<TRect> TForm::PendingFlush() const {
  PixelRegion pending = pendingFlush_;
  for (const TRect& area : pixels_.Touched())
    pending.Add(area);
  return pending.Rects();
}

void TForm::Show() {
  window_->Show(ToBackend(initialState_));
}
void TForm::Close() {
  window_->Close();
}
bool TForm::Visible() const {
  return window_->IsVisible();
}

void TForm::AssumeFrame(int width, int height) {
  assumedFrame_ = backend::Size{width, height};
  ApplyMinimumSize();
}

void TForm::AlignBottom(TWinControl& control, int height) {
  bottomAligned_.emplace_back(&control, height);
  AlignControls();
}

backend::Size TForm::Frame() const {
  return assumedFrame_ ? *assumedFrame_ : window_->FrameSize();
}

TRect TForm::ClientRect() const {
  const backend::Size size = window_->ClientSize();
  return {0, 0, size.Width, size.Height};
}

void TForm::AlignControls() {
  const TRect client = ClientRect();
  for (const auto& [control, height] : bottomAligned_) {
    // A control destroyed before the form has left the form's controls.
    if (std::find(controls_.begin(), controls_.end(), control) == controls_.end()) continue;
    control->Native().SetBounds({0, client.Bottom - height, client.Right, client.Bottom});
  }
}

// The minimum is an outer size; the window system limits the client area.
// Until the window system has framed the window in its normal state, the frame
// is unknown or that of a maximised window, and a window grown to the minimum
// then is too large once framed: a window still at the size it grew to
// follows the minimum until it is given another size.
void TForm::ApplyMinimumSize() {
  const backend::Size frame = Frame();
  const backend::Size minimum{std::max(0, Constraints.MinWidth - frame.Width),
                              std::max(0, Constraints.MinHeight - frame.Height)};
  const bool framedNormal =
      window_->IsVisible() && window_->State() == backend::WindowState::Normal;
  if (framedNormal && grownTo_ && window_->ClientSize() == *grownTo_) {
    appliedMinimum_ = minimum;
    window_->SetMinimumClientSize(minimum);
    grownTo_ = backend::Size{std::max(sizeBeforeGrowth_.Width, minimum.Width),
                             std::max(sizeBeforeGrowth_.Height, minimum.Height)};
    window_->Resize(*grownTo_);
    return;
  }
  if (minimum == appliedMinimum_) return;
  const backend::Size before = window_->ClientSize();
  appliedMinimum_ = minimum;
  window_->SetMinimumClientSize(minimum);
  if (window_->ClientSize() != before) {
    sizeBeforeGrowth_ = before;
    grownTo_ = window_->ClientSize();
  }
}

// Brings the retained image and the bottom-aligned controls to the window's
// size and scale, asks for what the image no longer holds, and raises OnResize
// once for each size the window takes. Content survives only at the scale it
// was drawn at: after a change of scale the whole client area is asked for,
// whatever happened to the size at the same time. The size counts as followed
// only once the window shows the image at that size and the content it lacks
// has been asked for: when any of that fails (the heap has run out), the next
// report of the window tries again. It is recorded before the minimum is
// applied, which may report a new size from inside.
void TForm::FollowWindow() {
  const backend::Size size = window_->ClientSize();
  const double scale = window_->Scale();
  const backend::Size before = followedSize_;
  const bool sameScale = scale == followedScale_;
  if (size == before && sameScale) return;
  pixels_.Resize(size.Width, size.Height, scale, color_);
  window_->ShowPixels(pixels_);
  AlignControls();
  if (sameScale) {
    PixelRegion exposed;
    exposed.Add(ClientRect());
    exposed.Subtract({0, 0, before.Width, before.Height});
    for (const TRect& area : exposed.Rects())
      NeedContent(area);
  } else {
    NeedContent(ClientRect());
  }
  followedSize_ = size;
  followedScale_ = scale;
  ApplyMinimumSize();
  if (size != before) Raise(&TForm::OnResize);
}

void TForm::SetClientAccessibility(const std::string& name, std::function<std::string()> describe) {
  window_->SetClientAccessibility(name, [describe = std::move(describe)] {
    try {
      return describe();
    } catch (const std::exception&) {
      return std::string();
    }
  });
  descriptionChanged_ = true;
}

void TForm::ClientDescriptionChanged() {
  descriptionChanged_ = true;
  TellAssistiveTechnology();
}

void TForm::Announce(int topic, const std::string& text) {
  const auto same = std::find_if(pendingSpeech_.begin(), pendingSpeech_.end(),
                                 [topic](const auto& pending) { return pending.first == topic; });
  if (same != pendingSpeech_.end()) {
    same->second = text;
  } else {
    pendingSpeech_.emplace_back(topic, text);
  }
  // Said as a timer's handler is run: never inside another, and an error goes
  // to the error box. Each announcement starts the quiet time anew; without
  // a timer the text is said once no handler runs, rather than never.
  quiet_.Enabled = false;
  try {
    quiet_.Enabled = true;
  } catch (const EOutOfResources&) {
    SayPending();
  }
}

void TForm::SayPending() {
  quiet_.Enabled = false;
  std::string text;
  for (const auto& [topic, sentence] : pendingSpeech_)
    text += (text.empty() ? "" : " ") + sentence;
  pendingSpeech_.clear();
  if (text.empty()) return;
  toSay_ += (toSay_.empty() ? "" : " ") + text;
  TellAssistiveTechnology();
}

// The window may read the description as it is told (Qt's AT-SPI bridge
// does): inside a handler the program may be halfway through a change.
void TForm::TellAssistiveTechnology() {
  if (Application.InHandler()) return;
  if (descriptionChanged_) {
    descriptionChanged_ = false;
    window_->ClientDescriptionChanged();
  }
  if (!toSay_.empty()) {
    const std::string text = std::move(toSay_);
    toSay_.clear();
    window_->Announce(text);
  }
}

void TForm::NeedContent(const TRect& area) {
  if (area.IsEmpty()) return;
  needed_.Add(area);
  window_->Flush(area);
}

// The handler is held small enough to be passed on without allocating, so
// that raising an event cannot fail on the way.
void TForm::Raise(TNotifyEvent TForm::*event) {
  const TNotifyEvent* raised = &(this->*event);
  Application.Deliver(raised, [this, raised] {
    if (*raised) (*raised)(this);
  });
}

// What the window system reports runs outside the handlers' rules, but an
// error in it is shown all the same and goes no further than here.
void TForm::SizeChanged() {
  Application.RunReport([this] { FollowWindow(); });
}

void TForm::ScaleChanged() {
  Application.RunReport([this] { FollowWindow(); });
}

void TForm::Shown() {
  Application.RunReport([this] { NeedContent(ClientRect()); });
}

void TForm::StateChanged(backend::WindowState before) {
  Application.RunReport([this, before] {
    if (before == backend::WindowState::Minimized &&
        window_->State() != backend::WindowState::Minimized) {
      NeedContent(ClientRect());
    }
  });
}

void TForm::FrameChanged() {
  Application.RunReport([this] { ApplyMinimumSize(); });
}

void TForm::ContentLost(const TRect& area) {
  Application.RunReport([this, &area] { NeedContent(Intersection(area, ClientRect())); });
}

// No input reaches the form while the error box is open, as none reaches a
// window under a modal box on the desktop.
bool TForm::TakesInput() const {
  return enabled_ && !Application.MessageOpen();
}

bool TForm::AcceptsInput() const {
  return TakesInput();
}

void TForm::ScreenUpdate(const std::vector<TRect>& area) {
  Application.RunReport([this, &area] { UpdateScreen(area); });
}

// Content the window system asked for is drawn by OnPaint before the screen
// shows it, into an image that follows the window first (it may not have, if
// it could not grow at the last report). What lies under the form's own
// controls never reaches the screen from the image, so it is not waited for.
void TForm::UpdateScreen(const std::vector<TRect>& area) {
  FollowWindow();
  const bool needed = std::any_of(area.begin(), area.end(),
                                  [this](const TRect& rect) { return needed_.Intersects(rect); });
  if (needed) {
    needed_.Clear();
    screenUpdating_ = area;
    try {
      Raise(&TForm::OnPaint);
    } catch (...) {
      screenUpdating_.clear();
      throw;
    }
    screenUpdating_.clear();
  }
  for (const TRect& rect : area)
    pendingFlush_.Subtract(rect);
  for (const TWinControl* control : controls_) {
    if (control->Visible()) pendingFlush_.Subtract(control->Native().Bounds());
  }
}
