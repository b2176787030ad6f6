#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "event_script.h"
#include "testing/forms/testing.h"
#include "testing/gtest/canvas_pixels.h"

namespace {

using namespace reliability;

// Everything an input can change: where each block is, the buckets and the
// rollers, the run state, the window's size and every pixel of the picture.
struct Outcome {
  struct Place {
    bool Visible, Landed;
    int Left, Top;
    bool operator==(const Place&) const = default;
  };
  std::vector<Place> Blocks;
  std::vector<int> Floors;
  int Angle, Speed, BlinkCount;
  bool LampOn, Running;
  std::string Caption;
  int Width, Height;
  std::vector<TColor> Picture;

  bool operator==(const Outcome&) const = default;

  static Outcome Take() {
    const TPellweir& form = *Pellweir;
    Outcome outcome{};
    for (const TBlock* block : *form.Blocks)
      outcome.Blocks.push_back({block->Visible, block->Landed, block->Left, block->Top});
    for (const TBucket* bucket : *form.Buckets)
      outcome.Floors.push_back(bucket->Floor);
    outcome.Angle = form.Belts->Items[0]->Angle;
    outcome.Speed = form.Speed;
    outcome.BlinkCount = form.BlinkCount;
    outcome.LampOn = form.LampOn;
    outcome.Running = form.Timer1->Enabled;
    outcome.Caption = form.StartPauseBtn->Caption;
    outcome.Width = form.ClientWidth;
    outcome.Height = form.ClientHeight;
    outcome.Picture = Pixels(*form.Canvas);
    return outcome;
  }
};

// Plays the input from the state the session brings the window back to, and
// looks at what it left.
Outcome PlayAndTake(Session& session, const std::vector<Event>& input) {
  session.Restore();
  for (const Event& event : input)
    session.Play(event);
  testing_support::ProcessEvents();
  return Outcome::Take();
}

// What an input does does not depend on what the window went through before:
// played first, and again after a thousand other inputs, it leaves the same
// scene, run state and picture. The input ends mid-run, at another size,
// faster, with blocks on the belt and falling, paused after a click that came
// during a tick.
TEST(Session, AnInputEndsTheSameAloneAndAfterAThousandOthers) {
  std::vector<Event> input{{Action::Resize, 651, 522}, {Action::StartPause}};
  input.insert(input.end(), 130, Event{Action::Tick});
  input.insert(input.end(), 3, Event{Action::Faster});
  input.push_back({Action::ClickDuringTick, 0, 0, Target::Slower});
  input.insert(input.end(), 37, Event{Action::Tick});
  input.push_back({Action::ClickDuringTick, 0, 0, Target::StartPause});

  Session session;
  const Outcome alone = PlayAndTake(session, input);
  ASSERT_EQ(alone.Speed, 12);
  ASSERT_FALSE(alone.Running);
  ASSERT_EQ(alone.Width, 651);

  std::mt19937_64 random(2024);
  for (int i = 0; i < 1000; ++i) {
    const std::vector<Event> other = RandomEvents(random, 1 + random() % 20);
    const std::optional<Failure> failure = session.Run(other);
    ASSERT_FALSE(failure) << "input " << i << ": " << failure->Fault << "\n" << Describe(other);
  }
  EXPECT_TRUE(PlayAndTake(session, input) == alone);
}

// A rebuild that draws a picture unlike a fresh reset's is found at that
// event, whichever picture it is compared with: the start-up one, or the one
// a reset drew at the first rebuild at that size in the sequence.
TEST(Session, APictureUnlikeAFreshResetsIsFoundAtTheRebuildThatDrewIt) {
  Session session;
  const TNotifyEvent reset = Pellweir->ResetBtn->OnClick;
  int clicks = 0;
  int faultyClick = -1;
  Pellweir->ResetBtn->OnClick = [&](TObject* sender) {
    reset(sender);
    if (clicks++ != faultyClick) return;
    Pellweir->Canvas->Brush.Color = clRed;
    Pellweir->Canvas->FillRect(5, 5, 6, 6);
  };
  const Event resize{Action::Resize, 800, 600};
  const Event click{Action::Reset};
  const struct {
    std::vector<Event> Events;
    int FaultyClick;
    int AfterEvent;
  } cases[] = {
      {{click, click}, 1, 1},         {{resize, click, click}, 0, 1},
      {{resize, click, click}, 1, 2}, {{resize, {Action::Resize, 700, 540}, click}, 0, 2},
      {{click, resize, click}, 1, 2},
  };
  for (const auto& c : cases) {
    clicks = 0;
    faultyClick = c.FaultyClick;
    const std::optional<Failure> failure = session.Run(c.Events);
    ASSERT_TRUE(failure) << Describe(c.Events);
    EXPECT_EQ(failure->AfterEvent, c.AfterEvent) << Describe(c.Events);
    EXPECT_NE(failure->Fault.find("fresh reset"), std::string::npos) << failure->Fault;
  }
  faultyClick = -1;
  EXPECT_FALSE(session.Run({resize, click, click}));
  Pellweir->ResetBtn->OnClick = reset;
}

}  // namespace
