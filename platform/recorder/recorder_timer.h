#pragma once

#include <functional>
#include <vector>

#include "forms/backend.h"

class RecorderBackend;

// A timer on the recorder's clock: due an interval after it was started, and
// again an interval after each tick.
class RecorderTimer final : public backend::RepeatingTimer {
 public:
  RecorderTimer(RecorderBackend& recorder, std::function<void()> tick);
  ~RecorderTimer() override;
  RecorderTimer(const RecorderTimer&) = delete;
  RecorderTimer& operator=(const RecorderTimer&) = delete;

  bool Start(int intervalMilliseconds) override;
  void Stop() override;

  bool Running() const { return running_; }
  long long Due() const { return due_; }
  // Ticks once and is due again an interval later (unless the tick stopped
  // or restarted it).
  void Tick();

 private:
  RecorderBackend& recorder_;
  std::function<void()> tick_;
  long long due_ = 0;
  int interval_ = 0;
  bool running_ = false;
};
