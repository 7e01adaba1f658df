// The shipped sound set as a listener would judge it, and the synthesiser's parts that make it:
// band-limited oscillators, filters, plucked strings, seamless loops, the loudness measure and
// the note tracks.
#include "engine/audio/sound_synth.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <map>
#include <sstream>

using namespace engine;
using ::testing::HasSubstr;

namespace {

std::vector<SoundRecipe> ShippedRecipes() {
  std::ifstream in(std::filesystem::path(VELMIRA_TEST_CONTENT_DIR) / "audio/recipes.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto r = ParseSoundRecipes(text.str(), &error);
  EXPECT_TRUE(r) << error;
  return r ? *r : std::vector<SoundRecipe>{};
}

// Power spectrum of the first power-of-two run of samples (zero-padded when shorter).
std::vector<double> PowerSpectrum(const std::vector<float>& x, std::size_t n) {
  std::vector<std::complex<double>> a(n);
  for (std::size_t i = 0; i < n && i < x.size(); ++i) a[i] = x[i];
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2.0 * 3.141592653589793 / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1.0;
      for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
        auto u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  std::vector<double> p(n / 2);
  for (std::size_t i = 0; i < n / 2; ++i) p[i] = std::norm(a[i]);
  return p;
}

// Share of the energy between two frequencies.
double BandShare(const std::vector<double>& p, double rate, double lo, double hi) {
  double in = 0.0, all = 0.0;
  const double binHz = rate / (2.0 * static_cast<double>(p.size()));
  for (std::size_t i = 1; i < p.size(); ++i) {
    all += p[i];
    double f = static_cast<double>(i) * binHz;
    if (f >= lo && f < hi) in += p[i];
  }
  return all > 0.0 ? in / all : 0.0;
}

std::size_t PowerOfTwoAtMost(std::size_t n) {
  std::size_t p = 1;
  while (p * 2 <= n && p < (1u << 16)) p *= 2;
  return p;
}

// The bend of the signal at sample i (its second difference), wrapping round.
float Bend(const std::vector<float>& x, std::size_t i) {
  const std::size_t n = x.size();
  return std::fabs(x[(i + 1) % n] - 2.0f * x[i % n] + x[(i + n - 1) % n]);
}

float Median(std::vector<float> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0f : v[v.size() / 2];
}

SoundRecipe One(SynthVoice v, int rate = 22050) {
  SoundRecipe r;
  r.path = "x";
  r.sampleRate = rate;
  r.voices = {v};
  return r;
}

}  // namespace

// Every clip: under full scale, no offset, no energy piled against Nyquist, starting and ending at
// rest; music loops of half a minute or more whose end runs into the start as smoothly as any
// other sample runs into the next; and loudness close to the set's. Music and effects are held to
// medians of their own: the music is a bed under the effects, set a few dB lower on purpose.
TEST(SoundSet, EveryClipIsCleanLevelledAndEveryPieceLoops) {
  const auto recipes = ShippedRecipes();
  ASSERT_FALSE(recipes.empty());
  std::map<bool, std::vector<std::pair<std::string, float>>> loudness;  // by "is music"
  for (const auto& r : recipes) {
    SCOPED_TRACE(r.path);
    const auto x = Synthesize(r);
    ASSERT_GT(x.size(), 100u);
    const double rate = r.sampleRate;
    float peak = 0.0f;
    double sum = 0.0, energy = 0.0;
    for (float s : x) {
      peak = std::max(peak, std::fabs(s));
      sum += s;
      energy += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(energy / static_cast<double>(x.size()));
    EXPECT_LT(peak, 0.99f);
    EXPECT_GT(peak, 0.05f);
    EXPECT_LT(std::fabs(sum / static_cast<double>(x.size())), 0.02 * rms) << "offset";

    const auto spectrum = PowerSpectrum(x, PowerOfTwoAtMost(x.size()));
    // Folded-back partials and sample-to-sample chatter pile up against Nyquist; a clean sound's
    // spectrum there is no denser than just below it (bright noise is flat, so it passes).
    const double top = BandShare(spectrum, rate, 0.9 * rate / 2, rate) / 0.1;
    const double below = BandShare(spectrum, rate, 0.5 * rate / 2, 0.9 * rate / 2) / 0.4;
    EXPECT_TRUE(top < 0.002 || top < 1.25 * below) << "energy piled against Nyquist: " << top << " vs " << below;
    EXPECT_LT(BandShare(spectrum, rate, 0.0, 20.0), 0.01) << "sub-audible rumble";

    const bool music = r.path.find("music") != std::string::npos;
    if (music) {
      EXPECT_TRUE(r.loop);
      EXPECT_GE(static_cast<double>(x.size()) / rate, 30.0);
      // The seam: no jump and no kink past what the piece does anywhere else.
      std::vector<float> steps, bends;
      for (std::size_t i = 1; i + 1 < x.size(); ++i) {
        steps.push_back(std::fabs(x[i] - x[i - 1]));
        bends.push_back(Bend(x, i));
      }
      const auto rank = steps.size() * 999 / 1000;
      std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(rank), steps.end());
      std::nth_element(bends.begin(), bends.begin() + static_cast<std::ptrdiff_t>(rank), bends.end());
      const float stepLimit = steps[rank];
      const float bendLimit = bends[rank];
      EXPECT_LE(std::fabs(x.front() - x.back()), stepLimit);
      EXPECT_LE(Bend(x, 0), bendLimit);
      EXPECT_LE(Bend(x, x.size() - 1), bendLimit);
      // Nor a gap: the piece still plays in its last second.
      const std::vector<float> tail(x.end() - static_cast<std::ptrdiff_t>(rate), x.end());
      EXPECT_GT(Loudness(tail, r.sampleRate), Loudness(x, r.sampleRate) - 12.0f);
    } else {
      EXPECT_LT(std::fabs(x.front()), 0.02f);
      EXPECT_LT(std::fabs(x.back()), 0.02f);
    }
    loudness[music].push_back({r.path, Loudness(x, r.sampleRate)});
  }
  ASSERT_EQ(loudness[true].size(), 6u);
  for (const auto& [music, clips] : loudness) {
    std::vector<float> levels;
    for (const auto& c : clips) levels.push_back(c.second);
    const float median = Median(levels);
    for (const auto& [path, level] : clips) EXPECT_NEAR(level, median, 3.0f) << path;
  }
}

// A saw and a square high up: what a naive oscillator folds back below Nyquist lands between the
// harmonics; band-limited ones keep it far down. 1 s at 16384 Hz puts every harmonic on a bin.
TEST(SoundSynth, HighNotesDoNotFoldBack) {
  for (auto wave : {SynthVoice::Wave::Saw, SynthVoice::Wave::Square}) {
    SynthVoice v;
    v.wave = wave;
    v.frequency = 1000.0f;
    v.length = 1.0f;
    v.attack = 0.0f;
    v.release = 0.0f;
    SoundRecipe r = One(v, 16384);
    r.length = 1.0f;
    const auto p = PowerSpectrum(Synthesize(r), 16384);
    double harmonic = 0.0, between = 0.0;
    for (std::size_t i = 20; i < p.size(); ++i) {
      const std::size_t off = i % 1000;
      (off <= 3 || off >= 997 ? harmonic : between) += p[i];
    }
    EXPECT_LT(between / harmonic, 0.01) << static_cast<int>(wave);
  }
}

// Filters shape noise where their cutoff says, and a falling cutoff darkens the sound over time.
TEST(SoundSynth, FiltersShapeTheSpectrum) {
  struct Case {
    SynthVoice::Filter filter;
    float cutoff;
    double lo, hi;  // a band that must hold little of the energy
  };
  const Case cases[] = {
      {SynthVoice::Filter::LowPass, 800.0f, 4000.0, 11025.0},
      {SynthVoice::Filter::HighPass, 5000.0f, 0.0, 1000.0},
      {SynthVoice::Filter::BandPass, 1000.0f, 6000.0, 11025.0},
  };
  for (const Case& c : cases) {
    SynthVoice v;
    v.wave = SynthVoice::Wave::Noise;
    v.length = 1.0f;
    v.filter = c.filter;
    v.cutoff = c.cutoff;
    const auto p = PowerSpectrum(Synthesize(One(v)), 16384);
    EXPECT_LT(BandShare(p, 22050, c.lo, c.hi), 0.05) << c.cutoff;
  }

  SynthVoice sweep;
  sweep.wave = SynthVoice::Wave::Noise;
  sweep.length = 1.0f;
  sweep.filter = SynthVoice::Filter::LowPass;
  sweep.cutoff = 8000.0f;
  sweep.cutoffEnd = 200.0f;
  const auto x = Synthesize(One(sweep));
  const std::vector<float> early(x.begin(), x.begin() + 4096), late(x.end() - 6000, x.end() - 6000 + 4096);
  EXPECT_GT(BandShare(PowerSpectrum(early, 4096), 22050, 2000, 11025),
            20.0 * BandShare(PowerSpectrum(late, 4096), 22050, 2000, 11025));
}

// A plucked string, high up too, and an FM bell sound at the pitch they are given (within a
// sixth of a semitone).
TEST(SoundSynth, PluckAndFmHoldTheirPitch) {
  struct Case {
    SynthVoice::Wave wave;
    float frequency;
  };
  const Case cases[] = {{SynthVoice::Wave::Pluck, 220.0f},
                        {SynthVoice::Wave::Pluck, 1244.5f},
                        {SynthVoice::Wave::Sine, 220.0f},
                        {SynthVoice::Wave::Sine, 1244.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.wave) << " at " << c.frequency);
    SynthVoice v;
    v.wave = c.wave;
    v.frequency = c.frequency;
    v.length = 1.0f;
    if (c.wave == SynthVoice::Wave::Sine) {
      v.fmRatio = 2.0f;
      v.fmIndex = 1.5f;
    }
    // The period is the lag, between a fifth below and a fifth above, at which the sound best
    // matches itself; a parabola through the best three lags gives its fraction.
    const auto x = Synthesize(One(v));
    auto score = [&](std::size_t lag) {
      double sum = 0.0;
      for (std::size_t i = 0; i < 8192; ++i) sum += static_cast<double>(x[i]) * x[i + lag];
      return sum;
    };
    const double period = 22050.0 / c.frequency;
    std::size_t best = 0;
    for (auto lag = static_cast<std::size_t>(period / 1.5); lag <= static_cast<std::size_t>(period * 1.5); ++lag)
      if (best == 0 || score(lag) > score(best)) best = lag;
    const double before = score(best - 1), at = score(best), after = score(best + 1);
    const double found = static_cast<double>(best) + 0.5 * (before - after) / (before - 2.0 * at + after);
    EXPECT_NEAR(22050.0 / found, c.frequency, c.frequency * 0.01);
  }
}

