#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/audio/AudioFile.h"
#include "host/audio/SoundSynth.h"
#include "host/testing/Driver.h"

namespace {

using host::AudioClips;
using host::SoundSynth;

// Every clip name the game plays (effects, windows, pieces, layers, music).
const char* const kGameClips[] = {
    "5m",
    "4m",
    "tm",
    "combo1",
    "drop",
    "popup",
    "play_click",
    "button_click",
    "buy",
    "coin",
    "star1",
    "star2",
    "star3",
    "star_c",
    "mission",
    "move_warning",
    "object_down",
    "shuffle",
    "blockchange",
    "mcolor",
    "chameleon_changed",
    "create_bonus",
    "cre_candy2",
    "slate_find",
    "w_crush",
    "defense_destroy",
    "bread_destroy",
    "ice_crush",
    "cage_destroy",
    "icecream_removed",
    "icecream_grows",
    "cracker_destroy",
    "bottle_destroy",
    "spiral_destroy",
    "bear_destroy",
    "bear_jump",
    "bear_goal",
    "timebomb_destroy",
    "timebomb_explode",
    "timebomb_ticking",
    "zerevozu_eat",
    "zerevozu_jump",
    "line",
    "bomb",
    "crossbomb",
    "ghost_sound",
    "RainbowEffectSound",
    "lightning_loop",
    "lightning",
    "swish",
    "ch_2",
    "rainXrain",
    "rainXrain_01",
    "butterfly_ready",
    "Hammer",
    "CrossBombCash",
    "gameEndSound",
    "gameEndSound_01",
    "intro_bgm",
    "play_bgm1",
    "play_bgm2",
    "play_bgm3",
    "clear_bgm",
};
// These names also stand in kGameClips. Being listed here switches a clip from the mono effect
// checks to the stereo loop checks, so a new music track has to go into both lists.
const char* const kMusic[] = {"intro_bgm", "play_bgm1", "play_bgm2", "play_bgm3", "clear_bgm"};

bool IsMusic(const std::string& name) {
  for (const char* m : kMusic)
    if (name == m) return true;
  return false;
}

// The clips the packer rendered into the resource folder, as the game finds them.
class GameClips : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    AudioClips::Clear();
    registered = AudioClips::LoadFolder(std::filesystem::path(BRILLORA_RES_DIR) / "Sound");
  }
  static inline int registered = 0;
};

TEST_F(GameClips, EveryNameTheGamePlaysResolves) {
  std::string missing;
  for (const char* name : kGameClips)
    if (!AudioClips::Get(name)) missing += std::string(" ") + name;
  EXPECT_EQ(missing, "") << "clips with no sound file:" << missing;
  EXPECT_EQ(registered, int(std::size(kGameClips)));
  // Only the music is long enough to stream.
  for (const char* name : kGameClips)
    if (const auto clip = AudioClips::Get(name)) {
      EXPECT_EQ(clip->streamed, IsMusic(name)) << name;
    }
}

