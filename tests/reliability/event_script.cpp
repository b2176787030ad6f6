#include "event_script.h"

#include <malloc.h>

#include <algorithm>
#include <sstream>

#include "forms/application.h"
#include "testing/forms/testing.h"

namespace reliability {

namespace {

// A day: no system timer event comes during a run.
constexpr int kTimerNeverElapses = 24 * 60 * 60 * 1000;
// A small window with a typical frame, so that resets stay cheap.
constexpr int kStartWidth = 700;
constexpr int kStartHeight = 540;
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 27;
constexpr int kTicksPerLoopRun = 10;
// Pictures of fresh resets kept at a time besides the start-up one: enough
// for the minimum size and the few others a sequence goes back to.
constexpr std::size_t kResetPicturesKept = 4;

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
    case Action::MinimizeAndRestore:
      return "MinimizeAndRestore";
    case Action::Restart:
      return "Restart";
    case Action::Hover:
      return "Hover";
    case Action::PressAndLeave:
      return "PressAndLeave";
    case Action::Focus:
      return "Focus";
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
  int Next() {
    ++read_;
    return Empty() ? 0 : bytes_[at_++];
  }
  // The bytes read so far, zeros past the end included.
  std::size_t Read() const { return read_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  std::size_t read_ = 0;
};

// The first byte of each kind of event (modulo 64), and of a resize's kind.
constexpr int kFirstClickDuringTick = 32;
constexpr int kFirstStartPause = 40;
constexpr int kFirstFaster = 45;
constexpr int kFirstSlower = 49;
constexpr int kFirstReset = 53;
constexpr int kFirstRepaint = 57;
constexpr int kMinimizeAndRestore = 59;
constexpr int kPointer = 60;
constexpr int kFirstResize = 61;
constexpr int kFirstEvenSmall = 100;
constexpr int kFirstAtMinimum = 160;
constexpr int kFirstLarge = 220;
constexpr int kScreen4K = 253;
constexpr int kVeryWide = 254;
constexpr int kVeryTall = 255;
// Sizes around the minimum (about 596 x 505) and somewhat above it.
constexpr int kNearWidth = 590;
constexpr int kNearHeight = 500;

// Mostly windows around the minimum and somewhat above it, odd and even;
// often ones below it (down to nothing) or at it; rarely huge, very wide or
// very tall.
Event DecodeResize(ByteReader& in) {
  const int kind = in.Next();
  const int a = in.Next();
  const int b = in.Next();
  const auto resize = [](int width, int height) { return Event{Action::Resize, width, height}; };
  if (kind < kFirstEvenSmall) {
    return resize(kNearWidth + 2 * a + (kind & 1), kNearHeight + b + ((kind >> 1) & 1));
  }
  if (kind < kFirstAtMinimum) return resize(2 * a, 2 * b);
  if (kind < kFirstLarge) return Event{Action::ResizeToMinimum};
  if (kind < kScreen4K) return resize(1000 + 3 * a, 700 + 2 * b);
  if (kind == kScreen4K) return resize(3840, 2160);
  if (kind == kVeryWide) return resize(4000 + 16 * a, 500 + b);
  return resize(600 + a, 3000 + 8 * b);
}

Event DecodeEvent(ByteReader& in) {
  const int kind = in.Next() % 64;
  if (kind < kFirstClickDuringTick) return Event{Action::Tick};
  if (kind < kFirstStartPause) {
    return Event{Action::ClickDuringTick, 0, 0, static_cast<Target>(in.Next() % 4)};
  }
  if (kind < kFirstFaster) return Event{Action::StartPause};
  if (kind < kFirstSlower) return Event{Action::Faster};
  if (kind < kFirstReset) return Event{Action::Slower};
  if (kind < kFirstRepaint) return Event{Action::Reset};
  if (kind < kMinimizeAndRestore) return Event{Action::Repaint};
  if (kind == kMinimizeAndRestore) {
    return Event{in.Next() % 8 == 7 ? Action::Restart : Action::MinimizeAndRestore};
  }
  if (kind == kPointer) {
    const int pointer = in.Next();
    constexpr Action kPointerActions[] = {Action::Hover, Action::PressAndLeave, Action::Focus};
    return Event{kPointerActions[pointer / 4 % 3], 0, 0, static_cast<Target>(pointer % 4)};
  }
  return DecodeResize(in);
}

// The resize bytes (kind, a, b) that DecodeResize reads as `width` x
// `height`, if there are any.
std::vector<std::uint8_t> EncodeResize(int width, int height) {
  const auto bytes = [](int kind, int a, int b) {
    return std::vector<std::uint8_t>{static_cast<std::uint8_t>(kFirstResize),
                                     static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(a),
                                     static_cast<std::uint8_t>(b)};
  };
  const auto byte = [](int value) { return value >= 0 && value <= 255; };
  const int dw = width - kNearWidth;
  const int dh = height - kNearHeight;
  if (byte(dw / 2) && dw >= 0 && dh >= 0 && dh <= 256) {
    const int b = std::min(dh, 255);
    return bytes((dw & 1) | ((dh - b) << 1), dw / 2, b);
  }
  if (width % 2 == 0 && height % 2 == 0 && byte(width / 2) && byte(height / 2)) {
    return bytes(kFirstEvenSmall, width / 2, height / 2);
  }
  if ((width - 1000) % 3 == 0 && height % 2 == 0 && byte((width - 1000) / 3) &&
      byte((height - 700) / 2) && width >= 1000 && height >= 700) {
    return bytes(kFirstLarge, (width - 1000) / 3, (height - 700) / 2);
  }
  if (width == 3840 && height == 2160) return bytes(kScreen4K, 0, 0);
  if (width >= 4000 && width % 16 == 0 && byte((width - 4000) / 16) && byte(height - 500)) {
    return bytes(kVeryWide, (width - 4000) / 16, height - 500);
  }
  if (byte(width - 600) && height >= 3000 && height % 8 == 0 && byte((height - 3000) / 8)) {
    return bytes(kVeryTall, width - 600, (height - 3000) / 8);
  }
  return {};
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
  if (event.What == Action::ClickDuringTick || event.What >= Action::Hover) {
    text << '(' << NameOf(event.Button) << ')';
  }
  return text.str();
}

std::string Describe(const std::vector<Event>& events) {
  std::string text;
  for (std::size_t i = 0; i < events.size();) {
    std::size_t same = 1;
    while (i + same < events.size() && events[i + same] == events[i])
      ++same;
    text += (text.empty() ? "" : " ") + Describe(events[i]);
    if (same > 1) text += " x" + std::to_string(same);
    i += same;
  }
  return text;
}

std::vector<Event> Decode(std::span<const std::uint8_t> bytes) {
  std::vector<Event> events;
  ByteReader in(bytes);
  while (!in.Empty())
    events.push_back(DecodeEvent(in));
  return events;
}

std::vector<Event> RandomEvents(std::mt19937_64& random, std::size_t count) {
  std::vector<std::uint8_t> bytes(4 * count);
  for (std::uint8_t& byte : bytes)
    byte = static_cast<std::uint8_t>(random());
  std::vector<Event> events = Decode(bytes);
  events.resize(count);
  return events;
}

std::vector<std::vector<std::uint8_t>> SplitIntoEvents(std::span<const std::uint8_t> bytes) {
  std::vector<std::vector<std::uint8_t>> events;
  ByteReader in(bytes);
  while (!in.Empty()) {
    const std::size_t first = in.Read();
    DecodeEvent(in);
    std::vector<std::uint8_t> event(in.Read() - first, 0);
    const std::size_t available = std::min(in.Read(), bytes.size()) - first;
    std::copy_n(bytes.begin() + static_cast<long>(first), available, event.begin());
    events.push_back(std::move(event));
  }
  return events;
}

std::vector<std::uint8_t> Encode(const Event& event) {
  const auto one = [](int byte) {
    return std::vector<std::uint8_t>{static_cast<std::uint8_t>(byte)};
  };
  switch (event.What) {
    case Action::Resize:
      return EncodeResize(event.Width, event.Height);
    case Action::ResizeToMinimum:
      return {static_cast<std::uint8_t>(kFirstResize), static_cast<std::uint8_t>(kFirstAtMinimum),
              0, 0};
    case Action::Reset:
      return one(kFirstReset);
    case Action::Repaint:
      return one(kFirstRepaint);
    case Action::StartPause:
      return one(kFirstStartPause);
    case Action::Faster:
      return one(kFirstFaster);
    case Action::Slower:
      return one(kFirstSlower);
    case Action::Tick:
      return one(0);
    case Action::ClickDuringTick:
      return {static_cast<std::uint8_t>(kFirstClickDuringTick),
              static_cast<std::uint8_t>(event.Button)};
    case Action::MinimizeAndRestore:
      return {static_cast<std::uint8_t>(kMinimizeAndRestore), 0};
    case Action::Restart:
      return {static_cast<std::uint8_t>(kMinimizeAndRestore), 7};
    case Action::Hover:
    case Action::PressAndLeave:
    case Action::Focus: {
      const int pointer = 4 * (static_cast<int>(event.What) - static_cast<int>(Action::Hover));
      return {static_cast<std::uint8_t>(kPointer),
              static_cast<std::uint8_t>(pointer + static_cast<int>(event.Button))};
    }
  }
  return {};
}

void DeliverTick(const std::function<void()>& during) {
  TTimer* timer = Pellweir->Timer1;
  if (!timer->Enabled) return;
  Application.Deliver(timer, [timer, &during] {
    timer->OnTimer(timer);
    if (during) during();
  });
}

// What the window is right after start-up, which it must be again whenever
// it has been brought back.
struct Session::StartUp {
  Picture Shown;
};

Session::Session() {
  KeepLargeBlocksInTheHeap();
  Application.OnException = [this](const std::string& message) { errors_.push_back(message); };
  Open();
  table_ = TableOf(*Pellweir);
  auto startUp = std::make_unique<StartUp>();
  startUp->Shown.Take(*Pellweir->Canvas);
  startUp_ = std::move(startUp);
}

void Session::Open() {
  Application.CreateForm(Pellweir);
  Pellweir->Timer1->Interval = kTimerNeverElapses;
  testing_support::ShowNormal(*Pellweir, kStartWidth, kStartHeight, kFrameWidth, kFrameHeight);
}

Session::~Session() {
  Application.DestroyForms();
  Application.OnException = nullptr;
}

bool Session::Play(const Event& event) {
  using namespace testing_support;
  restored_ = false;
  ++eventsPlayed_;
  const int width = Pellweir->ClientWidth;
  const int height = Pellweir->ClientHeight;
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
    case Action::MinimizeAndRestore:
      MinimizeAndRestore(*Pellweir);
      break;
    case Action::Restart:
      Application.DestroyForms();
      Open();
      break;
    case Action::Hover:
      Hover(ButtonFor(event.Button));
      break;
    case Action::PressAndLeave:
      PressAndLeave(ButtonFor(event.Button));
      break;
    case Action::Focus:
      Focus(ButtonFor(event.Button));
      break;
  }
  // A tick puts what it drew on the screen itself and leaves the event loop
  // next to nothing to do, so a run of ticks lets the loop run once every
  // few ticks, as a busy program would; every other event is followed by a
  // quiet loop.
  if (event.What == Action::Tick && ++ticksSinceLoopRun_ < kTicksPerLoopRun) return false;
  ticksSinceLoopRun_ = 0;
  ProcessEvents();
  const bool resetClicked = event.What == Action::Reset || (event.What == Action::ClickDuringTick &&
                                                            event.Button == Target::Reset);
  return resetClicked || event.What == Action::Repaint ||
         event.What == Action::MinimizeAndRestore || event.What == Action::Restart ||
         Pellweir->ClientWidth != width || Pellweir->ClientHeight != height;
}

std::string Session::Check() const {
  if (!errors_.empty()) return "a handler raised \"" + errors_.front() + "\"";
  return CheckScene(*Pellweir, table_);
}

std::string Session::CheckPicture() {
  TPellweir& form = *Pellweir;
  std::string fault;
  if (const Picture* kept = KeptResetPicture()) {
    fault = kept->Compare(*form.Canvas);
  } else {
    // The picture shown, kept as the fresh reset's once a reset has drawn it
    // the same.
    ResetPicture& shown = ResetPictureSlot();
    shown.Shown.Take(*form.Canvas);
    form.ResetScene();
    fault = shown.Shown.Compare(*form.Canvas);
    shown.Kept = fault.empty();
  }
  if (!fault.empty()) return "a fresh reset at this size draws a different picture: " + fault;
  return {};
}

// What a reset draws depends on the size and the lamp alone (the screen's
// scale and the system colours stay as they are in a session): at the start
// size with the lamp off it is the picture kept from start-up, elsewhere the
// one the first check at that size in this sequence had drawn, if any.
const Picture* Session::KeptResetPicture() {
  const TPellweir& form = *Pellweir;
  if (form.ClientWidth == kStartWidth && form.ClientHeight == kStartHeight && !form.LampOn) {
    return &startUp_->Shown;
  }
  const auto kept =
      std::find_if(resetPictures_.begin(), resetPictures_.end(), [&form](const ResetPicture& r) {
        return r.Kept && r.Width == form.ClientWidth && r.Height == form.ClientHeight &&
               r.LampOn == form.LampOn;
      });
  if (kept == resetPictures_.end()) return nullptr;
  std::rotate(resetPictures_.begin(), kept, kept + 1);
  return &resetPictures_.front().Shown;
}

// The place for a picture at the window's size and lamp state, not yet kept:
// a new one while there are few, else the one used longest ago.
Session::ResetPicture& Session::ResetPictureSlot() {
  if (resetPictures_.size() < kResetPicturesKept) resetPictures_.emplace_back();
  std::rotate(resetPictures_.begin(), resetPictures_.end() - 1, resetPictures_.end());
  const TPellweir& form = *Pellweir;
  ResetPicture& slot = resetPictures_.front();
  slot.Kept = false;
  slot.Width = form.ClientWidth;
  slot.Height = form.ClientHeight;
  slot.LampOn = form.LampOn;
  return slot;
}

void Session::Restore() {
  if (restored_) return;
  TPellweir& form = *Pellweir;
  form.Timer1->Enabled = false;
  form.StartPauseBtn->Caption = "Start";
  form.BlinkCount = 0;
  form.LampOn = false;
  // Coming back to the start size resets the scene; at that size already, a
  // reset is made.
  if (form.ClientWidth != kStartWidth || form.ClientHeight != kStartHeight) {
    testing_support::ResizeClient(form, kStartWidth, kStartHeight);
  } else {
    form.ResetScene();
  }
  testing_support::ProcessEvents();
  errors_.clear();
  for (ResetPicture& picture : resetPictures_)
    picture.Kept = false;
  restored_ = true;
}

std::string Session::CheckRestored() const {
  const TPellweir& form = *Pellweir;
  if (form.ClientWidth != kStartWidth || form.ClientHeight != kStartHeight) {
    return "the window came back at " + std::to_string(form.ClientWidth) + "x" +
           std::to_string(form.ClientHeight);
  }
  if (std::string fault = Check(); !fault.empty()) return "after coming back, " + fault;
  if (form.Speed != 10 || form.BlinkCount != 0 || form.LampOn || form.Timer1->Enabled) {
    return "the window came back with Speed " + std::to_string(form.Speed) + ", BlinkCount " +
           std::to_string(form.BlinkCount) + (form.LampOn ? ", the lamp on" : "") +
           (form.Timer1->Enabled ? ", the timer running" : "");
  }
  for (const TBlock* block : *form.Blocks) {
    if (block->Visible) return "the window came back with blocks fed";
  }
  if (form.Belts->Items[0]->Angle != 0) return "the window came back with the rollers turned";
  if (std::string fault = startUp_->Shown.Compare(*form.Canvas); !fault.empty()) {
    return "the window came back with another picture than after start-up: " + fault;
  }
  return {};
}

std::optional<Failure> Session::PlayChecked(const std::vector<Event>& events, std::size_t count) {
  Restore();
  for (std::size_t i = 0; i < count; ++i) {
    const bool rebuilt = Play(events[i]);
    std::string fault = Check();
    if (fault.empty() && rebuilt) fault = CheckPicture();
    if (!fault.empty()) return Failure{static_cast<int>(i), fault};
  }
  return std::nullopt;
}

std::optional<Failure> Session::Run(const std::vector<Event>& events) {
  std::optional<Failure> failure = PlayChecked(events, events.size());
  Restore();
  if (failure) return failure;
  if (std::string fault = CheckRestored(); !fault.empty()) return Locate(events, fault);
  return std::nullopt;
}

// Replays ever longer beginnings of the events until the window no longer
// comes back after one: its last event is the one that did the harm.
Failure Session::Locate(const std::vector<Event>& events, const std::string& fault) {
  for (std::size_t count = 0; count <= events.size(); ++count) {
    restored_ = false;
    std::optional<Failure> failure = PlayChecked(events, count);
    Restore();
    if (failure) return *failure;
    if (std::string again = CheckRestored(); !again.empty()) {
      return Failure{static_cast<int>(count) - 1, again};
    }
  }
  return Failure{static_cast<int>(events.size()) - 1,
                 fault + " (a replay of the events did not show it again)"};
}

namespace {

// The events without the ticks that come while the machine is paused, which
// do nothing.
std::vector<Event> WithoutIdleTicks(const std::vector<Event>& events) {
  std::vector<Event> kept;
  bool running = false;
  for (const Event& event : events) {
    if (event.What == Action::Tick && !running) continue;
    running =
        running != (event.What == Action::StartPause ||
                    (event.What == Action::ClickDuringTick && event.Button == Target::StartPause));
    kept.push_back(event);
  }
  return kept;
}

}  // namespace

std::vector<Event> Shrink(Session& session, std::vector<Event> events,
                          std::chrono::steady_clock::duration budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  std::optional<Failure> failure = session.Run(events);
  if (!failure) return events;
  events.resize(static_cast<std::size_t>(failure->AfterEvent + 1));
  if (std::vector<Event> active = WithoutIdleTicks(events); active.size() < events.size()) {
    if (std::optional<Failure> still = session.Run(active)) {
      events = std::move(active);
      events.resize(static_cast<std::size_t>(still->AfterEvent + 1));
    }
  }
  for (std::size_t run = std::max<std::size_t>(events.size() / 2, 1);; run /= 2) {
    for (std::size_t start = 0; start < events.size();) {
      if (std::chrono::steady_clock::now() > deadline) return events;
      const std::size_t stop = std::min(start + run, events.size());
      std::vector<Event> candidate(events.begin(), events.begin() + static_cast<long>(start));
      candidate.insert(candidate.end(), events.begin() + static_cast<long>(stop), events.end());
      if (std::optional<Failure> still = session.Run(candidate)) {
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
