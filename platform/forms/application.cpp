#include "forms/application.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>

#include "core/exception.h"
#include "core/glyph_source.h"
#include "forms/command_line.h"
#include "forms/record_messages.h"
#include "forms/translation.h"

TApplication Application;

namespace {

// The program's name as started, for the messages of its command line and of
// a window system with no display.
std::string programName = "quorvant";

// What a program that ends without finalizing leaves standing, held by a
// plain pointer that nothing destroys, so that leak checkers still reach it.
void* volatile leftStanding = nullptr;

// Raises the handler depth for as long as it lives, however the handler ends.
class DepthRaised {
 public:
  explicit DepthRaised(int& depth) : depth_(depth) { ++depth_; }
  ~DepthRaised() { --depth_; }
  DepthRaised(const DepthRaised&) = delete;
  DepthRaised& operator=(const DepthRaised&) = delete;

 private:
  int& depth_;
};

// The error shown for anything thrown that is not a std::exception; making it
// allocates nothing, so it can be reported when the heap has run out.
class UnexpectedError : public std::exception {
 public:
  const char* what() const noexcept override {
    return TrNoop("An unexpected error ended an event handler.");
  }
};

// Ends the program with `status` after one line on the standard error
// stream.
[[noreturn]] void EndWith(int status, const std::string& sentence) {
  std::fprintf(stderr, "%s: %s\n", programName.c_str(), sentence.c_str());
  std::fflush(stderr);
  std::exit(status);
}

// What a failed recording says.
std::string Sentence(const backend::RecordFailed& failed, const record_options::Request& request) {
  using Kind = backend::RecordFailed::Kind;
  switch (failed.What) {
    case Kind::Write:
      return record_messages::CannotWrite(failed.Path, failed.Error);
    case Kind::TooSmall:
      return record_messages::SizeTooSmall(request.Width, request.Height, failed.Minimum.Width,
                                           failed.Minimum.Height);
    case Kind::ProgramError:
      return record_messages::ProgramError(failed.Message);
    case Kind::Endless:
      return record_messages::Endless();
    case Kind::NoWindow:
      break;
  }
  return record_messages::NoWindow();
}

// How far a recording has come, on a line of its own that is rewritten in
// place, where the standard error stream is a terminal (a person watching);
// nothing goes to a file or a pipe.
class RecordingProgress {
 public:
  explicit RecordingProgress(std::string path)
      : path_(std::move(path)), shown_(isatty(STDERR_FILENO) == 1) {}
  // Every tenth frame is shown, and the count at the end.
  void Show(int frames) {
    frames_ = frames;
    if (frames % 10 == 1) Print();
  }
  void End() {
    if (frames_ == 0) return;
    Print();
    if (shown_) std::fputc('\n', stderr);
  }

 private:
  void Print() const {
    if (!shown_) return;
    std::fprintf(stderr, "\r%s: %s", programName.c_str(),
                 record_messages::Progress(path_, frames_).c_str());
    std::fflush(stderr);
  }

