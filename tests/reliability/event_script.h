#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "picture.h"
#include "scene_invariants.h"

// Sequences of what the user and the window system do to the main window,
// played against one shown window with the scene's rules checked after every
// step. Serves the randomised tests and the fuzzer alike.
namespace reliability {

enum class Action : std::uint8_t {
  Resize,           // the user resizing the client area to Width x Height
  ResizeToMinimum,  // ... to exactly the smallest size the window allows
  Reset,            // a click on Reset
  Repaint,          // the window system asking for the whole content again
  StartPause,       // a click on Start/Pause
  Faster,
  Slower,
  Tick,             // a timer event, when the timer runs
  ClickDuringTick,  // a click on Target that arrives while a timer event runs
  MinimizeAndRestore,
  Restart,        // the program closed and started again: a new main window
  Hover,          // the mouse passing over Target
  PressAndLeave,  // pressing Target and letting go outside it: no click
  Focus,          // Tab bringing the keyboard focus to Target
};

enum class Target : std::uint8_t { StartPause, Faster, Slower, Reset };

struct Event {
  Action What = Action::Tick;
  int Width = 0;
  int Height = 0;
  Target Button = Target::StartPause;

  bool operator==(const Event&) const = default;
};

std::string Describe(const Event& event);
// The events in order, a run of the same event once with its count.
std::string Describe(const std::vector<Event>& events);

// Reads events from bytes, as many as they hold; any bytes give a valid
// sequence. Timer events are the most frequent, huge windows the rarest.
std::vector<Event> Decode(std::span<const std::uint8_t> bytes);

// `count` events decoded from random bytes.
std::vector<Event> RandomEvents(std::mt19937_64& random, std::size_t count);

// The bytes of each event as Decode reads them, the last one padded with the
// zeros that Decode reads past the end. Joined in any order, they decode as
// those events in that order.
std::vector<std::vector<std::uint8_t>> SplitIntoEvents(std::span<const std::uint8_t> bytes);

// Bytes that Decode reads as exactly this event; empty for a resize to a size
// that Decode never gives.
std::vector<std::uint8_t> Encode(const Event& event);

// A timer event as the running timer delivers it; `during` runs inside the
// handler's delivery, after the tick itself. Nothing happens while the timer
// is off.
void DeliverTick(const std::function<void()>& during = nullptr);

struct Failure {
  // The index of the event after which the fault showed, or -1 when the
  // window had it before the first event.
  int AfterEvent = -1;
  std::string Fault;
};

// The main window, created as the program creates it and shown at a small
// size once, then played against one sequence of events after another. Before
// each sequence it is brought back to the state right after start-up (the
// scene reset at the start size, the machine paused, the speed and the lamp
// as they start), so that what a sequence does never depends on the ones
// before it. The tests deliver the timer events themselves, so the system
// timer is given an interval that never elapses during a run. Errors that
// escape handlers are collected.
class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Plays the events from the start-up state and returns the first fault:
  // - after every event, the scene's rules and the run state (cheap);
  // - after every event that rebuilt the scene, every pixel against a fresh
  //   reset at the same size;
  // - at the end, that the window comes back to its start-up state, every
  //   pixel included. When it does not, the events are replayed to find the
  //   first one after which it no longer does.
  // The window is left in its start-up state.
  std::optional<Failure> Run(const std::vector<Event>& events);

  // The parts of a run, for tests of the session itself.
  //
  // Does what the event says, then lets the event loop run until it is idle
  // (after a tick, only every few ticks); whether the event rebuilt the
  // scene.
  bool Play(const Event& event);
  // The first broken rule of the scene or the run state, or an error a
  // handler raised; empty when there is none.
  std::string Check() const;
  // Whether the picture is the one a reset draws at this size: compares every
  // pixel with the start-up picture at the start size, elsewhere with a fresh
  // reset's, which leaves the scene as it was. The picture of a fresh reset is
  // kept until the sequence ends, for the next rebuild at that size.
  std::string CheckPicture();
  // Brings the window back to the start-up state, unless it is there.
  void Restore();
  // Where the window differs from the start-up state, every pixel included.
  std::string CheckRestored() const;

  // The events played since the window was shown, over all runs.
  long long EventsPlayed() const { return eventsPlayed_; }

 private:
  // Creates the main window as the program does and shows it at the start
  // size.
  void Open();
  std::optional<Failure> PlayChecked(const std::vector<Event>& events, std::size_t count);
  Failure Locate(const std::vector<Event>& events, const std::string& fault);

  // Pictures fresh resets drew during the sequence, the latest first. Their
  // memory is kept from one sequence to the next, the pictures are not: what
  // a sequence does never depends on the ones before.
  struct ResetPicture {
    bool Kept = false;
    int Width = 0;
    int Height = 0;
    bool LampOn = false;
    Picture Shown;
  };
  const Picture* KeptResetPicture();
  ResetPicture& ResetPictureSlot();

  BlockTable table_;
  std::vector<std::string> errors_;
  std::vector<ResetPicture> resetPictures_;
  struct StartUp;
  std::unique_ptr<const StartUp> startUp_;
  bool restored_ = true;
  int ticksSinceLoopRun_ = 0;
  long long eventsPlayed_ = 0;
};

// A shorter sequence that still fails in the session: first cut after the
// failing event and leave out the ticks that come while the machine is
// paused, then leave out ever smaller runs of events while a fault remains.
// Once `budget` is spent, the shortest failing sequence found so far.
std::vector<Event> Shrink(Session& session, std::vector<Event> events,
                          std::chrono::steady_clock::duration budget = std::chrono::minutes(1));

}  // namespace reliability
