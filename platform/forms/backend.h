#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/glyph_source.h"
#include "core/graphics.h"
#include "core/pixel_buffer.h"

// The services a window system gives the forms layer, and nothing more.
//
// A backend carries out what it is asked and reports what happened; it decides
// nothing the program could notice. When a handler runs, whether input is
// taken, what counts as lost content, how the retained pixels follow the
// window's size and scale, the minimum size and where errors go are all the
// forms layer's business, written once above this interface.
//
// Sizes and positions are logical pixels (a screen may show each one as several
// device pixels). Texts are UTF-8. A backend gives the drawing core the shades
// of the system colours (SetSystemColor) when it starts and whenever the user
// changes them. Everything runs on the one thread of the event loop; a backend
// calls its listeners only from there, and may call them from inside a request
// (a resize that takes effect at once, say).
namespace backend {

struct Size {
  int Width = 0;
  int Height = 0;
  bool operator==(const Size&) const = default;
};

struct Point {
  int X = 0;
  int Y = 0;
  bool operator==(const Point&) const = default;
};

enum class WindowState { Normal, Minimized, Maximized };

// What happens to a window, as its backend reports it. Implemented by the forms
// layer. Each report may come when nothing has in fact changed; the listener
// compares with what it last saw.
class WindowListener {
 public:
  virtual ~WindowListener() = default;

  // The client area may have another size (read Window::ClientSize).
  virtual void SizeChanged() = 0;
  // The screen may show a logical pixel as another number of device pixels
  // (read Window::Scale).
  virtual void ScaleChanged() = 0;
  // The window was shown by the program (not merely uncovered).
  virtual void Shown() = 0;
  // The window's state changed from `before` (read Window::State for now).
  virtual void StateChanged(WindowState before) = 0;
  // The frame around the client area may have another size, as when the
  // window manager has placed the window (read Window::FrameSize).
  virtual void FrameChanged() = 0;
  // The window system has lost what the window showed in `area` and asks for
  // it to be drawn again.
  virtual void ContentLost(const TRect& area) = 0;
  // The screen is about to show `area` (disjoint rectangles) from the pixels;
  // whatever must be drawn into them first is drawn now. Then the backend
  // copies `area`, less what its child controls cover, to the screen.
  virtual void ScreenUpdate(const std::vector<TRect>& area) = 0;
  // Whether mouse, keyboard and touch input to the window or any control on it
  // may be delivered now. Input refused is dropped, not kept for later.
  virtual bool AcceptsInput() const = 0;
};

// A control with an on-screen presence of its own, placed in its parent's
// client coordinates.
class NativeControl {
 public:
  virtual ~NativeControl() = default;
  virtual TRect Bounds() const = 0;
  virtual void SetBounds(const TRect& bounds) = 0;
  // Whether the control is on screen now (its window is shown).
  virtual bool IsVisible() const = 0;
  // Draws the control anew at once, before returning.
  virtual void Repaint() = 0;
  // What assistive technology reads of the control beside its name, shown as
  // its tooltip as well; empty for none.
  virtual void SetDescription(const std::string& text) = 0;
};

class NativeButton : public NativeControl {
 public:
  virtual void SetCaption(const std::string& text) = 0;
};

// A raised, coloured panel that holds buttons.
class NativePanel : public NativeControl {
 public:
  // `color` is a plain 0x00BBGGRR colour.
  virtual void SetColor(TColor color) = 0;
  // A button on the panel; `clicked` runs each time it is pressed, by mouse,
  // touch, keyboard or assistive technology. Whether the press is taken is
  // the forms layer's to decide.
  virtual std::unique_ptr<NativeButton> CreateButton(std::function<void()> clicked) = 0;
};

// One field of a status bar: a sunken box of a given width with a line of text.
struct StatusField {
  int Width = 0;
  std::string Text;
  bool operator==(const StatusField&) const = default;
};

// A bar that shows its fields side by side from the left. The forms layer
// places it.
class NativeStatusBar : public NativeControl {
 public:
  virtual void SetFields(const std::vector<StatusField>& fields) = 0;
};

// A top-level window whose client area shows a retained picture.
class Window {
 public:
  virtual ~Window() = default;

