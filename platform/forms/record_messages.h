#pragma once

#include <string>

// Every sentence a recording prints, in one place. Each is printed on the
// standard error stream after the program's name.
namespace record_messages {

std::string MissingValue(const std::string& option);
std::string EmptyPath();
std::string WithoutRecord(const std::string& option);
std::string BadSize(const std::string& value);
std::string SizeTooLarge(const std::string& value, int mostWidth, int mostHeight);
std::string SizeTooSmall(int width, int height, int leastWidth, int leastHeight);
std::string BadSpeed(const std::string& value, int slowest, int fastest);
std::string NotInThisEdition();
// `error` is the system's errno.
std::string CannotWrite(const std::string& path, int error);
std::string OutOfMemory(int width, int height);
std::string ProgramError(const std::string& message);
std::string Endless();
std::string NoWindow();
// The line that shows how far a recording has come, rewritten in place.
std::string Progress(const std::string& path, int frames);

}  // namespace record_messages
