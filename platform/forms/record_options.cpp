/*
 * Parses the recording options out of a command line in one pass. Take looks up arguments that
 * start with -- in a table pairing an option's name with a setter; the setter checks the value and
 * stores it in the Request, or throws BadOption with a sentence from record_messages. Arguments
 * that match no row are collected in order and handed back. The caller's list changes only once
 * the whole line has been accepted.
 */
#include "forms/record_options.h"

#include <charconv>
#include <iterator>

#include "forms/record_messages.h"

namespace record_options {

namespace {

// A whole number written in decimal digits only, within [least, most].
std::optional<int> Number(std::string_view text, int least, int most) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars takes a minus sign, so without the test for it "-0" would pass as 0 where least is
  // 0. stop must reach the end, which turns away "12a", and a number too big for int comes back as
  // an error.
  if (text.empty() || text.front() == '-' || text.front() == '+' || error != std::errc() ||
      stop != end || value < least || value > most) {
    return std::nullopt;
  }
  return value;
}

void SetPath(Request& request, const std::string& value, const Speeds& /*speeds*/) {
  if (value.empty()) throw BadOption(record_messages::EmptyPath());
  request.Path = value;
}

// WIDTHxHEIGHT; a size below the window's smallest is found once the window
// has said how small it may be.
void SetSize(Request& request, const std::string& value, const Speeds& /*speeds*/) {
  const std::size_t x = value.find('x');
  // The bound of 1 << 30 lies far above the real limits, so 5000x800 still parses and gets the
  // message about the largest size, not the one about the form.
  const auto width = x == std::string::npos ? std::nullopt : Number(value.substr(0, x), 1, 1 << 30);
  const auto height =
      x == std::string::npos ? std::nullopt : Number(value.substr(x + 1), 1, 1 << 30);
  if (!width || !height) throw BadOption(record_messages::BadSize(value));
  if (*width > kMostWidth || *height > kMostHeight)
    throw BadOption(record_messages::SizeTooLarge(value, kMostWidth, kMostHeight));
  request.Width = *width;
  request.Height = *height;
}

void SetSpeed(Request& request, const std::string& value, const Speeds& speeds) {
  const auto speed = Number(value, speeds.Slowest, speeds.Fastest);
  if (!speed) throw BadOption(record_messages::BadSpeed(value, speeds.Slowest, speeds.Fastest));
  request.Speed = *speed;
}

struct Option {
  const char* Name;
  void (*Set)(Request& request, const std::string& value, const Speeds& speeds);
};

constexpr Option kOptions[] = {
    {"--record", SetPath},
    {"--size", SetSize},
    {"--speed", SetSpeed},
};

const Option* Find(const std::string& name) {
  for (const Option& option : kOptions) {
    if (name == option.Name) return &option;
  }
  return nullptr;
}

}  // namespace

std::optional<Request> Take(std::vector<std::string>& arguments, const Speeds& speeds) {
  Request request;
  request.Speed = speeds.Usual;
  bool recording = false;
  std::vector<std::string> sizeOrSpeed;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const std::size_t equals = argument.find('=');
    // Without an equals sign the name is the whole argument. Splitting at the first one leaves
    // later ones in the value: --record=a=b names the file a=b.
    const std::string name = argument.substr(0, equals);
    const Option* option = argument.starts_with("--") ? Find(name) : nullptr;
    if (option == nullptr) {
      rest.push_back(argument);
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      throw BadOption(record_messages::MissingValue(name));
    }
    option->Set(request, value, speeds);
    if (name == "--record") {
      recording = true;
    } else {
      sizeOrSpeed.push_back(name);
    }
  }
  // This waits for the end of the loop because --size may come before --record. A new row in the
  // table would fall under the same rule.
  if (!recording && !sizeOrSpeed.empty())
    throw BadOption(record_messages::WithoutRecord(sizeOrSpeed.front()));
  arguments = std::move(rest);
  if (!recording) return std::nullopt;
  return request;
}

}  // namespace record_options
