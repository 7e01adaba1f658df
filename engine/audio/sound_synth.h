#pragma once
// Stand-in sounds made from recipes: each sound is a mix of voices (sine, square, triangle or
// noise), each with a start, a length, a pitch that may slide, a gain and an ADSR envelope.
// Chords are voices that start together; a music loop is a row of them.
//
// Recipe files are JSON:
//   {"sounds": [{"path": "Sound/Standin/match", "rate": 22050, "gain": 0.9,
//                "voices": [{"wave": "sine", "note": "E5", "to": "B5", "start": 0, "length": 0.15,
//                            "gain": 0.5, "attack": 0.005, "decay": 0.05, "sustain": 0.6, "release": 0.05}]}]}
// A voice's pitch is "note" (C4, F#3, Bb5: A4 is 440 Hz) or "frequency" in Hz; "to" or
// "frequencyEnd" slides it. Noise ignores pitch and takes a "seed". The sound lasts until its
// last voice ends, or "length".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SynthVoice {
  enum class Wave { Sine, Square, Triangle, Noise };
  Wave wave = Wave::Sine;
  float start = 0.0f;
  float length = 0.1f;
  float frequency = 440.0f;
  float frequencyEnd = 0.0f;  // 0: no slide
  float gain = 0.5f;
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.02f;
  std::uint32_t seed = 1;
};

struct SoundRecipe {
  std::string path;  // resource path of the made file, without ".wav"
  int sampleRate = 22050;
  float gain = 1.0f;
  float length = 0.0f;  // 0: until the last voice ends
  std::vector<SynthVoice> voices;
};

// Frequency of a note name such as "A4", "C#5", "Bb3"; nothing when it is not one.
std::optional<float> NoteFrequency(std::string_view note);

// Mono samples in [-1, 1]; voices that overlap add up and the sum is clipped.
std::vector<float> Synthesize(const SoundRecipe& recipe);

// A 16-bit mono PCM WAV file.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

std::optional<std::vector<SoundRecipe>> ParseSoundRecipes(std::string_view text, std::string* error = nullptr);

// Writes each recipe's sound to <root>/<path>.wav, making folders; a path that would leave the
// root is refused. False (and `error`) at the first failure.
bool WriteSounds(const std::vector<SoundRecipe>& recipes, const std::filesystem::path& root,
                 std::string* error = nullptr);

}  // namespace engine
