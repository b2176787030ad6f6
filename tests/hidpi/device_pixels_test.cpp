// Every device pixel of the client area, at the ratio the suite runs at (ctest
// runs it at 1, 1.25, 1.5, 1.75 and 2 through QT_SCALE_FACTOR), for a run of
// client sizes that covers every remainder of those ratios: the retained image
// is as large as the window's backing store, everything in it is painted, and
// what partial screen updates leave on the screen is the retained image, as a
// full repaint would show it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "forms/application.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "testing/forms/testing.h"
#include "testing/gtest/pellweir_fixture.h"

namespace ts = testing_support;

namespace {

// Client sizes whose widths and heights take every remainder modulo 4.
struct ClientSize {
  int Width, Height;
};
constexpr ClientSize kPlainSizes[] = {{301, 201}, {302, 203}, {303, 202}, {304, 204},
                                      {305, 206}, {306, 205}, {307, 208}, {308, 207}};
constexpr ClientSize kSceneSizes[] = {{641, 541}, {642, 543}, {643, 542}, {644, 544}};

// The form's colour: what a device pixel that nothing painted keeps.
constexpr TColor kUnpainted = RGB(0xFF, 0x00, 0xFF);
constexpr TColor kEdge = clBlack;
constexpr TColor kInside = 0x336699;

// The first device pixel where the screen differs from the retained image.
std::string FirstDifference(const ts::TDevicePixels& screen, const ts::TDevicePixels& retained) {
  if (screen.Width != retained.Width || screen.Height != retained.Height) {
    return "the screen is " + std::to_string(screen.Width) + " x " + std::to_string(screen.Height) +
           " device pixels, the retained image " + std::to_string(retained.Width) + " x " +
           std::to_string(retained.Height);
  }
  for (int y = 0; y < screen.Height; ++y) {
    for (int x = 0; x < screen.Width; ++x) {
      if (screen.At(x, y) != retained.At(x, y)) {
        return "device pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return {};
}

// The top `rows` device rows of an image.
ts::TDevicePixels TopRows(ts::TDevicePixels image, int rows) {
  image.Height = std::min(image.Height, rows);
  image.Pixels.resize(static_cast<std::size_t>(image.Width) * image.Height);
  return image;
}

int Painted(const ts::TDevicePixels& image, TColor colour) {
  int count = 0;
  for (const TColor pixel : image.Pixels)
    count += pixel == colour;
  return count;
}

// A plain form that paints its client area with an outline along its edges;
// tests draw on it as a handler would.
class DevicePixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application.OnException = [this](const std::string& message) { errors.push_back(message); };
    form = std::make_unique<TForm>();
    form->Color = kUnpainted;
    form->OnPaint = [this](TObject*) {
      TCanvas& canvas = *form->Canvas;
      canvas.Pen.Color = kEdge;
      canvas.Brush.Color = kInside;
      canvas.Rectangle(0, 0, form->ClientWidth, form->ClientHeight);
    };
  }

  void TearDown() override {
    form.reset();
    Application.OnException = nullptr;
    EXPECT_TRUE(errors.empty());
  }

  double Ratio() const { return ts::DevicePixelRatio(*form); }

  std::unique_ptr<TForm> form;
  std::vector<std::string> errors;
};

// The window system rounds the client area's scaled size to the nearest
// device pixel, a half up; the retained image has exactly that many pixels,
// and the outline reaches the last of them on every side.
TEST_F(DevicePixelsTest, EveryDevicePixelOfTheClientAreaIsPainted) {
  ts::ShowNormal(*form, kPlainSizes[0].Width, kPlainSizes[0].Height, 8, 30);
  for (const ClientSize size : kPlainSizes) {
    SCOPED_TRACE(testing::Message()
                 << "ratio " << Ratio() << ", client " << size.Width << " x " << size.Height);
    ts::ResizeClient(*form, size.Width, size.Height);
    ts::ProcessEvents();
    const ts::TDevicePixels screen = ts::ScreenImage(*form);
    const ts::TDevicePixels retained = ts::RetainedImage(*form);
    ASSERT_EQ(retained.Width, std::lround(size.Width * Ratio()));
    ASSERT_EQ(retained.Height, std::lround(size.Height * Ratio()));
    EXPECT_EQ(FirstDifference(screen, retained), "");
    EXPECT_EQ(Painted(retained, kUnpainted), 0);
    const int right = retained.Width - 1, bottom = retained.Height - 1;
    EXPECT_EQ(retained.At(right, bottom / 2), kEdge);
    EXPECT_EQ(retained.At(right / 2, bottom), kEdge);
    EXPECT_EQ(retained.At(right / 2, bottom / 2), kInside);
  }
}

// A control on the form (here the status bar along its bottom): the window
// system rounds the control's edge to device pixels its own way, and a device
// row between that edge and the pixels of the client area's logical rows is
// still the form's to fill. Each repaint fills the client area with a new
// colour, so a row that a screen update leaves out keeps an older one.
TEST_F(DevicePixelsTest, TheDeviceRowsBesideAControlAreCopied) {
  auto paints = std::make_shared<int>(0);
  form->OnPaint = [this, paints](TObject*) {
    form->Canvas->Brush.Color = RGB(0x20, 0x40, 0x10 * (++*paints % 16));
    form->Canvas->FillRect(0, 0, form->ClientWidth, form->ClientHeight);
  };
  const TStatusBar* bar = form->Own(std::make_unique<TStatusBar>(*form));
  ts::ShowNormal(*form, kPlainSizes[0].Width, kPlainSizes[0].Height, 8, 30);
  for (const ClientSize size : kPlainSizes) {
    SCOPED_TRACE(testing::Message()
                 << "ratio " << Ratio() << ", client " << size.Width << " x " << size.Height);
    ts::ResizeClient(*form, size.Width, size.Height);
    ts::ProcessEvents();
    const int rows = static_cast<int>(std::lround(bar->Top * Ratio()));
    EXPECT_EQ(FirstDifference(TopRows(ts::ScreenImage(*form), rows),
                              TopRows(ts::RetainedImage(*form), rows)),
              "");
  }
}

// Single logical pixels drawn one at a time, each put on the screen on its
// own, at every remainder of the ratio: each screen update copies all of its
// device pixels, those whose centres lie on the pixel's scaled left or top
// edge included.
TEST_F(DevicePixelsTest, PartialScreenUpdatesLeaveWhatAFullRepaintShows) {
  ts::ShowNormal(*form, 64, 48, 8, 30);
  TCanvas& canvas = *form->Canvas;
  int colour = 0;
  for (int round = 0; round < 2; ++round) {
    for (int y = 1; y < 9; ++y) {
      for (int x = 1; x < 9; ++x) {
        canvas.Brush.Color = RGB(40 * x, 40 * y, 100 * round + ++colour % 50);
        canvas.FillRect(x + 8 * y, y + 4 * x, x + 8 * y + 1 + round, y + 4 * x + 1 + round);
        ts::PaintPendingUpdates();
      }
    }
  }
  EXPECT_EQ(FirstDifference(ts::ScreenImage(*form), ts::RetainedImage(*form)), "")
      << "at ratio " << Ratio();
}

// The scene at client sizes of every remainder, running: after each tick's
// partial screen update the screen shows the retained image above the
// button panel (whose own widgets cover the rest).
class SceneDevicePixelsTest : public PellweirTest {};

TEST_F(SceneDevicePixelsTest, RunningSceneStaysWholeOnTheScreen) {
  ShowAt(kSceneSizes[0].Width, kSceneSizes[0].Height, kSceneSizes[0].Width + 8);
  for (const ClientSize size : kSceneSizes) {
    const double ratio = ts::DevicePixelRatio(*Pellweir);
    SCOPED_TRACE(testing::Message()
                 << "ratio " << ratio << ", client " << size.Width << " x " << size.Height);
    ts::ResizeClient(*Pellweir, size.Width, size.Height);
    ts::ProcessEvents();
    for (int tick = 0; tick < 60; ++tick) {
      Pellweir->Timer1Timer(nullptr);
      ts::PaintPendingUpdates();
    }
    EXPECT_EQ(ts::RetainedImage(*Pellweir).Width, std::lround(size.Width * ratio));
    const int sceneRows = static_cast<int>(Pellweir->Panel1->Top * ratio);
    const ts::TDevicePixels retained = TopRows(ts::RetainedImage(*Pellweir), sceneRows);
    EXPECT_EQ(FirstDifference(TopRows(ts::ScreenImage(*Pellweir), sceneRows), retained), "");
  }
  EXPECT_TRUE(errors.empty());
}

}  // namespace