// In a loop, a note ringing past the end and the echo of it carry on from the start; a one-shot
// of the same notes is silent at its start.
TEST(SoundSynth, LoopsCarryTheirTailsRound) {
  SynthVoice v;
  v.frequency = 330.0f;
  v.start = 0.8f;
  v.length = 0.5f;
  v.release = 0.3f;
  SoundRecipe r = One(v);
  r.length = 1.0f;
  r.echo = 0.25f;
  r.echoMix = 0.5f;
  r.reverb = 0.3f;
  const auto once = Synthesize(r);
  r.loop = true;
  const auto loop = Synthesize(r);
  ASSERT_EQ(once.size(), loop.size());
  auto level = [](const std::vector<float>& x, std::size_t from, std::size_t to) {
    float m = 0.0f;
    for (std::size_t i = from; i < to; ++i) m = std::max(m, std::fabs(x[i]));
    return m;
  };
  EXPECT_LT(level(once, 0, 4000), 0.01f);
  EXPECT_GT(level(loop, 0, 4000), 0.1f);
  EXPECT_LT(std::fabs(loop.front() - loop.back()), 0.05f);
  EXPECT_GT(level(once, once.size() - 400, once.size() - 200), 0.05f);  // the one-shot is cut...
  EXPECT_LT(std::fabs(once.back()), 1e-3f);                             // ...but fades out, not clicks
}

