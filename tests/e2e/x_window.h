#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A top-level window of another program on the X server, seen and driven
// through xdotool, xwininfo, xprop and wmctrl.
struct XWindow {
  std::string id;
  // The client area on the screen.
  int clientX = 0;
  int clientY = 0;
  int clientWidth = 0;
  int clientHeight = 0;
  // The size of the window with its frame.
  int outerWidth = 0;
  int outerHeight = 0;

  // The visible window of that title, once it has appeared and stopped
  // changing size; nothing if it does not within `timeout`.
  static std::optional<XWindow> Find(const std::string& title, std::chrono::seconds timeout);

  std::string Title() const;
  bool Maximized() const;
  // A left click at a point of the client area, with the pointer moved there.
  void ClickAt(int x, int y) const;
};

// The visible dialog windows of that title (an error box, say), by id.
std::vector<std::string> VisibleDialogs(const std::string& title);

// Asks the window manager to close the window of that title, as its close
// button does.
bool CloseWindow(const std::string& title);