// Scaled to −3 dBFS at most, 5 ms fades at both ends of effects, loops 16 to 32 s that flow from
// their end into their start with no bigger step than anywhere inside them.
TEST_F(GameClips, EveryClipIsCleanAndTheLoopsJoinWithoutASeam) {
  const float step = 1.f / 32767.f;  // one step of the 16-bit files
  const float ceiling = std::pow(10.f, -3.f / 20.f) + step;
  for (const char* name : kGameClips) {
    SCOPED_TRACE(name);
    const auto clip = AudioClips::Get(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency, 44100);
    EXPECT_TRUE(clip->samples.empty());  // the game holds no copy
    std::vector<std::int16_t> pcm;
    host::AudioFile::Format format;
    std::string error;
    ASSERT_TRUE(host::AudioFile::ReadAll(clip->file, pcm, format, error)) << error;
    std::vector<float> s(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) s[i] = float(pcm[i]) / 32767.f;
    ASSERT_FALSE(s.empty());
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, ceiling);
    EXPECT_GT(peak, 0.2f);  // audible, each at its chosen peak
    if (!IsMusic(name)) {
      EXPECT_EQ(clip->channels, 1);
      EXPECT_LT(clip->length, 2.5f);
      EXPECT_EQ(s.front(), 0);
      EXPECT_NEAR(s.back(), 0, step);
      // The fades hold the level under a straight ramp over 5 ms (220 samples) at each end.
      for (std::size_t i = 0; i < 220; ++i) {
        EXPECT_LE(std::fabs(s[i]), ceiling * float(i) / 220.f + step);
        EXPECT_LE(std::fabs(s[s.size() - 1 - i]), ceiling * float(i) / 220.f + step);
      }
      continue;
    }
    EXPECT_EQ(clip->channels, 2);
    EXPECT_GE(clip->length, 16);
    EXPECT_LE(clip->length, 32);
    for (int ch = 0; ch < 2; ++ch) {
      float largestStep = 0;
      for (std::size_t i = 2 + std::size_t(ch); i < s.size(); i += 2)
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 2]));
      const float seam = std::fabs(s[std::size_t(ch)] - s[s.size() - 2 + std::size_t(ch)]);
      EXPECT_LE(seam, largestStep + step);
    }
  }
}

TEST(SoundRecipes, ABadLineLogsOneLineAndTheOthersStillRegister) {
  host::testing::Driver driver;
  AudioClips::Clear();
  // The # in C#5 is part of the note while the later one starts a comment, so the first recipe
  // checks that the two are told apart. Nine lines hold something to parse: two are good and seven
  // are bad, each in its own way.
  const char* text =
      "# a comment\n"
      "good | tone f=C#5 len=0.1 decay=0.03   # a trailing comment\n"
      "no recipe here\n"
      "wave | tone wave=organ\n"
      "note | notes seq=C5,H5\n"
      "number | tone len=fast\n"
      "layer | chord f=440\n"
      "empty |\n"
      "mixed | tone f=440; music key=C4\n"
      "\n"
      "other | noise len=0.2 lp=2000>500\n";
  EXPECT_EQ(SoundSynth::RegisterAll(text), 2);
  EXPECT_TRUE(AudioClips::Get("good"));
  EXPECT_TRUE(AudioClips::Get("other"));
  EXPECT_NEAR(AudioClips::Get("good")->length, 0.1f, 1e-3);
  const char* lines[] = {"Sound recipe no recipe here: expected name | recipe",
                         "Sound recipe wave: unknown wave organ",
                         "Sound recipe note: bad note H5",
                         "Sound recipe number: bad number len=fast",
                         "Sound recipe layer: unknown layer chord",
                         "Sound recipe empty: no sound in the recipe",
                         "Sound recipe mixed: music takes a clip of its own"};
  for (const char* line : lines) EXPECT_TRUE(driver.HasLog(line)) << line;
  // An equal count means that the comment, the blank line and the good recipes log nothing.
  EXPECT_EQ(driver.logs().size(), std::size(lines));
}

TEST(SoundRecipes, NoteNames) {
  struct Case {
    const char* text;
    float hz;
  };
  // Notes are equal-tempered from A4 = 440 Hz: C4 lies nine semitones lower, 440 / 2^(9/12) =
  // 261.63. A plain number is taken as hertz.
  for (const Case c : {Case{"A4", 440}, Case{"A5", 880}, Case{"C4", 261.63f}, Case{"C#4", 277.18f},
                       Case{"Bb3", 233.08f}, Case{"G3", 196}, Case{"1000", 1000}}) {
    float hz = 0;
    EXPECT_TRUE(SoundSynth::ParseFrequency(c.text, hz)) << c.text;
    EXPECT_NEAR(hz, c.hz, 0.02f) << c.text;
  }
  float hz = 0;
  // Refused are a letter outside A to G, a missing or two-digit octave, trailing text, and numbers
  // that are negative or too high.
  for (const char* bad : {"", "H4", "A", "A10", "C4x", "-5", "30000"})
    EXPECT_FALSE(SoundSynth::ParseFrequency(bad, hz)) << bad;
}

}  // namespace
