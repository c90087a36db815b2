#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/audio/AudioFile.h"
#include "host/audio/AudioSource.h"
#include "host/audio/NullAudioBackend.h"
#include "host/audio/OpenALAudioBackend.h"
#include "host/core/GameObject.h"
#include "host/testing/Driver.h"

// Sound files as the packer writes them and the game loads them. The OpenAL cases run on OpenAL
// Soft's null driver (ALSOFT_DRIVERS=null), which mixes in real time.

namespace {

namespace fs = std::filesystem;
using host::AudioClips;
using host::AudioFile;

class AudioFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brillora-audio-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A tone of that many seconds, written as a WAV file.
  fs::path Tone(const std::string& name, float seconds, int channels = 1) {
    std::vector<std::int16_t> pcm(std::size_t(seconds * 44100) * std::size_t(channels));
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = std::int16_t(8000 * std::sin(float(i / channels) * 0.06f));
    std::string error;
    const fs::path file = dir_ / (name + ".wav");
    EXPECT_TRUE(AudioFile::Write(file, pcm, channels, 44100, error)) << error;
    return file;
  }
  fs::path Bytes(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  host::testing::Driver driver_;
  fs::path dir_;
};

TEST_F(AudioFiles, WrittenFilesLoadAsClipsThatHoldNoSamples) {
  std::string error;
  const auto pop = AudioClips::Load("pop", Tone("pop", 0.5f), error);
  ASSERT_TRUE(pop) << error;
  EXPECT_NEAR(pop->length, 0.5f, 1e-4);
  EXPECT_EQ(pop->channels, 1);
  EXPECT_FALSE(pop->streamed);
  EXPECT_TRUE(pop->samples.empty());
  EXPECT_EQ(AudioClips::Get("pop"), pop);

  const auto music = AudioClips::Load("music", Tone("music", 5, 2), error);
  ASSERT_TRUE(music) << error;
  EXPECT_EQ(music->channels, 2);
  EXPECT_NEAR(music->length, 5, 1e-4);
  EXPECT_TRUE(music->streamed);

  std::vector<std::int16_t> pcm;
  AudioFile::Format format;
  ASSERT_TRUE(AudioFile::ReadAll(music->file, pcm, format, error)) << error;
  EXPECT_EQ(pcm.size(), std::size_t(5 * 44100 * 2));
  EXPECT_EQ(pcm[3], std::int16_t(8000 * std::sin(0.06f)));
}

// Each damaged file is refused with one reason naming it; the good files of the folder still load.
TEST_F(AudioFiles, DamagedFilesAreRefusedWithOneLineEach) {
  const std::string good = Contents(Tone("good", 0.2f));
  struct Case {
    const char* file;
    std::string bytes;
    const char* reason;
  };
  std::string eightBit = good, threeChannels = good, fast = good;
  eightBit[34] = 8;
  threeChannels[22] = 3;
  fast[24] = char(0xff), fast[25] = char(0xff), fast[26] = char(0xff);
  const Case cases[] = {
      {"text.wav", "not a sound at all", "not a WAV file"},
      {"empty.wav", "", "not a WAV file"},
      {"cut.wav", good.substr(0, good.size() / 2), "cut short"},
      {"header.wav", good.substr(0, 44), "cut short"},
      {"formatless.wav", good.substr(0, 12), "no format chunk"},
      {"eight.wav", eightBit, "not 16-bit PCM (format 1, 8 bits)"},
      {"three.wav", threeChannels, "3 channels (mono or stereo only)"},
      {"fast.wav", fast, "a rate of 16777215 Hz (8000 to 192000 only)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClips::Load(c.file, Bytes(c.file, c.bytes), error)) << c.file;
    EXPECT_NE(error.find((dir_ / c.file).string() + ": " + c.reason), std::string::npos) << error;
  }
  fs::create_directories(dir_ / "folder.wav");
  std::string error;
  EXPECT_FALSE(AudioClips::Load("folder", dir_ / "folder.wav", error));
  EXPECT_NE(error.find("a folder, not a sound file"), std::string::npos) << error;

  AudioClips::Clear();
  EXPECT_EQ(AudioClips::LoadFolder(dir_), 1);
  EXPECT_TRUE(AudioClips::Get("good"));
  EXPECT_EQ(driver_.logs().size(), std::size(cases) + 1);
  EXPECT_EQ(AudioClips::LoadFolder(dir_ / "no such folder"), 0);
}

host::OpenALAudioBackend* InstallOpenAL() {
  if (!host::OpenALAudioBackend::Install()) return nullptr;
  return dynamic_cast<host::OpenALAudioBackend*>(&host::AudioBackend::Current());
}

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < int(seconds * 100) && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

// A short clip is on the device as soon as it loads; the clip keeps only where its file lies.
TEST_F(AudioFiles, TheDeviceTakesAShortClipAsItLoads) {
  host::OpenALAudioBackend* al = InstallOpenAL();
  ASSERT_NE(al, nullptr) << "OpenAL Soft's null driver did not open";
  const std::size_t held = al->heldClips();
  std::string error;
  const auto clip = AudioClips::Load("pop", Tone("pop", 0.3f), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(al->heldClips(), held + 1);
  EXPECT_TRUE(clip->samples.empty());
  auto* source = host::GameObject::Create("fx")->AddComponent<host::AudioSource>();
  source->SetClip(clip);
  source->SetPitch(3);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(WaitUntil([&] { return !source->isPlaying(); }, 10));
  EXPECT_TRUE(driver_.logs().empty());
}

// Music streams through a few buffers: a loop goes round its end, a clip that does not loop ends,
// and a stopped stream is silent. Pitch 10 plays the 5 s clip in half a second.
TEST_F(AudioFiles, MusicStreamsRoundItsLoopAndEnds) {
  host::OpenALAudioBackend* al = InstallOpenAL();
  ASSERT_NE(al, nullptr);
  std::string error;
  const auto music = AudioClips::Load("music", Tone("music", 5, 2), error);
  ASSERT_TRUE(music && music->streamed) << error;
  const std::size_t held = al->heldClips();
  auto* source = host::GameObject::Create("music")->AddComponent<host::AudioSource>();
  source->SetClip(music);
  source->SetLoop(true);
  source->SetPitch(10);
  source->Play();
  EXPECT_EQ(al->heldClips(), held);  // never held whole
  EXPECT_TRUE(al->looping(source->voice()));
  // Round the end at least twice: the time comes back below where it was.
  int wraps = 0;
  float last = source->time();
  for (int i = 0; i < 300 && wraps < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(source->isPlaying());
    const float now = source->time();
    EXPECT_LE(now, 5.f);
    if (now < last - 1) ++wraps;
    last = now;
  }
  EXPECT_EQ(wraps, 2);

  source->SetLoop(false);
  EXPECT_TRUE(WaitUntil([&] { return !source->isPlaying(); }, 10)) << "a stream that stops looping ends";
  EXPECT_NEAR(source->time(), 5, 0.01);

  source->Play();
  EXPECT_TRUE(source->isPlaying());
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(driver_.logs().empty());
}

}  // namespace
