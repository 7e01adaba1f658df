/*
 * Makes sounds from JSON recipes, with no recorded samples. Parsing flattens note tracks into
 * plain voices, so the synthesis deals with one kind of input. Synthesize adds the voices into one
 * mono buffer, then applies echo, reverb, offset removal, gain and limiter, in that order:
 * loudness has to be measured with the effects in, and the limiter has to see the final gain.
 * EncodeWav turns the result into 16-bit PCM, and WriteSounds runs it all per recipe. Noise comes
 * from a seeded generator, so a recipe renders the same way on each run.
 */
#include "engine/audio/sound_synth.h"

#include "engine/core/math.h"
#include "engine/core/resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Also bounds the buffer that Synthesize allocates: 5.76 million samples at 96000 Hz.
constexpr float kMaxSoundSeconds = 60.0f;
// Notes a sound's tracks may make, and oscillators a voice may stack: enough for a few minutes of
// dense music, while a stray recipe cannot stall the build.
constexpr std::size_t kMaxTrackNotes = 8192;
// Sizes the fixed phase and ratio arrays in AddVoice, which clamps the count to it.
constexpr int kMaxUnison = 8;
// Where the soft limiter starts to bend.
constexpr float kKnee = 0.9f;
constexpr double kTwoPi = 6.283185307179586;

float Envelope(const SynthVoice& v, float t) {
  if (t < 0.0f || t >= v.length) return 0.0f;
  float level = v.sustain;
  if (v.attack > 0.0f && t < v.attack) {
    level = t / v.attack;
  } else if (v.decay > 0.0f && t < v.attack + v.decay) {
    float x = (t - v.attack) / v.decay;
    float fall = 1.0f - x;
    // exp(-4.6) is about 0.01, so subtracting that and rescaling makes the curve run from 1 to
    // practically 0 instead of stopping short.
    if (v.expCurve) fall = (std::exp(-4.6f * x) - 0.01f) / 0.99f;
    level = v.sustain + (1.0f - v.sustain) * fall;
  }
  float untilEnd = v.length - t;
  if (v.release > 0.0f && untilEnd < v.release) {
    float x = untilEnd / v.release;
    // Multiplied in rather than assigned, so a release that overlaps the attack or decay causes no
    // jump. exp(4.6) - 1 is about 98.5, which brings the curved form to 1 where the release
    // begins.
    level *= v.expCurve ? (std::exp(4.6f * x) - 1.0f) / 98.5f : x;
  }
  return level;
}

