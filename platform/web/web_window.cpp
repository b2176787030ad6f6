#include "web/web_window.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/face_selection.h"
#include "web/web_controls.h"
#include "web/web_glyph_source.h"
#include "web/web_page.h"

namespace {

std::uintptr_t Handle(const void* object) {
  return reinterpret_cast<std::uintptr_t>(object);
}

}  // namespace

WebWindow::WebWindow(backend::WindowListener& listener, GlyphSource& glyphs,
                     std::function<void()> destroyed)
    : listener_(listener), glyphs_(glyphs), destroyed_(std::move(destroyed)) {
  quorvant_page_show_client(0);
  quorvant_page_watch(Handle(this));
  FollowViewport();
}

WebWindow::~WebWindow() {
  quorvant_page_watch(0);
  destroyed_();
}

void WebWindow::SetCaption(const std::string& text) {
  quorvant_page_set_title(text.c_str());
}

// The client area is the viewport; asking for another size changes nothing.
void WebWindow::Resize(backend::Size /*client*/) {}

void WebWindow::SetMinimumClientSize(backend::Size minimum) {
  minimum_ = minimum;
  ViewportChanged();
}

void WebWindow::Show(backend::WindowState /*state*/) {
  if (visible_) return;
  visible_ = true;
  quorvant_page_show_client(1);
  quorvant_page_focus_first_button();
  listener_.Shown();
}

// A page cannot close its own tab: the window leaves the page.
void WebWindow::Close() {
  visible_ = false;
  quorvant_page_show_client(0);
}

// The controls' text in the browser's stand-ins for the face, sized as the
// canvas sizes it.
void WebWindow::SetControlFont(const TFont& font) {
  quorvant_page_set_control_font(FamiliesFor(font.Name).c_str(), ControlPixelSize(glyphs_, font));
}

void WebWindow::ShowPixels(const PixelBuffer& pixels) {
  if (pixels.Format() != TPixelFormat::Rgba32) {
    throw std::logic_error("A page shows pixels in the bytes red, green, blue, alpha");
  }
  pixels_ = &pixels;
  // The canvas takes the new size at the next screen update, and all of it is
  // copied then.
  RequestFrame();
}

void WebWindow::Flush(const TRect& area) {
  pending_.Add(Intersection(area, ClientRect()));
  RequestFrame();
}

// The browser shows the page in its own time, at its next frame.
void WebWindow::FlushNow(const std::vector<TRect>& areas) {
  for (const TRect& area : areas)
    Flush(area);
}

std::unique_ptr<backend::NativePanel> WebWindow::CreatePanel() {
  return std::make_unique<WebPanel>(*this);
}

std::unique_ptr<backend::NativeStatusBar> WebWindow::CreateStatusBar() {
  return std::make_unique<WebStatusBar>(*this);
}

void WebWindow::SetClientAccessibility(const std::string& name,
                                       std::function<std::string()> describe) {
  clientName_ = name;
  describe_ = std::move(describe);
}

// The page holds the canvas's label, read by the browser whenever a screen
// reader asks: it is written anew whenever the description changes.
void WebWindow::ClientDescriptionChanged() {
  const std::string description = describe_ ? describe_() : std::string();
  const std::string label = description.empty() ? clientName_ : clientName_ + ". " + description;
  quorvant_page_set_client_label(label.c_str());
}

void WebWindow::Announce(const std::string& text) {
  quorvant_page_announce(text.c_str());
}

void WebWindow::ViewportChanged() {
  const backend::Size client = client_;
  const double scale = scale_;
  FollowViewport();
  if (client_ != client) listener_.SizeChanged();
  if (scale_ != scale) listener_.ScaleChanged();
}

void WebWindow::ContentLost() {
  listener_.ContentLost(ClientRect());
}

void WebWindow::FollowViewport() {
  client_ = {std::max(quorvant_page_viewport_width(), minimum_.Width),
             std::max(quorvant_page_viewport_height(), minimum_.Height)};
  scale_ = quorvant_page_scale();
  quorvant_page_set_client_size(client_.Width, client_.Height);
}

void WebWindow::RequestFrame() {
  if (frameRequested_) return;
  frameRequested_ = true;
  quorvant_page_request_frame();
}

void WebWindow::ScreenUpdate() {
  frameRequested_ = false;
  if (!visible_ || pixels_ == nullptr) return;
  std::swap(updating_, pending_);
  pending_.Clear();
  FitCanvas();
  if (updating_.IsEmpty()) return;
  listener_.ScreenUpdate(updating_.Rects());
  // What the listener drew may have given the pixels another size.
  FitCanvas();
  for (const TRect& area : updating_.Rects())
    CopyToCanvas(area);
  // What was drawn meanwhile has just been copied along with everything else.
  if (updating_.Rects().size() == 1 && updating_.Rects().front() == ClientRect()) pending_.Clear();
}

// A canvas given a new size is empty: all of it is shown anew.
void WebWindow::FitCanvas() {
  if (quorvant_page_size_canvas(pixels_->DeviceWidth(), pixels_->DeviceHeight()) != 0) {
    updating_.Clear();
    updating_.Add(ClientRect());
  }
}

// Copies the device pixels under a logical rectangle to the canvas, straight
// from the buffer's rows.
void WebWindow::CopyToCanvas(const TRect& area) {
  const TRect device = pixels_->DeviceRect(area);
  if (device.IsEmpty()) return;
  quorvant_page_put_pixels(pixels_->Row(device.Top), pixels_->DeviceWidth(), device.Left,
                           device.Top, device.Width(), device.Height());
}
