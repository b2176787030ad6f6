#pragma once

#include <QWidget>

class TStatusBar;

// Paints a status bar: its panels as sunken fields with a line of text each.
class StatusBarWidget final : public QWidget {
 public:
  StatusBarWidget(QWidget* parent, const TStatusBar& bar);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TStatusBar& bar_;
};
