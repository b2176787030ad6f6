/*
 * Calls a stored function at each event of a Qt timer, whose id also tells whether it is running.
 */
#pragma once

#include <QObject>
#include <functional>

#include "forms/backend.h"

// A repeating timer on Qt's event loop.
class QtTimer final : public QObject, public backend::RepeatingTimer {
 public:
  explicit QtTimer(std::function<void()> tick) : tick_(std::move(tick)) {}
  ~QtTimer() override { Stop(); }

  bool Start(int intervalMilliseconds) override;
  void Stop() override;

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  std::function<void()> tick_;
  // Zero while stopped, and what startTimer returns on failure.
  int id_ = 0;
};
