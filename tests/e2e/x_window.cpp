/*
 * Finds and drives another program's window by running X command-line tools and reading their text
 * output. Find polls by title, and each hit goes through Measure, which takes the client area from
 * the window itself and the outer size from the ancestor that FrameOf reaches. Title and Maximized
 * ask the tools again on each call, while ClickAt relies on the position stored when the window
 * was measured.
 */
#include "x_window.h"

#include <regex>
#include <sstream>
#include <thread>

#include "child_process.h"

namespace {

// The number after `label` in a tool's output, or -1.
int NumberAfter(const std::string& text, const std::string& label) {
  // The label becomes part of the pattern unescaped, so it must hold no regex special characters.
  const std::regex pattern(label + R"(\s*(-?\d+))");
  std::smatch match;
  return std::regex_search(text, match, pattern) ? std::stoi(match[1]) : -1;
}

std::string ParentOf(const std::string& id) {
  const std::string tree = RunCommand("xwininfo -children -id " + id).output;
  std::smatch match;
  // The match points into `tree`, so the output needs a named string that outlives the search.
  if (!std::regex_search(tree, match, std::regex(R"(Parent window id: (0x[0-9a-f]+))"))) return {};
  return match[1];
}

std::string RootWindow() {
  const std::string info = RunCommand("xwininfo -root").output;
  std::smatch match;
  return std::regex_search(info, match, std::regex(R"(Window id: (0x[0-9a-f]+))")) ? match[1].str()
                                                                                   : std::string();
}

// The window's frame: the ancestor that is a child of the root window, which
// is the window itself when no window manager has reparented it.
std::string FrameOf(const std::string& id) {
  const std::string root = RootWindow();
  std::string frame = id;
  // With client A inside frame B under the root, the first round moves to B and the second finds
  // the root and stops. A failed lookup also stops the walk, keeping the last window reached.
  for (int depth = 0; depth < 8; ++depth) {
    const std::string parent = ParentOf(frame);
    if (parent.empty() || parent == root) break;
    frame = parent;
  }
  return frame;
}

// Where the window stands now, or nothing if the tools cannot tell.
std::optional<XWindow> Measure(const std::string& id) {
  XWindow window;
  window.id = id;
  const std::string geometry = RunCommand("xdotool getwindowgeometry --shell " + id).output;
  window.clientWidth = NumberAfter(geometry, "WIDTH=");
  window.clientHeight = NumberAfter(geometry, "HEIGHT=");
  // xdotool counts the title bar twice in the position of a framed window;
  // xwininfo's absolute position is the client area's own.
  const std::string info = RunCommand("xwininfo -id " + id).output;
  window.clientX = NumberAfter(info, "Absolute upper-left X:");
  window.clientY = NumberAfter(info, "Absolute upper-left Y:");
  const std::string frame = RunCommand("xwininfo -id " + FrameOf(id)).output;
  // xwininfo's width leaves out the border, so 800 with a border of 1 gives 802. The capital W
  // keeps the label from matching "Border width:".
  window.outerWidth = NumberAfter(frame, "Width:") + 2 * NumberAfter(frame, "Border width:");
  window.outerHeight = NumberAfter(frame, "Height:") + 2 * NumberAfter(frame, "Border width:");
  // A missing number reads as -1, and a frame that could not be read gives -1 + 2 * -1 = -3, below
  // any valid client width.
  if (window.clientWidth <= 0 || window.clientHeight <= 0 || window.clientX < 0 ||
      window.clientY < 0 || window.outerWidth < window.clientWidth) {
    return std::nullopt;
  }
  return window;
}

}  // namespace

std::optional<XWindow> XWindow::Find(const std::string& title, std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::optional<XWindow> last;
  int steady = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    // xdotool takes the title as a regular expression, here anchored at both ends and in single
    // quotes for the shell.
    const std::string found =
        RunCommand("xdotool search --onlyvisible --name '^" + title + "$'").output;
    if (!found.empty()) {
      // When several windows match, the first id listed is measured.
      const std::optional<XWindow> now = Measure(found.substr(0, found.find('\n')));
      const bool same = now && last && now->clientWidth == last->clientWidth &&
                        now->clientHeight == last->clientHeight && now->clientX == last->clientX &&
                        now->clientY == last->clientY && now->outerWidth == last->outerWidth &&
                        now->outerHeight == last->outerHeight;
      // Three matches in a row mean four equal readings, at least 600 ms from first to last; a
      // change or failed measurement starts the count again.
      steady = same ? steady + 1 : 0;
      last = now;
      // A window that keeps its place for a while has been shown, maximised
      // and painted.
      if (steady >= 3) return last;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return std::nullopt;
}

std::string XWindow::Title() const {
  std::string name = RunCommand("xdotool getwindowname " + id).output;
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
    name.pop_back();
  return name;
}

bool XWindow::Maximized() const {
  const std::string state = RunCommand("xprop -id " + id + " _NET_WM_STATE").output;
  // A window maximised in one direction only does not count.
  return state.find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos &&
         state.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos;
}

void XWindow::ClickAt(int x, int y) const {
  RunCommand("xdotool mousemove " + std::to_string(clientX + x) + " " +
             std::to_string(clientY + y) + " click 1");
}

std::vector<std::string> VisibleDialogs(const std::string& title) {
  std::istringstream found(
      RunCommand("xdotool search --onlyvisible --name '^" + title + "$'").output);
  std::vector<std::string> dialogs;
  for (std::string id; std::getline(found, id);) {
    // An ordinary window can bear the same title, so the declared type decides.
    const std::string type = RunCommand("xprop -id " + id + " _NET_WM_WINDOW_TYPE").output;
    if (type.find("_NET_WM_WINDOW_TYPE_DIALOG") != std::string::npos) dialogs.push_back(id);
  }
  return dialogs;
}

// wmctrl matches part of a title and ignores case, unlike the anchored searches above. True means
// the request was sent, not that the window has gone.
bool CloseWindow(const std::string& title) {
  return RunCommand("wmctrl -c '" + title + "'").status == 0;
}
