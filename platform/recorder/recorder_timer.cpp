#include "recorder/recorder_timer.h"

#include <algorithm>

#include "recorder/recorder_backend.h"

RecorderTimer::RecorderTimer(RecorderBackend& recorder, std::function<void()> tick)
    : recorder_(recorder), tick_(std::move(tick)) {
  recorder_.Timers().push_back(this);
}

RecorderTimer::~RecorderTimer() {
  std::erase(recorder_.Timers(), this);
}

// A timer of no interval would tick without end at one moment; it ticks
// once a millisecond instead.
bool RecorderTimer::Start(int intervalMilliseconds) {
  interval_ = std::max(1, intervalMilliseconds);
  due_ = recorder_.Now() + interval_;
  running_ = true;
  return true;
}

void RecorderTimer::Stop() {
  running_ = false;
}

void RecorderTimer::Tick() {
  due_ += interval_;
  tick_();
}
