// Runs with two device pixels per logical pixel (QT_SCALE_FACTOR=2). The
// window's scene is compared with the same canvas calls drawn again on a plain
// off-screen canvas of one device pixel per logical pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/canvas.h"
#include "testing/gtest/pellweir_fixture.h"

namespace ts = testing_support;

namespace {

constexpr int kClientWidth = 1016;
constexpr int kClientHeight = 700;
constexpr int kTicks = 250;

// Marks, on a mask canvas, the logical pixels that a curved shape or text
// drew last. Nothing in the scene has this colour.
constexpr TColor kCurvedMark = 0x030201;

bool IsCurved(CanvasOp op) {
  return op == CanvasOp::Ellipse || op == CanvasOp::RoundRect || op == CanvasOp::TextOut;
}

// Draws a recorded call again on another canvas, with the pen, brush and font
// it was recorded with.
void Replay(const CanvasCall& call, TCanvas& canvas) {
  canvas.Pen.Color = call.PenColor;
  canvas.Pen.Width = call.PenWidth;
  canvas.Brush.Color = call.BrushColor;
  canvas.Brush.Style = call.BrushStyle;
  canvas.Font = call.Font;
  const std::vector<int>& a = call.Args;
  switch (call.Op) {
    case CanvasOp::FillRect:
      canvas.FillRect(a[0], a[1], a[2], a[3]);
      break;
    case CanvasOp::Rectangle:
      canvas.Rectangle(a[0], a[1], a[2], a[3]);
      break;
    case CanvasOp::Ellipse:
      canvas.Ellipse(a[0], a[1], a[2], a[3]);
      break;
    case CanvasOp::RoundRect:
      canvas.RoundRect(a[0], a[1], a[2], a[3], a[4], a[5]);
      break;
    case CanvasOp::MoveTo:
      canvas.MoveTo(a[0], a[1]);
      break;
    case CanvasOp::LineTo:
      canvas.LineTo(a[0], a[1]);
      break;
    case CanvasOp::TextOut:
      canvas.TextOut(a[0], a[1], call.Text);
      break;
    case CanvasOp::TextWidth:
    case CanvasOp::TextHeight:
      break;
  }
}

// The same call with the area a curved shape or text may touch, at either
// resolution, filled with the mark instead; pixel-exact calls stay as they are.
void ReplayAsMask(const CanvasCall& call, TCanvas& mask) {
  if (!IsCurved(call.Op)) {
    Replay(call, mask);
    return;
  }
  const std::vector<int>& a = call.Args;
  int left = std::min(a[0], a.size() > 2 ? a[2] : a[0]);
  int top = std::min(a[1], a.size() > 2 ? a[3] : a[1]);
  int right = std::max(a[0], a.size() > 2 ? a[2] : a[0]);
  int bottom = std::max(a[1], a.size() > 2 ? a[3] : a[1]);
  if (call.Op == CanvasOp::TextOut) {
    mask.Font = call.Font;
    right = left + mask.TextWidth(call.Text);
    bottom = top + mask.TextHeight(call.Text);
  }
  // Glyph ink may stray a little beyond its cell, a wide pen beyond the box.
  const int margin = call.Op == CanvasOp::TextOut ? 4 : call.PenWidth / 2;
  mask.Brush.Color = kCurvedMark;
  mask.FillRect(left - margin, top - margin, right + margin, bottom + margin);
}

int Channel(TColor color, int shift) {
  return static_cast<int>((color >> shift) & 0xFF);
}
int Luminance(TColor color) {
  return (Channel(color, 0) * 299 + Channel(color, 8) * 587 + Channel(color, 16) * 114) / 1000;
}

// Counts the 2x2 device blocks inside a logical rectangle that hold both a
// pixel the first test accepts and one the second accepts: an edge that runs
// through the middle of a logical pixel. Scaling a plain render up cannot
// make one: nearest-neighbour scaling fills each block with one colour, and
// smooth scaling mixes neighbours, so that no block spans more than half the
// contrast of the plain render.
template <class First, class Second>
int SplitBlocks(const ts::TDevicePixels& device, const TRect& logical, First first, Second second) {
  int split = 0;
  for (int y = logical.Top; y < logical.Bottom; ++y) {
    for (int x = logical.Left; x < logical.Right; ++x) {
      bool hasFirst = false;
      bool hasSecond = false;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const TColor pixel = device.At(2 * x + dx, 2 * y + dy);
          hasFirst = hasFirst || first(pixel);
          hasSecond = hasSecond || second(pixel);
        }
      }
      if (hasFirst && hasSecond) ++split;
    }
  }
  return split;
}

