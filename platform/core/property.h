#pragma once

#include <functional>
#include <utility>

// A named value of an object that runs code when it is read or written, so that
// `Panel1->Top = 10;` moves the panel on screen and `int y = Panel1->Top;` asks
// where it stands. A property belongs to its object for life: it cannot be
// copied or moved, and assigning one property to another copies the value.
template <class T>
class Property {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  Property(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
  Property(const Property&) = delete;
  Property(Property&&) = delete;

  Property& operator=(const T& value) {
    set_(value);
    return *this;
  }
  Property& operator=(const Property& other) { return *this = other.get_(); }

  operator T() const { return get_(); }
  T operator()() const { return get_(); }

  friend bool operator==(const Property& property, const T& value) { return property() == value; }

 private:
  Getter get_;
  Setter set_;
};
