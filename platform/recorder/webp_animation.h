#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class PixelBuffer;
struct WebPAnimEncoder;

// An animated, lossless WebP picture made frame by frame. Each frame is
// compared with the one before and only the rectangle that changed is stored;
// a frame that changed nothing lengthens the one before. The encoder runs on
// the calling thread with fixed settings and writes no time stamps or other
// metadata, so the same frames give the same bytes.
class WebpAnimation {
 public:
  WebpAnimation(int width, int height);
  ~WebpAnimation();
  WebpAnimation(const WebpAnimation&) = delete;
  WebpAnimation& operator=(const WebpAnimation&) = delete;

  // Adds a frame shown from `timestampMs` on; `frame` is Xrgb32 at one device
  // pixel per logical pixel and of the animation's size. Throws std::bad_alloc
  // when the encoder runs out of memory.
  void Add(const PixelBuffer& frame, int timestampMs);
  // Ends the last frame at `endMs` and gives the whole file.
  std::vector<std::uint8_t> Finish(int endMs);

 private:
  struct EncoderDeleter {
    void operator()(WebPAnimEncoder* encoder) const;
  };

  int width_;
  int height_;
  std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder_;
};