// The residual that turns a naive step into a band-limited one (polynomial BLEP).
double PolyBlep(double t, double dt) {
  // Here t is the phase in [0, 1) and dt the phase advance per sample. Only the samples within one
  // dt after or before the wrap are corrected; elsewhere the result is 0. At t = 0 it returns -1,
  // which moves a saw's first sample from -1 to 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A state-variable filter in its trapezoidal form: stable under fast cutoff sweeps.
class SvFilter {
 public:
  // Recomputes the coefficients and leaves the two state values alone, so the cutoff can move
  // during a sound without a click.
  void Set(double cutoff, double resonance, double rate) {
    // The tangent grows without bound towards half the sample rate, so the cutoff stays at or
    // below 0.45 of the rate.
    double g = std::tan(3.141592653589793 * std::clamp(cutoff, 10.0, 0.45 * rate) / rate);
    // This is the damping: 1.414 at resonance 0, which gives no peak, and about 0.07 at 0.95. At 0
    // the filter would ring without dying away, hence the upper limit.
    m_K = std::sqrt(2.0) * (1.0 - std::clamp(resonance, 0.0, 0.95));
    m_A1 = 1.0 / (1.0 + g * (g + m_K));
    m_A2 = g * m_A1;
    m_A3 = g * m_A2;
  }
  // Low, band and high outputs of one sample.
  void Run(double in, double& low, double& band, double& high) {
    double v3 = in - m_Ic2;
    double v1 = m_A1 * m_Ic1 + m_A2 * v3;
    double v2 = m_Ic2 + m_A2 * m_Ic1 + m_A3 * v3;
    m_Ic1 = 2.0 * v1 - m_Ic1;
    m_Ic2 = 2.0 * v2 - m_Ic2;
    low = v2;
    band = v1;
    high = in - m_K * v1 - v2;
  }

 private:
  double m_K = 1.0, m_A1 = 0.0, m_A2 = 0.0, m_A3 = 0.0, m_Ic1 = 0.0, m_Ic2 = 0.0;
};

// The state must not be 0, since shifts and exclusive-ors of 0 stay 0; AddVoice replaces a zero
// seed with 1.
struct Xorshift {
  std::uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2 to the 31st maps the 32-bit state to 0..2, and the subtraction centres it on
    // 0.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Without an end value the cutoff is constant. With a decay time it falls exponentially towards
// the end: 2000 to 200 Hz stands near 862 Hz after one cutoffDecay. Otherwise it glides by equal
// ratios over the voice's length, which puts the same sweep near 632 Hz at the halfway point.
float CutoffAt(const SynthVoice& v, float t) {
  if (!(v.cutoffEnd > 0.0f)) return v.cutoff;
  if (v.cutoffDecay > 0.0f) return v.cutoffEnd + (v.cutoff - v.cutoffEnd) * std::exp(-t / v.cutoffDecay);
  return v.cutoff * std::pow(v.cutoffEnd / v.cutoff, v.length > 0.0f ? t / v.length : 1.0f);
}

// Adds one voice into `out`; in a loop, what runs past the end lands at the start.
void AddVoice(const SynthVoice& v, int rate, bool loop, std::vector<float>& out) {
  if (out.empty()) return;
  auto first = static_cast<std::size_t>(std::max(0.0f, v.start) * static_cast<float>(rate));
  auto count = static_cast<std::size_t>(std::max(0.0f, v.length) * static_cast<float>(rate));
  // A voice that starts at or after the end is left out, in a loop too; only the tail of a voice
  // wraps.
  if (first >= out.size()) return;
  if (!loop) count = std::min(count, out.size() - first);
  const int unison = std::clamp(v.unison, 1, kMaxUnison);
  double phase[kMaxUnison];
  double ratio[kMaxUnison];
  for (int u = 0; u < unison; ++u) {
    // Spread starting phases, so stacked oscillators do not start as one loud spike.
    phase[u] = unison > 1 ? std::fmod(0.618034 * u, 1.0) : 0.0;
    // Spreads the oscillators evenly over the detune width: three at a detune of 10 sit at -5, 0
    // and +5 cents.
    double cents = unison > 1 ? v.detune * (static_cast<double>(u) / (unison - 1) - 0.5) : 0.0;
    ratio[u] = std::pow(2.0, cents / 1200.0);
  }
  // Oscillators out of step add up in power rather than amplitude, so four of them are scaled by
  // 0.5, not 0.25.
  const float unisonGain = 1.0f / std::sqrt(static_cast<float>(unison));
  double fmPhase = 0.0;
  Xorshift noise{v.seed ? v.seed : 1u};
  std::vector<float> string;
  std::size_t stringAt = 0;
  // The string's loop is its delay line, half a sample of averaging and an all-pass for the
  // fraction of a sample left over, so high notes stay in tune.
  float tuning = 0.0f, passIn = 0.0f, passOut = 0.0f, last = 0.0f;
  // The string's length is fixed here from the start frequency. Slides, vibrato and modulation
  // therefore have no effect on a plucked voice.
  if (v.wave == SynthVoice::Wave::Pluck) {
    // The time of one round in samples. The upper frequency limit keeps it at 4 samples or more.
    const float round = static_cast<float>(rate) / std::clamp(v.frequency, 20.0f, 0.25f * static_cast<float>(rate));
    float whole = std::floor(round - 0.5f);
    float fraction = round - 0.5f - whole;
    // A very small fraction would push the all-pass coefficient close to 1, where it rings.
    // Borrowing a whole sample avoids that: 0.05 becomes 1.05 with one sample less in the line.
    if (fraction < 0.1f) {
      whole -= 1.0f;
      fraction += 1.0f;
    }
    // For 440 Hz at 44100 Hz a round is 100.227 samples: 99 in the line, 0.5 from averaging and
    // 0.727 from the all-pass, with a coefficient of about 0.158.
    tuning = (1.0f - fraction) / (1.0f + fraction);
    const auto period = static_cast<std::size_t>(std::max(1.0f, whole));
    string.resize(period);
    // The burst of noise is the pluck itself; the loop then turns it into a pitch.
    for (float& s : string) s = noise.Next();
    // A mean-free start keeps the string from ringing on a DC offset.
    float mean = 0.0f;
    for (float s : string) mean += s;
    mean /= static_cast<float>(period);
    for (float& s : string) s -= mean;
  }
  SvFilter filter;
  const bool filtered = v.filter != SynthVoice::Filter::None;
  const bool sweeping = v.cutoffEnd > 0.0f;
  // Enough for a fixed cutoff; only sweeps set the filter again in the loop below.
  if (filtered) filter.Set(v.cutoff, v.resonance, rate);
  const double nyquist = 0.5 * rate;
  // Pitch, modulation, cutoff and envelope move at a control rate; the envelope is drawn in
  // straight lines between control points so its steps do not buzz.
  constexpr std::size_t kControl = 16;
  const float controlSeconds = static_cast<float>(kControl) / static_cast<float>(rate);
  double f = v.frequency;
  double index = 0.0;
  float envFrom = 0.0f, envTo = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t inBlock = i % kControl;
    if (inBlock == 0) {
      float t = static_cast<float>(i) / static_cast<float>(rate);
      f = v.frequency;
      // The slide is linear in hertz: from 400 to 200 it passes 300 at the halfway point.
      if (v.frequencyEnd > 0.0f && v.length > 0.0f) f += (v.frequencyEnd - v.frequency) * (t / v.length);
      // Vibrato depth is in cents, so the pitch swings by equal ratios up and down.
      if (v.vibrato > 0.0f) f *= std::pow(2.0, v.vibrato / 1200.0 * std::sin(kTwoPi * v.vibratoRate * t));
      // A decaying index makes the tone bright at the start and plainer as it goes on.
      index = v.fmIndex * (v.fmDecay > 0.0f ? std::exp(-t / v.fmDecay) : 1.0f);
      envFrom = Envelope(v, t);
      // Meets the start value of the next block, so the straight pieces join. Past the voice's
      // length Envelope returns 0, which brings the last piece down to silence.
      envTo = Envelope(v, t + controlSeconds);
      if (filtered && sweeping) filter.Set(CutoffAt(v, t), v.resonance, rate);
    }
    const float env = envFrom + (envTo - envFrom) * (static_cast<float>(inBlock) / static_cast<float>(kControl));
    double pm = 0.0;
    if (v.fmRatio > 0.0f && v.fmIndex > 0.0f) {
      fmPhase += f * v.fmRatio / rate;
      // Keeping only the fraction holds the phase small, so precision does not suffer in long
      // voices.
      fmPhase -= std::floor(fmPhase);
      // The index is in radians, while phases here count whole cycles, hence the division.
      pm = index * std::sin(kTwoPi * fmPhase) / kTwoPi;
    }
    double s = 0.0;
    switch (v.wave) {
      case SynthVoice::Wave::Noise:
        s = noise.Next();
        break;
      case SynthVoice::Wave::Pluck: {
        const float held = string[stringAt];
        // Averaging neighbours is the string's loss: high partials die first.
        const float averaged = 0.5f * (held + last);
        last = held;
        // A first-order all-pass: it delays by the leftover fraction of a sample without changing
        // the level of any partial.
        const float passed = tuning * (averaged - passOut) + passIn;
        passIn = averaged;
        passOut = passed;
        // A small loss on each round, on top of the averaging, so low partials die away as well.
        string[stringAt] = 0.996f * passed;
        stringAt = stringAt + 1 == string.size() ? 0 : stringAt + 1;
        s = held;
        break;
      }
      default:
        for (int u = 0; u < unison; ++u) {
          double fu = f * ratio[u];
          if (fu >= nyquist) continue;  // a partial past Nyquist would only fold back
          double dt = fu / rate;
          phase[u] += dt;
          phase[u] -= std::floor(phase[u]);
          // The modulation shifts only the phase that is read, so it does not build up in the
          // oscillator's own phase.
          double p = phase[u] + pm;
          p -= std::floor(p);
          switch (v.wave) {
            case SynthVoice::Wave::Sine:
              s += std::sin(kTwoPi * p);
              break;
            case SynthVoice::Wave::Square: {
              // A square wave jumps twice per cycle. q is the phase shifted by half, so the
              // falling jump at p = 0.5 lands where PolyBlep corrects.
              double q = p + 0.5;
              q -= std::floor(q);
              s += (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(q, dt);
              break;
            }
            case SynthVoice::Wave::Saw:
              // The saw falls by 2 at the wrap, so the residual of a rising step is subtracted.
              s += 2.0 * p - 1.0 - PolyBlep(p, dt);
              break;
            case SynthVoice::Wave::Triangle:
              // Runs from 1 at p = 0 to -1 at p = 0.5 and back. It has corners but no jumps, so it
              // gets no correction.
              s += 4.0 * std::fabs(p - 0.5) - 1.0;
              break;
            default:
              break;
          }
        }
        s *= unisonGain;
        break;
    }
    if (filtered) {
      double low, band, high;
      filter.Run(s, low, band, high);
      s = v.filter == SynthVoice::Filter::LowPass ? low : v.filter == SynthVoice::Filter::HighPass ? high : band;
    }
    // Adding mixes the voices. The modulo matters only in a loop, where a long voice may go round
    // more than once.
    out[(first + i) % out.size()] += static_cast<float>(s) * v.gain * env;
  }
}

// A feedback echo; in a loop it runs twice round so its state at the start is that of the end.
void Echo(std::vector<float>& x, int rate, float delay, float feedback, float mix, bool loop) {
  auto d = static_cast<std::size_t>(delay * static_cast<float>(rate));
  // A delay shorter than one sample would leave an empty line to index, so it counts as no echo.
  if (d == 0 || mix <= 0.0f || x.empty()) return;
  std::vector<float> line(d, 0.0f);
  std::vector<float> dry = x;
  std::size_t at = 0;
  const std::size_t n = x.size();
  for (std::size_t k = 0; k < (loop ? 2 * n : n); ++k) {
    float in = dry[k % n];
    float delayed = line[at];
    // Feeding the delayed sample back makes the repeats: at feedback 0.5 they arrive at mix times
    // 1, 0.5, 0.25 and so on.
    line[at] = in + feedback * delayed;
    at = at + 1 == d ? 0 : at + 1;
    // The first round of a loop only fills the delay line; output is written in the second.
    if (!loop || k >= n) x[k % n] = in + mix * delayed;
  }
}

// A small room: four damped combs in parallel, then two all-passes to smear them.
void Reverb(std::vector<float>& x, int rate, float mix, float room, bool loop) {
  if (mix <= 0.0f || x.empty()) return;
  // The line lengths below are counted in samples at 44100 Hz. Scaling keeps their duration at
  // other rates: 1116 becomes 1214 at 48000 Hz.
  const float scale = static_cast<float>(rate) / 44100.0f;
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float low = 0.0f;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
  };
  Comb combs[4];
  AllPass passes[2];
  // Unequal lengths keep the repeats of the four combs from piling up at the same moments.
  const int combLengths[] = {1116, 1188, 1277, 1356};
  const int passLengths[] = {556, 441};
  for (int i = 0; i < 4; ++i)
    combs[i].line.assign(std::max<std::size_t>(1, static_cast<std::size_t>(combLengths[i] * scale)), 0.0f);
  for (int i = 0; i < 2; ++i)
    passes[i].line.assign(std::max<std::size_t>(1, static_cast<std::size_t>(passLengths[i] * scale)), 0.0f);
  // Below 1, so that what circulates in a comb dies away.
  const float feedback = std::clamp(room, 0.0f, 0.95f);
  const float damp = 0.3f;
  std::vector<float> dry = x;
  const std::size_t n = x.size();
  for (std::size_t k = 0; k < (loop ? 2 * n : n); ++k) {
    // A quarter of the input, since the outputs of four combs are added up.
    float in = dry[k % n] * 0.25f;
    float wet = 0.0f;
    for (Comb& c : combs) {
      float y = c.line[c.at];
      // A low-pass inside the feedback path: high frequencies lose more on each round, as they do
      // in a furnished room.
      c.low = y * (1.0f - damp) + c.low * damp;
      c.line[c.at] = in + feedback * c.low;
      c.at = c.at + 1 == c.line.size() ? 0 : c.at + 1;
      wet += y;
    }
    for (AllPass& a : passes) {
      float b = a.line[a.at];
      a.line[a.at] = wet + 0.5f * b;
      a.at = a.at + 1 == a.line.size() ? 0 : a.at + 1;
      // Passes every frequency at equal strength but spreads it in time, which thickens the
      // separate repeats of the combs.
      wet = b - 0.5f * wet;
    }
    if (!loop || k >= n) x[k % n] = dry[k % n] + mix * wet;
  }
}

// Leaves samples up to the knee untouched and bends louder ones towards 1. The tanh starts with
// slope 1, so the curve has no corner at the knee; an input of 1.0 comes out near 0.976.
float SoftLimit(float s) {
  float a = std::fabs(s);
  if (a <= kKnee) return s;
  float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  return std::copysign(std::min(bent, 0.999f), s);
}

// Writes the lowest byte first, as WAV requires.
void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::optional<SynthVoice::Wave> ParseWave(std::string_view w) {
  if (w == "sine") return SynthVoice::Wave::Sine;
  if (w == "square") return SynthVoice::Wave::Square;
  if (w == "triangle") return SynthVoice::Wave::Triangle;
  if (w == "noise") return SynthVoice::Wave::Noise;
  if (w == "saw") return SynthVoice::Wave::Saw;
  if (w == "pluck") return SynthVoice::Wave::Pluck;
  return std::nullopt;
}

std::optional<SynthVoice::Filter> ParseFilter(std::string_view f) {
  if (f == "lowpass") return SynthVoice::Filter::LowPass;
  if (f == "highpass") return SynthVoice::Filter::HighPass;
  if (f == "bandpass") return SynthVoice::Filter::BandPass;
  return std::nullopt;
}

// A missing key succeeds and leaves `out` as it was, which is how the defaults of callers survive.
// Both limits are allowed values. On failure `out` is unchanged and the message names the key and
// its range.
bool ReadNumber(const nlohmann::json& j, const char* key, float& out, float lo, float hi, std::string& error) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number() || !std::isfinite(j[key].get<float>()) || j[key].get<float>() < lo ||
      j[key].get<float>() > hi) {
    error = std::string("\"") + key + "\" must be a number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
  }
  out = j[key].get<float>();
  return true;
}