// Loudness counts what is heard: a pop followed by silence is as loud as the pop, the target is
// met whatever the recipe's own level, and a pile of loud voices is bent under full scale.
TEST(SoundSynth, LoudnessIsMeasuredAndMet) {
  SynthVoice pop;
  pop.frequency = 800.0f;
  pop.length = 0.1f;
  SoundRecipe shortPop = One(pop);
  SoundRecipe longPop = shortPop;
  longPop.length = 2.0f;
  const float alone = Loudness(Synthesize(shortPop), 22050);
  EXPECT_NEAR(Loudness(Synthesize(longPop), 22050), alone, 1.0f);
  EXPECT_EQ(Loudness(std::vector<float>(1000, 0.0f), 22050), -100.0f);

  for (float gain : {0.01f, 0.3f, 4.0f}) {
    SoundRecipe r = shortPop;
    r.voices[0].gain = gain;
    r.loudness = -18.0f;
    EXPECT_NEAR(Loudness(Synthesize(r), 22050), -18.0f, 0.5f) << gain;
  }
  SoundRecipe loud = One(pop);
  loud.gain = 4.0f;
  loud.voices.assign(8, loud.voices[0]);
  float peak = 0.0f;
  for (float s : Synthesize(loud)) peak = std::max(peak, std::fabs(s));
  EXPECT_LT(peak, 1.0f);
  EXPECT_GT(peak, 0.9f);
}

