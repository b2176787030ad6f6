/*
 * Runs a backend timer behind each TTimer and counts the running ones against an optional limit. A
 * change of Enabled or Interval goes through Restart, which stops the timer and starts it again if
 * it should run; Start and Stop keep running_ and the shared count in step.
 */
#include "forms/timer.h"

#include "core/exception.h"
#include "forms/application.h"

namespace {

// The system's timers in use by this program, and how many it may have.
int timersInUse = 0;
std::optional<int> timerLimit;

}  // namespace

TTimer::TTimer()
    : Enabled([this] { return enabled_; },
              [this](bool enabled) {
                if (enabled == enabled_) return;
                enabled_ = enabled;
                Restart();
              }),
      Interval([this] { return interval_; },
               [this](int interval) {
                 if (interval == interval_) return;
                 interval_ = interval;
                 Restart();
               }) {}

TTimer::~TTimer() {
  Stop();
}

void TTimer::LimitSystemTimers(std::optional<int> limit) {
  timerLimit = limit;
}

// A timer runs while it is enabled and has an interval.
void TTimer::Restart() {
  // Stopping first gives this timer's own place back: with a limit of 1 and this timer running,
  // the count drops to 0 and the new interval can start.
  Stop();
  if (!enabled_ || interval_ <= 0) return;
  if (!Start()) {
    enabled_ = false;
    throw EOutOfResources("Not enough timers available");
  }
}

bool TTimer::Start() {
  if (timerLimit && timersInUse >= *timerLimit) return false;
  if (!timer_) {
    timer_ = Application.Backend().CreateTimer([this] {
      Application.Deliver(this, [this] {
        if (OnTimer) OnTimer(this);
      });
    });
  }
  if (!timer_->Start(interval_)) return false;
  running_ = true;
  ++timersInUse;
  return true;
}

void TTimer::Stop() {
  // Without this check, stopping a timer that is not running, as the destructor may, would lower
  // the count with no start to match.
  if (!running_) return;
  timer_->Stop();
  running_ = false;
  --timersInUse;
}