bool ReadPitch(const nlohmann::json& j, const char* noteKey, const char* hzKey, float& out, std::string& error) {
  // A note name takes precedence: when both keys are there, the one in hertz is not even read.
  if (j.contains(noteKey)) {
    auto f = j[noteKey].is_string() ? NoteFrequency(j[noteKey].get<std::string>()) : std::nullopt;
    if (!f) {
      error = std::string("\"") + noteKey + "\" must be a note such as A4 or C#5";
      return false;
    }
    out = *f;
    return true;
  }
  return ReadNumber(j, hzKey, out, 0.0f, 20000.0f, error);
}

// Fills `v` over its defaults. On failure it may be partly filled, and the callers then give up
// the whole recipe.
bool ParseVoice(const nlohmann::json& j, SynthVoice& v, std::string& error) {
  if (!j.is_object()) {
    error = "a voice must be an object";
    return false;
  }
  if (j.contains("wave")) {
    auto w = j["wave"].is_string() ? ParseWave(j["wave"].get<std::string>()) : std::nullopt;
    if (!w) {
      error = "\"wave\" must be sine, square, triangle, saw, noise or pluck";
      return false;
    }
    v.wave = *w;
  }
  if (j.contains("filter")) {
    auto f = j["filter"].is_string() ? ParseFilter(j["filter"].get<std::string>()) : std::nullopt;
    if (!f) {
      error = "\"filter\" must be lowpass, highpass or bandpass";
      return false;
    }
    v.filter = *f;
  }
  if (j.contains("curve")) {
    if (!j["curve"].is_string() || (j["curve"] != "exp" && j["curve"] != "linear")) {
      error = "\"curve\" must be linear or exp";
      return false;
    }
    v.expCurve = j["curve"] == "exp";
  }
  float seed = 1.0f;
  float unison = 1.0f;
  // The chain stops at the first failure, so the message is about that key and no later one
  // overwrites it.
  bool ok = ReadPitch(j, "note", "frequency", v.frequency, error) &&
            ReadPitch(j, "to", "frequencyEnd", v.frequencyEnd, error) &&
            ReadNumber(j, "start", v.start, 0.0f, kMaxSoundSeconds, error) &&
            ReadNumber(j, "length", v.length, 0.0f, kMaxSoundSeconds, error) &&
            ReadNumber(j, "gain", v.gain, 0.0f, 4.0f, error) &&
            ReadNumber(j, "attack", v.attack, 0.0f, kMaxSoundSeconds, error) &&
            ReadNumber(j, "decay", v.decay, 0.0f, kMaxSoundSeconds, error) &&
            ReadNumber(j, "sustain", v.sustain, 0.0f, 1.0f, error) &&
            ReadNumber(j, "release", v.release, 0.0f, kMaxSoundSeconds, error) &&
            ReadNumber(j, "seed", seed, 1.0f, 16777216.0f, error) &&
            ReadNumber(j, "unison", unison, 1.0f, static_cast<float>(kMaxUnison), error) &&
            ReadNumber(j, "detune", v.detune, 0.0f, 100.0f, error) &&
            ReadNumber(j, "fmRatio", v.fmRatio, 0.0f, 16.0f, error) &&
            ReadNumber(j, "fmIndex", v.fmIndex, 0.0f, 20.0f, error) &&
            ReadNumber(j, "fmDecay", v.fmDecay, 0.0f, kMaxSoundSeconds, error) &&
            ReadNumber(j, "vibrato", v.vibrato, 0.0f, 100.0f, error) &&
            ReadNumber(j, "vibratoRate", v.vibratoRate, 0.0f, 40.0f, error) &&
            ReadNumber(j, "cutoff", v.cutoff, 20.0f, 20000.0f, error) &&
            ReadNumber(j, "cutoffDecay", v.cutoffDecay, 0.0f, kMaxSoundSeconds, error) &&
            ReadNumber(j, "resonance", v.resonance, 0.0f, 0.95f, error);
  if (ok && j.contains("cutoffEnd")) ok = ReadNumber(j, "cutoffEnd", v.cutoffEnd, 20.0f, 20000.0f, error);
  // Seed and unison are read as floats and cut to whole numbers, so 2.7 counts as 2. A float holds
  // every whole number up to the seed's limit exactly.
  v.seed = static_cast<std::uint32_t>(seed);
  v.unison = static_cast<int>(unison);
  return ok;
}

