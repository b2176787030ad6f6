#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <limits>
#include <new>

#include "core/exception.h"
#include "core/pixel_buffer.h"
#include "core/pixel_memory.h"

// AddressSanitizer's view of an address: defined in builds with it, null in
// all others.
extern "C" int __asan_address_is_poisoned(const volatile void* address) __attribute__((weak));

namespace {

// Reading a pixel far off the buffer on a scaled screen: the device
// coordinate of any int, times any ratio, is worked out without overflow and
// lies off the buffer.
TEST(PixelBuffer, AnyCoordinateIsSafeToReadAtAnyRatio) {
  const int far[] = {INT_MIN, INT_MIN + 1, -1000000000, -1, 1000000000, INT_MAX / 2, INT_MAX};
  for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    PixelBuffer buffer(20, 10, ratio, clRed);
    for (const int x : far) {
      for (const int y : far) {
        EXPECT_EQ(buffer.Pixel(x, y), clBlack) << "ratio " << ratio << " at " << x << ", " << y;
        EXPECT_EQ(buffer.DevicePixel(x, y), clBlack);
      }
      EXPECT_EQ(buffer.Pixel(x, 5), clBlack);
      EXPECT_EQ(buffer.Pixel(5, x), clBlack);
    }
    EXPECT_EQ(buffer.Pixel(19, 9), clRed) << "ratio " << ratio;
    EXPECT_GT(buffer.DeviceEdge(INT_MAX), INT_MAX - 1);
    EXPECT_LT(buffer.DeviceEdge(INT_MIN), INT_MIN + 1);
  }
}

// The list of touched rectangles: clipped, without what an earlier one
// holds, and bounded however much is drawn between two flushes.
TEST(PixelBuffer, TouchedRectanglesAreClippedKeptOnceAndBounded) {
  PixelBuffer buffer(100, 50);
  buffer.Touch({-10, -10, 20, 20});
  buffer.Touch({5, 5, 10, 10});     // inside the first
  buffer.Touch({200, 0, 300, 50});  // off the buffer
  buffer.Touch({60, 40, 70, 45});
  buffer.Touch({55, 35, 80, 48});  // holds the one before
  EXPECT_EQ(buffer.Touched(), (std::vector<TRect>{{0, 0, 20, 20}, {55, 35, 80, 48}}));

  const std::size_t capacity = buffer.Touched().capacity();
  for (int i = 0; i < 1000; ++i)
    buffer.Touch({i % 97, i % 43, i % 97 + 1, i % 43 + 1});
  EXPECT_EQ(buffer.Touched().capacity(), capacity);
  // Whatever was merged, every touched pixel is still covered.
  for (int i = 0; i < 1000; ++i) {
    const int x = i % 97, y = i % 43;
    bool covered = false;
    for (const TRect& r : buffer.Touched())
      covered = covered || (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom);
    ASSERT_TRUE(covered) << x << ", " << y;
  }
  buffer.ForgetTouched();
  EXPECT_TRUE(buffer.Touched().empty());
}

// A resize at the same ratio keeps the pixels both sizes share; at another
// ratio the old pixels no longer fit and everything is filled.
TEST(PixelBuffer, ResizeKeepsContentOnlyAtTheSameRatio) {
  PixelBuffer buffer(10, 10, 2.0, clWhite);
  buffer.FillDevice(0, 0, 20, 20, buffer.Pack(clRed));
  buffer.Touch({0, 0, 10, 10});
  buffer.Resize(15, 8, 2.0, clBlue);
  EXPECT_EQ(buffer.DeviceWidth(), 30);
  EXPECT_EQ(buffer.DeviceHeight(), 16);
  EXPECT_EQ(buffer.Pixel(9, 7), clRed);
  EXPECT_EQ(buffer.Pixel(10, 7), clBlue);
  EXPECT_TRUE(buffer.Touched().empty());
  buffer.Resize(15, 8, 1.5, clBlue);
  EXPECT_EQ(buffer.Pixel(0, 0), clBlue);
  EXPECT_EQ(buffer.DeviceWidth(), 23);
}

