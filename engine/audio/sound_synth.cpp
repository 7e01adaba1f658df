#include "engine/audio/sound_synth.h"

#include "engine/core/math.h"
#include "engine/core/resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine {

namespace {

constexpr float kMaxSoundSeconds = 60.0f;

float Envelope(const SynthVoice& v, float t) {
  if (t < 0.0f || t >= v.length) return 0.0f;
  float level = v.sustain;
  if (v.attack > 0.0f && t < v.attack) {
    level = t / v.attack;
  } else if (v.decay > 0.0f && t < v.attack + v.decay) {
    level = 1.0f + (v.sustain - 1.0f) * ((t - v.attack) / v.decay);
  }
  float untilEnd = v.length - t;
  if (v.release > 0.0f && untilEnd < v.release) level *= untilEnd / v.release;
  return level;
}

void AddVoice(const SynthVoice& v, int rate, std::vector<float>& out) {
  auto first = static_cast<std::size_t>(std::max(0.0f, v.start) * static_cast<float>(rate));
  auto count = static_cast<std::size_t>(std::max(0.0f, v.length) * static_cast<float>(rate));
  double phase = 0.0;
  std::uint32_t noise = v.seed ? v.seed : 1u;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    float f = v.frequency;
    if (v.frequencyEnd > 0.0f && v.length > 0.0f) f += (v.frequencyEnd - v.frequency) * (t / v.length);
    phase += static_cast<double>(f) / rate;
    phase -= std::floor(phase);
    float p = static_cast<float>(phase);
    float s = 0.0f;
    switch (v.wave) {
      case SynthVoice::Wave::Sine:
        s = std::sin(2.0f * Mathf::PI * p);
        break;
      case SynthVoice::Wave::Square:
        s = p < 0.5f ? 1.0f : -1.0f;
        break;
      case SynthVoice::Wave::Triangle:
        s = 4.0f * std::fabs(p - 0.5f) - 1.0f;
        break;
      case SynthVoice::Wave::Noise:
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        s = static_cast<float>(noise) / 2147483648.0f - 1.0f;
        break;
    }
    out[first + i] += s * v.gain * Envelope(v, t);
  }
}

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
  return std::nullopt;
}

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

bool ParseVoice(const nlohmann::json& j, SynthVoice& v, std::string& error) {
  if (!j.is_object()) {
    error = "a voice must be an object";
    return false;
  }
  if (j.contains("wave")) {
    auto w = j["wave"].is_string() ? ParseWave(j["wave"].get<std::string>()) : std::nullopt;
    if (!w) {
      error = "\"wave\" must be sine, square, triangle or noise";
      return false;
    }
    v.wave = *w;
  }
  float seed = 1.0f;
  bool ok = ReadPitch(j, "note", "frequency", v.frequency, error) &&
            ReadPitch(j, "to", "frequencyEnd", v.frequencyEnd, error) &&
            ReadNumber(j, "start", v.start, 0.0f, kMaxSoundSeconds, error) &&
            ReadNumber(j, "length", v.length, 0.0f, kMaxSoundSeconds, error) &&
            ReadNumber(j, "gain", v.gain, 0.0f, 4.0f, error) &&
            ReadNumber(j, "attack", v.attack, 0.0f, kMaxSoundSeconds, error) &&
            ReadNumber(j, "decay", v.decay, 0.0f, kMaxSoundSeconds, error) &&
            ReadNumber(j, "sustain", v.sustain, 0.0f, 1.0f, error) &&
            ReadNumber(j, "release", v.release, 0.0f, kMaxSoundSeconds, error) &&
            ReadNumber(j, "seed", seed, 1.0f, 16777216.0f, error);
  v.seed = static_cast<std::uint32_t>(seed);
  return ok;
}

}  // namespace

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
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return std::nullopt;
  int octave = note[i] - '0';
  int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

std::vector<float> Synthesize(const SoundRecipe& recipe) {
  int rate = std::clamp(recipe.sampleRate, 8000, 96000);
  float seconds = recipe.length;
  if (!(seconds > 0.0f))
    for (const auto& v : recipe.voices) seconds = std::max(seconds, v.start + v.length);
  seconds = std::min(seconds, kMaxSoundSeconds);
  std::vector<float> out(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f);
  for (const auto& v : recipe.voices) AddVoice(v, rate, out);
  for (float& s : out) s = std::clamp(s * recipe.gain, -1.0f, 1.0f);
  return out;
}

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
  std::vector<std::uint8_t> b;
  auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  PutU32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(b, 16);
  PutU16(b, 1);  // PCM
  PutU16(b, 1);  // mono
  PutU32(b, static_cast<std::uint32_t>(sampleRate));
  PutU32(b, static_cast<std::uint32_t>(sampleRate) * 2);
  PutU16(b, 2);
  PutU16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  PutU32(b, dataBytes);
  for (float s : samples) {
    auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutU16(b, static_cast<std::uint16_t>(v));
  }
  return b;
}

std::optional<std::vector<SoundRecipe>> ParseSoundRecipes(std::string_view text, std::string* error) {
  std::string why;
  auto fail = [&](std::string message) -> std::optional<std::vector<SoundRecipe>> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("sounds") || !j["sounds"].is_array())
    return fail("a recipe file is an object with a \"sounds\" array");
  std::vector<SoundRecipe> out;
  for (const auto& s : j["sounds"]) {
    std::string where = "sound " + std::to_string(out.size()) + ": ";
    if (!s.is_object() || !s.contains("path") || !s["path"].is_string() || s["path"].get<std::string>().empty())
      return fail(where + "needs a \"path\"");
    SoundRecipe r;
    r.path = s["path"].get<std::string>();
    where = "sound '" + r.path + "': ";
    float rate = static_cast<float>(r.sampleRate);
    if (!ReadNumber(s, "rate", rate, 8000.0f, 96000.0f, why) || !ReadNumber(s, "gain", r.gain, 0.0f, 4.0f, why) ||
        !ReadNumber(s, "length", r.length, 0.0f, kMaxSoundSeconds, why))
      return fail(where + why);
    r.sampleRate = static_cast<int>(rate);
    if (!s.contains("voices") || !s["voices"].is_array() || s["voices"].empty())
      return fail(where + "needs a non-empty \"voices\" array");
    for (const auto& v : s["voices"]) {
      SynthVoice voice;
      if (!ParseVoice(v, voice, why)) return fail(where + "voice " + std::to_string(r.voices.size()) + ": " + why);
      r.voices.push_back(voice);
    }
    for (const auto& other : out)
      if (other.path == r.path) return fail(where + "is there twice");
    out.push_back(std::move(r));
  }
  return out;
}

bool WriteSounds(const std::vector<SoundRecipe>& recipes, const std::filesystem::path& root, std::string* error) {
  for (const auto& r : recipes) {
    auto path = NormalizeResourcePath(r.path);
    if (!path) {
      if (error) *error = "sound path '" + r.path + "' leaves the content folder";
      return false;
    }
    std::filesystem::path file = root / (*path + ".wav");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    auto bytes = EncodeWav(Synthesize(r), std::clamp(r.sampleRate, 8000, 96000));
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      if (error) *error = "cannot write " + file.string();
      return false;
    }
  }
  return true;
}

}  // namespace engine
