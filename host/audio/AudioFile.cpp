#include "host/audio/AudioFile.h"

#include <bit>
#include <cstring>
#include <system_error>

namespace host {
namespace {

static_assert(std::endian::native == std::endian::little, "WAV samples are read as they lie in memory");

std::uint32_t U32(const unsigned char* p) { return std::uint32_t(p[0] | p[1] << 8 | p[2] << 16) | std::uint32_t(p[3]) << 24; }
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }
void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i) & 0xff));
}
void Put16(std::string& s, std::uint16_t v) {
  s.push_back(char(v & 0xff));
  s.push_back(char(v >> 8));
}

// Reads the header of an open file; the reason names what is wrong.
bool ParseFormat(std::FILE* f, std::uint64_t size, AudioFile::Format& out, std::string& error) {
  unsigned char head[12];
  if (std::fread(head, 1, 12, f) != 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return false;
  }
  bool haveFormat = false;
  std::uint64_t at = 12;
  // A handful of chunks at most precede the samples; a file of thousands is no clip of ours.
  for (int chunk = 0; chunk < 64; ++chunk) {
    unsigned char h[8];
    if (std::fseek(f, long(at), SEEK_SET) != 0 || std::fread(h, 1, 8, f) != 8) break;
    const std::uint64_t length = U32(h + 4);
    const std::uint64_t body = at + 8;
    if (std::memcmp(h, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (length < 16 || std::fread(fmt, 1, 16, f) != 16) {
        error = "its format chunk is cut short";
        return false;
      }
      const int tag = U16(fmt), channels = U16(fmt + 2), bits = U16(fmt + 14);
      const std::uint32_t rate = U32(fmt + 4);
      if (tag != 1 || bits != 16) {
        error = "not 16-bit PCM (format " + std::to_string(tag) + ", " + std::to_string(bits) + " bits)";
        return false;
      }
      if (channels < 1 || channels > 2) {
        error = std::to_string(channels) + " channels (mono or stereo only)";
        return false;
      }
      if (rate < 8000 || rate > 192000) {
        error = "a rate of " + std::to_string(rate) + " Hz (8000 to 192000 only)";
        return false;
      }
      out.channels = channels;
      out.frequency = int(rate);
      haveFormat = true;
    } else if (std::memcmp(h, "data", 4) == 0) {
      if (!haveFormat) {
        error = "its samples come before their format";
        return false;
      }
      if (body + length > size) {
        error = "cut short (" + std::to_string(size - body) + " of " + std::to_string(length) + " sample bytes)";
        return false;
      }
      out.dataOffset = body;
      out.frames = length / (2u * unsigned(out.channels));
      if (out.frames == 0) {
        error = "no samples";
        return false;
      }
      return true;
    }
    at = body + length + (length & 1);  // chunks are padded to an even length
  }
  error = haveFormat ? "no samples" : "no format chunk";
  return false;
}

}  // namespace

bool AudioFile::Write(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int channels,
                      int frequency, std::string& error) {
  if (channels < 1 || channels > 2 || frequency <= 0 || samples.size() % std::size_t(channels) != 0 ||
      samples.size() * 2 > kMaxBytes) {
    error = file.string() + ": not a clip that can be written";
    return false;
  }
  const auto bytes = std::uint32_t(samples.size() * 2);
  std::string head = "RIFF";
  Put32(head, 36 + bytes);
  head += "WAVEfmt ";
  Put32(head, 16);
  Put16(head, 1);
  Put16(head, std::uint16_t(channels));
  Put32(head, std::uint32_t(frequency));
  Put32(head, std::uint32_t(frequency * channels * 2));
  Put16(head, std::uint16_t(channels * 2));
  Put16(head, 16);
  head += "data";
  Put32(head, bytes);
  std::unique_ptr<std::FILE, Close> f(std::fopen(file.c_str(), "wb"));
  const bool ok = f && std::fwrite(head.data(), 1, head.size(), f.get()) == head.size() &&
                  std::fwrite(samples.data(), 2, samples.size(), f.get()) == samples.size() &&
                  std::fclose(f.release()) == 0;
  if (!ok) error = file.string() + ": " + std::generic_category().message(errno);
  return ok;
}

bool AudioFile::Open(const std::filesystem::path& file, std::string& error) {
  file_.reset();
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = file.string() + ": a folder, not a sound file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = file.string() + ": " + ec.message();
    return false;
  }
  if (size > kMaxBytes) {
    error = file.string() + ": larger than " + std::to_string(kMaxBytes) + " bytes, which no clip comes near";
    return false;
  }
  std::unique_ptr<std::FILE, Close> f(std::fopen(file.c_str(), "rb"));
  if (!f) {
    error = file.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  Format format;
  std::string why;
  if (!ParseFormat(f.get(), size, format, why)) {
    error = file.string() + ": " + why;
    return false;
  }
  file_ = std::move(f);
  format_ = format;
  return true;
}

std::size_t AudioFile::Read(std::uint64_t first, std::size_t frames, std::int16_t* out) {
  if (!file_ || first >= format_.frames) return 0;
  if (frames > format_.frames - first) frames = std::size_t(format_.frames - first);
  const std::uint64_t frameBytes = 2u * unsigned(format_.channels);
  if (std::fseek(file_.get(), long(format_.dataOffset + first * frameBytes), SEEK_SET) != 0) return 0;
  return std::fread(out, std::size_t(frameBytes), frames, file_.get());
}

bool AudioFile::ReadAll(const std::filesystem::path& file, std::vector<std::int16_t>& samples, Format& format,
                        std::string& error) {
  AudioFile f;
  if (!f.Open(file, error)) return false;
  format = f.format();
  samples.resize(std::size_t(format.frames) * std::size_t(format.channels));
  if (f.Read(0, std::size_t(format.frames), samples.data()) != format.frames) {
    error = file.string() + ": cannot read its samples";
    samples.clear();
    return false;
  }
  return true;
}

}  // namespace host
