#pragma once

#include <functional>

#include "forms/backend.h"

// A repeating timer of the page (setInterval). A browser runs an interval's
// callback once when it comes late, never several times to catch up. Starting
// fails when the browser gives no timer.
class WebTimer final : public backend::RepeatingTimer {
 public:
  explicit WebTimer(std::function<void()> tick);
  ~WebTimer() override;
  WebTimer(const WebTimer&) = delete;
  WebTimer& operator=(const WebTimer&) = delete;

  bool Start(int intervalMilliseconds) override;
  void Stop() override;
  // The page reports a tick.
  void Tick() { tick_(); }

 private:
  std::function<void()> tick_;
  int interval_ = 0;  // the page's number for the running interval, 0 when stopped
};