// One track's notes as voices, repeated to `length` when there is one.
bool ParseTrack(const nlohmann::json& j, float bpm, float length, std::vector<SynthVoice>& out, std::string& error) {
  if (!j.is_object() || !j.contains("notes") || !j["notes"].is_string()) {
    error = "a track is an object with \"notes\"";
    return false;
  }
  SynthVoice voice;
  if (j.contains("voice") && !ParseVoice(j["voice"], voice, error)) {
    error = "voice: " + error;
    return false;
  }
  // A slide in the template keeps its interval from each note (a kick's drop, a swoop).
  const float slide = voice.frequencyEnd > 0.0f && voice.frequency > 0.0f ? voice.frequencyEnd / voice.frequency : 0.0f;
  float step = 1.0f;
  float startBeats = 0.0f;
  if (!ReadNumber(j, "step", step, 1.0f / 64.0f, 64.0f, error) ||
      !ReadNumber(j, "start", startBeats, 0.0f, 1024.0f, error))
    return false;
  // A step is given in beats: 0.5 at 120 beats per minute lasts 0.25 seconds. The caller has
  // already checked that bpm is at least 20, so the division holds.
  const float stepSeconds = step * 60.0f / bpm;
  // One entry of the pattern: a note, a chord or a rest, with the number of steps it is held.
  struct Event {
    std::vector<float> pitches;  // empty: a rest
    int steps = 1;
  };
  std::vector<Event> events;
  int patternSteps = 0;
  std::istringstream tokens(j["notes"].get<std::string>());
  std::string token;
  while (tokens >> token) {
    // Bar lines are there for the reader and take no time.
    if (token == "|") continue;
    ++patternSteps;
    if (token == "-") {
      if (events.empty()) {
        error = "\"notes\" cannot start with \"-\"";
        return false;
      }
      // Lengthens whatever came before, a rest included. "C4 - . E4" is four steps in three
      // events: C4 for two, a rest for one, E4 for one.
      ++events.back().steps;
      continue;
    }
    Event e;
    if (token != ".") {
      std::size_t from = 0;
      // Splits a chord at its plus signs. The loop also runs when `from` equals the size, so "C4+"
      // yields an empty last name, which is refused as a note.
      while (from <= token.size()) {
        std::size_t plus = token.find('+', from);
        std::string name = token.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        auto f = NoteFrequency(name);
        if (!f) {
          error = "\"" + token + "\" in \"notes\" is not a note, a chord, \"-\" or \".\"";
          return false;
        }
        e.pitches.push_back(*f);
        if (plus == std::string::npos) break;
        from = plus + 1;
      }
    }
    events.push_back(std::move(e));
  }
  if (patternSteps == 0) {
    error = "\"notes\" is empty";
    return false;
  }
  const float patternSeconds = static_cast<float>(patternSteps) * stepSeconds;
  float at = startBeats * 60.0f / bpm;
  // Runs once when no length is given. Otherwise the pattern repeats until the length is reached,
  // and notes that would start later are left out: a pattern of 2 seconds in a length of 5 is cut
  // in its third round.
  do {
    for (const Event& e : events) {
      if (length > 0.0f && at >= length) break;
      for (float pitch : e.pitches) {
        // `out` also holds the voices and earlier tracks of the same sound, so the limit applies
        // to them together.
        if (out.size() >= kMaxTrackNotes) {
          error = "the tracks make more than " + std::to_string(kMaxTrackNotes) + " notes";
          return false;
        }
        SynthVoice v = voice;
        v.frequency = pitch;
        // Without a slide in the template the product is 0, which means no slide. A template from
        // 200 to 50 Hz has a ratio of 0.25, so a note at 440 Hz ends at 110.
        v.frequencyEnd = std::min(20000.0f, pitch * slide);
        v.start = at;
        // The release is added after the held steps, so a note sounds for its full time and its
        // tail overlaps the next one.
        v.length = std::min(kMaxSoundSeconds, static_cast<float>(e.steps) * stepSeconds + voice.release);
        out.push_back(v);
      }
      at += static_cast<float>(e.steps) * stepSeconds;
    }
  } while (length > 0.0f && at < length && patternSeconds > 0.0f);
  return true;
}

}  // namespace

