#include "forms/record_messages.h"

#include <cstring>

#include "forms/translation.h"

namespace record_messages {

namespace {

std::string Size(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

std::string MissingValue(const std::string& option) {
  return Fill(Tr("option '%s' needs a value."), {option});
}

std::string EmptyPath() {
  return Tr("--record needs the name of the file to write.");
}

std::string WithoutRecord(const std::string& option) {
  return Fill(Tr("%s only goes with --record FILE."), {option});
}

std::string BadSize(const std::string& value) {
  return Fill(Tr("--size takes WIDTHxHEIGHT in pixels, such as 1280x800, not '%s'."), {value});
}

std::string SizeTooLarge(const std::string& value, int mostWidth, int mostHeight) {
  return Fill(Tr("--size %s is larger than the largest recording, %s."),
              {value, Size(mostWidth, mostHeight)});
}

std::string SizeTooSmall(int width, int height, int leastWidth, int leastHeight) {
  return Fill(Tr("--size %s is smaller than the window's smallest client area, %s."),
              {Size(width, height), Size(leastWidth, leastHeight)});
}

std::string BadSpeed(const std::string& value, int slowest, int fastest) {
  return Fill(Tr("--speed takes a whole number from %d to %d, not '%s'."),
              {Arg(slowest), Arg(fastest), value});
}

std::string NotInThisEdition() {
  return Tr("this edition of the program does not record.");
}

// The system's own description of the error, in the user's language where
// the C library has it.
std::string CannotWrite(const std::string& path, int error) {
  return Fill(Tr("cannot write '%s': %s."), {path, std::strerror(error)});
}

std::string OutOfMemory(int width, int height) {
  return Fill(Tr("there is not enough memory to record at %s."), {Size(width, height)});
}

std::string ProgramError(const std::string& message) {
  return Fill(Tr("the run stopped with an error: %s"), {Tr(message.c_str())});
}

std::string Endless() {
  return Tr("the run did not come to its end within an hour of its time.");
}

std::string NoWindow() {
  return Tr("the program showed no window to record.");
}

std::string Progress(const std::string& path, int frames) {
  const int tenths = frames;
  const std::string seconds = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  // TRANSLATORS: the file, the frames recorded so far and the seconds of the
  // run they show, such as 1.5.
  return Fill(TrN("recording %s: %d frame, %s s of the run",
                  "recording %s: %d frames, %s s of the run", frames),
              {path, Arg(frames), seconds});
}

}  // namespace record_messages
