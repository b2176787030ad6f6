#pragma once

#include <optional>

#include "app/machine_facts.h"

class TPellweir;

// Tells assistive technology what changed after a handler: the client area's
// description, the speed on the Faster and Slower buttons, and the moments
// worth saying (started, paused, speed changed, a bucket full, all blocks
// sorted, reset). It only reads the window's state. A handler that changed
// nothing of the facts costs a count of the blocks and a comparison; words
// are made only when something changed.
class TMachineNews {
 public:
  void Follow(TPellweir& form);

 private:
  static void TellMoments(TPellweir& form, const TMachineFacts& before, const TMachineFacts& now);

  std::optional<TMachineFacts> told_;
};
