#pragma once

#include <QAccessibleInterface>
#include <QWidget>
#include <string>

#include "forms/backend.h"

// What tests do to the Qt backend's windows that the window system does on its
// own, and the widgets that show a window and its controls. A program linked
// with this runs on a Qt backend whose windows take these requests.
namespace qt_testing {

QWidget& WidgetOf(backend::Window& window);
QWidget& WidgetOf(const backend::NativeControl& control);

// The client area as assistive technology sees it (null while it has none),
// and the window's announcements: how many there were, and the last one.
QAccessibleInterface* ClientAccessible(backend::Window& window);
int Announcements(backend::Window& window);
std::string LastAnnouncement(backend::Window& window);
// A screen reader that reads the client area's description the moment the
// window is told it changed or given a sentence to say, as Qt's AT-SPI
// bridge does.
void ReadDescriptionWhenTold(backend::Window& window);

// The window system losing what the window shows, as when it is uncovered.
void LoseContent(backend::Window& window);
// The screen showing each logical pixel as `scale` device pixels from now on,
// as after a move to another screen; the window learns of it at its next
// screen update, which this asks for as the window system would.
void OverrideScale(backend::Window& window, double scale);

// The event loop delivering a timer's event, as when it is due.
void DeliverTimerEvent(backend::RepeatingTimer& timer);
// The window system painting an area of the window at once, as for a screen
// update the program asks for.
void RepaintNow(backend::Window& window, const TRect& area);

}  // namespace qt_testing
