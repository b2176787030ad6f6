// A whole run recorded by the program itself, as a user starts it from a
// shell: the time it takes against the time the run lasts when watched, the
// size of the file, and the recorder's peak memory against the size of one
// frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The run's frames are shown 100 ms each, and the last one 2 s more.
constexpr double kFrameSeconds = 0.1;
constexpr double kHoldSeconds = 2.0;

// What a finished program used: the most memory it held at once, and its
// processor time (on a busy machine a steadier measure than the time that
// passed).
struct Usage {
  long PeakKilobytes = 0;
  double CpuSeconds = 0;
};

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Runs the program to the end; false when it failed.
bool RunProgram(const std::vector<std::string>& arguments, Usage& used) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
      argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  used = {usage.ru_maxrss, Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

long long FileSize(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

// How many frames the file holds: its ANMF chunks.
int FrameCount(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  int frames = 0;
  unsigned char header[8];
  std::fseek(file, 12, SEEK_SET);
  while (std::fread(header, 1, 8, file) == 8) {
    const long size =
        header[4] | header[5] << 8 | header[6] << 16 | static_cast<long>(header[7]) << 24;
    if (std::string(reinterpret_cast<char*>(header), 4) == "ANMF") ++frames;
    std::fseek(file, size + (size & 1), SEEK_CUR);
  }
  std::fclose(file);
  return frames;
}

void RecordRun(benchmark::State& state) {
  const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
  const std::string path = "/tmp/quorvant-record-bench-" + size + ".webp";
  double elapsed = 0;
  double cpuSeconds = 0;
  long peakKilobytes = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    Usage used;
    if (!RunProgram({QUORVANT_PROGRAM, "--record", path, "--size", size}, used)) {
      state.SkipWithError("the program did not record the run");
      return;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds);
    elapsed += seconds;
    cpuSeconds += used.CpuSeconds;
    peakKilobytes = std::max(peakKilobytes, used.PeakKilobytes);
  }
  const int frames = FrameCount(path);
  const double runSeconds = frames * kFrameSeconds + kHoldSeconds;
  const double frameMegabytes = static_cast<double>(state.range(0) * state.range(1) * 4) / 1e6;
  state.counters["frames"] = frames;
  state.counters["run_s"] = runSeconds;
  // How many times faster than the run lasts when watched, by the time that
  // passed and by the processor time the recorder used.
  const double runs = runSeconds * static_cast<double>(state.iterations());
  state.counters["times_real_time"] = runs / elapsed;
  state.counters["times_real_time_cpu"] = runs / cpuSeconds;
  state.counters["file_kB"] = static_cast<double>(FileSize(path)) / 1e3;
  state.counters["peak_MB"] = static_cast<double>(peakKilobytes) * 1024 / 1e6;
  state.counters["frame_MB"] = frameMegabytes;
  std::remove(path.c_str());
}
BENCHMARK(RecordRun)
    ->Args({1280, 800})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
