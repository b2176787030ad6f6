#pragma once

#include <string>
#include <vector>

#include "forms/record_options.h"

// The program's command line, as a desktop program reads it: --help and
// --version are answered before the window system starts (they need no
// display); the window system takes its own options; anything left over is an
// error.
namespace command_line {

// What the arguments after the program's name ask for.
enum class Request { Run, Help, Version };
Request Read(const std::vector<std::string>& arguments);

// The program's name as it was started (the last part of argv[0]).
std::string ProgramName(const char* argv0);

std::string Usage(const std::string& program, const record_options::Speeds& speeds);
std::string Version(const std::string& program);
// Takes the window system's own options, each with its value, out of
// `arguments`, in their order, and returns them; what is left is no one's.
std::vector<std::string> TakeWindowSystemOptions(std::vector<std::string>& arguments);

// One line naming the first argument nobody took.
std::string Unrecognised(const std::string& program, const std::string& argument);

}  // namespace command_line