// Tracks turn a line of notes into voices: holds lengthen, rests wait, chords stack, a template's
// slide keeps its interval, and the line repeats to the sound's length.
TEST(SoundSynth, TracksBecomeVoices) {
  auto r = ParseSoundRecipes(R"({"sounds": [{"path": "m", "bpm": 120, "length": 2.5, "tracks": [
      {"voice": {"wave": "saw", "note": "C4", "to": "C3", "release": 0.1}, "step": 0.5,
       "notes": "C4 - | E4+G4 . A4"}]}]})");
  ASSERT_TRUE(r);
  const auto& v = (*r)[0].voices;
  ASSERT_EQ(v.size(), 8u);  // four notes a round, twice
  struct Want {
    const char* note;
    float start, length;
  };
  const Want want[] = {
      {"C4", 0.0f, 0.6f}, {"E4", 0.5f, 0.35f}, {"G4", 0.5f, 0.35f}, {"A4", 1.0f, 0.35f}, {"C4", 1.25f, 0.6f}};
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(v[i].frequency, *NoteFrequency(want[i].note), 0.01f);
    EXPECT_NEAR(v[i].frequencyEnd, v[i].frequency / 2.0f, 0.01f);
    EXPECT_NEAR(v[i].start, want[i].start, 1e-4f);
    EXPECT_NEAR(v[i].length, want[i].length, 1e-4f);
    EXPECT_EQ(v[i].wave, SynthVoice::Wave::Saw);
  }

  struct Case {
    const char* sound;
    const char* error;
  };
  const Case cases[] = {
      {R"("tracks": [{"notes": "C4 H9"}])", "\"H9\""},
      {R"("tracks": [{"notes": "- C4"}])", "cannot start"},
      {R"("tracks": [{"notes": " | "}])", "empty"},
      {R"("tracks": [{"voice": {"wave": "harp"}, "notes": "C4"}])", "\"wave\""},
      {R"("tracks": [{"notes": "C4", "step": 0}])", "\"step\""},
      {R"("length": 60, "bpm": 300, "tracks": [{"notes": "C4+E4+G4", "step": 0.015625}])", "more than"},
      {R"("loop": true, "voices": [{}])", "needs a \"length\""},
      {R"("loop": 1, "length": 1, "voices": [{}])", "\"loop\""},
      {R"("voices": [{"filter": "notch"}])", "\"filter\""},
      {R"("voices": [{"curve": "log"}])", "\"curve\""},
      {R"("voices": [{"unison": 9}])", "\"unison\""},
      {R"("voices": [{"cutoffEnd": 5}])", "\"cutoffEnd\""},
      {R"("loudness": 3, "voices": [{}])", "\"loudness\""},
      {R"("tracks": [])", "\"voices\" or \"tracks\""},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::string text = std::string(R"({"sounds": [{"path": "a", )") + c.sound + "}]}";
    EXPECT_FALSE(ParseSoundRecipes(text, &error)) << c.sound;
    EXPECT_THAT(error, HasSubstr(c.error)) << c.sound;
  }
  // The file's loudness is every sound's unless it names its own.
  auto levels = ParseSoundRecipes(
      R"({"loudness": -16, "sounds": [{"path": "a", "voices": [{}]}, {"path": "b", "loudness": -20, "voices": [{}]}]})");
  ASSERT_TRUE(levels);
  EXPECT_EQ((*levels)[0].loudness, -16.0f);
  EXPECT_EQ((*levels)[1].loudness, -20.0f);
}
