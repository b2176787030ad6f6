// The functions the page calls: each takes the address of the C++ object that
// the page was given when it was asked to report to it.

#include <emscripten/emscripten.h>

#include <cstdint>

#include "web/web_backend.h"
#include "web/web_controls.h"
#include "web/web_timer.h"
#include "web/web_window.h"

namespace {

template <class T>
T& From(std::uintptr_t handle) {
  return *reinterpret_cast<T*>(handle);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void quorvant_web_viewport_changed(std::uintptr_t window) {
  From<WebWindow>(window).ViewportChanged();
}

EMSCRIPTEN_KEEPALIVE void quorvant_web_content_lost(std::uintptr_t window) {
  From<WebWindow>(window).ContentLost();
}

EMSCRIPTEN_KEEPALIVE void quorvant_web_screen_update(std::uintptr_t window) {
  From<WebWindow>(window).ScreenUpdate();
}

EMSCRIPTEN_KEEPALIVE void quorvant_web_clicked(std::uintptr_t button) {
  From<WebButton>(button).Clicked();
}

EMSCRIPTEN_KEEPALIVE void quorvant_web_timer(std::uintptr_t timer) {
  From<WebTimer>(timer).Tick();
}

EMSCRIPTEN_KEEPALIVE void quorvant_web_message_closed(std::uintptr_t backend) {
  From<WebBackend>(backend).MessageClosed();
}
}
