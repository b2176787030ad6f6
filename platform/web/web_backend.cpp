#include "web/web_backend.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "web/web_controls.h"
#include "web/web_page.h"
#include "web/web_timer.h"
#include "web/web_window.h"

// A page makes no recordings.
std::unique_ptr<backend::Recorder> backend::CreateRecorder(const RecordSettings& /*settings*/) {
  return nullptr;
}

// The colours of the page's own controls (index.html).
WebBackend::WebBackend() {
  SetSystemColor(clBtnFace, RGB(0xEF, 0xEF, 0xEF));
  SetSystemColor(clWindowText, clBlack);
}

WebBackend::~WebBackend() = default;

std::unique_ptr<backend::Window> WebBackend::CreateWindow(backend::WindowListener& listener) {
  if (window_ != nullptr) throw std::logic_error("A page shows one window at a time");
  auto window = std::make_unique<WebWindow>(listener, glyphs_, [this] { window_ = nullptr; });
  window_ = window.get();
  return window;
}

std::unique_ptr<backend::RepeatingTimer> WebBackend::CreateTimer(std::function<void()> tick) {
  return std::make_unique<WebTimer>(std::move(tick));
}

// Tab moves through a page's elements in the order they stand in it.
void WebBackend::ChainTabOrder(const std::vector<backend::NativeControl*>& inOrder) {
  for (backend::NativeControl* control : inOrder) {
    if (const auto* made = dynamic_cast<const PageControl*>(control)) {
      quorvant_page_move_element_last(made->Element().Id());
    }
  }
}

// The page's box is modal but cannot wait: it reports its closing later.
void WebBackend::ShowMessage(const std::string& caption, const std::string& text,
                             std::function<void()> closed) {
  messageClosed_ = std::move(closed);
  quorvant_page_show_message(reinterpret_cast<std::uintptr_t>(this), caption.c_str(), text.c_str());
}

void WebBackend::MessageClosed() {
  const std::function<void()> closed = std::move(messageClosed_);
  messageClosed_ = nullptr;
  if (closed) closed();
}

// What is pending in a page between events is the next screen update.
void WebBackend::ProcessEvents() {
  if (window_ != nullptr && window_->UpdatePending()) window_->ScreenUpdate();
}
