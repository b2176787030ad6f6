/*
 * Takes a picture of the X root window through an external command, parses the PPM file it leaves,
 * and answers colour queries by pixel. Taking ends in reading the same path back, so both ways in
 * share one parser. Samples are stored row by row, scaled to 0..255 whatever depth the file has.
 */
#include "screenshot.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>

#include "child_process.h"

namespace {

// The next number of a PPM header, skipping blanks and comments.
int HeaderNumber(const std::string& data, std::size_t& at) {
  while (at < data.size()) {
    if (data[at] == '#') {
      // Stops on the newline itself, which the blank branch then consumes.
      while (at < data.size() && data[at] != '\n')
        ++at;
    } else if (std::isspace(static_cast<unsigned char>(data[at]))) {
      ++at;
    } else {
      break;
    }
  }
  const std::size_t start = at;
  while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at])))
    ++at;
  if (start == at) throw std::runtime_error("malformed PPM header");
  return std::stoi(data.substr(start, at - start));
}

}  // namespace

Screenshot Screenshot::Take(const std::string& path) {
  const CommandResult result = RunCommand("import -window root -depth 8 '" + path + "'");
  if (result.status != 0) throw std::runtime_error("import could not take a screenshot");
  return Read(path);
}

Screenshot Screenshot::Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (data.rfind("P6", 0) != 0) throw std::runtime_error(path + " is not a binary PPM file");

  Screenshot shot;
  shot.path_ = path;
  std::size_t at = 2;
  shot.width_ = HeaderNumber(data, at);
  shot.height_ = HeaderNumber(data, at);
  const int maximum = HeaderNumber(data, at);
  // The last header read stops on this blank. Skipping blanks in a loop here would also eat
  // samples whose bytes happen to equal a blank.
  ++at;  // the one blank before the samples
  const std::size_t bytesPerSample = maximum > 255 ? 2 : 1;
  const std::size_t count = static_cast<std::size_t>(shot.width_) * shot.height_;
  // The sample reads below are unchecked, so the length must be settled first; extra trailing
  // bytes are accepted.
  if (data.size() < at + count * 3 * bytesPerSample) throw std::runtime_error(path + " is short");

  const auto sample = [&](std::size_t index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[at + i]); };
    // Two-byte samples come high byte first: 0x80 0x00 is 32768, which with a maximum of 65535
    // scales to 127, rounded down.
    const int value =
        bytesPerSample == 1 ? byte(index) : byte(2 * index) * 256 + byte(2 * index + 1);
    return value * 255 / maximum;
  };
  shot.pixels_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    shot.pixels_.push_back({sample(3 * i), sample(3 * i + 1), sample(3 * i + 2)});
  }
  return shot;
}

Rgb Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0};
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void PrintTo(const Rgb& colour, std::ostream* out) {
  *out << ToString(colour);
}

std::string ToString(Rgb colour) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
  return text;
}
