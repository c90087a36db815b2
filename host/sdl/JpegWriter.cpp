#include "host/sdl/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include "host/core/Log.h"
#include "host/core/Math.h"

namespace host::sdl {
namespace {

struct ErrorManager {
  // Must stay the first member: OnError casts libjpeg's pointer to it back to the whole
  // ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, err->message);
  std::longjmp(err->jump, 1);
}

// Kept out of Write so no C++ object with a destructor lives across the setjmp. Writes to `out`,
// or to a buffer libjpeg allocates into *memory when `out` is null.
bool Encode(std::FILE* out, unsigned char** memory, unsigned long* memorySize, const std::uint8_t* rgb, int width,
            int height, int quality, char* message) {
  jpeg_compress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  if (setjmp(err.jump)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  if (out) {
    jpeg_stdio_dest(&info, out);
  } else {
    jpeg_mem_dest(&info, memory, memorySize);
  }
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(info.next_scanline) * width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool JpegWriter::Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgb, int width, int height,
                       int quality) {
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3) {
    Log::Error("JpegWriter: " + file.string() + ": pixels do not match " + std::to_string(width) + "x" +
               std::to_string(height));
    return false;
  }
  const std::filesystem::path temporary = file.string() + ".tmp";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) {
    Log::Error("JpegWriter: " + file.string() + ": cannot write");
    return false;
  }
  char message[JMSG_LENGTH_MAX] = {};
  bool ok = host::sdl::Encode(out, nullptr, nullptr, rgb.data(), width, height, Mathf::Clamp(quality, 1, 100), message);
  ok = std::fclose(out) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temporary, file, ec);
  if (!ok || ec) {
    std::filesystem::remove(temporary, ec);
    Log::Error("JpegWriter: " + file.string() + ": " + (message[0] ? message : "write failed"));
    return false;
  }
  return true;
}

std::vector<std::uint8_t> JpegWriter::Encode(const std::vector<std::uint8_t>& rgb, int width, int height, int quality) {
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3) return {};
  unsigned char* memory = nullptr;
  unsigned long size = 0;
  char message[JMSG_LENGTH_MAX] = {};
  const bool ok =
      host::sdl::Encode(nullptr, &memory, &size, rgb.data(), width, height, Mathf::Clamp(quality, 1, 100), message);
  std::vector<std::uint8_t> bytes;
  if (ok && memory) bytes.assign(memory, memory + size);
  std::free(memory);
  return bytes;
}

}  // namespace host::sdl
