#include "tools/brillora-pack/SoundPack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <system_error>

#include "host/audio/AudioFile.h"
#include "host/audio/SoundSynth.h"
#include "host/io/Files.h"

namespace {

// A recipe file is a page of text; a megabyte is far past any.
constexpr std::uint64_t kMaxRecipeBytes = 1 << 20;

// The name becomes a file name in the resource folder, so it keeps to the plain characters.
bool IsFileName(const std::string& name) {
  return !name.empty() && name.size() <= 64 && name[0] != '.' &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
         });
}

}  // namespace

int SoundPack::Pack(const std::filesystem::path& recipes, const std::filesystem::path& folder,
                    std::vector<std::string>& errors) {
  const auto read = host::files::ReadFile(recipes, kMaxRecipeBytes);
  if (!read) {
    errors.push_back(read.error);
    return 0;
  }
  std::vector<std::string> problems;
  auto clips = host::SoundSynth::RenderAll(read.bytes, problems);
  std::set<std::string> seen;
  for (const auto& c : clips) {
    if (!IsFileName(c.name)) problems.push_back("Sound recipe " + c.name + ": not a name for a file (letters, digits, _ - .)");
    if (!seen.insert(c.name).second) problems.push_back("Sound recipe " + c.name + ": named twice");
  }
  for (auto& p : problems) errors.push_back(recipes.string() + ": " + p);
  if (!errors.empty()) return 0;
  if (clips.empty()) {
    errors.push_back(recipes.string() + ": no sound recipes");
    return 0;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    errors.push_back(folder.string() + ": " + ec.message());
    return 0;
  }
  int written = 0;
  std::vector<std::int16_t> pcm;
  for (auto& c : clips) {
    pcm.resize(c.clip.samples.size());
    std::transform(c.clip.samples.begin(), c.clip.samples.end(), pcm.begin(),
                   [](float s) { return std::int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)); });
    std::vector<float>().swap(c.clip.samples);
    std::string error;
    if (!host::AudioFile::Write(folder / (c.name + ".wav"), pcm, c.clip.channels, host::SoundSynth::kRate, error)) {
      errors.push_back(error);
      return written;
    }
    ++written;
  }
  return written;
}
