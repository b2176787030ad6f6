#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A program started by the test. It is stopped and reaped when the object goes
// away, so that a failing test leaves nothing running behind it.
class ChildProcess {
 public:
  // Starts `argv` with its output going to `logPath`; `environment` entries
  // ("NAME=value") are added to or replace the test's own environment.
  ChildProcess(const std::vector<std::string>& argv, const std::string& logPath,
               const std::vector<std::string>& environment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Running();
  // Waits at most `timeout` for the program to end; its exit code, or nothing
  // when it is still running or was ended by a signal.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

 private:
  void Reap(int status);

  pid_t pid_ = -1;
  bool exited_ = false;
  std::optional<int> exitCode_;
};

// The output and exit status of a short shell command, stopped after `seconds`.
struct CommandResult {
  int status;
  std::string output;
};
CommandResult RunCommand(const std::string& command, int seconds = 20);

// Whether a program of that name is on the PATH.
bool HaveProgram(const std::string& name);
