#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <iostream>

#include "event_script.h"
#include "testing/gtest/pellweir_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator, which stands in for the C library's; declared
// here since not every compiler ships its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using namespace reliability;
using testing_support::Click;
using testing_support::ProcessEvents;

// The bytes the program holds on the heap, from whichever allocator is in
// charge.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// The soak's length, unless QUORVANT_SOAK_TICKS asks for another (the
// sanitizer build, where a tick costs several times as much, runs a tenth).
int SoakTicks() {
  const char* value = std::getenv("QUORVANT_SOAK_TICKS");
  return value != nullptr ? std::atoi(value) : 200'000;
}

// Runs of different lengths: some end before the hopper is empty, some long
// after every block has come to rest.
constexpr std::array<int, 4> kRunLengths{450, 1300, 800, 2100};
// A click on Faster or Slower every so many ticks; the direction changes
// from run to run, so that the speed also stays at either bound for a while.
constexpr int kTicksPerSpeedClick = 37;
constexpr int kTicksPerLoopRun = 10;
// A run ends with a click on Reset and as many repaints, which reset the
// scene too; the many resets make a leak in a reset add up.
constexpr int kRepaintsPerRun = 9;
// Qt's caches of fonts, glyphs and events grow and shrink by a few hundred
// bytes at a time, partly on timers of their own, so that two moments of the same
// state rarely agree to the byte; over a soak they have been seen to drift
// by up to 8 KiB either way. Any allocation left behind per tick, per click
// or per reset adds up to far more than this.
constexpr std::size_t kQtCacheDrift = 32 * 1024;

class SoakTest : public PellweirTest {
 protected:
  // One run: ticks with speed changes, then a click on Reset. Returns the
  // first fault the scene showed.
  std::string Run(int run, int ticks) {
    TButton& speed = run % 2 == 0 ? *Pellweir->FasterBtn : *Pellweir->SlowerBtn;
    for (int t = 1; t <= ticks; ++t) {
      DeliverTick();
      if (t % kTicksPerSpeedClick == 0) Click(speed);
      if (t % kTicksPerLoopRun == 0) ProcessEvents();
      if (std::string fault = CheckScene(*Pellweir, table); !fault.empty()) return fault;
    }
    Click(*Pellweir->ResetBtn);
    for (int repaint = 0; repaint < kRepaintsPerRun; ++repaint) {
      testing_support::Expose(*Pellweir);
      ProcessEvents();
    }
    return CheckScene(*Pellweir, table);
  }

  BlockTable table;
};

TEST_F(SoakTest, LongRunKeepsTheSceneSoundAndTheHeapFlat) {
  ShowAt(700, 540, 708);
  Pellweir->Timer1->Interval = 24 * 60 * 60 * 1000;  // the test delivers the ticks
  Click(*Pellweir->StartPauseBtn);
  ProcessEvents();
  table = TableOf(*Pellweir);

  // Caches fill during the first runs of each kind: the glyphs, the fonts,
  // Qt's own.
  for (int run = 0; run < 2 * static_cast<int>(kRunLengths.size()); ++run) {
    ASSERT_EQ(Run(run, kRunLengths[run % kRunLengths.size()]), "");
  }
  const std::size_t before = HeapInUse();

  const int soakTicks = SoakTicks();
  int ticks = 0;
  for (int run = 0; ticks < soakTicks; ++run) {
    const int length = std::min(kRunLengths[run % kRunLengths.size()], soakTicks - ticks);
    ASSERT_EQ(Run(run, length), "") << "in the run from tick " << ticks;
    ticks += length;
  }

  const std::size_t after = HeapInUse();
  std::cout << ticks << " ticks: " << before << " bytes on the heap before, " << after
            << " after\n";
  EXPECT_LE(after, before + kQtCacheDrift)
      << "the heap grew from " << before << " to " << after << " bytes in " << ticks << " ticks";
  EXPECT_TRUE(errors.empty());
}

}  // namespace
