#include "platform/timer.h"

#include <QObject>
#include <QTimerEvent>

#include "platform/application.h"
#include "exception.h"

namespace {

// The system's timers in use by this program, and how many it may have.
int timersInUse = 0;
std::optional<int> timerLimit;

}  // namespace

class TimerObject final : public QObject {
 public:
  explicit TimerObject(TTimer& timer) : timer_(timer) {}
  ~TimerObject() override { Stop(); }

  // Starts a system timer; false when the system can give none.
  bool Start(int interval) {
    if (timerLimit && timersInUse >= *timerLimit) return false;
    id_ = startTimer(interval, Qt::PreciseTimer);
    if (id_ == 0) return false;
    ++timersInUse;
    return true;
  }

  void Stop() {
    if (id_ == 0) return;
    killTimer(id_);
    id_ = 0;
    --timersInUse;
  }

 protected:
  void timerEvent(QTimerEvent* /*event*/) override {
    Application.Deliver(&timer_, [this] {
      if (timer_.OnTimer) timer_.OnTimer(&timer_);
    });
  }

 private:
  TTimer& timer_;
  int id_ = 0;
};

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
               }),
      object_(std::make_unique<TimerObject>(*this)) {}

TTimer::~TTimer() = default;

void TTimer::LimitSystemTimers(std::optional<int> limit) {
  timerLimit = limit;
}

// A timer runs while it is enabled and has an interval and a handler to call.
void TTimer::Restart() {
  object_->Stop();
  if (!enabled_ || interval_ <= 0) return;
  if (!object_->Start(interval_)) {
    enabled_ = false;
    throw EOutOfResources("Not enough timers available");
  }
}
