#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/backend.h"
#include "forms/form.h"
#include "forms/record_options.h"

// The program's one application object: it starts the window system, creates
// the forms, runs the event loop and reports errors that escape handlers.
class TApplication {
 public:
  TApplication();
  ~TApplication();

  // Starts the window system. With the program's command line, answers
  // --help and --version and exits; passes the window system its own options;
  // exits with status 2 after a usage message for anything else.
  void Initialize(int argc, char* argv[]);
  void Initialize();
  // The name of the program in the task bar and the caption of its error boxes.
  std::string Title;

  // Creates a form, sets `reference` to it, then runs its OnCreate. The first
  // form created is the main form. The reference is cleared when the form is
  // destroyed.
  template <class T>
  void CreateForm(T*& reference) {
    auto form = std::make_unique<T>();
    reference = form.get();
    AddForm(std::move(form), [&reference] { reference = nullptr; });
  }

  // How a recording (--record) plays the main form's run, as the program
  // tells it: what starts the run at a speed once the form is shown at rest,
  // whether the run has come to its end, and the speeds it may go at (set
  // before Initialize, which reads --speed and prints them in the help).
  struct TRecordedRun {
    std::function<void(int speed)> Start;
    std::function<bool()> Finished;
    record_options::Speeds Speeds;
  };
  TRecordedRun RecordedRun;

  // Shows the main form and runs the event loop until it is closed; then
  // finalizes the application. When the command line asked for a recording,
  // records the main form's run instead, and ends the program with a
  // sentence on the standard error stream and a status of 1 (2 for a size
  // the form cannot take) when it cannot. Where the window system runs the loop on after
  // this returns (a browser), the application lives on with it.
  void Run();
  // Destroys the forms and shuts the window system down. The window system's
  // own globals do not outlive main, so this must happen before main returns;
  // a program that ends without it leaves the window system standing at exit.
  void Finalize();
  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().form.get(); }
  void DestroyForms();

  // Runs an event handler. An error escaping it ends it and is shown; a
  // handler for an event that arrives while another one runs, or while the
  // error box is open, is run once that one has ended or the box has been
  // closed, once per source however often the event came meanwhile.
  void Deliver(const void* source, const std::function<void()>& handler);
  bool InHandler() const { return depth_ > 0; }
  // Runs what the window system reports outside a handler's rules (a new size
  // followed at once, say). An error escaping it is shown, and goes no
  // further: not into the window system's own code. Taking the report as it
  // is, not wrapped, allocates nothing that could fail on the way in.
  template <class Handler>
  void RunReport(const Handler& report) noexcept {
    try {
      report();
    } catch (const std::exception& error) {
      Report(error);
    } catch (...) {
      ReportUnexpected();
    }
  }

  // Shows the error's message in an error box captioned with Title, or hands
  // it to OnException when that is set (tests capture errors that way). One
  // box is open at a time: while it is, a further error's message goes to the
  // standard error stream instead.
  void ShowException(const std::exception& error);
  std::function<void(const std::string& message)> OnException;
  // Whether the error box is open: the window takes no input meanwhile.
  bool MessageOpen() const { return messageOpen_; }

  // The window system, from Initialize to Finalize.
  backend::Backend& Backend() const;

 private:
  struct OwnedForm {
    std::unique_ptr<TForm> form;
    std::function<void()> clearReference;
  };
  struct Deferred {
    const void* source;
    std::function<void()> handler;
  };

  void StartBackend(std::vector<std::string>& arguments);
  // Ends the program with status 2, naming an argument no one took.
  [[noreturn]] void EndUnrecognised(const std::string& argument) const;
  void StartRecorder(const record_options::Request& request);
  void Record(TForm& main);
  void AddForm(std::unique_ptr<TForm> form, std::function<void()> clearReference);
  void RunGuarded(const std::function<void()>& handler);
  // Keeps a handler to run once the one running has ended, once per source.
  void Defer(const void* source, const std::function<void()>& handler);
  void RunDeferred();
  // Shows an error, and when even that fails writes its message to the
  // standard error stream; nothing escapes.
  void Report(const std::exception& error) noexcept;
  // Reports something thrown that is not a std::exception.
  void ReportUnexpected() noexcept;
  void MessageClosed();

  // Everything Finalize reaches is owned here.
  std::unique_ptr<backend::Backend> backend_;
  // The backend when it is a recorder, and what it records.
  backend::Recorder* recorder_ = nullptr;
  record_options::Request recording_;
  std::vector<OwnedForm> forms_;
  std::vector<Deferred> deferred_;
  int depth_ = 0;
  bool messageOpen_ = false;
};

extern TApplication Application;
