#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/pellweir.h"
#include "forms/application.h"
#include "shown_window.h"
#include "testing/forms/testing.h"

namespace {

// Whether a run ended in an error or was skipped: Google Benchmark 1.8 replaced
// the flag `error_occurred` by the reason `skipped`; both are in use.
template <class Run>
bool Skipped(const Run& run) {
  if constexpr (requires { run.skipped; }) {
    return static_cast<int>(run.skipped) != 0;
  } else {
    return run.error_occurred;
  }
}

// Shows results as the console reporter does and keeps each benchmark's CPU
// time per iteration (the median when runs are repeated), so that ratios
// between benchmarks can be printed afterwards.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (Skipped(run)) continue;
      if (run.run_type == Run::RT_Iteration ||
          (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")) {
        cpuTimes[run.run_name.str()] = run.GetAdjustedCPUTime();
      }
    }
  }

  std::map<std::string, double> cpuTimes;
};

// What one tick and one new scene cost in full repaints of the same client
// area.
void PrintRatios(const std::map<std::string, double>& cpuTimes) {
  const auto repaint = cpuTimes.find("FullRepaint/1920/1080");
  if (repaint == cpuTimes.end()) return;
  for (const auto& [name, label] :
       {std::pair{"StepScene/1920/1080", "tick"}, std::pair{"ResetScene/1920/1080", "new scene"}}) {
    const auto measured = cpuTimes.find(name);
    if (measured == cpuTimes.end()) continue;
    std::printf("%s / full repaint at 1920x1080 (CPU time): %.3f\n", label,
                measured->second / repaint->second);
  }
}

}  // namespace

bool ShowMainWindowAt(int clientWidth, int clientHeight) {
  constexpr int kFrame = 8;
  testing_support::ShowNormal(*Pellweir, clientWidth, clientHeight, kFrame, kFrame);
  return Pellweir->ClientWidth == clientWidth && Pellweir->ClientHeight == clientHeight;
}

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Application.Initialize();
  Application.Title = "Quorvant I";
  Application.CreateForm(Pellweir);

  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter.cpuTimes);

  benchmark::Shutdown();
  Application.Finalize();
  return 0;
}
