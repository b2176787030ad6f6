// The program's own --record, run as a user runs it, and its file decoded with
// libwebp: the frames against the scene as the window draws it in this test's
// own process, at the same client size.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/machine_facts.h"
#include "recorded_run.h"
#include "testing/gtest/pellweir_fixture.h"

namespace ts = testing_support;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The button face a recording shows, whatever the desktop's theme.
constexpr TColor kRecordedButtonFace = RGB(0xEF, 0xEF, 0xEF);

std::string MakeFolder() {
  std::string folder = ::testing::TempDir() + "quorvant-record-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) return {};
  return folder;
}

// The window at the recording's size with no frame, as the recorder's window
// has none, with the system colours a recording has.
class RecordTest : public PellweirTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = MakeFolder();
    path_ = folder_ + "/run.webp";
    result_ = RunProgram(
        {"--record", path_, "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight)});
    animation_ = DecodeWebp(path_);
  }

  static void TearDownTestSuite() {
    std::remove(path_.c_str());
    rmdir(folder_.c_str());
  }

  void SetUp() override {
    ts::SetSystemButtonFace(kRecordedButtonFace);
    PellweirTest::SetUp();
    ShowAt(kWidth, kHeight, kWidth);
    // The ticks are in the test's hands: the real timer's interval is
    // stretched so that it never adds a tick of its own while the event loop
    // runs, however long the test's ticks take.
    Pellweir->Timer1->Interval = 3'600'000;
  }

  // Where the frames show the recorder's own drawing of the controls.
  bool UnderControls(int x, int y) const {
    for (const TWinControl* control : {static_cast<const TWinControl*>(Pellweir->Panel1),
                                       static_cast<const TWinControl*>(Pellweir->StatusBar1)}) {
      if (x >= control->Left && x < control->Left + control->Width && y >= control->Top &&
          y < control->Top + control->Height) {
        return true;
      }
    }
    return false;
  }

  // The pixels where a frame and the window's image differ, the controls
  // left out.
  int Mismatches(const DecodedPicture& frame) {
    if (underControls_.empty()) {
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
          underControls_.push_back(UnderControls(x, y));
      }
    }
    int mismatches = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (!underControls_[static_cast<std::size_t>(y * kWidth + x)] &&
            frame.At(x, y) != Pellweir->Canvas->Pixel(x, y))
          ++mismatches;
      }
    }
    return mismatches;
  }

  // The user's Start, then ticks until every block is at rest; how many.
  int TicksUntilAllRest() {
    ts::Click(*Pellweir->StartPauseBtn);
    int ticks = 0;
    while (!GatherFacts(*Pellweir).AllSorted() && ticks < 100000) {
      Pellweir->Timer1Timer(nullptr);
      ++ticks;
    }
    ts::ProcessEvents();
    return ticks;
  }

  // UnderControls for each pixel, row by row, once asked.
  std::vector<bool> underControls_;
  static std::string folder_;
  static std::string path_;
  static ProgramResult result_;
  static DecodedAnimation animation_;
};

std::string RecordTest::folder_;
std::string RecordTest::path_;
ProgramResult RecordTest::result_;
DecodedAnimation RecordTest::animation_;

// The faces of the blocks standing in a column of a frame: runs of white
// between the black outlines they share.
int BlocksInColumn(const DecodedPicture& frame, int x, int top, int bottom) {
  int blocks = 0;
  bool inFace = false;
  for (int y = top; y < bottom; ++y) {
    const bool white = frame.At(x, y) == clWhite;
    if (white && !inFace) ++blocks;
    inFace = white;
  }
  return blocks;
}

// A rectangle of a frame's pixels, row by row.
std::vector<std::uint32_t> Pixels(const DecodedPicture& frame, const TRect& rect) {
  std::vector<std::uint32_t> pixels;
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    for (int x = rect.Left; x < rect.Right; ++x)
      pixels.push_back(frame.At(x, y));
  }
  return pixels;
}

