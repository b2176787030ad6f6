#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "event_mutator.h"
#include "event_script.h"

namespace {

using namespace reliability;

TEST(EventBytes, EncodeGivesBytesThatDecodeAsTheEvent) {
  const std::vector<Event> events{
      {Action::Tick},
      {Action::StartPause},
      {Action::Faster},
      {Action::Slower},
      {Action::Reset},
      {Action::Repaint},
      {Action::ResizeToMinimum},
      {Action::ClickDuringTick, 0, 0, Target::StartPause},
      {Action::ClickDuringTick, 0, 0, Target::Reset},
      {Action::MinimizeAndRestore},
      {Action::Restart},
      {Action::Hover, 0, 0, Target::Faster},
      {Action::PressAndLeave, 0, 0, Target::Reset},
      {Action::Focus, 0, 0, Target::Slower},
      {Action::Resize, 596, 505},
      {Action::Resize, 590, 500},
      {Action::Resize, 1101, 756},
      {Action::Resize, 591, 755},
      {Action::Resize, 0, 0},
      {Action::Resize, 510, 8},
      {Action::Resize, 1765, 1210},
      {Action::Resize, 3840, 2160},
      {Action::Resize, 8080, 755},
      {Action::Resize, 855, 5040},
  };
  for (const Event& event : events) {
    SCOPED_TRACE(Describe(event));
    EXPECT_EQ(Decode(Encode(event)), std::vector<Event>{event});
  }
  EXPECT_TRUE(Encode({Action::Resize, 589, 600}).empty());
  EXPECT_TRUE(Encode({Action::Resize, 700, 757}).empty());
  EXPECT_TRUE(Encode({Action::Resize, 3841, 2160}).empty());
}

// Each event's bytes decode as that event, in whatever order they are put,
// and a cut-off last event reads as Decode reads it.
TEST(EventBytes, SplitGivesEachEventItsOwnBytes) {
  std::mt19937 random(5);
  for (int n = 0; n < 200; ++n) {
    std::vector<std::uint8_t> bytes(random() % 40);
    for (std::uint8_t& byte : bytes)
      byte = static_cast<std::uint8_t>(random());
    const std::vector<Event> events = Decode(bytes);
    std::vector<std::vector<std::uint8_t>> split = SplitIntoEvents(bytes);
    ASSERT_EQ(split.size(), events.size());
    std::vector<std::uint8_t> joined;
    for (std::size_t i = split.size(); i-- > 0;) {
      ASSERT_EQ(Decode(split[i]), std::vector<Event>{events[i]});
      joined.insert(joined.end(), split[i].begin(), split[i].end());
    }
    std::vector<Event> reversed(events.rbegin(), events.rend());
    EXPECT_EQ(Decode(joined), reversed);
  }
}

// Mutations keep an input whole events within the size limit, and between
// them make every kind of event, long runs of ticks, clicks during each
// button's tick, resizes around the minimum, and runs of Faster or Slower
// long enough to take the speed from its start (10) to either end (1, 20).
TEST(EventMutator, MakesWholeEventsOfEveryKindWithinTheLimit) {
  const MutatorSettings settings{596, 505, nullptr};
  constexpr std::size_t kMaxSize = 1500;
  std::vector<std::uint8_t> input{40, 0, 0, 0};
  std::vector<int> kinds(14, 0), clicksDuringTick(4, 0);
  int nearMinimum = 0;
  std::size_t longestTickRun = 0, longestFasterRun = 0, longestSlowerRun = 0, longest = 0;
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    std::vector<std::uint8_t> data = seed % 50 == 0 ? std::vector<std::uint8_t>{} : input;
    data.resize(kMaxSize);
    const std::size_t before = seed % 50 == 0 ? 0 : input.size();
    data.resize(MutateEvents(data.data(), before, kMaxSize, seed, settings));
    ASSERT_LE(data.size(), kMaxSize);
    std::size_t joined = 0;
    for (const std::vector<std::uint8_t>& event : SplitIntoEvents(data))
      joined += event.size();
    ASSERT_EQ(joined, data.size()) << "the last event is cut off";

    std::size_t tickRun = 0, fasterRun = 0, slowerRun = 0;
    for (const Event& event : Decode(data)) {
      ++kinds[static_cast<std::size_t>(event.What)];
      if (event.What == Action::ClickDuringTick) {
        ++clicksDuringTick[static_cast<std::size_t>(event.Button)];
      }
      nearMinimum += event.What == Action::Resize && std::abs(event.Width - 596) <= 12 &&
                     std::abs(event.Height - 505) <= 12;
      tickRun = event.What == Action::Tick ? tickRun + 1 : 0;
      fasterRun = event.What == Action::Faster ? fasterRun + 1 : 0;
      slowerRun = event.What == Action::Slower ? slowerRun + 1 : 0;
      longestTickRun = std::max(longestTickRun, tickRun);
      longestFasterRun = std::max(longestFasterRun, fasterRun);
      longestSlowerRun = std::max(longestSlowerRun, slowerRun);
    }
    longest = std::max(longest, Decode(data).size());
    // Go on from the mutated input now and then, as the fuzzer does from its
    // corpus.
    if (seed % 7 == 0 && !data.empty()) input = data;
  }
  for (std::size_t kind = 0; kind < kinds.size(); ++kind)
    EXPECT_GT(kinds[kind], 0) << "no event of kind " << kind;
  for (std::size_t button = 0; button < clicksDuringTick.size(); ++button)
    EXPECT_GT(clicksDuringTick[button], 0) << "no click during a tick on button " << button;
  EXPECT_GT(nearMinimum, 0);
  EXPECT_GE(longestTickRun, 200U);
  EXPECT_GE(longestFasterRun, 10U);
  EXPECT_GE(longestSlowerRun, 9U);
  EXPECT_GE(longest, 500U);
}

// Mutating the outcome of each mutation again, as the fuzzer does with the
// inputs it keeps, neither lets inputs drift to the size limit, which makes
// the fuzzer slow, nor keeps them all short.
TEST(EventMutator, InputsStayMostlyShortButSometimesGetLong) {
  const MutatorSettings settings{596, 505, nullptr};
  constexpr std::size_t kMaxSize = 1500;
  std::vector<std::uint8_t> data{40, 0, 0, 0};
  std::vector<std::size_t> lengths;
  for (unsigned seed = 1; seed <= 5000; ++seed) {
    const std::size_t size = data.size();
    data.resize(kMaxSize);
    data.resize(MutateEvents(data.data(), size, kMaxSize, seed, settings));
    lengths.push_back(Decode(data).size());
  }
  std::sort(lengths.begin(), lengths.end());
  EXPECT_LE(lengths[lengths.size() / 2], 100U);
  EXPECT_GE(lengths[lengths.size() * 95 / 100], 200U);
}

TEST(EventMutator, CrossOverJoinsWholeEventsOfBoth) {
  const std::vector<std::uint8_t> first{40, 0, 0, 45, 61, 0, 3, 5};
  const std::vector<std::uint8_t> second{32, 3, 49, 53, 0, 0};
  std::vector<std::uint8_t> out(64);
  for (unsigned seed = 1; seed <= 200; ++seed) {
    const std::size_t size = CrossOverEvents(first, second, out.data(), out.size(), seed);
    std::size_t joined = 0;
    for (const std::vector<std::uint8_t>& event : SplitIntoEvents({out.data(), size}))
      joined += event.size();
    ASSERT_EQ(joined, size);
  }
}

}  // namespace