// Resizes at one ratio, one after another, so that each reuses the memory of
// the sizes before it: wider and narrower, taller and shorter, both at once.
// Every device pixel both sizes share keeps its colour; every other one has
// the new fill, also where a larger earlier size left pixels in memory.
TEST(PixelBuffer, ResizeKeepsSharedPixelsThroughAnySequenceOfSizes) {
  const struct {
    int Width, Height;
  } sizes[] = {{7, 5},  {12, 5}, {12, 9},  {4, 9}, {4, 3}, {9, 3},
               {3, 11}, {13, 2}, {13, 12}, {1, 1}, {6, 6}, {6, 6}};
  for (const double ratio : {1.0, 2.0}) {
    PixelBuffer buffer(8, 6, ratio, clWhite);
    for (int step = 0; step < static_cast<int>(std::size(sizes)); ++step) {
      const int oldWidth = buffer.DeviceWidth();
      const int oldHeight = buffer.DeviceHeight();
      for (int y = 0; y < oldHeight; ++y) {
        for (int x = 0; x < oldWidth; ++x)
          buffer.FillDevice(x, y, x + 1, y + 1, buffer.Pack(RGB(x, y, step)));
      }
      const TColor fill = RGB(255, 255, step);
      buffer.Resize(sizes[step].Width, sizes[step].Height, ratio, fill);
      ASSERT_EQ(buffer.DeviceWidth(), static_cast<int>(sizes[step].Width * ratio));
      ASSERT_EQ(buffer.DeviceHeight(), static_cast<int>(sizes[step].Height * ratio));
      for (int y = 0; y < buffer.DeviceHeight(); ++y) {
        for (int x = 0; x < buffer.DeviceWidth(); ++x) {
          const TColor expected = x < oldWidth && y < oldHeight ? RGB(x, y, step) : fill;
          ASSERT_EQ(buffer.DevicePixel(x, y), expected)
              << "ratio " << ratio << ", step " << step << ", device pixel " << x << ", " << y;
        }
      }
    }
  }
}

// Window-sized buffers, whose memory comes in large blocks and grows ahead
// of the size: through growing and shrinking steps every row both sizes
// share keeps its colour, the new rows and columns get the fill, and with
// AddressSanitizer the memory past the last pixel is off limits.
TEST(PixelBuffer, WindowSizedBuffersKeepTheirRowsAsTheyGrowAndShrink) {
  const struct {
    int Width, Height;
  } sizes[] = {{300, 200}, {700, 540}, {1000, 700}, {400, 300}, {2000, 1200}, {640, 480}};
  PixelBuffer buffer(2, 2);
  for (int step = 0; step < static_cast<int>(std::size(sizes)); ++step) {
    const int oldWidth = buffer.DeviceWidth();
    const int oldHeight = buffer.DeviceHeight();
    for (int y = 0; y < oldHeight; ++y)
      buffer.FillDevice(0, y, oldWidth, y + 1, buffer.Pack(RGB(y % 256, y / 256, step)));
    const TColor fill = RGB(255, 255, step);
    buffer.Resize(sizes[step].Width, sizes[step].Height, 1.0, fill);
    for (int y = 0; y < buffer.DeviceHeight(); ++y) {
      for (const int x : {0, oldWidth - 1, oldWidth, buffer.DeviceWidth() - 1}) {
        if (x < 0 || x >= buffer.DeviceWidth()) continue;
        const TColor expected = x < oldWidth && y < oldHeight ? RGB(y % 256, y / 256, step) : fill;
        ASSERT_EQ(buffer.DevicePixel(x, y), expected)
            << "step " << step << " at " << x << ", " << y;
      }
    }
    if (__asan_address_is_poisoned == nullptr) continue;
    const std::uint32_t* last = buffer.Row(buffer.DeviceHeight() - 1) + buffer.DeviceWidth() - 1;
    EXPECT_FALSE(__asan_address_is_poisoned(last)) << "step " << step;
    EXPECT_TRUE(__asan_address_is_poisoned(last + 1)) << "step " << step;
  }
}

// Memory for more pixels than bytes can count fails as an allocation does,
// instead of wrapping round to a small block.
TEST(PixelMemory, ACountBeyondTheAddressSpaceFails) {
  EXPECT_THROW(PixelMemory(std::numeric_limits<std::size_t>::max() / 2), std::bad_alloc);
  EXPECT_GE(PixelMemory(300000).Count(), 300000U);
}

