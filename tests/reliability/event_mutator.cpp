#include "event_mutator.h"

#include <algorithm>
#include <random>
#include <vector>

#include "event_script.h"

namespace reliability {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Events = std::vector<Bytes>;

// The longest run of ticks a mutation inserts, and the longest of the
// lengths beyond which an input loses a stretch.
constexpr int kLongestRun = 1000;

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  // A whole number from `low` to `high`, both included.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  std::size_t Below(std::size_t count) {
    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(engine_);
  }
  bool OneIn(int n) { return Between(1, n) == 1; }
  // Mostly short, sometimes hundreds: 1 to `most`, each power of two as
  // likely as the next.
  int Length(int most) {
    const int bits = Between(0, 10);
    return std::min(most, Between(std::max(1, (1 << bits) / 2), 1 << bits));
  }

 private:
  std::minstd_rand engine_;
};

Bytes Encoded(const Event& event) {
  return Encode(event);
}

Event ClickDuringTick(Random& random) {
  return Event{Action::ClickDuringTick, 0, 0, static_cast<Target>(random.Between(0, 3))};
}

// A resize to a few pixels either side of the smallest size the window
// allows, or to exactly that size.
Bytes ResizeNearMinimum(Random& random, const MutatorSettings& settings) {
  if (random.OneIn(4)) return Encoded(Event{Action::ResizeToMinimum});
  const Bytes bytes = Encoded(Event{Action::Resize, settings.MinimumWidth + random.Between(-6, 12),
                                    settings.MinimumHeight + random.Between(-6, 12)});
  return bytes.empty() ? Encoded(Event{Action::ResizeToMinimum}) : bytes;
}

// Any event, the ones that change most the likeliest.
Bytes AnyEvent(Random& random, const MutatorSettings& settings) {
  const int kind = random.Between(0, 99);
  if (kind < 30) return Encoded(Event{Action::Tick});
  if (kind < 45) return Encoded(ClickDuringTick(random));
  if (kind < 58) return Encoded(Event{Action::StartPause});
  if (kind < 66) return Encoded(Event{Action::Faster});
  if (kind < 74) return Encoded(Event{Action::Slower});
  if (kind < 79) return Encoded(Event{Action::Reset});
  if (kind < 82) return Encoded(Event{Action::Repaint});
  if (kind < 84) {
    return Encoded(Event{random.OneIn(4) ? Action::Restart : Action::MinimizeAndRestore});
  }
  if (kind < 88) {
    constexpr Action kPointerActions[] = {Action::Hover, Action::PressAndLeave, Action::Focus};
    return Encoded(Event{kPointerActions[random.Between(0, 2)], 0, 0,
                         static_cast<Target>(random.Between(0, 3))});
  }
  if (kind < 97) return ResizeNearMinimum(random, settings);
  // A resize of any kind Decode knows: below the minimum, large, huge.
  return Bytes{61, static_cast<std::uint8_t>(random.Between(0, 255)),
               static_cast<std::uint8_t>(random.Between(0, 255)),
               static_cast<std::uint8_t>(random.Between(0, 255))};
}

// A run of ticks, now and then with the click that starts the machine before
// it and a click arriving during one of them.
Events TickRun(Random& random) {
  Events run(static_cast<std::size_t>(random.Length(kLongestRun)), Encoded(Event{Action::Tick}));
  if (random.OneIn(3)) run.at(random.Below(run.size())) = Encoded(ClickDuringTick(random));
  if (random.OneIn(3)) run.insert(run.begin(), Encoded(Event{Action::StartPause}));
  return run;
}

// A run of clicks on Faster or on Slower, up to as many as take the speed
// from one end of its range to the other: single clicks inserted one at a
// time seldom line up to reach either end.
Events SpeedRun(Random& random) {
  const Action button = random.OneIn(2) ? Action::Faster : Action::Slower;
  return Events(static_cast<std::size_t>(random.Between(1, 20)), Encoded(Event{button}));
}

void Insert(Events& events, Events stretch, Random& random) {
  const auto at = events.begin() + static_cast<long>(random.Below(events.size() + 1));
  events.insert(at, std::make_move_iterator(stretch.begin()),
                std::make_move_iterator(stretch.end()));
}

