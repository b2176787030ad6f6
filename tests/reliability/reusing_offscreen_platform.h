#pragma once

namespace testing_support {

// Has the application, when it starts, use Qt's offscreen platform with
// window images that keep their memory across sizes and windows: for runs
// that resize and recreate windows many thousand times.
void UseReusingOffscreenPlatform();

}  // namespace testing_support
