/*
 * Starts the program in a child process and gathers its standard error and exit status, then reads
 * back what was written as raw bytes, folder names or decoded WebP frames. File size limit,
 * environment and user are changed between fork and execv, so the test process keeps its own.
 * Decoding goes through the animation once, handing each frame to the caller's function and
 * keeping the durations and the first and last pictures.
 */
#include "recorded_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <webp/demux.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& arguments, const ProgramLimits& limits) {
  int errors[2];
  if (pipe(errors) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(errors[1], STDERR_FILENO);
    close(errors[0]);
    close(errors[1]);
    // Both the limit and an ignored signal survive execv, so they hold in the program itself.
    if (limits.FileSize) {
      // Writing past the limit fails with EFBIG instead of ending the program.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(*limits.FileSize),
                         static_cast<rlim_t>(*limits.FileSize)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A recording needs no display.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    // Set after the removals above, so a case can still put one of those variables back.
    for (const auto& [name, value] : limits.Environment)
      setenv(name.c_str(), value.c_str(), 1);
    // The group goes first: once the user is no longer root, setgid would be refused.
    if (limits.Unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(126);
    std::vector<char*> argv;
    std::string program = QUORVANT_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
      argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stream buffers copied from
    // the test process.
    _exit(127);
  }
  // With this write end left open, the read below would never see the end of the pipe.
  close(errors[1]);
  ProgramResult result;
  char buffer[4096];
  ssize_t n = 0;
  // Drained before waitpid, since a child blocked on a full pipe would never exit.
  while ((n = read(errors[0], buffer, sizeof buffer)) > 0)
    result.Errors.append(buffer, static_cast<std::size_t>(n));
  close(errors[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

DecodedAnimation DecodeWebp(const std::string& path,
                            const std::function<void(const DecodedPicture&)>& eachFrame) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  DecodedAnimation animation;
  const WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return animation;
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (decoder == nullptr) return animation;
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(decoder, &info);
  const auto picture = [&info](const std::uint8_t* rgba) {
    DecodedPicture decoded{
        static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height), {}};
    const std::size_t count = static_cast<std::size_t>(decoded.Width) * decoded.Height;
    decoded.Pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* p = rgba + 4 * i;
      // Red lands in the low byte and alpha is dropped: bytes 11 22 33 FF (hex) become 0x00332211.
      decoded.Pixels[i] = static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
    }
    return decoded;
  };
  int previous = 0;
  std::uint8_t* rgba = nullptr;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder, &rgba, &timestamp)) break;
    if (animation.Milliseconds.empty()) animation.First = picture(rgba);
    if (eachFrame) eachFrame(picture(rgba));
    // The decoder gives the moment each frame ends.
    animation.Milliseconds.push_back(timestamp - previous);
    previous = timestamp;
  }
  // The buffer belongs to the decoder, so its pixels are copied before the decoder is deleted.
  if (rgba != nullptr) animation.Last = picture(rgba);
  WebPAnimDecoderDelete(decoder);
  return animation;
}
