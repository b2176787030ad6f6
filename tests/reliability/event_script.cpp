#include "event_script.h"

#include <malloc.h>

#include <algorithm>
#include <sstream>

#include "application.h"
#include "testing.h"

namespace reliability {

namespace {

// A day: no system timer event comes during a run.
constexpr int kTimerNeverElapses = 24 * 60 * 60 * 1000;
// A small window with a typical frame, so that resets stay cheap.
constexpr int kStartWidth = 700;
constexpr int kStartHeight = 540;
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 27;

const char* NameOf(Action action) {
  switch (action) {
    case Action::Resize:
      return "Resize";
    case Action::ResizeToMinimum:
      return "ResizeToMinimum";
    case Action::Reset:
      return "Reset";
    case Action::Repaint:
      return "Repaint";
    case Action::StartPause:
      return "StartPause";
    case Action::Faster:
      return "Faster";
    case Action::Slower:
      return "Slower";
    case Action::Tick:
      return "Tick";
    case Action::ClickDuringTick:
      return "ClickDuringTick";
  }
  return "?";
}

const char* NameOf(Target target) {
  switch (target) {
    case Target::StartPause:
      return "StartPause";
    case Target::Faster:
      return "Faster";
    case Target::Slower:
      return "Slower";
    case Target::Reset:
      return "Reset";
  }
  return "?";
}

TButton& ButtonFor(Target target) {
  switch (target) {
    case Target::StartPause:
      return *Pellweir->StartPauseBtn;
    case Target::Faster:
      return *Pellweir->FasterBtn;
    case Target::Slower:
      return *Pellweir->SlowerBtn;
    case Target::Reset:
      break;
  }
  return *Pellweir->ResetBtn;
}

// Hands out the bytes one at a time, and zeros once they are used up.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Empty() const { return at_ >= bytes_.size(); }
  int Next() { return Empty() ? 0 : bytes_[at_++]; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Mostly windows somewhat larger than the minimum, odd and even; often ones
// below it (down to nothing) or at it; rarely huge, very wide or very tall.
Event DecodeResize(ByteReader& in) {
  const int kind = in.Next();
  const int a = in.Next();
  const int b = in.Next();
  const auto resize = [](int width, int height) { return Event{Action::Resize, width, height}; };
  if (kind < 100) return resize(600 + 2 * a + (kind & 1), 500 + b + ((kind >> 1) & 1));
  if (kind < 160) return resize(2 * a, 2 * b);
  if (kind < 220) return Event{Action::ResizeToMinimum};
  if (kind < 253) return resize(1000 + 3 * a, 700 + 2 * b);
  if (kind == 253) return resize(3840, 2160);
  if (kind == 254) return resize(4000 + 16 * a, 500 + b);
  return resize(600 + a, 3000 + 8 * b);
}

Event DecodeEvent(ByteReader& in) {
  const int kind = in.Next() % 64;
  if (kind < 32) return Event{Action::Tick};
  if (kind < 40) {
    return Event{Action::ClickDuringTick, 0, 0, static_cast<Target>(in.Next() % 4)};
  }
  if (kind < 45) return Event{Action::StartPause};
  if (kind < 49) return Event{Action::Faster};
  if (kind < 53) return Event{Action::Slower};
  if (kind < 57) return Event{Action::Reset};
  if (kind < 61) return Event{Action::Repaint};
  return DecodeResize(in);
}

// Window images are megabytes each. The C allocator hands blocks that large
// back to the system when they are freed and has fresh pages faulted in for
// the next image, which costs more than all the drawing; kept in the heap,
// they make thousands of windows and resizes affordable.
void KeepLargeBlocksInTheHeap() {
  static const bool once = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    return true;
  }();
  (void)once;
}

}  // namespace

std::string Describe(const Event& event) {
  std::ostringstream text;
  text << NameOf(event.What);
  if (event.What == Action::Resize) text << '(' << event.Width << 'x' << event.Height << ')';
  if (event.What == Action::ClickDuringTick) text << '(' << NameOf(event.Button) << ')';
  return text.str();
}

std::string Describe(const std::vector<Event>& events) {
  std::string text;
  for (const Event& event : events)
    text += (text.empty() ? "" : " ") + Describe(event);
  return text;
}

std::vector<Event> Decode(std::span<const std::uint8_t> bytes) {
  std::vector<Event> events;
  ByteReader in(bytes);
  while (!in.Empty())
    events.push_back(DecodeEvent(in));
  return events;
}

void DeliverTick(const std::function<void()>& during) {
  TTimer* timer = Pellweir->Timer1;
  if (!timer->Enabled) return;
  Application.Deliver(timer, [timer, &during] {
    timer->OnTimer(timer);
    if (during) during();
  });
}

Session::Session() {
  KeepLargeBlocksInTheHeap();
  Application.OnException = [this](const std::string& message) { errors_.push_back(message); };
  Application.CreateForm(Pellweir);
  Pellweir->Timer1->Interval = kTimerNeverElapses;
  testing_support::ShowNormal(*Pellweir, kStartWidth, kStartHeight, kFrameWidth, kFrameHeight);
  table_ = TableOf(*Pellweir);
}

Session::~Session() {
  Application.DestroyForms();
  Application.OnException = nullptr;
}

void Session::Play(const Event& event) {
  using namespace testing_support;
  switch (event.What) {
    case Action::Resize:
      ResizeClient(*Pellweir, event.Width, event.Height);
      break;
    case Action::ResizeToMinimum: {
      const TRect minimum = MinimumClientSize(*Pellweir);
      ResizeClient(*Pellweir, minimum.Width(), minimum.Height());
      break;
    }
    case Action::Reset:
      Click(*Pellweir->ResetBtn);
      break;
    case Action::Repaint:
      Expose(*Pellweir);
      break;
    case Action::StartPause:
      Click(*Pellweir->StartPauseBtn);
      break;
    case Action::Faster:
      Click(*Pellweir->FasterBtn);
      break;
    case Action::Slower:
      Click(*Pellweir->SlowerBtn);
      break;
    case Action::Tick:
      DeliverTick();
      break;
    case Action::ClickDuringTick: {
      TButton& button = ButtonFor(event.Button);
      if (Pellweir->Timer1->Enabled) {
        DeliverTick([&button] { Click(button); });
      } else {
        Click(button);
      }
      break;
    }
  }
  ProcessEvents();
}

std::string Session::Check() const {
  if (!errors_.empty()) return "a handler raised \"" + errors_.front() + "\"";
  return CheckScene(*Pellweir, table_);
}

std::optional<Failure> Play(const std::vector<Event>& events) {
  Session session;
  if (std::string fault = session.Check(); !fault.empty()) return Failure{-1, fault};
  for (std::size_t i = 0; i < events.size(); ++i) {
    session.Play(events[i]);
    if (std::string fault = session.Check(); !fault.empty()) {
      return Failure{static_cast<int>(i), fault};
    }
  }
  return std::nullopt;
}

std::vector<Event> Shrink(std::vector<Event> events) {
  std::optional<Failure> failure = Play(events);
  if (!failure) return events;
  events.resize(static_cast<std::size_t>(failure->AfterEvent + 1));
  for (std::size_t run = std::max<std::size_t>(events.size() / 2, 1);; run /= 2) {
    for (std::size_t start = 0; start < events.size();) {
      const std::size_t stop = std::min(start + run, events.size());
      std::vector<Event> candidate(events.begin(), events.begin() + static_cast<long>(start));
      candidate.insert(candidate.end(), events.begin() + static_cast<long>(stop), events.end());
      if (std::optional<Failure> still = Play(candidate)) {
        events = std::move(candidate);
        events.resize(static_cast<std::size_t>(still->AfterEvent + 1));
      } else {
        start = stop;
      }
    }
    if (run == 1) return events;
  }
}

}  // namespace reliability
