// Synthesizes the game's sound effects into a folder (sfx/ by default):
//   make_sfx [folder]
// The files in sfx/ are this program's output, so change a sound here and
// run it again rather than editing the WAV files. Only plain arithmetic and
// a fixed noise seed go in, so the output is the same byte for byte.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "sound_effects.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
// Every effect peaks at or below half of full scale: the player's mixer
// relies on it to sum its voices without clipping.
constexpr double kPeak = 0.5;

using TWave = std::vector<double>;

TWave Silence(double seconds) {
  return TWave(std::size_t(std::lround(seconds * kRate)), 0.0);
}

double Time(std::size_t i) {
  return double(i) / kRate;
}

// Sharp attack, exponential decay.
double Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  return std::min(1.0, t / attack) * std::exp(-t / decay);
}

// A tone whose frequency may change over time; the phase runs on smoothly.
void AddTone(TWave& wave, double start, double length, const std::function<double(double)>& hz,
             const std::function<double(double)>& gain,
             const std::vector<std::pair<double, double>>& partials = {{1, 1}}) {
  const std::size_t first = std::size_t(std::lround(start * kRate));
  const std::size_t last = std::min(wave.size(), first + std::size_t(std::lround(length * kRate)));
  double phase = 0;
  for (std::size_t i = first; i < last; ++i) {
    const double t = Time(i - first);
    double v = 0;
    for (const auto& [ratio, level] : partials) v += level * std::sin(2 * kPi * ratio * phase);
    wave[i] += gain(t) * v;
    phase += hz(t) / kRate;
  }
}

// Repeatable white noise in -1..1.
class TNoise {
 public:
  explicit TNoise(std::uint32_t seed) : state_(seed) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 2147483647.5 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// State-variable band-pass; lower damping is narrower.
class TBandPass {
 public:
  double Step(double in, double hz, double damping) {
    const double f = 2 * std::sin(kPi * std::min(hz, kRate / 6.0) / kRate);
    low_ += f * band_;
    const double high = in - low_ - damping * band_;
    band_ += f * high;
    return band_;
  }

 private:
  double low_ = 0, band_ = 0;
};

double Glide(double from, double to, double fraction) {
  return from * std::pow(to / from, std::clamp(fraction, 0.0, 1.0));
}

// Scales to the loudness asked for (1 is kPeak) and rounds off both ends.
TWave Finish(TWave wave, double loudness) {
  double peak = 0;
  for (double v : wave) peak = std::max(peak, std::abs(v));
  if (peak > 0)
    for (double& v : wave) v *= kPeak * loudness / peak;
  const std::size_t fade_in = kRate / 1000, fade_out = kRate / 200;
  for (std::size_t i = 0; i < wave.size() && i < fade_in; ++i) wave[i] *= double(i) / fade_in;
  for (std::size_t i = 0; i < wave.size() && i < fade_out; ++i)
    wave[wave.size() - 1 - i] *= double(i) / fade_out;
  return wave;
}

// C major pentatonic from C5 up: the chimes' ladder.
constexpr double kScale[] = {523.25,  587.33,  659.26,  783.99,  880.00,
                             1046.50, 1174.66, 1318.51, 1567.98, 1760.00};
static_assert(std::size(kScale) == std::size_t(kChimeSteps));

// A bell-like note: the octave and twelfth fade faster than the fundamental.
void AddBell(TWave& wave, double start, double length, double hz, double decay, double level) {
  const std::pair<double, double> partials[] = {{1, 1.0}, {2, 0.4}, {3, 0.15}, {4.2, 0.06}};
  for (const auto& partial : partials) {
    // Named copies: clang-tidy 14's parser cannot capture structured bindings.
    const double ratio = partial.first, gain = partial.second;
    AddTone(
        wave, start, length, [=](double) { return hz * ratio; },
        [=](double t) { return level * gain * Pluck(t, 0.002, decay / ratio); });
  }
}

TWave Aim() {
  TWave w = Silence(0.03);
  AddTone(
      w, 0, 0.03, [](double) { return 1800; }, [](double t) { return Pluck(t, 0.0005, 0.005); },
      {{1, 0.7}, {1.5, 0.3}});
  return Finish(w, 0.5);
}

// Noise swept upwards through a band-pass, like air pushed aside; more
// bricks make it longer, wider and add a low push underneath.
TWave Whoosh(double length, double damping, double body, double loudness, std::uint32_t seed) {
  TWave w = Silence(length);
  TNoise noise(seed);
  TBandPass first, second;  // two in a row: a band that is heard to move
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double x = Time(i) / length, hz = Glide(500, 2500, x);
    const double envelope =
        x < 0.35 ? std::pow(std::sin(kPi / 2 * x / 0.35), 2) : std::pow(1 - (x - 0.35) / 0.65, 2);
    w[i] = envelope * second.Step(first.Step(noise.Next(), hz, damping), hz, damping);
  }
  if (body > 0)
    AddTone(
        w, 0, length, [=](double t) { return Glide(90, 55, t / length); },
        [=](double t) { return body * Pluck(t, 0.02, length / 3); });
  return Finish(w, loudness);
}