  std::string path_;
  bool shown_;
  int frames_ = 0;
};

// What the backend calls when it finds no display (backend::NoDisplayExit).
[[noreturn]] void EndForNoDisplay(const char* why, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", programName.c_str(), Fill(Tr(why), {detail}).c_str());
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

void WriteToStandardError(const char* message) {
  std::fputs(message, stderr);
  std::fputc('\n', stderr);
}

}  // namespace

TApplication::TApplication() = default;

// A program that ends without finalizing (exit() called anywhere, main left
// early) comes here after the window system's own globals, made after this
// object, are gone: destroying its windows or Qt itself now would reach them.
// So the forms and the window system (its glyphs included) are left standing
// for the operating system to reclaim, as everything is at exit, and nothing
// is destroyed out of order.
TApplication::~TApplication() {
  if (backend_ == nullptr) return;
  struct LeftStanding {
    std::unique_ptr<backend::Backend> backend;
    std::vector<OwnedForm> forms;
  };
  leftStanding = new LeftStanding{std::move(backend_), std::move(forms_)};
}

void TApplication::Finalize() {
  DestroyForms();
  InstallPlatformGlyphSource(nullptr);
  backend_.reset();
}

void TApplication::Initialize(int argc, char* argv[]) {
  StartTranslation();
  programName = command_line::ProgramName(argc > 0 ? argv[0] : nullptr);
  std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  switch (command_line::Read(arguments)) {
    case command_line::Request::Help:
      std::fputs(command_line::Usage(programName, RecordedRun.Speeds).c_str(), stdout);
      std::exit(EXIT_SUCCESS);
    case command_line::Request::Version:
      std::fputs(command_line::Version(programName).c_str(), stdout);
      std::exit(EXIT_SUCCESS);
    case command_line::Request::Run:
      break;
  }
  // The program ends outside the handler, once the error is gone.
  std::optional<record_options::Request> recording;
  std::string refused;
  try {
    recording = record_options::Take(arguments, RecordedRun.Speeds);
  } catch (const record_options::BadOption& bad) {
    refused = bad.what();
  }
  if (!refused.empty()) EndWith(2, refused);
  // What is neither ours nor the window system's is refused before the
  // window system is asked for, so that it needs no display.
  std::vector<std::string> windowSystem = command_line::TakeWindowSystemOptions(arguments);
  if (recording) arguments.insert(arguments.begin(), windowSystem.begin(), windowSystem.end());
  if (!arguments.empty()) EndUnrecognised(arguments.front());
  if (recording) {
    StartRecorder(*recording);
    return;
  }
  StartBackend(windowSystem);
  if (windowSystem.empty()) return;
  Finalize();
  EndUnrecognised(windowSystem.front());
}

void TApplication::EndUnrecognised(const std::string& argument) const {
  std::fputs(command_line::Unrecognised(programName, argument).c_str(), stderr);
  std::fputs(command_line::Usage(programName, RecordedRun.Speeds).c_str(), stderr);
  std::exit(2);
}

// The recorder is the window system of a recording: it shows nothing.
void TApplication::StartRecorder(const record_options::Request& request) {
  std::unique_ptr<backend::Recorder> recorder;
  std::string failure;
  try {
    recorder = backend::CreateRecorder({request.Path, {request.Width, request.Height}});
  } catch (const backend::RecordFailed& failed) {
    failure = record_messages::CannotWrite(failed.Path, failed.Error);
  }
  if (!failure.empty()) EndWith(1, failure);
  if (recorder == nullptr) EndWith(2, record_messages::NotInThisEdition());
  recorder_ = recorder.get();
  recording_ = request;
  backend_ = std::move(recorder);
  InstallPlatformGlyphSource(&backend_->Glyphs());
}

void TApplication::Initialize() {
  std::vector<std::string> none;
  StartBackend(none);
}

// Canvases draw text with the window system's glyphs.
void TApplication::StartBackend(std::vector<std::string>& arguments) {
  if (backend_ != nullptr) return;
  backend_ = backend::CreateBackend(arguments, EndForNoDisplay);
  InstallPlatformGlyphSource(&backend_->Glyphs());
}

backend::Backend& TApplication::Backend() const {
  if (backend_ == nullptr) throw Exception("The application has not been initialized.");
  return *backend_;
}

void TApplication::AddForm(std::unique_ptr<TForm> form, std::function<void()> clearReference) {
  TForm& created = *form;
  forms_.push_back({std::move(form), std::move(clearReference)});
  Deliver(&created.OnCreate, [&created] {
    if (created.OnCreate) created.OnCreate(&created);
  });
}

void TApplication::Run() {
  TForm* main = MainForm();
  if (main != nullptr && recorder_ != nullptr) {
    Record(*main);
    return;
  }
  if (main != nullptr) {
    main->Show();
    if (!Backend().RunEventLoop()) return;
  }
  Finalize();
}

// The file is whole or not there: a failed recording's aside file goes with
// the recorder, before the program ends.
void TApplication::Record(TForm& main) {
  RecordingProgress progress(recording_.Path);
  int status = 0;
  std::string failure;
  try {
    main.Show();
    recorder_->Record(
        [this] {
          Deliver(&RecordedRun, [this] {
            if (RecordedRun.Start) RecordedRun.Start(recording_.Speed);
          });
        },
        [this] { return !RecordedRun.Finished || RecordedRun.Finished(); },
        [&progress](int frames) { progress.Show(frames); });
  } catch (const backend::RecordFailed& failed) {
    status = failed.What == backend::RecordFailed::Kind::TooSmall ? 2 : 1;
    failure = Sentence(failed, recording_);
  } catch (const std::bad_alloc&) {
    status = 1;
    failure = record_messages::OutOfMemory(recording_.Width, recording_.Height);
  }
  progress.End();
  Finalize();
  if (status != 0) EndWith(status, failure);
}

void TApplication::DestroyForms() {
  deferred_.clear();
  while (!forms_.empty()) {
    OwnedForm last = std::move(forms_.back());
    forms_.pop_back();
    last.form.reset();
    last.clearReference();
  }
}

// Waiting is itself guarded: an event that cannot be kept (the heap has run
// out) is reported and lost, and the error goes no further.
void TApplication::Deliver(const void* source, const std::function<void()>& handler) {
  if (depth_ > 0 || messageOpen_) {
    RunReport([&] { Defer(source, handler); });
    return;
  }
  RunGuarded(handler);
  RunDeferred();
}

void TApplication::Defer(const void* source, const std::function<void()>& handler) {
  const bool alreadyWaiting =
      std::any_of(deferred_.begin(), deferred_.end(),
                  [source](const Deferred& d) { return d.source == source; });
  if (!alreadyWaiting) deferred_.push_back({source, handler});
}

// Runs the handlers that waited, until none is left or one opens the error
// box; then what the handlers drew goes to the screen before anything else
// happens. An error in that (the heap running out while the screen is asked
// for the drawing) is shown like a handler's.
void TApplication::RunDeferred() {
  while (!deferred_.empty() && !messageOpen_) {
    const Deferred next = std::move(deferred_.front());
    deferred_.erase(deferred_.begin());
    RunGuarded(next.handler);
  }
  RunReport([] { TForm::FlushAllForms(); });
}

void TApplication::RunGuarded(const std::function<void()>& handler) {
  const DepthRaised raised(depth_);
  RunReport(handler);
}

void TApplication::ReportUnexpected() noexcept {
  Report(UnexpectedError());
}

void TApplication::Report(const std::exception& error) noexcept {
  try {
    ShowException(error);
  } catch (...) {
    WriteToStandardError(error.what());
  }
}

// The box is marked open before the backend is asked, and stays so until the
// backend reports it closed; should asking fail, no box is open.
void TApplication::ShowException(const std::exception& error) {
  if (OnException) {
    OnException(error.what());
    return;
  }
  if (messageOpen_) {
    WriteToStandardError(Tr(error.what()).c_str());
    return;
  }
  messageOpen_ = true;
  try {
    Backend().ShowMessage(Title, Tr(error.what()), [this] { MessageClosed(); });
  } catch (...) {
    messageOpen_ = false;
    throw;
  }
}

// The close comes from the event loop, between handlers: the handlers that
// waited run now (were it to come inside one, once that one has ended).
void TApplication::MessageClosed() {
  messageOpen_ = false;
  if (depth_ == 0) RunDeferred();
}
