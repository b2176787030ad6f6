#pragma once

#include <functional>

// The root of the platform's classes.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// An event handler: told which object raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;
