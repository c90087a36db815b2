/*
 * Holds the current backend and its install count together in one static, created on first use.
 * Installing destroys the previous backend, so references from Current() must not be kept across
 * it.
 */
#include "host/audio/AudioBackend.h"

namespace host {
namespace {

struct Installed {
  std::unique_ptr<AudioBackend> backend;
  std::uint64_t generation = 0;
};

Installed& Slot() {
  static Installed slot{AudioBackend::MakeDefault(), 0};
  return slot;
}

}  // namespace

AudioBackend& AudioBackend::Current() { return *Slot().backend; }

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  Slot().backend = std::move(backend);
  ++Slot().generation;
}

std::uint64_t AudioBackend::generation() { return Slot().generation; }

}  // namespace host
