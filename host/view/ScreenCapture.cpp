#include "host/view/ScreenCapture.h"

#include <mutex>
#include <utility>

namespace host {
namespace {

struct Source {
  std::mutex mutex;
  const void* owner = nullptr;
  ScreenCapture::Reader reader;
  ScreenCapture::JpegEncoder encoder;
};

Source& S() {
  static Source s;
  return s;
}

}  // namespace

RgbImage ScreenCapture::Read() {
  Reader reader;
  {
    std::lock_guard lock(S().mutex);
    reader = S().reader;
  }
  return reader ? reader() : RgbImage{};
}

ScreenCapture::JpegEncoder ScreenCapture::Encoder() {
  std::lock_guard lock(S().mutex);
  return S().encoder;
}

void ScreenCapture::SetSource(const void* owner, Reader reader, JpegEncoder encoder) {
  std::lock_guard lock(S().mutex);
  S().owner = owner;
  S().reader = std::move(reader);
  S().encoder = std::move(encoder);
}

void ScreenCapture::ClearSource(const void* owner) {
  std::lock_guard lock(S().mutex);
  if (S().owner != owner) return;
  S().owner = nullptr;
  S().reader = {};
  S().encoder = {};
}

}  // namespace host