TEST_F(RecordTest, RecordsTheRunFromTheWindowAtRestToTheLastBlockAtRest) {
  ASSERT_EQ(result_.Status, 0) << result_.Errors;
  EXPECT_EQ(result_.Errors, "");
  ASSERT_EQ(animation_.First.Width, kWidth);
  ASSERT_EQ(animation_.First.Height, kHeight);

  // The first frame is the window as it opens, pixel for pixel.
  EXPECT_EQ(Mismatches(animation_.First), 0);
  // The run control shows: the sky-blue panel with its buttons, the first one
  // reading Start on the button face.
  EXPECT_EQ(animation_.First.At(Pellweir->Panel1->Left + 4, Pellweir->Panel1->Top + 4), clSkyBlue);
  EXPECT_EQ(animation_.First.At(Pellweir->Panel1->Left + 16 + 3, Pellweir->Panel1->Top + 8 + 3),
            kRecordedButtonFace);

  // Then one frame a tick, 100 ms each, until the ticks that bring every
  // block to rest have run; the last frame is held two seconds more.
  const int ticks = TicksUntilAllRest();
  ASSERT_EQ(animation_.Milliseconds.size(), static_cast<std::size_t>(ticks) + 1);
  for (std::size_t i = 0; i + 1 < animation_.Milliseconds.size(); ++i)
    ASSERT_EQ(animation_.Milliseconds[i], 100) << "frame " << i;
  EXPECT_EQ(animation_.Milliseconds.back(), 100 + 2000);

  // The last frame is the window after those ticks: seven blocks in each
  // bucket.
  EXPECT_EQ(Mismatches(animation_.Last), 0);
  for (const TBucket* bucket : *Pellweir->Buckets) {
    const TBlock* first = bucket->Blocks.Items[0];
    EXPECT_EQ(
        BlocksInColumn(animation_.Last, first->Left + 3, bucket->Top, bucket->Top + bucket->Height),
        7);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(RecordTest, RecordsTheSameBytesEachTime) {
  ASSERT_EQ(result_.Status, 0) << result_.Errors;
  const std::string folder = MakeFolder();
  const std::string again = folder + "/run.webp";
  const ProgramResult second = RunProgram(
      {"--record", again, "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight)});
  ASSERT_EQ(second.Status, 0) << second.Errors;
  const std::vector<std::uint8_t> first = ReadBytes(path_);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == ReadBytes(again));
  std::remove(again.c_str());
  rmdir(folder.c_str());
}

// Every frame is the window after as many ticks as frames came before it,
// and the run control changes with the first tick (Start becomes Pause): each
// frame stores only what changed, and nothing that changed may be left out.
TEST_F(RecordTest, EveryFrameIsTheWindowAfterItsTicks) {
  ASSERT_EQ(result_.Status, 0) << result_.Errors;
  const TButton& button = *Pellweir->StartPauseBtn;
  const TRect caption{Pellweir->Panel1->Left + button.Left, Pellweir->Panel1->Top + button.Top,
                      Pellweir->Panel1->Left + button.Left + button.Width,
                      Pellweir->Panel1->Top + button.Top + button.Height};
  int frame = 0;
  int wrongFrames = 0;
  std::vector<std::uint32_t> captionAtRest;
  bool captionChanged = false;
  DecodeWebp(path_, [&](const DecodedPicture& picture) {
    if (frame == 1) ts::Click(*Pellweir->StartPauseBtn);
    if (frame > 0) Pellweir->Timer1Timer(nullptr);
    if (Mismatches(picture) != 0 && ++wrongFrames == 1) ADD_FAILURE() << "frame " << frame;
    if (frame == 0) captionAtRest = Pixels(picture, caption);
    if (frame == 1) captionChanged = Pixels(picture, caption) != captionAtRest;
    ++frame;
  });
  EXPECT_EQ(wrongFrames, 0);
  EXPECT_TRUE(GatherFacts(*Pellweir).AllSorted());
  EXPECT_TRUE(captionChanged);
}

// Whether the caption inside a button of a frame is one glyph over and over:
// its ink (anything but the button face), column by column, equals itself
// moved on by some step, as a caption whose characters all became question
// marks (or boxes for a missing glyph) does.
bool RepeatsOneGlyph(const DecodedPicture& frame, const TRect& inner) {
  std::vector<std::vector<std::uint32_t>> columns;
  for (int x = inner.Left; x < inner.Right; ++x)
    columns.push_back(Pixels(frame, {x, inner.Top, x + 1, inner.Bottom}));
  const std::vector<std::uint32_t> blank(columns.front().size(), kRecordedButtonFace);
  const auto ink = [&blank](const auto& column) { return column != blank; };
  const auto first = std::find_if(columns.begin(), columns.end(), ink);
  const auto end = std::find_if(columns.rbegin(), columns.rend(), ink).base();
  for (auto step = 1; 2 * step <= end - first; ++step) {
    if (std::equal(first, end - step, first + step)) return true;
  }
  return false;
}

// Recorded in Russian, whose script the drawing core's single-byte text
// lacks, the buttons read their translated captions: each differs from the
// English one and is not one glyph repeated, as it would be were its
// characters drawn as question marks.
TEST_F(RecordTest, CaptionsInAnotherScriptAreDrawnInIt) {
  ASSERT_EQ(result_.Status, 0) << result_.Errors;
  const std::string folder = MakeFolder();
  const std::string path = folder + "/run.webp";
  ProgramLimits russian;
  russian.Environment = {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru"}, {"LC_ALL", ""}};
  const ProgramResult result =
      RunProgram({"--record", path, "--size",
                  std::to_string(kWidth) + "x" + std::to_string(kHeight), "--speed", "20"},
                 russian);
  ASSERT_EQ(result.Status, 0) << result.Errors;
  const DecodedAnimation recorded = DecodeWebp(path);
  std::remove(path.c_str());
  rmdir(folder.c_str());
  ASSERT_EQ(recorded.First.Width, kWidth);

  for (const TButton* button :
       {Pellweir->StartPauseBtn, Pellweir->FasterBtn, Pellweir->SlowerBtn, Pellweir->ResetBtn}) {
    const int left = Pellweir->Panel1->Left + button->Left;
    const int top = Pellweir->Panel1->Top + button->Top;
    const TRect inner{left + 2, top + 2, left + button->Width - 2, top + button->Height - 2};
    const std::vector<std::uint32_t> caption = Pixels(recorded.First, inner);
    EXPECT_NE(caption, Pixels(animation_.First, inner)) << button->Caption();
    EXPECT_NE(caption, std::vector<std::uint32_t>(caption.size(), kRecordedButtonFace));
    EXPECT_FALSE(RepeatsOneGlyph(recorded.First, inner)) << button->Caption();
  }
}

}  // namespace
