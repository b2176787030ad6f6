#pragma once

#include <memory>
#include <optional>

#include "core/object.h"
#include "core/property.h"
#include "forms/backend.h"

// Raises OnTimer every Interval milliseconds while Enabled; a new timer is
// disabled. A tick that comes late because the program was busy is delivered
// once, never queued up. Enabling raises EOutOfResources ("Not enough timers
// available") when the system can give no timer; the timer then stays
// disabled.
class TTimer : public TObject {
 public:
  TTimer();
  ~TTimer() override;

  Property<bool> Enabled;
  Property<int> Interval;
  TNotifyEvent OnTimer;

  // How many timers the system can give at once; none means as many as the
  // window system gives.
  static void LimitSystemTimers(std::optional<int> limit);

  // The window system's timer behind this one; null until first enabled.
  backend::RepeatingTimer* Native() const { return timer_.get(); }

 private:
  void Restart();
  bool Start();
  void Stop();

  std::unique_ptr<backend::RepeatingTimer> timer_;
  bool enabled_ = false;
  bool running_ = false;
  int interval_ = 1000;
};
