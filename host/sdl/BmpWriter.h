#pragma once
// BmpWriter: an RGB image written as an uncompressed 24-bit BMP file.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace host::sdl {

class BmpWriter {
 public:
  // `rgb` holds width x height pixels, 3 bytes each, rows top to bottom. False with a log line when
  // the sizes disagree or the file cannot be written.
  static bool Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgb, int width, int height);
};

}  // namespace host::sdl