TWave ChimeStep(int step) {
  TWave w = Silence(0.15);
  AddBell(w, 0, 0.15, kScale[step], 0.07, 1);
  return Finish(w, 0.9);
}

TWave Thud() {
  TWave w = Silence(0.16);
  AddTone(
      w, 0, 0.16, [](double t) { return Glide(150, 50, t / 0.16); },
      [](double t) { return Pluck(t, 0.001, 0.04); });
  TNoise noise(7);
  TBandPass filter;
  for (std::size_t i = 0; i < w.size(); ++i)
    w[i] += 0.6 * Pluck(Time(i), 0.001, 0.008) * filter.Step(noise.Next(), 300, 1.2);
  return Finish(w, 1.0);
}

// Two slightly detuned saw-like tones beating against each other.
TWave Buzz() {
  const double length = 0.13;
  TWave w = Silence(length);
  std::vector<std::pair<double, double>> saw;
  for (int n = 1; n <= 8; ++n) saw.emplace_back(n, 1.0 / n);
  auto gain = [=](double t) { return std::min({1.0, t / 0.005, (length - t) / 0.03}); };
  for (double hz : {110.0, 116.5})
    AddTone(
        w, 0, length, [=](double) { return hz; }, gain, saw);
  return Finish(w, 0.6);
}

TWave LevelStart() {
  const double length = 0.14;
  TWave w = Silence(length);
  AddTone(
      w, 0, length, [=](double t) { return Glide(440, 1320, t / length); },
      [=](double t) { return std::min(1.0, t / 0.003) * (1 - t / length); }, {{1, 1}, {2, 0.3}});
  return Finish(w, 0.7);
}

TWave Countdown() {
  TWave w = Silence(0.035);
  AddTone(
      w, 0, 0.035, [](double) { return 1200; }, [](double t) { return Pluck(t, 0.0005, 0.007); });
  return Finish(w, 0.3);
}

// Two tones taking turns every tenth of a second, with a soft triangle timbre.
TWave Alarm() {
  const double length = 0.6;
  TWave w = Silence(length);
  AddTone(
      w, 0, length, [](double t) { return int(t / 0.1) % 2 ? 660.0 : 880.0; },
      [=](double t) {
        return std::min({1.0, t / 0.01, (length - t) / 0.04});
      },
      {{1, 1}, {3, -1.0 / 9}, {5, 1.0 / 25}, {7, -1.0 / 49}});
  return Finish(w, 0.8);
}

// C5 E5 G5 C6 rung quickly, the last left to ring.
TWave Cleared() {
  TWave w = Silence(0.6);
  const double notes[] = {523.25, 659.26, 783.99, 1046.50};
  for (int i = 0; i < 4; ++i) {
    const double start = 0.08 * i;
    AddBell(w, start, 0.6 - start, notes[i], i == 3 ? 0.2 : 0.08, 1);
  }
  return Finish(w, 0.9);
}

