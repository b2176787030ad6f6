#include "forms/command_line.h"

#include <algorithm>

namespace command_line {

Request Read(const std::vector<std::string>& arguments) {
  const auto has = [&arguments](const char* option) {
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
  };
  if (has("--help")) return Request::Help;
  if (has("--version")) return Request::Version;
  return Request::Run;
}

std::string ProgramName(const char* argv0) {
  const std::string path = argv0 != nullptr ? argv0 : "";
  const std::string name = path.substr(path.find_last_of('/') + 1);
  return name.empty() ? "quorvant" : name;
}

std::string Usage(const std::string& program) {
  return "Usage: " + program +
         " [OPTION]...\n"
         "Opens the program's window; the program ends when the window is closed.\n"
         "\n"
         "Options:\n"
         "  --help      print this help and exit\n"
         "  --version   print the version and exit\n"
         "\n"
         "The window system's own options, such as -platform NAME and -style NAME,\n"
         "are passed on to it.\n";
}

std::string Version(const std::string& program) {
  return program + " " QUORVANT_VERSION "\n";
}

std::string Unrecognised(const std::string& program, const std::string& argument) {
  const bool option = !argument.empty() && argument.front() == '-';
  return program + ": " + (option ? "unknown option '" : "unexpected argument '") + argument +
         "'\n";
}

}  // namespace command_line
