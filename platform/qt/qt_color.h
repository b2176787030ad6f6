#pragma once

#include <QColor>
#include <QObject>

#include "core/color.h"

QColor ToQColor(TColor color);

// Gives the drawing core the shades of the system colours from the
// application's palette.
void SyncSystemColors();

// Keeps the drawing core's system colours in step with the application's
// palette from its construction on, whether or not a window is open.
class SystemColorFollower final : public QObject {
 public:
  SystemColorFollower();
  ~SystemColorFollower() override;
  SystemColorFollower(const SystemColorFollower&) = delete;
  SystemColorFollower& operator=(const SystemColorFollower&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
