#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scene_invariants.h"

// Sequences of what the user and the window system do to the main window,
// played against a freshly shown window with the scene's rules checked after
// every step. Serves the randomised test and the fuzzer alike.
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
std::string Describe(const std::vector<Event>& events);

// Reads events from bytes, as many as they hold; any bytes give a valid
// sequence. Timer events are the most frequent, huge windows the rarest.
std::vector<Event> Decode(std::span<const std::uint8_t> bytes);

// The main window of one sequence: created as the program creates it, shown
// at a small size, and destroyed at the end. The tests deliver the timer
// events themselves, so the system timer is given an interval that never
// elapses during a run. Errors that escape handlers are collected.
class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Does what the event says, then lets the event loop run until it is idle.
  void Play(const Event& event);
  // The scene's first broken rule, or an error a handler raised; empty when
  // there is none.
  std::string Check() const;

 private:
  BlockTable table_;
  std::vector<std::string> errors_;
};

// A timer event as the running timer delivers it; `during` runs inside the
// handler's delivery, after the tick itself. Nothing happens while the timer
// is off.
void DeliverTick(const std::function<void()>& during = nullptr);

struct Failure {
  // The index of the event after which the fault showed, or -1 when the
  // freshly shown window already had it.
  int AfterEvent = -1;
  std::string Fault;
};

// Plays the events in a new session; the first fault found, if any.
std::optional<Failure> Play(const std::vector<Event>& events);

// A shorter sequence that still fails: first cut after the failing event,
// then leave out ever smaller runs of events while a fault remains.
std::vector<Event> Shrink(std::vector<Event> events);

}  // namespace reliability
