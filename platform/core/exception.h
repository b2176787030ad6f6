#pragma once

#include <stdexcept>
#include <string>

// An error raised by the platform. An error that escapes an event handler ends
// that handler; the application shows its message and the event loop goes on.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// The system could not give a resource, such as a timer.
class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};

// An index outside a list.
class EListError : public Exception {
 public:
  using Exception::Exception;
};
