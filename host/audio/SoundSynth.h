#pragma once
// SoundSynth: makes the game's clips from short text recipes, so no sound file is authored: the
// packer renders content/sounds.txt into the resource folder's sound files (the game loads those). A recipe text has one clip per line, "name | layer; layer; ...", '#' starting a
// comment (at the start of a line or after a blank). Every layer is a kind followed by key=value settings:
//
//   tone   wave=sine|tri|saw|square f=880>440 at=0 len=0.1 attack=0.005 decay=0.03 gain=1
//          harm=0 (second harmonic) ratio=0 rgain=0 (an inharmonic partial, for bells)
//          vib=0 vibdepth=0 (vibrato rate in Hz, depth in semitones)
//   notes  the tone settings plus seq=C5,E5,G5 step=0.08: one tone per note, step seconds apart
//   noise  at len attack decay gain lp=8000>800 hp=0 seed=1: filtered white noise
//   music  key=C4 bpm=100 bars=12 seed=1 mood=calm|lively|bright: a stereo loop of pads, bass and
//          plucks in the key's major pentatonic, bars × 4 beats long
//   clip   peak=-3: the clip's peak in dBFS
//
// Frequencies are hertz or note names (A4 = 440, C#5, Bb3); a>b glides from a to b over the
// layer. decay is the time constant of the exponential die-away (0 holds). Every clip is scaled
// to its peak (−3 dBFS unless set), so nothing clips, and fades in and out over 5 ms so nothing
// clicks; a music loop is rendered round the loop instead (its end flows into its start, where a
// fade would dip), at 44.1 kHz like every clip.

#include <string>
#include <string_view>
#include <vector>

namespace host {

class SoundSynth {
 public:
  static constexpr int kRate = 44100;
  static constexpr float kFadeSeconds = 0.005f;

  struct Clip {
    std::vector<float> samples;  // interleaved when stereo
    int channels = 1;
  };

  // Renders one recipe (the part after '|'); false with the reason.
  static bool Render(std::string_view recipe, Clip& out, std::string& error);
  struct Named {
    std::string name;
    Clip clip;
  };
  // Renders every good line of a recipe text, in its order; a bad line adds
  // "Sound recipe <name>: <reason>" to `errors` and is skipped.
  static std::vector<Named> RenderAll(std::string_view text, std::vector<std::string>& errors);
  // Registers a clip (AudioClips) for every good line of a recipe text; a bad line logs
  // "Sound recipe <name>: <reason>" and is skipped. Returns how many were registered.
  static int RegisterAll(std::string_view text);
  // A frequency from hertz or a note name; false when it is neither.
  static bool ParseFrequency(std::string_view text, float& hz);
};

}  // namespace host
