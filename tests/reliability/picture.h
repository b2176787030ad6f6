#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TCanvas;

namespace reliability {

// A copy of every device pixel of a canvas's retained buffer, taken and compared in
// bulk: the checks that look at whole pictures run thousands of times a
// second. Its storage is reused from one picture to the next.
class Picture {
 public:
  void Take(const TCanvas& canvas);
  // Empty when the canvas shows this picture; otherwise where it first
  // differs, or how their sizes do.
  std::string Compare(const TCanvas& canvas) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace reliability
