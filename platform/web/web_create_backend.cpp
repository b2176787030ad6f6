#include "web/web_backend.h"

// Kept apart from WebBackend, as on the desktop, so that the program states
// its backend by what it links. A page has no command line, and always has
// somewhere to show the window.
std::unique_ptr<backend::Backend> backend::CreateBackend(std::vector<std::string>& /*arguments*/,
                                                         NoDisplayExit /*noDisplay*/) {
  return std::make_unique<WebBackend>();
}