  virtual void SetCaption(const std::string& text) = 0;
  virtual Point Position() const = 0;
  virtual void Move(Point position) = 0;

  virtual Size ClientSize() const = 0;
  // Asks for a client size; the window system may give another. A change that
  // takes effect is reported by SizeChanged, possibly before this returns.
  virtual void Resize(Size client) = 0;
  // The outer size less the client size; 0 × 0 while the window system has not
  // said.
  virtual Size FrameSize() const = 0;
  // The user cannot make the client area smaller than this. A window that is
  // smaller grows at once (reported by SizeChanged).
  virtual void SetMinimumClientSize(Size minimum) = 0;
  // Device pixels per logical pixel on the screen the window is on.
  virtual double Scale() const = 0;

  // Shows the window in the given state; reports Shown.
  virtual void Show(WindowState state) = 0;
  virtual bool IsVisible() const = 0;
  // The state of a visible window.
  virtual WindowState State() const = 0;
  virtual void SetState(WindowState state) = 0;
  // The user's or the program's close: when this is the main window, the event
  // loop ends.
  virtual void Close() = 0;

  // The font of the window's controls.
  virtual void SetControlFont(const TFont& font) = 0;

  // Where the client area's picture comes from from now on: the form's
  // retained pixels, in the backend's PixelFormat. The buffer stays the
  // forms layer's; it is shown again after every change of its size or scale.
  virtual void ShowPixels(const PixelBuffer& pixels) = 0;
  // Asks for `area` (logical pixels) to reach the screen at the next screen
  // update, which begins with ScreenUpdate.
  virtual void Flush(const TRect& area) = 0;
  // Puts `areas` on the screen in a screen update that begins at once, where
  // the window system lets a program update its window when it likes; where
  // it does not, or while the window is in a screen update already, they wait
  // for the next one as with Flush. The list is read before the update
  // begins: the handlers it may raise can flush again.
  virtual void FlushNow(const std::vector<TRect>& areas) = 0;

  virtual std::unique_ptr<NativePanel> CreatePanel() = 0;
  virtual std::unique_ptr<NativeStatusBar> CreateStatusBar() = 0;

  // How assistive technology sees the client area: an animation called
  // `name`, whose description `describe` gives whenever it is read. It must
  // not throw. This call does not read it; ClientDescriptionChanged follows.
  // A backend calls `describe` from the event loop, as assistive technology
  // asks, and from inside ClientDescriptionChanged and Announce, which the
  // forms layer calls only outside the program's handlers, so that it never
  // reads a change halfway made. It keeps `describe` no longer than the
  // window lives.
  virtual void SetClientAccessibility(const std::string& name,
                                      std::function<std::string()> describe) = 0;
  // The client area's description may read otherwise now; a backend that
  // keeps a copy reads it anew.
  virtual void ClientDescriptionChanged() = 0;
  // Has a screen reader say `text` politely: after what it is saying, without
  // moving the focus.
  virtual void Announce(const std::string& text) = 0;
};

// A timer that calls its tick every interval while started. A tick that comes
// late because the program was busy comes once, never queued up.
class RepeatingTimer {
 public:
  virtual ~RepeatingTimer() = default;
  // False when the system can give no timer now; the timer then stays stopped.
  virtual bool Start(int intervalMilliseconds) = 0;
  virtual void Stop() = 0;
};

// The window system as a whole. One exists while the application is
// initialized.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual std::unique_ptr<Window> CreateWindow(WindowListener& listener) = 0;
  virtual std::unique_ptr<RepeatingTimer> CreateTimer(std::function<void()> tick) = 0;
  // Sets the order in which Tab moves through sibling controls.
  virtual void ChainTabOrder(const std::vector<NativeControl*>& inOrder) = 0;

