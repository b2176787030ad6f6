/*
 * Plays seeded random event sequences against one main window, and tests the checker behind such
 * runs. In the first test a seed becomes a sequence, Session::Run plays it, and the first one to
 * fail is shrunk and run again for the message. The second test breaks a freshly reset scene in
 * one way per case and expects CheckScene to report it; a rule that never fires would otherwise
 * look like a sound scene.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "event_script.h"
#include "testing/forms/testing.h"
#include "testing/gtest/pellweir_fixture.h"

namespace {

using namespace reliability;

// The defaults, or what QUORVANT_STORM_SEED and QUORVANT_STORM_SEQUENCES ask
// for: one failing seed to replay, or fewer sequences in the sanitizer build,
// where an event costs several times as much.
long long FromEnvironment(const char* name, long long fallback) {
  const char* value = std::getenv(name);
  // Only an unset variable gives the fallback; atoll reads text that is no number as 0.
  return value != nullptr ? std::atoll(value) : fallback;
}

// The events a seed stands for: random bytes read as events.
std::vector<Event> RandomSequence(std::uint64_t seed, std::size_t count) {
  // A new generator for each sequence makes it depend on its seed alone, not on how many were
  // played before.
  std::mt19937_64 random(seed);
  return RandomEvents(random, count);
}

TEST(EventStorm, EveryEventKeepsTheSceneSound) {
  const long long firstSeed = FromEnvironment("QUORVANT_STORM_SEED", 1);
  const long long sequences = FromEnvironment("QUORVANT_STORM_SEQUENCES", 2000);
  constexpr std::size_t kEventsPerSequence = 40;

  Session session;
  long long played = 0;
  for (long long n = 0; n < sequences; ++n) {
    // Seeds run on from the first: the defaults give 1 to 2000. To replay seed 37 alone, set the
    // seed to 37 and the sequences to 1.
    const auto seed = static_cast<std::uint64_t>(firstSeed + n);
    const std::vector<Event> events = RandomSequence(seed, kEventsPerSequence);
    if (const std::optional<Failure> failure = session.Run(events)) {
      const std::vector<Event> shrunk = Shrink(session, events);
      // Shrinking keeps a sequence that fails, not necessarily with the same fault, so the short
      // one is run again to report its own. FAIL then leaves the test, and later seeds are not
      // played.
      const std::optional<Failure> again = session.Run(shrunk);
      FAIL() << "seed " << seed << " fails after event " << failure->AfterEvent << ": "
             << failure->Fault << "\nshrunk to " << shrunk.size() << " events: " << Describe(shrunk)
             << "\nwhich fail with: " << (again ? again->Fault : std::string("nothing"));
    }
    played += static_cast<long long>(events.size());
  }
  std::cout << sequences << " sequences, " << played << " events, seeds " << firstSeed << " to "
            << firstSeed + sequences - 1 << ": the scene stayed sound\n";
}

// Each rule of the checker catches the fault it is there for.
class SceneCheckTest : public PellweirTest {};

TEST_F(SceneCheckTest, ReportsEachBrokenRule) {
  struct Case {
    const char* fault;
    std::function<void(TPellweir&)> breakScene;
    const char* reported;
  };
  // Visible is what makes the checker treat a block as fed, hence "fed block" in the second case
  // and "waiting block" in the third.
  const std::vector<Case> cases{
      {"blocks swapped",
       [](TPellweir& f) { std::swap(f.Blocks->Items[0]->Text, f.Blocks->Items[1]->Text); },
       "block 0 is \"N\""},
      {"fed block on no list", [](TPellweir& f) { f.Blocks->Items[0]->Visible = true; },
       "fed block 0 is on 0 lists"},
      {"waiting block on the belt",
       [](TPellweir& f) { f.Belts->Items[0]->Blocks.Add(f.Blocks->Items[3]); },
       "waiting block 3 is on 1 lists"},
      {"block in the wrong bucket",
       [](TPellweir& f) {
         f.Blocks->Items[0]->Visible = true;
         f.Buckets->Items[0]->Blocks.Add(f.Blocks->Items[0]);
       },
       "block 0 is in bucket 0"},
      {"Floor not moved up",
       [](TPellweir& f) {
         // A landed block has to raise Floor by 35; here it lies in the bucket while Floor stays
         // where it was.
         TBlock* block = f.Blocks->Items[1];
         block->Visible = block->Landed = true;
         block->Top = f.Buckets->Items[0]->Floor - 35;
         f.Buckets->Items[0]->Blocks.Add(block);
       },
       "bucket 0 has Floor"},
      {"falling block through the floor",
       [](TPellweir& f) {
         TBlock* block = f.Blocks->Items[1];
         block->Visible = true;
         block->Top = f.Buckets->Items[0]->Floor - 35;
         f.Buckets->Items[0]->Blocks.Add(block);
       },
       "below Floor"},
      {"fed out of order",
       [](TPellweir& f) {
         f.Blocks->Items[1]->Visible = true;
         f.Belts->Items[0]->Blocks.Add(f.Blocks->Items[1]);
       },
       "block 1 was fed before an earlier one"},
      {"speed out of range", [](TPellweir& f) { f.Speed = 21; }, "Speed is 21"},
      {"angle out of range", [](TPellweir& f) { f.Belts->Items[0]->Angle = 360; }, "angle is 360"},
      {"stale layout", [](TPellweir& f) { f.HousingWidth += 1; }, "laid out for another size"},
      {"caption out of step", [](TPellweir& f) { f.StartPauseBtn->Caption = "Pause"; },
       "the caption is \"Pause\" while the timer is off"},
      {"lamp lit while paused", [](TPellweir& f) { f.LampOn = true; }, "lamp is lit"},
      {"blink count out of range", [](TPellweir& f) { f.BlinkCount = 10; }, "BlinkCount is 10"},
      {"window left disabled", [](TPellweir& f) { f.Enabled = false; }, "takes no input"},
  };
  ShowAt(700, 540, 708);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // Caption, lamp, blink count and Enabled are put back by hand and the rest is left to
    // ResetScene; the assertion below shows that nothing of the case before remains.
    Pellweir->StartPauseBtn->Caption = "Start";
    Pellweir->LampOn = false;
    Pellweir->BlinkCount = 0;
    Pellweir->Enabled = true;
    Pellweir->ResetScene();
    const BlockTable table = TableOf(*Pellweir);
    ASSERT_EQ(CheckScene(*Pellweir, table), "");
    c.breakScene(*Pellweir);
    // A scene without a fault gives an empty text, in which no report is found, so a missed fault
    // fails here.
    EXPECT_NE(CheckScene(*Pellweir, table).find(c.reported), std::string::npos)
        << CheckScene(*Pellweir, table);
  }
  Pellweir->ResetScene();
}

}  // namespace
