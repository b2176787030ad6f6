// A leak in our own code, for the test that shows that LeakSanitizer still
// reports one under the settings and suppressions the sanitized suites run
// with. It has the shape of the third-party leaks those suppressions hide
// (a block from realloc inside a one-time initialisation, on a thread of its
// own), so that a suppression wider than its library (libc's pthread_once,
// the sanitizers' own interceptors) would hide this one too. The thread has
// ended when the program exits, so that no stale copy of the pointer on a
// live stack can keep the block reachable.
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

void* volatile kept = nullptr;

[[gnu::noinline]] void LeakPlantedByTest() {
  kept = std::realloc(nullptr, 128);
  kept = nullptr;
}

}  // namespace

int main() {
  std::thread([] {
    static std::once_flag once;
    std::call_once(once, LeakPlantedByTest);
  }).join();
  return 0;
}
