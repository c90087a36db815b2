#include "host/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <thread>

#include "host/audio/AudioClip.h"
#include "host/core/Log.h"

namespace host {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = float(SoundSynth::kRate);

// A sine table: cheap enough for half a minute of music per loop at start-up.
float FastSin(float phase) {  // phase in cycles
  // The 4097th entry closes the cycle, so interpolating from entry 4095 still has a right-hand
  // neighbour. Initialisation of a local static is thread-safe, which matters because clips are
  // rendered on several threads at once.
  static const auto table = [] {
    std::array<float, 4097> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = std::sin(kTwoPi * float(i) / 4096.f);
    return t;
  }();
  // Dropping the whole cycles lets the phase grow freely: 1.25 becomes 0.25, which is entry 1024,
  // the top of the sine.
  const float p = (phase - std::floor(phase)) * 4096.f;
  const auto i = static_cast<std::size_t>(p);
  const float f = p - float(i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

// The band-limiting correction of a step at phase 0 (polyBLEP).
float Blep(float t, float dt) {
  // The sample just after the step: −1 at t = 0, rising to 0 one sample later. For a saw at phase
  // 0 this turns −1 into 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  // The mirror case, the last sample before the step: the correction climbs from 0 to 1 as t nears
  // 1.
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

enum class Wave { Sine, Tri, Saw, Square };

// The settings of one layer plus the first error met while reading them. Number and Glide fall
// back on an error and record it, so a caller can read all its keys and test error once at the
// end. The transparent comparator lets keys be looked up by string_view.
struct Settings {
  std::map<std::string, std::string, std::less<>> values;
  std::string error;

  bool Has(std::string_view k) const { return values.find(k) != values.end(); }
  // The view points into the stored value, so it must not outlive this object.
  std::string_view Text(std::string_view k, std::string_view fallback = "") const {
    const auto it = values.find(k);
    return it == values.end() ? fallback : std::string_view(it->second);
  }
  float Number(std::string_view k, float fallback) {
    const auto it = values.find(k);
    if (it == values.end()) return fallback;
    float v = 0;
    const auto* end = it->second.data() + it->second.size();
    const auto r = std::from_chars(it->second.data(), end, v);
    // The whole text has to be a finite number: "0.5s" and "inf" are both rejected.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) {
      if (error.empty()) error = "bad number " + std::string(k) + "=" + it->second;
      return fallback;
    }
    return v;
  }
  // "a" or "a>b" as frequencies.
  void Glide(std::string_view k, float fallback, float& a, float& b) {
    // "C4>C5" gives 261.63 and 523.25; a single "440" gives 440 for both, which means no glide.
    a = b = fallback;
    const auto it = values.find(k);
    if (it == values.end()) return;
    const std::string_view s = it->second;
    const auto gt = s.find('>');
    if (!SoundSynth::ParseFrequency(s.substr(0, gt), a) ||
        (gt != std::string_view::npos && !SoundSynth::ParseFrequency(s.substr(gt + 1), b))) {
      if (error.empty()) error = "bad frequency " + std::string(k) + "=" + std::string(s);
      return;
    }
    if (gt == std::string_view::npos) b = a;
  }
};

Settings ParseSettings(std::string_view s) {
  Settings out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ') ++i;
    const std::string_view token = s.substr(start, i - start);
    if (token.empty()) continue;
    const auto eq = token.find('=');
    // Only the first '=' splits, so a value may contain others. A token without one, or with
    // nothing before it, is an error.
    if (eq == std::string_view::npos || eq == 0) {
      if (out.error.empty()) out.error = "expected key=value, found " + std::string(token);
      continue;
    }
    // A repeated key overwrites the earlier value.
    out.values[std::string(token.substr(0, eq))] = std::string(token.substr(eq + 1));
  }
  return out;
}

// A mono buffer that layers add into; grows as needed, or wraps round for loops.
struct Mix {
  // In mono only left is filled and right stays empty; in stereo both keep the same length. The
  // flags must be set before the first Add.
  std::vector<float> left, right;
  bool stereo = false;
  bool wrap = false;

  // Left and right gains of a pan position (−1 left .. 1 right), at constant power.
  static void PanGains(float pan, float& l, float& r) {
    // The centre, pan 0, gives a = 0.125 and both gains about 0.707, whose squares add up to 1.
    const float a = (pan + 1) * 0.125f;  // cycles: 0 full left, 0.25 full right
    l = FastSin(a + 0.25f);
    r = FastSin(a);
  }
  // Adds one sample at index i. When wrapping, the buffer must already have its length, since an
  // index can not be brought into an empty one; a note that rings past the end then lands at the
  // start of the loop. Otherwise the buffer grows to fit. The two gains count only in stereo.
  void Add(std::size_t i, float v, float gl = 1, float gr = 1) {
    if (wrap) {
      while (i >= left.size()) i -= left.size();
    } else if (i >= left.size()) {
      left.resize(i + 1, 0.f);
      if (stereo) right.resize(left.size(), 0.f);
    }
    if (!stereo) {
      left[i] += v;
      return;
    }
    left[i] += v * gl;
    right[i] += v * gr;
  }
  // Grows to at least n samples (so a long layer does not grow it sample by sample).
  void Reserve(std::size_t n) {
    if (wrap || n <= left.size()) return;
    left.resize(n, 0.f);
    if (stereo) right.resize(n, 0.f);
  }
};

// One tone: times in seconds, frequencies in Hz gliding from f0 to f1. harm is the level of a sine
// an octave above, ratio and rgain the relative frequency and level of a second partial. vib is
// the vibrato rate in Hz and vibDepth its reach in semitones. A decay of 0 means the level holds.
struct ToneSpec {
  Wave wave = Wave::Sine;
  float f0 = 440, f1 = 440;
  float at = 0, len = 0.1f, attack = 0.005f, decay = 0, gain = 1;
  float harm = 0, ratio = 0, rgain = 0;
  float vib = 0, vibDepth = 0;
  float pan = 0;
};

void RenderTone(const ToneSpec& t, Mix& mix) {
  const auto n = static_cast<std::size_t>(std::max(0.f, t.len) * kRate);
  const auto start = static_cast<std::size_t>(std::max(0.f, t.at) * kRate);
  // The last 10 ms fade out, or the last quarter when the tone is shorter than 40 ms: a tone of 20
  // ms releases over 5 ms.
  const float release = std::min(0.01f, t.len / 4);
  float phase = 0, phase2 = 0;
  const float ratioF = t.f1 / t.f0;
  mix.Reserve(start + n);
  float gl = 1, gr = 1;
  Mix::PanGains(t.pan, gl, gr);
  // Glide and die-away advance by a factor per sample.
  const float glide = n > 0 ? std::pow(ratioF, 1.f / float(n)) : 1.f;
  // After decay seconds the product of these factors has fallen to 1/e, about 37 %.
  const float fall = t.decay > 0 ? std::exp(-1.f / (t.decay * kRate)) : 1.f;
  float f0 = t.f0, decayEnv = 1, partialEnv = 1;
  for (std::size_t i = 0; i < n; ++i) {
    const float time = float(i) / kRate;
    float f = f0;
    f0 *= glide;
    // A depth of 1 raises the pitch by one semitone, a factor of about 1.059, at the top of the
    // sine.
    if (t.vib > 0) f *= std::exp2(t.vibDepth / 12.f * FastSin(t.vib * time));
    const float dt = f / kRate;
    float v = 0;
    switch (t.wave) {
      case Wave::Sine: v = FastSin(phase); break;
      case Wave::Tri: v = 4 * std::fabs(phase - 0.5f) - 1; break;
      case Wave::Saw: v = 2 * phase - 1 - Blep(phase, dt); break;
      case Wave::Square: {
        v = (phase < 0.5f ? 1.f : -1.f) + Blep(phase, dt);
        // The square also falls at half a cycle, so the same correction is subtracted with the
        // phase shifted by 0.5.
        float q = phase + 0.5f;
        if (q >= 1) q -= 1;
        v -= Blep(q, dt);
        break;
      }
    }
    if (t.harm > 0) v += t.harm * FastSin(phase * 2);
    const float attackEnv = t.attack > 0 ? std::min(1.f, time / t.attack) : 1.f;
    const float left = t.len - time;
    const float releaseEnv = left < release ? std::max(0.f, left / release) : 1.f;
    float out = v * attackEnv * decayEnv * releaseEnv;
    decayEnv *= fall;
    if (t.ratio > 0 && t.rgain > 0) {
      // The partial dies away twice as fast.
      out += t.rgain * FastSin(phase2) * partialEnv * attackEnv * releaseEnv;
      partialEnv *= fall * fall;
      // The partial keeps a phase of its own because ratio need not be whole; deriving it from the
      // wrapped main phase would jump at each cycle.
      phase2 += dt * t.ratio;
      phase2 -= std::floor(phase2);
    }
    mix.Add(start + i, out * t.gain, gl, gr);
    // Past −90 dB nothing is left to hear.
    if (decayEnv < 3e-5f && time > t.attack) break;
    // The wave formulas and Blep expect a phase within one cycle, so it is wrapped after each
    // step.
    phase += dt;
    phase -= std::floor(phase);
  }
}

bool ToneFrom(Settings& s, ToneSpec& t) {
  const std::string_view w = s.Text("wave", "sine");
  if (w == "sine")
    t.wave = Wave::Sine;
  else if (w == "tri")
    t.wave = Wave::Tri;
  else if (w == "saw")
    t.wave = Wave::Saw;
  else if (w == "square")
    t.wave = Wave::Square;
  else {
    s.error = "unknown wave " + std::string(w);
    return false;
  }
  s.Glide("f", 440, t.f0, t.f1);
  t.at = s.Number("at", 0);
  t.len = s.Number("len", 0.1f);
  t.attack = s.Number("attack", 0.005f);
  t.decay = s.Number("decay", 0);
  t.gain = s.Number("gain", 1);
  t.harm = s.Number("harm", 0);
  t.ratio = s.Number("ratio", 0);
  t.rgain = s.Number("rgain", 0);
  t.vib = s.Number("vib", 0);
  t.vibDepth = s.Number("vibdepth", 0);
  // The glide divides by f0 and takes a power of the ratio, so both ends must be positive.
  if (t.f0 <= 0 || t.f1 <= 0 || t.len <= 0 || t.len > 60) {
    // An earlier message names the faulty key and is kept.
    if (s.error.empty()) s.error = "frequency and length must be above 0 (length up to 60 s)";
    return false;
  }
  return s.error.empty();
}

// White noise through two low-passes in series and then a high-pass, both with gliding cutoffs. It
// returns false, with the error set, before anything is added to the mix. The noise comes only
// from the seed, so a recipe renders the same each time.
bool RenderNoise(Settings& s, Mix& mix) {
  const float at = s.Number("at", 0), len = s.Number("len", 0.1f);
  const float attack = s.Number("attack", 0.002f), decay = s.Number("decay", 0), gain = s.Number("gain", 1);
  float lp0, lp1, hp0, hp1;
  s.Glide("lp", 16000, lp0, lp1);
  s.Glide("hp", 20, hp0, hp1);
  auto seed = static_cast<std::uint32_t>(s.Number("seed", 1)) * 2654435761u + 1u;
  if (!s.error.empty()) return false;
  if (len <= 0 || len > 60) {
    s.error = "length must be above 0 (up to 60 s)";
    return false;
  }
  const auto n = static_cast<std::size_t>(len * kRate);
  const auto start = static_cast<std::size_t>(std::max(0.f, at) * kRate);
  const float release = std::min(0.01f, len / 4);
  mix.Reserve(start + n);
  float l1 = 0, l2 = 0, hpIn = 0, hpOut = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float time = float(i) / kRate, u = time / len;
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits divided by 2^23 span 0 to just under 2, shifted to −1..1. The low bits of
    // such a generator are its least random.
    const float white = float(seed >> 8) / float(1u << 23) - 1.f;
    // The cutoffs move by equal ratios over time: lp=16000>1000 is at 4000 Hz half-way. Glide has
    // already refused values that are not positive.
    const float lp = lp0 * std::pow(lp1 / lp0, u), hp = hp0 * std::pow(hp1 / hp0, u);
    const float a = 1 - std::exp(-kTwoPi * lp / kRate);
    l1 += a * (white - l1);
    l2 += a * (l1 - l2);
    const float r = std::exp(-kTwoPi * hp / kRate);
    // Feeds on the change of the input, so a constant level dies away. hpIn must be updated after
    // this line, as it stands for the previous sample.
    hpOut = r * (hpOut + l2 - hpIn);
    hpIn = l2;
    float env = attack > 0 ? std::min(1.f, time / attack) : 1.f;
    if (decay > 0) env *= std::exp(-time / decay);
    if (len - time < release) env *= std::max(0.f, (len - time) / release);
    mix.Add(start + i, hpOut * env * gain);
  }
  return true;
}

// A small seeded generator of its own, so start-up never touches the game's random source.
struct Lcg {
  std::uint32_t state;
  explicit Lcg(std::uint32_t seed) : state(seed * 747796405u + 2891336453u) {}
  float Next() {
    state = state * 1664525u + 1013904223u;
    // Gives 0 up to just under 1; 24 bits fit a float exactly, so the result never rounds up to 1.
    return float(state >> 8) / float(1u << 24);
  }
};

// Composes a loop bar by bar: pad, bass and plucks, then a shaker unless calm and an arpeggio when
// bright. One generator supplies melody, rests and shaker noise in turn, so one more or one fewer
// draw changes everything after it for a given seed.
bool RenderMusic(Settings& s, Mix& mix) {
  float key = 261.63f, unused;
  s.Glide("key", 261.63f, key, unused);
  const float bpm = s.Number("bpm", 100);
  const int bars = static_cast<int>(s.Number("bars", 12));
  Lcg rng(static_cast<std::uint32_t>(s.Number("seed", 1)));
  const std::string_view mood = s.Text("mood", "lively");
  if (!s.error.empty()) return false;
  if (bpm < 40 || bpm > 240 || bars < 1 || bars > 64) {
    s.error = "bpm must be 40..240 and bars 1..64";
    return false;
  }
  const bool calm = mood == "calm", bright = mood == "bright";
  if (!calm && !bright && mood != "lively") {
    s.error = "unknown mood " + std::string(mood);
    return false;
  }
  const float beat = 60.f / bpm;
  // Four beats to the bar: 12 bars at 100 bpm are 48 × 0.6 = 28.8 s.
  const auto total = static_cast<std::size_t>(std::lround(float(bars * 4) * beat * kRate));
  mix.stereo = true;
  // Set together with the fixed length before any note is added, so the tail of the last bar
  // sounds over the first.
  mix.wrap = true;
  mix.left.assign(total, 0.f);
  mix.right.assign(total, 0.f);
  auto note = [&](float semis) { return key * std::exp2(semis / 12.f); };
  // I, vi, IV, V (calm: I, IV, vi, IV; bright: I, V, vi, IV).
  const int calmProg[] = {0, 5, 9, 5}, livelyProg[] = {0, 9, 5, 7}, brightProg[] = {0, 7, 9, 5};
  // Roots in semitones above the key, one per bar, starting over after four bars.
  const int* prog = calm ? calmProg : bright ? brightProg : livelyProg;
  // Two octaves of the major pentatonic in semitones; melody is an index into this table, not a
  // pitch.
  const int pent[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
  int melody = 4;
  for (int bar = 0; bar < bars; ++bar) {
    const int root = prog[bar % 4];
    // Root 9, the vi, is the one minor chord here, so its third lies 3 semitones up instead of 4.
    const bool minor = root == 9;
    const float barAt = float(bar * 4) * beat;
    // Pad: the chord an octave down, slow in, ringing into the next bar.
    const int chord[] = {root, root + (minor ? 3 : 4), root + 7};
    for (int i = 0; i < 3; ++i) {
      ToneSpec t;
      t.wave = i == 0 ? Wave::Sine : Wave::Tri;
      t.f0 = t.f1 = note(float(chord[i] - 12));
      t.at = barAt;
      t.len = 4 * beat + 0.6f;
      t.attack = 0.45f;
      t.decay = 4 * beat * 1.5f;
      t.gain = calm ? 0.14f : 0.1f;
      t.vib = 0.3f + 0.1f * float(i);
      t.vibDepth = 0.05f;
      t.pan = float(i - 1) * 0.5f;
      RenderTone(t, mix);
    }
    // Bass: the root two octaves down.
    const int hits = calm ? 1 : bright ? 4 : 2;
    for (int h = 0; h < hits; ++h) {
      ToneSpec t;
      t.f0 = t.f1 = note(float(root - 24));
      // Spreads the hits evenly over the bar: two hits fall on the first and third beats.
      t.at = barAt + float(h) * 4 * beat / float(hits);
      t.len = 4 * beat / float(hits);
      t.attack = 0.01f;
      t.decay = calm ? 1.2f : 0.35f;
      t.harm = 0.25f;
      t.gain = 0.32f;
      RenderTone(t, mix);
    }
    // Plucks: a walk over the pentatonic, landing on a chord tone at each bar.
    const int steps = calm ? 4 : 8;
    const float step = 4 * beat / float(steps);
    for (int k = 0; k < steps; ++k) {
      const float rest = calm ? 0.3f : bright ? 0.15f : 0.3f;
      const float r = rng.Next();
      if (k == 0) {
        // Takes the lowest table entry that matches a drawn chord tone in any octave and lies
        // within 3 places of the last note. With the chord 5, 9, 12 and r = 0.5 the tone is 9,
        // found at entry 4. When nothing matches, the melody stays where it was.
        for (int j = 0; j < 11; ++j)
          if (pent[j] % 12 == chord[int(r * 3) % 3] % 12 && std::abs(j - melody) <= 3) {
            melody = j;
            break;
          }
      } else {
        if (r < rest) continue;
        // Moves −2 to 2 places and stops at the table's ends: a draw of 0.9 gives int(4.5) − 2 =
        // 2.
        melody = std::clamp(melody + int(rng.Next() * 5) - 2, 0, 10);
      }
      ToneSpec t;
      t.wave = Wave::Tri;
      t.f0 = t.f1 = note(float(pent[melody]) + (bright ? 12.f : 0.f));
      t.at = barAt + float(k) * step;
      t.len = calm ? 1.2f : 0.6f;
      t.attack = 0.004f;
      t.decay = calm ? 0.4f : 0.2f;
      t.harm = 0.3f;
      t.gain = 0.26f;
      t.pan = (k % 2 ? 0.3f : -0.3f);
      RenderTone(t, mix);
    }
    if (calm) continue;
    // A soft shaker on the off-beats.
    float shakerL = 1, shakerR = 1;
    Mix::PanGains(0.2f, shakerL, shakerR);
    for (int k = 0; k < 4; ++k) {
      const float at = barAt + (float(k) + 0.5f) * beat;
      const auto start = static_cast<std::size_t>(at * kRate);
      for (std::size_t i = 0; i < std::size_t(0.05f * kRate); ++i) {
        const float time = float(i) / kRate;
        // By the end of its 50 ms the burst has died to about 1.5 %, so cutting it there leaves
        // hardly any step.
        const float v = (rng.Next() * 2 - 1) * std::exp(-time / 0.012f) * (bright ? 0.06f : 0.04f);
        mix.Add(start + i, v, shakerL, shakerR);
      }
    }
    if (!bright) continue;
    // Bonus time: a sparkling arpeggio of the chord on top.
    for (int k = 0; k < 16; ++k) {
      // Four notes to the beat step through the three chord tones two octaves up, each tone with
      // its own place from left to right.
      ToneSpec t;
      t.f0 = t.f1 = note(float(chord[k % 3] + 24));
      t.at = barAt + float(k) * beat / 4;
      t.len = 0.25f;
      t.attack = 0.003f;
      t.decay = 0.08f;
      t.gain = 0.07f;
      t.pan = (k % 3 - 1) * 0.6f;
      RenderTone(t, mix);
    }
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

// Reads a note name such as "C#5" or a plain number in Hz, and must consume the whole text. hz may
// have been written even when the result is false, so callers use it only on true.
bool SoundSynth::ParseFrequency(std::string_view s, float& hz) {
  if (s.empty()) return false;
  if (s[0] >= 'A' && s[0] <= 'G') {
    static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    int semis = kSemis[s[0] - 'A'];
    std::size_t i = 1;
    if (i < s.size() && (s[i] == '#' || s[i] == 'b')) semis += s[i++] == '#' ? 1 : -1;
    int octave = 0;
    const auto r = std::from_chars(s.data() + i, s.data() + s.size(), octave);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || octave < 0 || octave > 9) return false;
    // Semitones are counted from A4: "A4" gives 0 and so 440 Hz, "C4" gives −9 and so 261.63 Hz.
    hz = 440.f * std::exp2(float((octave - 4) * 12 + semis - 9) / 12.f);
    return true;
  }
  const auto r = std::from_chars(s.data(), s.data() + s.size(), hz);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && hz > 0 && hz < 22050;
}

bool SoundSynth::Render(std::string_view recipe, Clip& out, std::string& error) {
  Mix mix;
  float peakDb = -3;
  bool music = false, any = false;
  std::size_t at = 0;
  // The last layer sets at one past the end, which stops the loop. Empty layers, as after a
  // trailing semicolon, are skipped.
  while (at <= recipe.size()) {
    const std::size_t semi = recipe.find(';', at);
    const std::string_view layer =
        Trim(recipe.substr(at, semi == std::string_view::npos ? std::string_view::npos : semi - at));
    at = semi == std::string_view::npos ? recipe.size() + 1 : semi + 1;
    if (layer.empty()) continue;
    const std::size_t space = layer.find(' ');
    const std::string_view kind = layer.substr(0, space);
    Settings s = ParseSettings(space == std::string_view::npos ? std::string_view() : layer.substr(space + 1));
    if (!s.error.empty()) {
      error = s.error;
      return false;
    }
    bool ok = true;
    if (kind == "tone") {
      ToneSpec t;
      ok = ToneFrom(s, t);
      if (ok) RenderTone(t, mix);
    } else if (kind == "notes") {
      ToneSpec t;
      ok = ToneFrom(s, t);
      const float stepSeconds = s.Number("step", 0.1f);
      std::string_view seq = s.Text("seq");
      if (ok && seq.empty()) s.error = "notes without seq", ok = false;
      for (int i = 0; ok && !seq.empty(); ++i) {
        const auto comma = seq.find(',');
        float hz = 0;
        if (!ParseFrequency(seq.substr(0, comma), hz)) {
          s.error = "bad note " + std::string(seq.substr(0, comma));
          ok = false;
          break;
        }
        // Each note copies the tone and replaces its frequency and start: with at=0.2 and step=0.1
        // the third note starts at 0.4. Notes longer than the step overlap and add up.
        ToneSpec n = t;
        n.f0 = n.f1 = hz;
        n.at = t.at + float(i) * stepSeconds;
        RenderTone(n, mix);
        seq = comma == std::string_view::npos ? std::string_view() : seq.substr(comma + 1);
      }
    } else if (kind == "noise") {
      ok = RenderNoise(s, mix);
    } else if (kind == "music") {
      if (any)
        s.error = "music takes a clip of its own", ok = false;
      else
        ok = RenderMusic(s, mix), music = true;
    } else if (kind == "clip") {
      peakDb = s.Number("peak", -3);
      ok = s.error.empty() && peakDb <= 0;
      // Skips the any flag below, because this layer makes no sound and may stand beside music.
      if (ok) continue;
      if (s.error.empty()) s.error = "peak must be 0 dBFS or below";
    } else {
      s.error = "unknown layer " + std::string(kind);
      ok = false;
    }
    if (!ok) {
      error = s.error.empty() ? "bad layer " + std::string(kind) : s.error;
      return false;
    }
    // Catches a sounding layer that follows music; the test in the music branch catches the
    // opposite order.
    if (music && any) {
      error = "music takes a clip of its own";
      return false;
    }
    any = true;
  }
  if (mix.left.empty()) {
    error = "no sound in the recipe";
    return false;
  }
  const std::size_t n = mix.left.size();
  float peak = 0;
  for (float v : mix.left) peak = std::max(peak, std::fabs(v));
  for (float v : mix.right) peak = std::max(peak, std::fabs(v));
  const float target = std::pow(10.f, peakDb / 20.f);
  // One scale for both channels keeps the stereo balance. A peak of −3 dB is 0.708, so a mix
  // reaching 2 is scaled by 0.354. A silent mix gets 0 instead of a division by zero.
  const float scale = peak > 0 ? target / peak : 0.f;
  const auto fade = static_cast<std::size_t>(kFadeSeconds * kRate);
  out.channels = mix.stereo ? 2 : 1;
  out.samples.resize(n * std::size_t(out.channels));
  for (std::size_t i = 0; i < n; ++i) {
    float g = scale;
    // Music is left unfaded, since it loops and a fade would leave a dip at every seam. Other
    // clips start and end at exactly 0, which avoids clicks.
    if (!music) {
      if (i < fade) g *= float(i) / float(fade);
      if (n - 1 - i < fade) g *= float(n - 1 - i) / float(fade);
    }
    if (mix.stereo) {
      out.samples[2 * i] = mix.left[i] * g;
      out.samples[2 * i + 1] = mix.right[i] * g;
    } else {
      out.samples[i] = mix.left[i] * g;
    }
  }
  return true;
}

std::vector<SoundSynth::Named> SoundSynth::RenderAll(std::string_view text, std::vector<std::string>& errors) {
  struct Job {
    std::string name;
    std::string_view recipe;
    Clip clip;
    std::string error;
    bool ok = false;
  };
  std::vector<Job> jobs;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t nl = text.find('\n', at);
    std::string_view line = text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
    at = nl == std::string_view::npos ? text.size() : nl + 1;
    // A comment starts with '#' at the line's start or after a blank ("C#5" is a note).
    for (std::size_t i = 0; i < line.size(); ++i)
      if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
        line = line.substr(0, i);
        break;
      }
    line = Trim(line);
    if (line.empty()) continue;
    const auto bar = line.find('|');
    const std::string_view name = Trim(line.substr(0, bar));
    if (bar == std::string_view::npos || name.empty()) {
      errors.push_back("Sound recipe " + std::string(line.substr(0, 40)) + ": expected name | recipe");
      continue;
    }
    jobs.push_back({std::string(name), line.substr(bar + 1), {}, {}, false});
  }
  // Rendering is pure, so the clips are made side by side (the music loops take most of it);
  // they are returned and reported in the order of the text.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++)
      jobs[i].ok = Render(jobs[i].recipe, jobs[i].clip, jobs[i].error);
  };
  const unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()) - 1, 7);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < helpers && i + 1 < jobs.size(); ++i) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  std::vector<Named> out;
  for (Job& j : jobs) {
    if (!j.ok) {
      errors.push_back("Sound recipe " + j.name + ": " + j.error);
      continue;
    }
    out.push_back({std::move(j.name), std::move(j.clip)});
  }
  return out;
}

int SoundSynth::RegisterAll(std::string_view text) {
  std::vector<std::string> errors;
  auto clips = RenderAll(text, errors);
  for (const auto& e : errors) Log::Warning(e);
  for (Named& n : clips) AudioClips::Register(n.name, 0, std::move(n.clip.samples), kRate, n.clip.channels);
  return int(clips.size());
}

}  // namespace host