// Accepts a capital letter from A to G, an optional # or b, and one octave digit from 0 to 8;
// everything else gives no value.
std::optional<float> NoteFrequency(std::string_view note) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
  int semitone = kSemitone[note[0] - 'A'];
  std::size_t i = 1;
  if (note[i] == '#') {
    ++semitone;
    ++i;
  } else if (note[i] == 'b') {
    --semitone;
    ++i;
  }
  // The length is compared first, so a name such as "C#" ends here before the missing digit is
  // read.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return std::nullopt;
  int octave = note[i] - '0';
  // Counts semitones from A4, with octaves starting at C. C#5 is 12 + 1 - 9 = 4 above it, about
  // 554.4 Hz.
  int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

std::vector<float> Synthesize(const SoundRecipe& recipe) {
  // Recipes may also be built in code, without the parser's checks, so the rate is limited again.
  int rate = std::clamp(recipe.sampleRate, 8000, 96000);
  float seconds = recipe.length;
  // Without a length the sound lasts until its last voice ends.
  if (!(seconds > 0.0f))
    for (const auto& v : recipe.voices) seconds = std::max(seconds, v.start + v.length);
  seconds = std::min(seconds, kMaxSoundSeconds);
  // The loop flag counts only with a stated length, since that is the period everything wraps to.
  const bool loop = recipe.loop && recipe.length > 0.0f;
  std::vector<float> out(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f);
  if (out.empty()) return out;
  for (const auto& v : recipe.voices) AddVoice(v, rate, loop, out);
  Echo(out, rate, recipe.echo, recipe.echoFeedback, recipe.echoMix, loop);
  Reverb(out, rate, recipe.reverb, recipe.room, loop);
  // No offset: a loop loses its mean (which keeps it periodic), a one-shot goes through a
  // blocker a few hertz high (which keeps its start at rest).
  if (loop) {
    double mean = 0.0;
    for (float s : out) mean += s;
    mean /= static_cast<double>(out.size());
    for (float& s : out) s -= static_cast<float>(mean);
  } else {
    const float r = 1.0f - static_cast<float>(kTwoPi) * 5.0f / static_cast<float>(rate);
    float x1 = 0.0f, y1 = 0.0f;
    for (float& s : out) {
      float y = s - x1 + r * y1;
      x1 = s;
      s = y1 = y;
    }
  }
  float gain = recipe.gain;
  // A target loudness replaces the recipe's gain; the two are not combined.
  if (recipe.loudness) {
    float measured = Loudness(out, rate);
    // The difference is in decibels: measured at -26 with a target of -20, the gain is about 2.
    // Silence measures -100 and keeps a gain of 1 instead of being raised enormously.
    gain = measured > -100.0f ? std::pow(10.0f, (*recipe.loudness - measured) / 20.0f) : 1.0f;
  }
  // Values that are not finite become 0, so they reach neither the limiter nor the integer
  // conversion. Peaks are bent after the gain, so a loud target may end up slightly below its
  // figure.
  for (float& s : out) s = SoftLimit(std::isfinite(s) ? s * gain : 0.0f);
  // A one-shot cut off mid-ring (a reverb tail, a held voice) would end on a click.
  if (!loop) {
    // The last 10 milliseconds fall in a straight line, and the final sample is exactly 0.
    const std::size_t fade = std::min(out.size(), static_cast<std::size_t>(rate / 100));
    for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  return out;
}

// Splits the weighted signal into blocks of 25 milliseconds and averages the energy of the louder
// ones, in decibels. Quiet stretches are left out, so a short hit followed by silence is rated by
// the hit. Empty or silent input returns -100, which Synthesize treats as having no loudness.
float Loudness(const std::vector<float>& samples, int sampleRate) {
  const int rate = std::clamp(sampleRate, 8000, 96000);
  // The weighting: a second-order high-pass at 60 Hz and a +4 dB shelf above 1.5 kHz.
  SvFilter rumble;
  rumble.Set(60.0, 0.0, rate);
  const float shelfPole = std::exp(-static_cast<float>(kTwoPi) * 1500.0f / static_cast<float>(rate));
  float lowState = 0.0f;
  const std::size_t block = std::max<std::size_t>(1, static_cast<std::size_t>(rate / 40));
  std::vector<double> energies;
  double sum = 0.0;
  std::size_t inBlock = 0;
  for (float s : samples) {
    double low, band, high;
    rumble.Run(s, low, band, high);
    float x = static_cast<float>(high);
    lowState = x + shelfPole * (lowState - x);
    // Adds 0.585 of what lies above the shelf's low-pass. Well above 1.5 kHz the factor is 1.585,
    // which is the 4 dB, while low frequencies pass nearly unchanged.
    float y = x + 0.585f * (x - lowState);
    sum += static_cast<double>(y) * y;
    if (++inBlock == block) {
      energies.push_back(sum / static_cast<double>(block));
      sum = 0.0;
      inBlock = 0;
    }
  }
  // A last partial block counts only if more than half full, and is averaged over its own samples.
  // A sound of half a block or less therefore has no blocks and returns -100.
  if (inBlock > block / 2) energies.push_back(sum / static_cast<double>(inBlock));
  if (energies.empty()) return -100.0f;
  const double loudest = *std::max_element(energies.begin(), energies.end());
  // An energy of 1e-10 is -100 dB, the same floor as the return value.
  if (!(loudest > 1e-10)) return -100.0f;
  double gated = 0.0;
  int counted = 0;
  // One hundredth of the energy is 20 dB below the loudest block. The loudest passes its own test,
  // so `counted` is at least 1.
  for (double e : energies)
    if (e >= loudest * 0.01) {
      gated += e;
      ++counted;
    }
  return static_cast<float>(10.0 * std::log10(gated / counted));
}

// Writes the usual 44-byte header followed by 16-bit mono samples.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
  std::vector<std::uint8_t> b;
  auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The size field leaves out itself and the tag before it: 36 bytes of header remain, plus the
  // data.
  PutU32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(b, 16);
  PutU16(b, 1);  // PCM
  PutU16(b, 1);  // mono
  PutU32(b, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, at 2 bytes per mono sample. The null backend divides the data size by this
  // to get a clip's length.
  PutU32(b, static_cast<std::uint32_t>(sampleRate) * 2);
  PutU16(b, 2);
  PutU16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  PutU32(b, dataBytes);
  for (float s : samples) {
    // Scaling by 32767 keeps both directions symmetric, and the clamp keeps the result within 16
    // bits.
    auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutU16(b, static_cast<std::uint16_t>(v));
  }
  return b;
}

// Takes all or nothing: the first mistake abandons the whole text, and `error`, when given, says
// which sound, voice or track it was in.
std::optional<std::vector<SoundRecipe>> ParseSoundRecipes(std::string_view text, std::string* error) {
  std::string why;
  auto fail = [&](std::string message) -> std::optional<std::vector<SoundRecipe>> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  // With exceptions turned off, malformed text comes back as a discarded value, tested on the next
  // line.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("sounds") || !j["sounds"].is_array())
    return fail("a recipe file is an object with a \"sounds\" array");
  std::optional<float> defaultLoudness;
  if (j.contains("loudness")) {
    float l = 0.0f;
    if (!ReadNumber(j, "loudness", l, -60.0f, 0.0f, why)) return fail(why);
    defaultLoudness = l;
  }
  std::vector<SoundRecipe> out;
  for (const auto& s : j["sounds"]) {
    std::string where = "sound " + std::to_string(out.size()) + ": ";
    if (!s.is_object() || !s.contains("path") || !s["path"].is_string() || s["path"].get<std::string>().empty())
      return fail(where + "needs a \"path\"");
    SoundRecipe r;
    r.path = s["path"].get<std::string>();
    // The value for the whole file applies first; a loudness of the sound's own replaces it
    // further down.
    r.loudness = defaultLoudness;
    where = "sound '" + r.path + "': ";
    float rate = static_cast<float>(r.sampleRate);
    float loudness = 0.0f;
    float bpm = 120.0f;
    if (!ReadNumber(s, "rate", rate, 8000.0f, 96000.0f, why) || !ReadNumber(s, "gain", r.gain, 0.0f, 4.0f, why) ||
        !ReadNumber(s, "length", r.length, 0.0f, kMaxSoundSeconds, why) ||
        !ReadNumber(s, "loudness", loudness, -60.0f, 0.0f, why) || !ReadNumber(s, "echo", r.echo, 0.0f, 2.0f, why) ||
        !ReadNumber(s, "echoFeedback", r.echoFeedback, 0.0f, 0.9f, why) ||
        !ReadNumber(s, "echoMix", r.echoMix, 0.0f, 1.0f, why) || !ReadNumber(s, "reverb", r.reverb, 0.0f, 1.0f, why) ||
        !ReadNumber(s, "room", r.room, 0.0f, 0.95f, why) || !ReadNumber(s, "bpm", bpm, 20.0f, 300.0f, why))
      return fail(where + why);
    r.sampleRate = static_cast<int>(rate);
    if (s.contains("loudness")) r.loudness = loudness;
    if (s.contains("loop")) {
      if (!s["loop"].is_boolean()) return fail(where + "\"loop\" must be true or false");
      r.loop = s["loop"].get<bool>();
      if (r.loop && !(r.length > 0.0f)) return fail(where + "a loop needs a \"length\"");
    }
    const bool hasVoices = s.contains("voices") && s["voices"].is_array() && !s["voices"].empty();
    const bool hasTracks = s.contains("tracks") && s["tracks"].is_array() && !s["tracks"].empty();
    if (!hasVoices && !hasTracks) return fail(where + "needs a non-empty \"voices\" or \"tracks\" array");
    if (hasVoices)
      for (const auto& v : s["voices"]) {
        SynthVoice voice;
        // Voices are read before tracks, so the size of the list is still the index of this voice.
        if (!ParseVoice(v, voice, why)) return fail(where + "voice " + std::to_string(r.voices.size()) + ": " + why);
        r.voices.push_back(voice);
      }
    if (hasTracks) {
      std::size_t index = 0;
      for (const auto& t : s["tracks"]) {
        // Notes of a track join the same list as plain voices, and the sound's length tells the
        // pattern how far to repeat.
        if (!ParseTrack(t, bpm, r.length, r.voices, why))
          return fail(where + "track " + std::to_string(index) + ": " + why);
        ++index;
      }
    }
    // Two sounds with one path would write to the same file, and the later would replace the
    // earlier.
    for (const auto& other : out)
      if (other.path == r.path) return fail(where + "is there twice");
    out.push_back(std::move(r));
  }
  return out;
}

// Works through the recipes in order and stops at the first failure; files written before it stay
// on disk.
bool WriteSounds(const std::vector<SoundRecipe>& recipes, const std::filesystem::path& root, std::string* error) {
  for (const auto& r : recipes) {
    auto path = NormalizeResourcePath(r.path);
    if (!path) {
      if (error) *error = "sound path '" + r.path + "' leaves the content folder";
      return false;
    }
    std::filesystem::path file = root / (*path + ".wav");
    std::error_code ec;
    // The error code is not looked at here: if the folder is missing, the stream below fails to
    // open and that is reported.
    std::filesystem::create_directories(file.parent_path(), ec);
    // The same limits as in Synthesize, so the rate in the header matches the samples.
    auto bytes = EncodeWav(Synthesize(r), std::clamp(r.sampleRate, 8000, 96000));
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers a file that did not open and a write that failed.
    if (!f) {
      if (error) *error = "cannot write " + file.string();
      return false;
    }
  }
  return true;
}

}  // namespace engine
