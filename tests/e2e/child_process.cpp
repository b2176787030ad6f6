/*
 * Runs other programs for the tests in two ways: as a background child with its output in a log,
 * or as a shell command whose output is collected. The child is started by posix_spawnp, then
 * polled through Running, which the timed wait and the destructor both build on. Once its status
 * has been collected, exited_ bars further waits and signals, because the system may give the pid
 * to another process.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// The test's environment with `overrides` added, each replacing an entry of
// the same name.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string current = *entry;
    const std::string name = current.substr(0, current.find('='));
    bool replaced = false;
    for (const std::string& o : overrides)
      replaced |= o.substr(0, o.find('=')) == name;
    if (!replaced) merged.push_back(current);
  }
  merged.insert(merged.end(), overrides.begin(), overrides.end());
  return merged;
}

// The pointers borrow the strings' own buffers, so `strings` must outlive them unchanged; the
// closing null marks the end for posix_spawnp.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings)
    pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& logPath,
                           const std::vector<std::string>& environment) {
  std::vector<std::string> args = argv;
  std::vector<std::string> env = MergedEnvironment(environment);
  std::vector<char*> argp = Pointers(args);
  std::vector<char*> envp = Pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in order: stdout must already be the log here, and sharing its descriptor
  // keeps the two streams from overwriting each other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const int error = posix_spawnp(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
}

ChildProcess::~ChildProcess() {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  WaitForExit(std::chrono::seconds(3));
  if (Running()) {
    kill(pid_, SIGKILL);
    int status = 0;
    if (waitpid(pid_, &status, 0) == pid_) Reap(status);
  }
}

bool ChildProcess::Running() {
  if (exited_) return false;
  int status = 0;
  // WNOHANG makes waitpid return 0 at once while the child still runs, so only a finished child is
  // reaped.
  if (waitpid(pid_, &status, WNOHANG) == pid_) Reap(status);
  return !exited_;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return exitCode_;
}

void ChildProcess::Reap(int status) {
  exited_ = true;
  // After a signal exitCode_ stays empty, though exited_ is set.
  if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
}

CommandResult RunCommand(const std::string& command, int seconds) {
  const std::string bounded = "timeout " + std::to_string(seconds) + " " + command;
  FILE* pipe = popen(bounded.c_str(), "r");
  if (pipe == nullptr) return {-1, {}};
  std::string output;
  std::array<char, 4096> buffer{};
  std::size_t got = 0;
  // Reads to end of file before pclose, since a command blocked on a full pipe would not finish.
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), got);
  const int status = pclose(pipe);
  // A command that runs out of time gives 124, the exit status of timeout itself.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

bool HaveProgram(const std::string& name) {
  // `command` is a shell builtin, which timeout cannot execute directly, hence the inner sh.
  return RunCommand("sh -c 'command -v " + name + "' >/dev/null").status == 0;
}