// The bounding box, in logical pixels, of the dark ink of a rectangle.
TRect InkBox(const TRect& area, int scale, const auto& pixelAt) {
  TRect box{area.Right * scale, area.Bottom * scale, area.Left * scale, area.Top * scale};
  for (int y = area.Top * scale; y < area.Bottom * scale; ++y) {
    for (int x = area.Left * scale; x < area.Right * scale; ++x) {
      if (Luminance(pixelAt(x, y)) >= 128) continue;
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
             std::max(box.Bottom, y + 1)};
    }
  }
  return {box.Left / scale, box.Top / scale, (box.Right + scale - 1) / scale,
          (box.Bottom + scale - 1) / scale};
}

// The main window after a run that has put blocks on the belt and into all
// three buckets, recorded from its first show, and its scene drawn again on a
// plain canvas and on a mask of what curved shapes and text drew.
class ScaledSceneTest : public PellweirTest {
 protected:
  void SetUp() override {
    PellweirTest::SetUp();
    Pellweir->Canvas->StartRecording(&calls);
    ShowAt(kClientWidth, kClientHeight, kClientWidth + 8);
    for (int tick = 0; tick < kTicks; ++tick)
      Pellweir->Timer1Timer(nullptr);
    ts::ProcessEvents();
    Pellweir->Canvas->StopRecording();
    screen = ts::GrabClient(*Pellweir);
    plain = std::make_unique<TCanvas>(kClientWidth, kClientHeight);
    mask = std::make_unique<TCanvas>(kClientWidth, kClientHeight);
    for (const CanvasCall& call : calls) {
      Replay(call, *plain);
      ReplayAsMask(call, *mask);
    }
  }

  // The landed blocks' faces: their squares inside the outline.
  std::vector<TRect> LandedFaces() const {
    std::vector<TRect> faces;
    for (const TBucket* bucket : *Pellweir->Buckets) {
      for (const TBlock* block : bucket->Blocks) {
        if (!block->Landed) continue;
        faces.push_back({block->Left + 1, block->Top + 1, block->Left + block->Width - 1,
                         block->Top + block->Height - 1});
      }
    }
    return faces;
  }

  std::vector<CanvasCall> calls;
  ts::TDevicePixels screen;
  std::unique_ptr<TCanvas> plain;
  std::unique_ptr<TCanvas> mask;
};

TEST_F(ScaledSceneTest, KeepsTheLayoutInLogicalPixelsAndTheImageAtDeviceSize) {
  EXPECT_EQ(ts::DevicePixelRatio(*Pellweir), 2.0);
  EXPECT_EQ(ts::DeviceImageRect(*Pellweir), (TRect{0, 0, 2 * kClientWidth, 2 * kClientHeight}));
  EXPECT_EQ(screen.Width, 2 * kClientWidth);
  EXPECT_EQ(screen.Height, 2 * kClientHeight);
  EXPECT_EQ(Pellweir->Canvas->ImageWidth(), kClientWidth);
  EXPECT_EQ(Pellweir->Canvas->ImageHeight(), kClientHeight);
  // The housing stands where it stands on a plain screen of this client size.
  EXPECT_EQ(Pellweir->HousingLeft, 643);
  EXPECT_EQ(Pellweir->Panel1->Top, kClientHeight - 66);
  for (const TBucket* bucket : *Pellweir->Buckets)
    EXPECT_GT(bucket->Blocks.Count(), 0);
  EXPECT_TRUE(errors.empty());
}

