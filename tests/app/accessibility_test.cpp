/*
 * Checks what the main window tells assistive technology: the client area's role, name and
 * description, the speed buttons' tooltips, and the sentences it announces. The fixture shows the
 * window paused and lets pending announcements pass, so each test starts from a quiet state. Tests
 * then click buttons and call Tick themselves, and compare the texts with the scene. Announcements
 * come after a quiet time, so a test calls WaitForAnnouncements before it counts them, except
 * where it checks what happens before that time is over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "forms/timer.h"
#include "scene_snapshot.h"
#include "testing/gtest/pellweir_fixture.h"
#include "testing/scene/scene_state.h"

namespace {

using testing_support::AnnouncementCount;
using testing_support::Click;
using testing_support::LastAnnouncement;
using testing_support::WaitForAnnouncements;

// The description before the first click: all 3 * 7 = 21 blocks still wait in the hopper.
constexpr const char* kAtRest =
    "Paused at speed 10 of 20. 21 blocks in the hopper, 0 on the belt; "
    "red 0 of 7, green 0 of 7, blue 0 of 7.";

// The window shown at rest, paused, with the ticks in the test's hands.
class AccessibilityTest : public PellweirTest {
 protected:
  // The hour-long interval keeps Timer1 from coming due by itself during a test. The wait comes
  // last so that a sentence caused by showing the window is not counted in a test's own figures.
  void SetUp() override {
    PellweirTest::SetUp();
    ShowAt(1016, 700, 1024);
    Pellweir->Timer1->Interval = 3'600'000;
    WaitForAnnouncements();
  }

  // The timer limit is static and would carry over into the next test, so it is lifted here even
  // when a test has failed. The base class goes last because it destroys the form.
  void TearDown() override {
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    TTimer::LimitSystemTimers(std::nullopt);
    PellweirTest::TearDown();
  }

  static std::string Description() {
    return testing_support::AccessibleClient(*Pellweir).Description;
  }

  // Hides the testing_support::Click named above, hence the qualified call inside.
  static void Click(TButton* button, int times = 1) {
    for (int i = 0; i < times; ++i)
      testing_support::Click(*button);
  }

  // Has no cap on ticks: it returns only when every block has landed, so the scene must be able to
  // get there.
  static void RunToTheEnd() {
    while (!AllLanded(*Pellweir))
      Tick();
  }
};

// The blocks' places counted from the scene itself.
std::string PlacesCountedFromTheScene() {
  // A block that has not left the hopper is one that is not visible. With 1 such block, 2 on the
  // belt and 6 in each bucket, the result is "1 block in the hopper, 2 on the belt; red 6 of 7,
  // green 6 of 7, blue 6 of 7."
  int hopper = 0;
  for (const TBlock* block : *Pellweir->Blocks)
    hopper += block->Visible ? 0 : 1;
  std::string places = std::to_string(hopper) + (hopper == 1 ? " block" : " blocks") +
                       " in the hopper, " +
                       std::to_string(Pellweir->Belts->Items[0]->Blocks.Count()) + " on the belt; ";
  // The order must match Buckets->Items, as the index alone pairs a name with its bucket.
  const char* names[] = {"red", "green", "blue"};
  for (int i = 0; i < 3; ++i) {
    places += std::string(i > 0 ? ", " : "") + names[i] + " " +
              std::to_string(Pellweir->Buckets->Items[i]->Blocks.Count()) + " of 7";
  }
  return places + ".";
}

TEST_F(AccessibilityTest, TheClientAreaIsAnAnimationNamedAndDescribedByTheMachinesState) {
  const testing_support::TAccessibleClient client = testing_support::AccessibleClient(*Pellweir);
  EXPECT_EQ(client.Role, "animation");
  EXPECT_EQ(client.Name, "Sorting machine");
  EXPECT_EQ(client.Index, 0);
  EXPECT_EQ(client.Description, kAtRest);

  Click(Pellweir->StartPauseBtn);
  Click(Pellweir->FasterBtn, 2);
  EXPECT_EQ(Description(),
            "Running at speed 12 of 20. 21 blocks in the hopper, 0 on the belt; "
            "red 0 of 7, green 0 of 7, blue 0 of 7.");

  // Mid-run the places follow the scene, tick by tick.
  for (int i = 0; i < 120; ++i) {
    Tick();
    // ASSERT stops at the first tick that differs, where EXPECT could repeat the same failure up
    // to 120 times.
    ASSERT_EQ(Description(), "Running at speed 12 of 20. " + PlacesCountedFromTheScene())
        << "after tick " << i + 1;
  }

  // With the last block down the places give way to "All 21 blocks sorted"; the click then changes
  // only Running to Paused.
  RunToTheEnd();
  Click(Pellweir->StartPauseBtn);
  EXPECT_EQ(
      Description(),
      "Paused at speed 12 of 20. All 21 blocks sorted; red 7 of 7, green 7 of 7, blue 7 of 7.");
}

TEST_F(AccessibilityTest, FasterAndSlowerCarryTheSpeedInTheirTooltipAndDescription) {
  struct Case {
    TButton* TPellweir::*button;
    int clicks;
    std::string hint;
  };
  // The cases build on each other, each starting at the speed the last one left: 10, then 10 + 3 =
  // 13, then 13 + 20 held at 20, 20 - 1 = 19, 19 - 30 held at 1, and back to 10 by Reset. The null
  // button checks the texts before any click.
  const Case cases[] = {
      {nullptr, 0, "Speed 10 of 20"},
      {&TPellweir::FasterBtn, 3, "Speed 13 of 20"},
      {&TPellweir::FasterBtn, 20, "Speed 20 of 20, the fastest"},
      {&TPellweir::SlowerBtn, 1, "Speed 19 of 20"},
      {&TPellweir::SlowerBtn, 30, "Speed 1 of 20, the slowest"},
      {&TPellweir::ResetBtn, 1, "Speed 10 of 20"},
  };
  for (const Case& c : cases) {
    if (c.button != nullptr) Click(Pellweir->*c.button, c.clicks);
    for (TButton* button : {Pellweir->FasterBtn, Pellweir->SlowerBtn}) {
      EXPECT_EQ(testing_support::Tooltip(*button), c.hint);
      EXPECT_EQ(testing_support::AccessibleDescription(*button), c.hint);
    }
  }
  EXPECT_EQ(testing_support::Tooltip(*Pellweir->StartPauseBtn), "");
}

// Eight clicks without a wait between them end at 10 + 5 - 2 = 13, and only that speed is said.
TEST_F(AccessibilityTest, ClicksInQuickSuccessionGiveOneSentenceWithTheFinalState) {
  const int before = AnnouncementCount(*Pellweir);
  Click(Pellweir->StartPauseBtn);
  Click(Pellweir->FasterBtn, 5);
  Click(Pellweir->SlowerBtn, 2);
  WaitForAnnouncements();
  EXPECT_EQ(AnnouncementCount(*Pellweir), before + 1);
  EXPECT_EQ(LastAnnouncement(*Pellweir), "Running at speed 13 of 20.");

  Click(Pellweir->StartPauseBtn);
  WaitForAnnouncements();
  EXPECT_EQ(AnnouncementCount(*Pellweir), before + 2);
  EXPECT_EQ(LastAnnouncement(*Pellweir), "Paused at speed 13 of 20.");

  // Faster at the top speed changes nothing and says nothing.
  Click(Pellweir->FasterBtn, 7);
  // 13 + 7 reaches 20 and gives the third sentence. Waiting here keeps it apart from the next
  // three clicks, whose silence could not be told otherwise.
  WaitForAnnouncements();
  Click(Pellweir->FasterBtn, 3);
  WaitForAnnouncements();
  EXPECT_EQ(AnnouncementCount(*Pellweir), before + 3);
  EXPECT_EQ(LastAnnouncement(*Pellweir), "Paused at speed 20 of 20.");
}

// The quiet time is waited for with one of the system's timers, counted as
// any other: with none to be had the sentence is said at once, and once it
// is said the timer is given back for the machine's own ticks.
TEST_F(AccessibilityTest, TheQuietTimeTakesOneOfTheSystemsTimersWhileItWaits) {
  TTimer::LimitSystemTimers(0);
  const int before = AnnouncementCount(*Pellweir);
  Click(Pellweir->FasterBtn);
  EXPECT_EQ(AnnouncementCount(*Pellweir), before + 1);
  EXPECT_EQ(LastAnnouncement(*Pellweir), "Paused at speed 11 of 20.");

  TTimer::LimitSystemTimers(1);
  Click(Pellweir->FasterBtn);
  // The count has not moved yet: the one timer allowed is now measuring the quiet time.
  EXPECT_EQ(AnnouncementCount(*Pellweir), before + 1);
  WaitForAnnouncements();
  EXPECT_EQ(AnnouncementCount(*Pellweir), before + 2);
  // Timer1 can start only if the announcement has given that single timer back.
  Click(Pellweir->StartPauseBtn);
  EXPECT_TRUE(Pellweir->Timer1->Enabled);
}

// A whole run: each bucket's filling and the end are said once, and the
// ticks between them say nothing; a reset after it is said, a repaint of the
// scene at rest is not.
TEST_F(AccessibilityTest, TheRunsMomentsAreSaidOnceAndOrdinaryTicksSayNothing) {
  Click(Pellweir->StartPauseBtn);
  Click(Pellweir->FasterBtn, 10);
  // Lets the sentence for these clicks pass before the count is taken, so that the loop counts
  // only what the run itself says.
  WaitForAnnouncements();
  int count = AnnouncementCount(*Pellweir);
  std::vector<std::string> said;
  for (int tick = 1; !AllLanded(*Pellweir); ++tick) {
    const int full = FullBuckets(*Pellweir);
    Tick();
    // A tick filled a bucket if the number of full ones changed across it. The loop waits after
    // such a tick and after every 40th, where the count must stay as it was.
    const bool filled = FullBuckets(*Pellweir) != full;
    // Waiting for the quiet time after every tick would take minutes.
    if (!filled && tick % 40 != 0) continue;
    WaitForAnnouncements();
    if (filled) {
      ASSERT_EQ(AnnouncementCount(*Pellweir), ++count);
      said.push_back(LastAnnouncement(*Pellweir));
    } else {
      ASSERT_EQ(AnnouncementCount(*Pellweir), count) << LastAnnouncement(*Pellweir);
    }
  }
  // Three buckets fill but only two are announced as full: filling the last one also ends the run,
  // and the closing sentence takes its place.
  ASSERT_EQ(said.size(), 3U) << ::testing::PrintToString(said);
  EXPECT_THAT(said[0],
              ::testing::MatchesRegex("The (red|green|blue) bucket is full with 7 blocks\\."));
  EXPECT_THAT(said[1],
              ::testing::MatchesRegex("The (red|green|blue) bucket is full with 7 blocks\\."));
  EXPECT_NE(said[0], said[1]);
  EXPECT_EQ(said[2], "All 21 blocks sorted.");

  for (int i = 0; i < 20; ++i)
    Tick();
  WaitForAnnouncements();
  EXPECT_EQ(AnnouncementCount(*Pellweir), count);

  Click(Pellweir->ResetBtn);
  WaitForAnnouncements();
  EXPECT_EQ(AnnouncementCount(*Pellweir), count + 1);
  EXPECT_EQ(LastAnnouncement(*Pellweir), "Reset: 21 blocks in the hopper, speed 10 of 20.");
  testing_support::Expose(*Pellweir);
  // A second Reset finds the scene already fresh, so it adds no sentence either.
  Click(Pellweir->ResetBtn);
  WaitForAnnouncements();
  EXPECT_EQ(AnnouncementCount(*Pellweir), count + 1);
}

}  // namespace