  // Shows a message to the user in a box with an OK button, above all of the
  // program's windows, which take no input while it is open. Runs no event
  // loop of its own, since it may be asked for inside a paint or a resize:
  // where a user answers, it returns at once and calls `closed` from the
  // event loop once the box is closed; where no one can (a recording), it
  // may call `closed` before it returns. The forms layer asks for one box at
  // a time.
  virtual void ShowMessage(const std::string& caption, const std::string& text,
                           std::function<void()> closed) = 0;

  // The glyphs that the canvas draws text with, for as long as the backend
  // lives.
  virtual GlyphSource& Glyphs() = 0;
  // How the window system takes pixels; the forms layer keeps its retained
  // pixels so.
  virtual TPixelFormat PixelFormat() const = 0;

  // Runs the event loop. Returns true once the main window has closed; false
  // when the loop goes on after this returns, driven by the window system's
  // callbacks (as in a browser), so that nothing may be torn down yet.
  virtual bool RunEventLoop() = 0;
  // Handles the events that are pending now, screen updates included, and
  // returns.
  virtual void ProcessEvents() = 0;
};

// Ends the program because there is no display to open a window on: prints
// `why`, an English sentence marked with TrNoop, in the user's language after
// the program's name on the standard error stream, with `detail` in place of
// a %s in it, and exits with status 1 at once, whatever is half made. It never
// returns. The forms layer gives it to the backend it creates, so that a
// backend calls nothing of the forms layer.
using NoDisplayExit = void (*)(const char* why, const std::string& detail);

// The backend the program links in. `arguments` are the program's
// command-line arguments after its name; the backend takes out the window
// system's own options and leaves the rest. A backend that finds no display to
// show windows on ends the program through `noDisplay`.
std::unique_ptr<Backend> CreateBackend(std::vector<std::string>& arguments,
                                       NoDisplayExit noDisplay);

// What a recording is made of: the file it goes to and the size of the main
// window's client area in its frames.
struct RecordSettings {
  std::string Path;
  Size Client;
};

// Why a recording was not made.
class RecordFailed : public std::exception {
 public:
  enum class Kind {
    // The file could not be written (Path, and the system's errno in Error).
    Write,
    // The client area is smaller than the window allows (Minimum).
    TooSmall,
    // An error ended one of the program's handlers (Message).
    ProgramError,
    // The run never came to its end.
    Endless,
    // The program showed no window to record.
    NoWindow,
  };

  explicit RecordFailed(Kind kind) : What(kind) {}
  RecordFailed(Kind kind, std::string path, int error)
      : What(kind), Path(std::move(path)), Error(error) {}
  RecordFailed(Kind kind, std::string message) : What(kind), Message(std::move(message)) {}
  explicit RecordFailed(Size minimum) : What(Kind::TooSmall), Minimum(minimum) {}
  const char* what() const noexcept override { return "the recording failed"; }

  Kind What;
  std::string Path;
  int Error = 0;
  std::string Message;
  Size Minimum;
};

// A backend with no window system that records the main window's run as an
// animated picture instead of showing it.
class Recorder : public Backend {
 public:
  // Records the main window, which has just been shown: the picture it shows
  // then is the first frame; `start` runs; then, until `finished` says so
  // after a frame, the recorder's time moves on by 100 ms, the timers due
  // meanwhile tick one after the other with no waiting, and the picture is the
  // next frame. The last frame is held two seconds more, and the file is
  // written. `progress` is told how many frames there are after each. Throws
  // RecordFailed, or std::bad_alloc when memory runs out.
  virtual void Record(const std::function<void()>& start, const std::function<bool()>& finished,
                      const std::function<void(int frames)>& progress) = 0;
};

// The recorder the build links in, or null where the build has none (the
// browser). It makes the file's aside copy at once, and so throws
// RecordFailed when the path cannot be written.
std::unique_ptr<Recorder> CreateRecorder(const RecordSettings& settings);

}  // namespace backend
