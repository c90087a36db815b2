#pragma once
// SoundPack: renders the sound recipes (content/sounds.txt, host/audio/SoundSynth.h) into the
// resource folder's sound files, one 16-bit WAV per clip ("<name>.wav"), so the game loads its
// clips instead of making them at every start.

#include <filesystem>
#include <string>
#include <vector>

class SoundPack {
 public:
  // Renders every recipe of the file into `folder` (created when missing). Nothing is written when
  // any recipe or name is bad: the reasons are in `errors`. Returns how many clips were written.
  static int Pack(const std::filesystem::path& recipes, const std::filesystem::path& folder,
                  std::vector<std::string>& errors);
};
