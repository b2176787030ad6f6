#include "qt/qt_backend.h"

// Kept apart from QtBackend so that tests can link a backend of their own in
// its place (testing/qt_testing.cpp).
std::unique_ptr<backend::Backend> backend::CreateBackend(std::vector<std::string>& arguments,
                                                         NoDisplayExit noDisplay) {
  return std::make_unique<QtBackend>(arguments, noDisplay);
}
