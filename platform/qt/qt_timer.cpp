/*
 * Runs at most one Qt timer at a time, since Start stops the old one first.
 */
#include "qt/qt_timer.h"

#include <QTimerEvent>

bool QtTimer::Start(int intervalMilliseconds) {
  Stop();
  id_ = startTimer(intervalMilliseconds, Qt::PreciseTimer);
  return id_ != 0;
}

void QtTimer::Stop() {
  if (id_ == 0) return;
  killTimer(id_);
  id_ = 0;
}

void QtTimer::timerEvent(QTimerEvent* /*event*/) {
  tick_();
}
