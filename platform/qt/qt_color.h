#pragma once

#include <QColor>

#include "color.h"

QColor ToQColor(TColor color);

// Gives the drawing core the shades of the system colours from the
// application's palette; run when the application starts and whenever its
// palette changes.
void SyncSystemColors();
