/*
 * Sorts the program's arguments and builds its help, version and error texts.
 * TakeWindowSystemOptions shortens the caller's list in place, so what Read finds depends on
 * whether it ran first. Arguments are matched by their whole spelling, and no state is kept
 * between calls: the functions share only a constant table.
 */
#include "forms/command_line.h"

#include <algorithm>

#include "forms/translation.h"

namespace command_line {

namespace {

// The options a Qt program takes whatever its platform, and those of its X11
// platform, written with one dash or two.
struct WindowSystemOption {
  const char* Name;
  bool TakesValue;
};
constexpr WindowSystemOption kWindowSystemOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},      {"session", true},
    {"style", true},         {"stylesheet", true},
    {"widgetcount", false},  {"display", true},
    {"geometry", true},      {"name", true},
    {"title", true},         {"visual", true},
    {"ncols", true},         {"cmap", false},
    {"nograb", false},       {"dograb", false},
    {"sync", false},
};

// Gives the table's entry, which lives as long as the program, or null. The name must match whole:
// "--style" and "-style" both find "style", while "style", "-styles" and a lone "-" find nothing.
const WindowSystemOption* WindowSystemOptionNamed(const std::string& argument) {
  // Searching backwards from position 0 can match only at the start. Two dashes are tried first,
  // since "--style" also begins with one dash and would leave "-style" as the name.
  const std::size_t dashes = argument.rfind("--", 0) == 0 ? 2 : argument.rfind('-', 0) == 0 ? 1 : 0;
  if (dashes == 0) return nullptr;
  const std::string name = argument.substr(dashes);
  for (const WindowSystemOption& option : kWindowSystemOptions) {
    if (name == option.Name) return &option;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> TakeWindowSystemOptions(std::vector<std::string>& arguments) {
  std::vector<std::string> taken;
  std::vector<std::string> left;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const WindowSystemOption* option = WindowSystemOptionNamed(arguments[i]);
    if (option == nullptr) {
      left.push_back(arguments[i]);
      continue;
    }
    taken.push_back(arguments[i]);
    // The next argument is taken as the value whatever it looks like, so in "-title --help" the
    // second word is a title and Read never sees it. An option at the very end is taken without a
    // value.
    if (option->TakesValue && i + 1 < arguments.size()) taken.push_back(arguments[++i]);
  }
  // Replaced only after the loop, which still reads the old list by index.
  arguments = std::move(left);
  return taken;
}

Request Read(const std::vector<std::string>& arguments) {
  const auto has = [&arguments](const char* option) {
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
  };
  // Tested first, so help wins over the version in whatever order they were given.
  if (has("--help")) return Request::Help;
  if (has("--version")) return Request::Version;
  return Request::Run;
}

std::string ProgramName(const char* argv0) {
  const std::string path = argv0 != nullptr ? argv0 : "";
  // Without a slash the search gives npos, and adding 1 wraps to 0, which keeps the whole string.
  // In "/usr/bin/app" the last slash is at 8, so the name starts at 9: "app".
  const std::string name = path.substr(path.find_last_of('/') + 1);
  // Reached with an empty name when argv0 is null, empty or ends in a slash.
  return name.empty() ? "quorvant" : name;
}

// The three speeds must be passed in the order of their %d marks: slowest, fastest, usual. The
// default size is plain text and follows no value.
std::string Usage(const std::string& program, const record_options::Speeds& speeds) {
  return Fill(Tr("Usage: %s [OPTION]...\n"), {program}) +
         Tr("Opens the program's window; the program ends when the window is closed.\n") + "\n" +
         Tr("Options:\n") +
         // TRANSLATORS: the option's name stays as it is; the columns line up.
         Tr("  --help      print this help and exit\n") +
         Tr("  --version   print the version and exit\n") + "\n" +
         Tr("Recording (no window is opened and no display is needed):\n") +
         // TRANSLATORS: the options' names and WIDTHxHEIGHT's x stay as they
         // are; the columns line up.
         Tr("  --record FILE        record the whole run into FILE, an animated lossless\n"
            "                       WebP picture, and exit\n") +
         Tr("  --size WIDTHxHEIGHT  the client area recorded (default 1280x800)\n") +
         Fill(Tr("  --speed N            the step in pixels, %d to %d (default %d)\n"),
              {Arg(speeds.Slowest), Arg(speeds.Fastest), Arg(speeds.Usual)}) +
         Tr("The recording shows the client area as the window draws it, the buttons and\n"
            "the status bar included: the window at rest, then one frame for each 100 ms\n"
            "tick from the press of Start until every block is at rest, the last frame\n"
            "held 2 seconds more. The window's frame and title bar, the mouse pointer\n"
            "and sound are not recorded.\n") +
         "\n" +
         Tr("The window system's own options, such as -platform NAME and -style NAME,\n"
            "are passed on to it.\n");
}

std::string Version(const std::string& program) {
  // The version macro must be a string literal, since it is joined to its neighbours at compile
  // time.
  return program + " " QUORVANT_VERSION "\n";
}

std::string Unrecognised(const std::string& program, const std::string& argument) {
  // The test for empty comes first because front() on an empty string is undefined; an empty
  // argument is reported as unexpected.
  const bool option = !argument.empty() && argument.front() == '-';
  return Fill(option ? Tr("%s: unknown option '%s'\n") : Tr("%s: unexpected argument '%s'\n"),
              {program, argument});
}

}  // namespace command_line
