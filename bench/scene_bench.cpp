#include <benchmark/benchmark.h>

#include <string>

#include "app/pellweir.h"
#include "shown_window.h"
#include "testing/forms/testing.h"
#include "testing/scene/scene_state.h"

namespace {

bool ShowAtArguments(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  if (ShowMainWindowAt(width, height)) return true;
  state.SkipWithError(("the window got client " + std::to_string(Pellweir->ClientWidth) + "x" +
                       std::to_string(Pellweir->ClientHeight))
                          .c_str());
  return false;
}

// A new scene, run on to the first tick in which a block falls.
void StartMidRun() {
  Pellweir->ResetScene();
  while (!MidRun(*Pellweir))
    Pellweir->StepScene();
  testing_support::ProcessEvents();
}

// One tick, with the drawing into the window's image and the screen update it
// schedules.
void StepScene(benchmark::State& state) {
  if (!ShowAtArguments(state)) return;
  StartMidRun();
  for (auto _ : state) {
    Pellweir->StepScene();
    testing_support::PaintPendingUpdates();
    if (!MidRun(*Pellweir)) {
      state.PauseTiming();
      StartMidRun();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(StepScene)->Args({1920, 1080});

// A whole new scene drawn and put on the screen.
void ResetScene(benchmark::State& state) {
  if (!ShowAtArguments(state)) return;
  for (auto _ : state) {
    Pellweir->ResetScene();
    testing_support::PaintPendingUpdates();
  }
}
BENCHMARK(ResetScene)->Args({1024, 768})->Args({1920, 1080})->Args({3840, 2160});

// The price of a full repaint: the client area filled once and put on the
// screen.
void FullRepaint(benchmark::State& state) {
  if (!ShowAtArguments(state)) return;
  TCanvas& canvas = *Pellweir->Canvas;
  for (auto _ : state) {
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(0, 0, Pellweir->ClientWidth, Pellweir->ClientHeight);
    testing_support::PaintPendingUpdates();
  }
}
BENCHMARK(FullRepaint)->Args({1024, 768})->Args({1920, 1080})->Args({3840, 2160});

}  // namespace
