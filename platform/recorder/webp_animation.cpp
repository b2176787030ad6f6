#include "recorder/webp_animation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <new>
#include <stdexcept>

#include "core/pixel_buffer.h"

namespace {

// Lossless at a low effort: the first effort above the fastest stores a
// run's frames in a tenth of the bytes, for a fifth more time; higher ones
// gain a few per cent for much more. A run has hundreds of frames. One thread, so that the bytes
// never depend on timing.
WebPConfig FrameConfig() {
  WebPConfig config;
  if (!WebPConfigInit(&config))
    throw std::runtime_error("libwebp's encoder does not match its headers");
  config.lossless = 1;
  config.exact = 1;
  config.method = 1;
  config.quality = 25;
  config.thread_level = 0;
  return config;
}

}  // namespace

void WebpAnimation::EncoderDeleter::operator()(WebPAnimEncoder* encoder) const {
  WebPAnimEncoderDelete(encoder);
}

WebpAnimation::WebpAnimation(int width, int height) : width_(width), height_(height) {
  WebPAnimEncoderOptions options;
  if (!WebPAnimEncoderOptionsInit(&options))
    throw std::runtime_error("libwebp's animation encoder does not match its headers");
  // Every frame after the first stores only what changed: no key frames.
  options.kmax = 0;
  options.minimize_size = 0;
  options.allow_mixed = 0;
  options.verbose = 0;
  options.anim_params.loop_count = 0;
  options.anim_params.bgcolor = 0xFFFFFFFF;
  encoder_.reset(WebPAnimEncoderNew(width, height, &options));
  if (encoder_ == nullptr) throw std::bad_alloc();
}

WebpAnimation::~WebpAnimation() = default;

void WebpAnimation::Add(const PixelBuffer& frame, int timestampMs) {
  static const WebPConfig config = FrameConfig();
  WebPPicture picture;
  if (!WebPPictureInit(&picture))
    throw std::runtime_error("libwebp's encoder does not match its headers");
  picture.use_argb = 1;
  picture.width = width_;
  picture.height = height_;
  // The encoder copies the frame; it only reads the pixels here.
  picture.argb = const_cast<std::uint32_t*>(frame.Pixels());
  picture.argb_stride = frame.DeviceWidth();
  if (!WebPAnimEncoderAdd(encoder_.get(), &picture, timestampMs, &config)) throw std::bad_alloc();
}

std::vector<std::uint8_t> WebpAnimation::Finish(int endMs) {
  if (!WebPAnimEncoderAdd(encoder_.get(), nullptr, endMs, nullptr)) throw std::bad_alloc();
  WebPData data;
  WebPDataInit(&data);
  if (!WebPAnimEncoderAssemble(encoder_.get(), &data)) throw std::bad_alloc();
  std::vector<std::uint8_t> bytes(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  return bytes;
}