// Rectangles, lines (the spokes among them), fills and outlines cover whole
// 2x2 device blocks, each of exactly the colour of the plain render's pixel.
TEST_F(ScaledSceneTest, PixelExactShapesFillWholeDeviceBlocks) {
  const int sceneBottom = Pellweir->Panel1->Top;
  int compared = 0;
  int mismatches = 0;
  for (int y = 0; y < sceneBottom; ++y) {
    for (int x = 0; x < kClientWidth; ++x) {
      if (mask->Pixel(x, y) == kCurvedMark) continue;
      ++compared;
      const TColor expected = plain->Pixel(x, y);
      for (int d = 0; d < 4; ++d) {
        const TColor retained = ts::DevicePixel(*Pellweir, 2 * x + d % 2, 2 * y + d / 2);
        const TColor shown = screen.At(2 * x + d % 2, 2 * y + d / 2);
        if (retained != expected || shown != expected) {
          if (++mismatches <= 10) {
            ADD_FAILURE() << "logical (" << x << ", " << y << ") device +" << d % 2 << "+" << d / 2
                          << ": plain 0x" << std::hex << expected << ", retained 0x" << retained
                          << ", shown 0x" << shown;
          }
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  // Nearly all of the scene is pixel-exact.
  EXPECT_GT(compared, kClientWidth * sceneBottom * 9 / 10);
}

// The glyphs on the blocks are drawn at device resolution: their edges run
// through logical pixels, which no scaling of a plain render produces, and
// their ink lies where the plain render's ink lies.
TEST_F(ScaledSceneTest, BlockTextIsDrawnAtDeviceResolution) {
  const std::vector<TRect> faces = LandedFaces();
  ASSERT_GE(faces.size(), 3u);
  const auto dark = [](TColor c) { return Luminance(c) <= 64; };
  const auto light = [](TColor c) { return Luminance(c) >= 192; };
  const auto screenAt = [this](int x, int y) { return screen.At(x, y); };
  const auto plainAt = [this](int x, int y) { return plain->Pixel(x, y); };
  for (const TRect& face : faces) {
    SCOPED_TRACE(testing::Message() << "block face at (" << face.Left << ", " << face.Top << ")");
    EXPECT_GE(SplitBlocks(screen, face, dark, light), 12);
    const TRect scaledInk = InkBox(face, 2, screenAt);
    const TRect plainInk = InkBox(face, 1, plainAt);
    EXPECT_LE(std::abs(scaledInk.Left - plainInk.Left), 1);
    EXPECT_LE(std::abs(scaledInk.Top - plainInk.Top), 1);
    EXPECT_LE(std::abs(scaledInk.Right - plainInk.Right), 1);
    EXPECT_LE(std::abs(scaledInk.Bottom - plainInk.Bottom), 1);
  }
}

// The rollers' and the lamp's outlines are stepped in device pixels: blocks
// of four device pixels hold both the outline's and the fill's colour.
TEST_F(ScaledSceneTest, CurvedOutlinesAreSteppedInDevicePixels) {
  const TBelt& belt = *Pellweir->Belts->Items[0];
  const int t = belt.Thickness;
  const TRect leftRoller{belt.Left, belt.Top, belt.Left + t, belt.Top + t};
  const int d = Pellweir->HousingHeight / 6;
  const TRect lamp{Pellweir->HousingLeft + d, Pellweir->HousingTop + d,
                   Pellweir->HousingLeft + 2 * d, Pellweir->HousingTop + 2 * d};
  const auto is = [](TColor wanted) { return [wanted](TColor c) { return c == wanted; }; };
  EXPECT_GE(SplitBlocks(screen, leftRoller, is(clBlack), is(0xFFCC99)), 20);
  // The lamp, lit or not as the last tick drew it.
  EXPECT_GE(SplitBlocks(screen, lamp, is(clGreen), is(clLime)) +
                SplitBlocks(screen, lamp, is(clGray), is(clSilver)),
            8);
}

}  // namespace
