#include "host/sdl/BmpWriter.h"

#include <fstream>

#include "host/core/Log.h"

namespace host::sdl {
namespace {
void Put(std::vector<char>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
}  // namespace

bool BmpWriter::Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgb, int width, int height) {
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3) {
    Log::Error("BmpWriter: the image is not " + std::to_string(width) + " x " + std::to_string(height));
    return false;
  }
  const std::uint32_t row = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t pixels = row * static_cast<std::uint32_t>(height);
  std::vector<char> out;
  out.reserve(54 + pixels);
  out.push_back('B');
  out.push_back('M');
  Put(out, 54 + pixels, 4);
  Put(out, 0, 4);
  Put(out, 54, 4);
  Put(out, 40, 4);
  Put(out, static_cast<std::uint32_t>(width), 4);
  Put(out, static_cast<std::uint32_t>(height), 4);  // positive: rows bottom to top
  Put(out, 1, 2);
  Put(out, 24, 2);
  Put(out, 0, 4);
  Put(out, pixels, 4);
  Put(out, 2835, 4);
  Put(out, 2835, 4);
  Put(out, 0, 4);
  Put(out, 0, 4);
  for (int y = height - 1; y >= 0; --y) {
    const std::uint8_t* p = rgb.data() + static_cast<std::size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      out.push_back(static_cast<char>(p[x * 3 + 2]));
      out.push_back(static_cast<char>(p[x * 3 + 1]));
      out.push_back(static_cast<char>(p[x * 3]));
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < row; ++pad) out.push_back(0);
  }
  std::ofstream f(file, std::ios::binary);
  if (!f || !f.write(out.data(), static_cast<std::streamsize>(out.size()))) {
    Log::Error("BmpWriter: cannot write " + file.string());
    return false;
  }
  return true;
}

}  // namespace host::sdl
