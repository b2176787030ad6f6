/*
 * Gives the page this object's address as the interval's handle, so the destructor stops the
 * interval before that address goes stale, and a restart drops the old one.
 */
#include "web/web_timer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "web/web_page.h"

WebTimer::WebTimer(std::function<void()> tick) : tick_(std::move(tick)) {}

WebTimer::~WebTimer() {
  Stop();
}

bool WebTimer::Start(int intervalMilliseconds) {
  Stop();
  interval_ = quorvant_page_start_timer(reinterpret_cast<std::uintptr_t>(this),
                                        std::max(intervalMilliseconds, 0));
  return interval_ != 0;
}

void WebTimer::Stop() {
  if (interval_ == 0) return;
  quorvant_page_stop_timer(interval_);
  interval_ = 0;
}
