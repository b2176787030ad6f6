#pragma once

// Shows the program's main window as a normal window with the given client
// size and lets the events that follow settle; false when the window system
// gave it another size.
bool ShowMainWindowAt(int clientWidth, int clientHeight);
