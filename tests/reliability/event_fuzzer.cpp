// libFuzzer's entry points: each input is read as a sequence of events and
// played against one main window, shown once for the whole run and brought
// back to its start-up state before each input. The cheap rules are checked
// after every event, the picture after every rebuild and at the end of each
// input. A broken rule aborts with the events that led to it and a shrunk
// sequence that still breaks it.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "event_mutator.h"
#include "event_script.h"
#include "forms/application.h"
#include "reusing_offscreen_platform.h"
#include "testing/forms/testing.h"

// libFuzzer's own mutation of bytes.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using namespace reliability;

// The one window of the run; it lives until the process ends.
Session* session = nullptr;
MutatorSettings settings;

struct Totals {
  long long inputs = 0;
  std::size_t longest = 0;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
} totals;

// What the run played, for the figures of a fuzzing run.
void PrintTotals() {
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - totals.start).count();
  // The machine may be shared: the process's own CPU time tells what a core
  // of it achieves.
  const double cpu = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
  const long long events = session->EventsPlayed();
  std::fprintf(stderr,
               "events: %lld inputs and %lld events in %.0f s (%.0f inputs/s, %.0f events/s); "
               "%.0f s of CPU (%.0f inputs, %.0f events per CPU second); the longest input "
               "%zu events\n",
               totals.inputs, events, seconds, totals.inputs / seconds, events / seconds, cpu,
               totals.inputs / cpu, events / cpu, totals.longest);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  testing_support::UseReusingOffscreenPlatform();
  Application.Initialize();
  Application.Title = "Quorvant I";
  session = new Session();
  const TRect minimum = testing_support::MinimumClientSize(*Pellweir);
  settings = MutatorSettings{minimum.Width(), minimum.Height(), LLVMFuzzerMutate};
  // libFuzzer ends a finished run with exit(0); it reports failures through
  // _Exit with its own status and never gets here then. By that time the
  // globals Qt made during the run are gone, and Qt cannot be shut down
  // after them, so the process leaves at once, as a finished run.
  std::atexit([] {
    PrintTotals();
    std::_Exit(0);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<Event> events = Decode({data, size});
  ++totals.inputs;
  totals.longest = std::max(totals.longest, events.size());
  if (const std::optional<Failure> failure = session->Run(events)) {
    const std::vector<Event> upToFault(events.begin(), events.begin() + failure->AfterEvent + 1);
    std::fprintf(stderr, "fault after event %d of %zu: %s\nevents: %s\n", failure->AfterEvent,
                 events.size(), failure->Fault.c_str(), Describe(upToFault).c_str());
    const std::vector<Event> shrunk = Shrink(*session, upToFault);
    const std::optional<Failure> again = session->Run(shrunk);
    std::fprintf(stderr, "shrunk to %zu events: %s\nwhich fail with: %s\n", shrunk.size(),
                 Describe(shrunk).c_str(), again ? again->Fault.c_str() : "nothing");
    std::abort();
  }
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  return MutateEvents(data, size, maxSize, seed, settings);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* first, std::size_t firstSize,
                                                 const std::uint8_t* second, std::size_t secondSize,
                                                 std::uint8_t* out, std::size_t maxOutSize,
                                                 unsigned int seed) {
  return CrossOverEvents({first, firstSize}, {second, secondSize}, out, maxOutSize, seed);
}
