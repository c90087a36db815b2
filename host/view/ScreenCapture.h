#pragma once
// ScreenCapture: the game's way to read what the screen shows and to encode it as a JPEG, without
// seeing the window build. host/sdl fills it: every renderer sets itself as the source while it
// lives (the latest one wins), so a headless host with no renderer reads nothing.
//
// Read on the frame thread, after the frame was drawn (a routine's EndOfFrame wait). EncodeJpeg
// may run on any thread; take the encoder on the frame thread with Encoder() and call it there.

#include <cstdint>
#include <functional>
#include <vector>

namespace host {

// Pixels as rows top to bottom, three bytes (R, G, B) each.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  bool empty() const { return rgb.empty(); }
};

class ScreenCapture {
 public:
  using Reader = std::function<RgbImage()>;
  // RGB pixels to JPEG bytes at quality 1..100; empty on failure.
  using JpegEncoder = std::function<std::vector<std::uint8_t>(const RgbImage&, int quality)>;

  // The whole screen as the source last drew it; empty without a source or when reading fails.
  static RgbImage Read();
  // The source's encoder (empty without a source): a copy, safe to call on a worker thread.
  static JpegEncoder Encoder();

  // The source, named by its owner; Clear forgets it only while that owner is the source.
  static void SetSource(const void* owner, Reader reader, JpegEncoder encoder);
  static void ClearSource(const void* owner);
};

}  // namespace host
