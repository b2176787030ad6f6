#include "app/pellweir.h"

// The machine housing, pale blue with a navy outline, and its lamp: lime while
// lit, silver while not.
void TPellweir::DrawHousing() {
  Canvas->Brush.Style = bsSolid;
  Canvas->Brush.Color = 0xFFCC99;
  Canvas->Pen.Color = clNavy;
  Canvas->Rectangle(HousingLeft, HousingTop, HousingLeft + HousingWidth,
                    HousingTop + HousingHeight);
  if (LampOn) {
    Canvas->Pen.Color = clGreen;
    Canvas->Brush.Color = clLime;
  } else {
    Canvas->Pen.Color = clGray;
    Canvas->Brush.Color = clSilver;
  }
  const int d = HousingHeight / 6;
  Canvas->Ellipse(HousingLeft + d, HousingTop + d, HousingLeft + 2 * d, HousingTop + 2 * d);
}