// G4 E4 C4, then G3 sagging and wavering as it dies away.
TWave Lost() {
  const double length = 0.95;
  TWave w = Silence(length);
  const std::vector<std::pair<double, double>> soft = {{1, 1}, {3, 0.2}, {5, 0.06}};
  const double notes[] = {392.00, 329.63, 261.63};
  for (int i = 0; i < 3; ++i)
    AddTone(
        w, 0.18 * i, 0.2, [=](double) { return notes[i]; },
        [](double t) { return std::min(1.0, t / 0.01) * std::exp(-t / 0.15) * (1 - t / 0.2); },
        soft);
  const double tail = length - 0.54;
  AddTone(
      w, 0.54, tail,
      [=](double t) { return Glide(196, 185, t / tail) * (1 + 0.01 * std::sin(2 * kPi * 5 * t)); },
      [=](double t) { return std::min(1.0, t / 0.01) * (1 - t / tail); }, soft);
  return Finish(w, 0.9);
}

// A brassy call G4 C5 E5 G5, then a C major chord held.
TWave Won() {
  const double length = 0.9;
  TWave w = Silence(length);
  std::vector<std::pair<double, double>> brass;
  for (int n = 1; n <= 6; ++n) brass.emplace_back(n, 1.0 / (n * n) + 0.05);
  const double call[] = {392.00, 523.25, 659.26, 783.99};
  for (int i = 0; i < 4; ++i)
    AddTone(
        w, 0.1 * i, 0.09, [=](double) { return call[i]; },
        [](double t) {
          return std::min({1.0, t / 0.008, (0.09 - t) / 0.015});
        },
        brass);
  const double chord = length - 0.42;
  for (double hz : {523.25, 659.26, 783.99, 1046.50})
    AddTone(
        w, 0.42, chord, [=](double) { return hz; },
        [=](double t) {
          return 0.6 * std::min({1.0, t / 0.02, (chord - t) / 0.25});
        },
        brass);
  return Finish(w, 1.0);
}

TWave Make(TEffect effect) {
  switch (effect) {
    case TEffect::kAim:
      return Aim();
    case TEffect::kFireFew:
      return Whoosh(0.20, 0.3, 0, 0.6, 11);
    case TEffect::kFireSome:
      return Whoosh(0.26, 0.45, 0.3, 0.8, 12);
    case TEffect::kFireMany:
      return Whoosh(0.32, 0.6, 0.6, 1.0, 13);
    case TEffect::kThud:
      return Thud();
    case TEffect::kBuzz:
      return Buzz();
    case TEffect::kLevelStart:
      return LevelStart();
    case TEffect::kCountdown:
      return Countdown();
    case TEffect::kAlarm:
      return Alarm();
    case TEffect::kCleared:
      return Cleared();
    case TEffect::kLost:
      return Lost();
    case TEffect::kWon:
      return Won();
    default:
      return ChimeStep(int(effect) - int(TEffect::kChime0));
  }
}

void Put(std::FILE* f, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(int((v >> (8 * i)) & 0xff), f);
}

// 16-bit mono PCM.
bool WriteWav(const std::string& path, const TWave& wave) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "make_sfx: cannot write %s\n", path.c_str());
    return false;
  }
  const std::uint32_t data = std::uint32_t(wave.size() * 2);
  std::fputs("RIFF", f);
  Put(f, 36 + data, 4);
  std::fputs("WAVEfmt ", f);
  Put(f, 16, 4);
  Put(f, 1, 2);  // PCM
  Put(f, 1, 2);  // mono
  Put(f, kRate, 4);
  Put(f, kRate * 2, 4);
  Put(f, 2, 2);
  Put(f, 16, 2);
  std::fputs("data", f);
  Put(f, data, 4);
  for (double v : wave) Put(f, std::uint16_t(std::int16_t(std::lround(v * 32767))), 2);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: make_sfx [folder]\n");
    return 2;
  }
  const std::string folder = argc == 2 ? argv[1] : std::string(kSfxFolder);
  for (std::size_t i = 0; i < kEffectCount; ++i)
    if (!WriteWav(EffectFile(TEffect(i), folder), Make(TEffect(i)))) return 1;
  return 0;
}