// The memory a larger size leaves behind is kept, but no place to draw: with
// AddressSanitizer, an access just past the last pixel of the current size
// is reported, at the same ratio and after a change of ratio.
TEST(PixelBuffer, MemoryLeftFromALargerSizeIsOffLimits) {
  if (__asan_address_is_poisoned == nullptr) GTEST_SKIP() << "built without AddressSanitizer";
  PixelBuffer buffer(40, 30);
  const struct {
    int Width, Height;
    double Ratio;
  } sizes[] = {{20, 10, 1.0}, {30, 20, 1.0}, {10, 10, 2.0}, {41, 30, 1.0}, {7, 3, 1.0}};
  for (const auto& size : sizes) {
    buffer.Resize(size.Width, size.Height, size.Ratio, clWhite);
    const std::uint32_t* last = buffer.Row(buffer.DeviceHeight() - 1) + buffer.DeviceWidth() - 1;
    EXPECT_FALSE(__asan_address_is_poisoned(last)) << size.Width << "x" << size.Height;
    EXPECT_TRUE(__asan_address_is_poisoned(last + 1)) << size.Width << "x" << size.Height;
  }
}

// A fill inside the buffer sets exactly its span, narrow or wide; one that
// reaches outside (past the right edge into the next row, past the last row,
// before the first) raises and sets nothing, at any width.
TEST(PixelBuffer, FillsSetTheirSpanAndNothingOutsideTheBuffer) {
  PixelBuffer buffer(40, 6);
  const std::uint32_t red = buffer.Pack(clRed);
  buffer.FillDevice(2, 1, 38, 3, red);  // wide
  buffer.FillDevice(5, 4, 9, 6, red);   // narrow
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool inside = (x >= 2 && x < 38 && y >= 1 && y < 3) || (x >= 5 && x < 9 && y >= 4);
      ASSERT_EQ(buffer.DevicePixel(x, y), inside ? clRed : clWhite) << x << ", " << y;
    }
  }

  const TRect outside[] = {{30, 0, 41, 2}, {0, 5, 40, 7},  {-1, 0, 20, 1},
                           {0, -1, 3, 2},  {39, 5, 41, 6}, {0, 0, 40, INT_MAX}};
  for (const TRect& span : outside) {
    PixelBuffer fresh(40, 6);
    EXPECT_THROW(fresh.FillDevice(span.Left, span.Top, span.Right, span.Bottom, red), Exception)
        << span.Left << ", " << span.Top << ", " << span.Right << ", " << span.Bottom;
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(fresh.DevicePixel(x, y), clWhite) << x << ", " << y;
    }
  }
}

// The two pixel layouts window systems take, byte by byte in memory.
TEST(PixelBuffer, PixelFormatsLayOutTheirBytes) {
  const TColor color = RGB(0x12, 0x34, 0x56);
  PixelBuffer rgba(1, 1, 1.0, color, TPixelFormat::Rgba32);
  unsigned char bytes[4];
  std::memcpy(bytes, rgba.Pixels(), 4);
  EXPECT_EQ(bytes[0], 0x12);
  EXPECT_EQ(bytes[1], 0x34);
  EXPECT_EQ(bytes[2], 0x56);
  EXPECT_EQ(bytes[3], 0xFF);
  PixelBuffer xrgb(1, 1, 1.0, color, TPixelFormat::Xrgb32);
  EXPECT_EQ(*xrgb.Pixels(), 0xFF123456u);
  EXPECT_EQ(rgba.Pixel(0, 0), color);
  EXPECT_EQ(xrgb.Pixel(0, 0), color);
}

// Sizes and ratios out of range give a usable buffer.
TEST(PixelBuffer, AbsurdSizesAndRatiosStaySound) {
  PixelBuffer empty(0, -5, 0.0);
  EXPECT_EQ(empty.Width(), 1);
  EXPECT_EQ(empty.Height(), 1);
  EXPECT_GE(empty.DeviceWidth(), 1);
  PixelBuffer odd(4, 4, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(odd.DevicePixelRatio(), 1.0);
}

}  // namespace
