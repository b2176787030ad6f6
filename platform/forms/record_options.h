#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The options of a recording: --record FILE [--size WIDTHxHEIGHT] [--speed N],
// each also written --name=value.
namespace record_options {

// The speeds of a run, as the program sets them: --speed takes one from
// Slowest to Fastest, and a recording without it runs at Usual.
struct Speeds {
  int Slowest = 0;
  int Fastest = 0;
  int Usual = 0;
};

struct Request {
  std::string Path;
  int Width = 1280;
  int Height = 800;
  int Speed = 0;
};

// The largest client area recorded: every frame is held several times in
// memory, and 4K is as large as slides and screens commonly go.
constexpr int kMostWidth = 3840;
constexpr int kMostHeight = 2160;

// An option given a value it cannot take, or none; what() is the sentence
// that says so.
class BadOption : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Takes the recording's options out of `arguments` and leaves the rest.
// Nothing when --record is not among them; throws BadOption for a bad or
// missing value, and for --size or --speed without --record.
std::optional<Request> Take(std::vector<std::string>& arguments, const Speeds& speeds);

}  // namespace record_options
