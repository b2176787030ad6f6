#include "window_manager.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

std::unique_ptr<ChildProcess> WindowManager::openbox_;

std::string& WindowManager::OutputDir() {
  static std::string dir;
  return dir;
}

WindowManager::WindowManager(const std::string& outputDir) {
  OutputDir() = outputDir;
}

void WindowManager::SetUp() {
  if (std::getenv("DISPLAY") == nullptr || !HaveProgram("openbox")) return;
  std::filesystem::create_directories(OutputDir());
  const auto start = [] {
    openbox_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox"},
                                              OutputDir() + "/openbox.log");
  };
  start();
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (RunCommand("wmctrl -m >/dev/null 2>&1").status == 0) return;
    // openbox gives up at once when the display does not take it yet, as
    // has been seen with a fresh X server; it is started again meanwhile.
    if (!openbox_->Running()) start();
    std::this_thread::sleep_for(100ms);
  }
}

std::string WindowManager::WhyNotRunning() {
  if (!openbox_) return "openbox was not started (no display, or not installed)";
  std::ifstream log(OutputDir() + "/openbox.log");
  std::ostringstream said;
  said << log.rdbuf();
  return "openbox ended; it said: " + said.str();
}
