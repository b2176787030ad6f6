// libFuzzer's entry points: each input is read as a sequence of events and
// played against a freshly shown main window, with the scene's rules checked
// after every event. A broken rule aborts with the events that led to it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "application.h"
#include "event_script.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  Application.Initialize();
  Application.Title = "Quorvant I";
  // libFuzzer ends a finished run with exit(0); it reports failures through
  // _Exit with its own status and never gets here then. By that time the
  // globals Qt made during the run are gone, and Qt cannot be shut down
  // after them, so the process leaves at once, as a finished run.
  std::atexit([] { std::_Exit(0); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace reliability;
  const std::vector<Event> events = Decode({data, size});
  if (const std::optional<Failure> failure = Play(events)) {
    std::fprintf(stderr, "fault after event %d: %s\nevents: %s\nshrunk: %s\n", failure->AfterEvent,
                 failure->Fault.c_str(), Describe(events).c_str(),
                 Describe(Shrink(events)).c_str());
    std::abort();
  }
  return 0;
}
