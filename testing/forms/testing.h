#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/graphics.h"

class TButton;
class TCanvas;
class TForm;
class TTimer;

// What a test can do to the program as the window system and the user would:
// deliver the events, let the event loop run, and look at what the screen is
// about to be shown.
namespace testing_support {

// Runs the event loop until nothing is pending, screen updates included.
void ProcessEvents();
// Puts what the program drew on the screen as the event loop's next turn
// would after a timer tick: the forms are flushed and the screen updates they
// asked for are painted, without waiting for the window system.
void PaintPendingUpdates();
// The event loop delivering an enabled timer's event, as when it is due: the
// handler runs through the application's delivery, and what it drew goes to
// the screen as after a tick of the window system's timer.
void DeliverTimerEvent(const TTimer& timer);
// The window system painting an area of the form at once, as for a screen
// update the program asks for; nothing else is drawn.
void RepaintNow(const TForm& form, const TRect& area);

// A user's left-button click on the middle of a button, as press and release.
void Click(TButton& button);
// A screen reader's press action on a button, which presses it as a click
// does, without any input event.
void PressAction(TButton& button);
// The mouse entering and leaving a button, which repaints it.
void Hover(TButton& button);
// Pressing and holding the mouse on a button, then letting go outside it.
void PressAndLeave(TButton& button);
// Keyboard focus moving to a button, as by Tab.
void Focus(TButton& button);
// The name of the control that Tab moves to next from this one.
std::string NextInTabOrder(TButton& button);

// What assistive technology reads of a form's client area: its role
// ("animation" for an animation), name and description, and its place among
// the window's children.
struct TAccessibleClient {
  std::string Role;
  std::string Name;
  std::string Description;
  int Index = -1;
};
TAccessibleClient AccessibleClient(const TForm& form);
// A button's tooltip, and its description as assistive technology reads it.
std::string Tooltip(const TButton& button);
std::string AccessibleDescription(const TButton& button);
// How many announcements the form's window has made, and the last one.
int AnnouncementCount(const TForm& form);
std::string LastAnnouncement(const TForm& form);
// Lets the event loop run until the announcements that wait for a quiet
// moment have been made.
void WaitForAnnouncements();

// Shows a form as a normal (not maximised) window with the given client size
// and an assumed frame, and lets the events that follow settle.
void ShowNormal(TForm& form, int clientWidth, int clientHeight, int frameWidth, int frameHeight);

// The user resizing the window's client area.
void ResizeClient(TForm& form, int width, int height);
// Minimising the window and restoring it.
void MinimizeAndRestore(TForm& form);
// The window system asking for the window's whole content again.
void Expose(TForm& form);
// The screen showing each logical pixel as `scale` device pixels from now
// on, as after the window moved to another screen; the window learns of it
// when the screen is next updated.
void SetScreenScale(TForm& form, double scale);

// The rectangles of the program's own drawing that the next screen update
// will flush, as disjoint rectangles, and their total area in pixels.
std::vector<TRect> PendingFlush(const TForm& form);
long long Area(const std::vector<TRect>& rects);

// The colour the screen shows at device pixel (x, y) of the client area, as
// the window's backing store holds it; clBlack where it holds none.
TColor ScreenPixel(const TForm& form, int x, int y);
// How many times the window system shows the form's pixels on the screen
// while `during` runs.
int CountScreenUpdates(const TForm& form, const std::function<void()>& during);

// The form's minimum client size as the window system enforces it.
TRect MinimumClientSize(const TForm& form);

// Runs `whileOpen` once the next error box the program shows is open, then
// presses its OK button. Any other box that opens meanwhile is closed at once.
// Returns how many such other boxes there were.
int AnswerNextMessage(const std::function<void()>& whileOpen, const std::function<void()>& show);

// The user choosing another button-face colour for the whole system.
void SetSystemButtonFace(TColor color);

// Draws Unicode text straight in the face that the canvas's font selects,
// with no decoding of bytes, with its glyphs where TextOut would put them; the
// cell behind them is left as it is. The reference that TextOut's decoding is
// compared with.
void DrawUnicodeGlyphs(TCanvas& canvas, int x, int y, const std::u16string& text);

// The form's retained image as the screen receives it: its device pixels per
// logical pixel, its size in device pixels, and the colour of one device pixel
// (clBlack outside the image).
double DevicePixelRatio(const TForm& form);
TRect DeviceImageRect(const TForm& form);
TColor DevicePixel(const TForm& form, int x, int y);

// What the window shows of its client area, child controls included, in
// device pixels row by row, as the window system receives it.
struct TDevicePixels {
  int Width = 0;
  int Height = 0;
  std::vector<TColor> Pixels;
  TColor At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
};
TDevicePixels GrabClient(const TForm& form);
// What the screen shows of the window, as the window's backing store holds it
// (empty while it has none): the copies the program made into it, no more.
TDevicePixels ScreenImage(const TForm& form);
// The form's retained image, every device pixel.
TDevicePixels RetainedImage(const TForm& form);

}  // namespace testing_support
