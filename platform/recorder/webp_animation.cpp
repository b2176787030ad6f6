#include "recorder/webp_animation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <new>
#include <stdexcept>

#include "core/pixel_buffer.h"

namespace {

// Lossless at a low effort and quality. The rectangles are mostly
// transparent: the fastest method stores them in thirty times the bytes,
// and more quality or effort saves a few per cent of the file for half as
// much time again. Exact, so that no pixel is altered; one thread, so that
// the bytes never depend on timing.
WebPConfig FrameConfig() {
  WebPConfig config;
  if (!WebPConfigInit(&config))
    throw std::runtime_error("libwebp's encoder does not match its headers");
  config.lossless = 1;
  config.exact = 1;
  config.method = 1;
  config.quality = 0;
  config.thread_level = 0;
  return config;
}

// libwebp's writer, appending to a vector; an allocation that fails stops
// the encoding.
int AppendBytes(const std::uint8_t* data, std::size_t size, const WebPPicture* picture) {
  auto& bytes = *static_cast<std::vector<std::uint8_t>*>(picture->custom_ptr);
  try {
    bytes.insert(bytes.end(), data, data + size);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

void Check(WebPMuxError error) {
  if (error == WEBP_MUX_MEMORY_ERROR) throw std::bad_alloc();
  if (error != WEBP_MUX_OK) throw std::runtime_error("libwebp's muxer refused a frame");
}

// The animation format places a frame only at even offsets.
TRect AtEvenOffset(const TRect& rect) {
  return {rect.Left & ~1, rect.Top & ~1, rect.Right, rect.Bottom};
}

}  // namespace

void WebpAnimation::MuxDeleter::operator()(WebPMux* mux) const {
  WebPMuxDelete(mux);
}

WebpAnimation::WebpAnimation(int width, int height)
    : shown_{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)} {
  mux_.reset(WebPMuxNew());
  if (mux_ == nullptr) throw std::bad_alloc();
  Check(WebPMuxSetCanvasSize(mux_.get(), width, height));
  // Loops for ever on a white background.
  const WebPMuxAnimParams params{0xFFFFFFFF, 0};
  Check(WebPMuxSetAnimationParams(mux_.get(), &params));
}

WebpAnimation::~WebpAnimation() = default;

void WebpAnimation::Add(const PixelBuffer& frame, const std::vector<TRect>& changed,
                        int timestampMs) {
  const TRect rect = pending_ ? AtEvenOffset(DifferingBounds(frame, shown_, changed))
                              : TRect{0, 0, shown_.Width, shown_.Height};
  if (rect.IsEmpty()) return;
  TakeChanges(frame, rect, shown_, changes_);
  PendingFrame next{EncodeChanges(rect), rect.Left, rect.Top, timestampMs};
  if (pending_) PushPending(timestampMs);
  pending_ = std::move(next);
}

std::vector<std::uint8_t> WebpAnimation::Finish(int endMs) {
  if (pending_) PushPending(endMs);
  pending_.reset();
  WebPData data;
  WebPDataInit(&data);
  Check(WebPMuxAssemble(mux_.get(), &data));
  std::vector<std::uint8_t> bytes;
  try {
    bytes.assign(data.bytes, data.bytes + data.size);
  } catch (...) {
    WebPDataClear(&data);
    throw;
  }
  WebPDataClear(&data);
  return bytes;
}

// Encodes the changes of `rect` as a picture of its own.
std::vector<std::uint8_t> WebpAnimation::EncodeChanges(const TRect& rect) {
  static const WebPConfig config = FrameConfig();
  WebPPicture picture;
  if (!WebPPictureInit(&picture))
    throw std::runtime_error("libwebp's encoder does not match its headers");
  std::vector<std::uint8_t> bytes;
  picture.use_argb = 1;
  picture.width = rect.Width();
  picture.height = rect.Height();
  picture.argb = changes_.data();
  picture.argb_stride = rect.Width();
  picture.writer = AppendBytes;
  picture.custom_ptr = &bytes;
  const bool encoded = WebPEncode(&config, &picture) != 0;
  const WebPEncodingError error = picture.error_code;
  WebPPictureFree(&picture);
  if (!encoded && (error == VP8_ENC_ERROR_OUT_OF_MEMORY || error == VP8_ENC_ERROR_BAD_WRITE))
    throw std::bad_alloc();
  if (!encoded) throw std::runtime_error("libwebp could not encode a frame");
  return bytes;
}

// The pending frame goes into the file, shown until `endMs`, blended over
// the picture so far (its opaque pixels replace those under it, its
// transparent ones leave them) and never disposed.
void WebpAnimation::PushPending(int endMs) {
  WebPMuxFrameInfo info{};
  info.bitstream = {pending_->Bytes.data(), pending_->Bytes.size()};
  info.x_offset = pending_->Left;
  info.y_offset = pending_->Top;
  info.duration = endMs - pending_->StartMs;
  info.id = WEBP_CHUNK_ANMF;
  info.dispose_method = WEBP_MUX_DISPOSE_NONE;
  info.blend_method = WEBP_MUX_BLEND;
  Check(WebPMuxPushFrame(mux_.get(), &info, 1));
}
