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

// How every list checks an index, in every build: one outside [0, count)
// raises EListError naming it.
inline void CheckListIndex(int index, int count) {
  if (index < 0 || index >= count)
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}