// The events from `first` up to and excluding `last`, both chosen at random.
std::pair<std::size_t, std::size_t> Stretch(const Events& events, Random& random) {
  const std::size_t first = random.Below(events.size());
  const std::size_t length =
      static_cast<std::size_t>(random.Length(static_cast<int>(events.size())));
  return {first, std::min(events.size(), first + length)};
}

// A resize to a size a few pixels away, or another event where there is no
// resize to change.
void NudgeResize(Events& events, Random& random, const MutatorSettings& settings) {
  std::vector<std::size_t> resizes;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (Decode(events[i]).front().What == Action::Resize) resizes.push_back(i);
  }
  if (resizes.empty()) {
    Insert(events, {ResizeNearMinimum(random, settings)}, random);
    return;
  }
  Bytes& bytes = events[resizes[random.Below(resizes.size())]];
  const Event old = Decode(bytes).front();
  const Bytes nudged = Encoded(
      Event{Action::Resize, old.Width + random.Between(-3, 3), old.Height + random.Between(-3, 3)});
  if (!nudged.empty()) bytes = nudged;
}

void EraseStretch(Events& events, Random& random) {
  const auto [first, last] = Stretch(events, random);
  events.erase(events.begin() + static_cast<long>(first), events.begin() + static_cast<long>(last));
}

void MutateOnce(Events& events, Random& random, const MutatorSettings& settings) {
  // Left to grow, inputs drift to the size limit, and few of them are tried
  // a second. So each mutation draws a length the way a run of ticks is
  // drawn, and an input longer than that loses a stretch instead: inputs stay
  // mostly short, and hundreds of events are still tried now and then.
  if (events.size() > static_cast<std::size_t>(random.Length(kLongestRun))) {
    EraseStretch(events, random);
    return;
  }
  const int what = random.Between(0, 9);
  if (events.empty() || what == 0) {
    Insert(events, {AnyEvent(random, settings)}, random);
  } else if (what == 1) {
    Insert(events, TickRun(random), random);
  } else if (what == 2) {
    events[random.Below(events.size())] = AnyEvent(random, settings);
  } else if (what == 3) {
    events[random.Below(events.size())] = Encoded(ClickDuringTick(random));
  } else if (what == 4) {
    // A resize costs a hundred ticks: one resize mutation in ten, and
    // another run of ticks.
    if (random.OneIn(2)) {
      NudgeResize(events, random, settings);
    } else {
      Insert(events, {ResizeNearMinimum(random, settings)}, random);
    }
  } else if (what == 5) {
    Insert(events, TickRun(random), random);
  } else if (what == 6) {
    EraseStretch(events, random);
  } else if (what == 7) {
    Insert(events, SpeedRun(random), random);
  } else {
    const auto [first, last] = Stretch(events, random);
    Insert(
        events,
        Events(events.begin() + static_cast<long>(first), events.begin() + static_cast<long>(last)),
        random);
  }
}

// Writes as many whole events as fit into `maxSize` bytes.
std::size_t Write(const Events& events, std::uint8_t* out, std::size_t maxSize) {
  std::size_t size = 0;
  for (const Bytes& event : events) {
    if (size + event.size() > maxSize) break;
    std::copy(event.begin(), event.end(), out + size);
    size += event.size();
  }
  return size;
}

}  // namespace

std::size_t MutateEvents(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                         const MutatorSettings& settings) {
  Random random(seed);
  if (settings.MutateBytes != nullptr && random.OneIn(8)) {
    return settings.MutateBytes(data, size, maxSize);
  }
  Events events = SplitIntoEvents({data, size});
  const int mutations = random.Between(1, 3);
  for (int i = 0; i < mutations; ++i)
    MutateOnce(events, random, settings);
  return Write(events, data, maxSize);
}

std::size_t CrossOverEvents(std::span<const std::uint8_t> first,
                            std::span<const std::uint8_t> second, std::uint8_t* out,
                            std::size_t maxSize, unsigned seed) {
  Random random(seed);
  Events events = SplitIntoEvents(first);
  const Events other = SplitIntoEvents(second);
  if (random.OneIn(2)) {
    events.resize(random.Below(events.size() + 1));
    events.insert(events.end(), other.begin() + static_cast<long>(random.Below(other.size() + 1)),
                  other.end());
  } else if (!other.empty()) {
    const auto [from, to] = Stretch(other, random);
    Insert(events,
           Events(other.begin() + static_cast<long>(from), other.begin() + static_cast<long>(to)),
           random);
  }
  return Write(events, out, maxSize);
}

}  // namespace reliability
