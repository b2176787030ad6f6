/*
 * Builds the wording of a recording's messages as plain strings and leaves it to the caller to
 * print or throw them. Sizes that arrive as numbers go through one helper, so they read in the
 * WIDTHxHEIGHT form that --size takes.
 */
#include "forms/record_messages.h"

#include <cstring>

namespace record_messages {

namespace {

std::string Size(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

std::string MissingValue(const std::string& option) {
  return "option '" + option + "' needs a value.";
}

std::string EmptyPath() {
  return "--record needs the name of the file to write.";
}

std::string WithoutRecord(const std::string& option) {
  return option + " only goes with --record FILE.";
}

std::string BadSize(const std::string& value) {
  return "--size takes WIDTHxHEIGHT in pixels, such as 1280x800, not '" + value + "'.";
}

// Quotes the value as typed, since its form has already been accepted when its size is judged:
// 5000x800 gives "--size 5000x800 is larger than the largest recording, 3840x2160."
std::string SizeTooLarge(const std::string& value, int mostWidth, int mostHeight) {
  return "--size " + value + " is larger than the largest recording, " +
         Size(mostWidth, mostHeight) + ".";
}

std::string SizeTooSmall(int width, int height, int leastWidth, int leastHeight) {
  return "--size " + Size(width, height) + " is smaller than the window's smallest client area, " +
         Size(leastWidth, leastHeight) + ".";
}

std::string BadSpeed(const std::string& value, int slowest, int fastest) {
  return "--speed takes a whole number from " + std::to_string(slowest) + " to " +
         std::to_string(fastest) + ", not '" + value + "'.";
}

std::string NotInThisEdition() {
  return "this edition of the program does not record.";
}

// The system's text is copied into the result at once, so a later strerror call cannot change it.
std::string CannotWrite(const std::string& path, int error) {
  return "cannot write '" + path + "': " + std::strerror(error) + ".";
}

std::string OutOfMemory(int width, int height) {
  return "there is not enough memory to record at " + Size(width, height) + ".";
}

std::string ProgramError(const std::string& message) {
  return "the run stopped with an error: " + message;
}

std::string Endless() {
  return "the run did not come to its end within an hour of its time.";
}

std::string NoWindow() {
  return "the program showed no window to record.";
}

std::string Progress(const std::string& path, int frames) {
  // Ten frames make one second of the run, so the frame count is also the time in tenths: 125
  // frames read as 12.5 s. Whole-number division gives one decimal, where to_string of a double
  // would print six.
  const int tenths = frames;
  return "recording " + path + ": " + std::to_string(frames) + " frames, " +
         std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s of the run";
}

}  // namespace record_messages
