#pragma once
// AudioFile: the game's sound files, 16-bit PCM WAV (mono or stereo, any common rate).
//
// The packer writes them (Write); the game reads a file's format at start-up and its samples when
// the device takes them: all at once for a short clip, a few frames at a time for a streamed one
// (an open AudioFile and Read). Anything else (another encoding, a file cut short, a header that
// claims more than the file holds) is refused with one reason, never half read.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace host {

class AudioFile {
 public:
  struct Format {
    int channels = 1;
    int frequency = 44100;
    std::uint64_t frames = 0;      // samples per channel
    std::uint64_t dataOffset = 0;  // byte offset of the first sample in the file
    float seconds() const { return frequency > 0 ? float(double(frames) / frequency) : 0.f; }
  };

  // Files above this are no clip of ours (a minute of stereo at 48 kHz is 11 MB).
  static constexpr std::uint64_t kMaxBytes = 64ull << 20;

  // Writes interleaved samples as a WAV file; false with the reason.
  static bool Write(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int channels,
                    int frequency, std::string& error);
  // Every sample of the file, interleaved; false with the reason.
  static bool ReadAll(const std::filesystem::path& file, std::vector<std::int16_t>& samples, Format& format,
                      std::string& error);

  // Opens the file and reads its format; false with the reason.
  bool Open(const std::filesystem::path& file, std::string& error);
  const Format& format() const { return format_; }
  // Reads up to `frames` frames starting at frame `first` into `out` (room for frames × channels);
  // returns the frames read: fewer at the end of the file, 0 past it or on a read error.
  std::size_t Read(std::uint64_t first, std::size_t frames, std::int16_t* out);

 private:
  struct Close {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Close> file_;
  Format format_;
};

}  // namespace host
