#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/graphics.h"
#include "recorder/frame_changes.h"

class PixelBuffer;
struct WebPMux;

// An animated, lossless WebP picture made frame by frame. Each frame after
// the first stores only the smallest rectangle that holds every pixel it
// changed, laid over the picture so far: the changed pixels opaque, the rest
// transparent. A frame that changed nothing lengthens the one before. The
// frames are encoded on the calling thread with fixed settings and the file
// holds no time stamps or other metadata, so the same frames give the same
// bytes. Memory: one frame's pixels (what is shown so far) beside the
// compressed frames.
class WebpAnimation {
 public:
  WebpAnimation(int width, int height);
  ~WebpAnimation();
  WebpAnimation(const WebpAnimation&) = delete;
  WebpAnimation& operator=(const WebpAnimation&) = delete;

  // Adds a frame shown from `timestampMs` on; `frame` is Xrgb32 at one device
  // pixel per logical pixel and of the animation's size. Only the pixels in
  // `changed` may differ from the frame added before; the first frame is
  // taken whole. Throws std::bad_alloc when memory runs out.
  void Add(const PixelBuffer& frame, const std::vector<TRect>& changed, int timestampMs);
  // Ends the last frame at `endMs` and gives the whole file.
  std::vector<std::uint8_t> Finish(int endMs);

 private:
  struct MuxDeleter {
    void operator()(WebPMux* mux) const;
  };
  // A compressed frame whose end is not known yet.
  struct PendingFrame {
    std::vector<std::uint8_t> Bytes;
    int Left = 0;
    int Top = 0;
    int StartMs = 0;
  };

  std::vector<std::uint8_t> EncodeChanges(const TRect& rect);
  void PushPending(int endMs);

  ShownPicture shown_;
  // The last frame's rectangle as TakeChanges gives it.
  std::vector<std::uint32_t> changes_;
  std::optional<PendingFrame> pending_;
  std::unique_ptr<WebPMux, MuxDeleter> mux_;
};
