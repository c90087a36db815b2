#pragma once
// JpegWriter: RGB pixels to a JPEG file through libjpeg (the screen capture).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace host::sdl {

class JpegWriter {
 public:
  // Writes width x height RGB pixels (rows top to bottom) at quality 1..100. The file is written
  // to a temporary name and renamed, so a failure leaves no half file; false with a log line.
  static bool Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgb, int width, int height,
                    int quality = 90);
  // The same pixels as JPEG bytes in memory; empty when they do not match the size. Needs no
  // display and may run on any thread (the issue reports encode on a worker).
  static std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& rgb, int width, int height, int quality);
};

}  // namespace host::sdl
