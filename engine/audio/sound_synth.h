#pragma once
// The game's sounds, made from recipes by a small synthesiser: each sound is a mix of voices,
// each an oscillator (or a plucked string, or noise) with a pitch that may slide, an ADSR
// envelope, an optional filter whose cutoff moves, then the sound's echo and reverb, and last
// its loudness: every clip is brought to a set loudness and softly limited under full scale.
//
// Recipe files are JSON:
//   {"loudness": -16,
//    "sounds": [{"path": "Sound/Game/match", "rate": 22050, "gain": 0.9,
//                "voices": [{"wave": "sine", "note": "E5", "to": "B5", "start": 0, "length": 0.15,
//                            "gain": 0.5, "attack": 0.005, "decay": 0.05, "sustain": 0.6, "release": 0.05}]}]}
//
// A voice:
//   "wave"      sine, square, triangle, saw, noise or pluck (a plucked string). Square and saw
//               are band-limited, so high notes do not fold back below the Nyquist frequency.
//   "note" (C4, F#3, Bb5: A4 is 440 Hz) or "frequency" in Hz; "to" or "frequencyEnd" slides it.
//   "start", "length" (seconds; the release is inside the length), "gain".
//   "attack", "decay", "sustain" (a level), "release"; "curve": "exp" makes decay and release
//               fall as struck things do rather than in straight lines.
//   "unison" (1-8 oscillators) spread over "detune" cents, for a wide, soft tone.
//   "fmRatio" and "fmIndex": a sine modulator at that ratio of the pitch bends the phase (bells,
//               chimes, electric piano); "fmDecay" (seconds) lets the index fade, as a bell's
//               brightness does.
//   "vibrato" (cents) at "vibratoRate" (Hz).
//   "filter": lowpass, highpass or bandpass at "cutoff" Hz with "resonance" (0-0.95); with
//               "cutoffEnd" the cutoff glides there over the voice, or with "cutoffDecay"
//               (seconds) falls towards it as a pluck's brightness does.
//   "seed": noise and plucks are the same on every run.
//
// A sound:
//   "rate", "gain", "length" (seconds; 0 or missing: until its last voice ends).
//   "loudness" (dBFS, see `Loudness`): the sound is scaled to it, and "gain" is then unused; the
//               file's top-level "loudness" is the default for sounds without one.
//   "echo" (delay in seconds) with "echoFeedback" and "echoMix"; "reverb" (wet mix) in a
//               "room" (0-0.95, how long the tail rings).
//   "loop": true (needs "length"): tails past the end ring on from the start, and the echo and
//               reverb run round, so the end joins the start without a click.
//   "bpm" and "tracks", for music: each track is {"voice": {...}, "step": beats per step
//               (default 1), "start": beats, "notes": "C4 - E4+G4 . | ..."}. A token per step: a
//               note or a chord (notes joined by "+") starts, "-" holds the last one a step
//               longer, "." rests, "|" only marks bars. A track repeats to the sound's length.
//               Each note becomes a voice from the track's template, lasting its steps plus
//               the template's release; a slide in the template keeps its interval.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SynthVoice {
  enum class Wave { Sine, Square, Triangle, Noise, Saw, Pluck };
  enum class Filter { None, LowPass, HighPass, BandPass };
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
  bool expCurve = false;
  int unison = 1;
  float detune = 0.0f;  // cents, from the lowest oscillator to the highest
  float fmRatio = 0.0f;
  float fmIndex = 0.0f;
  float fmDecay = 0.0f;  // 0: the index holds
  float vibrato = 0.0f;  // cents
  float vibratoRate = 5.0f;
  Filter filter = Filter::None;
  float cutoff = 8000.0f;
  float cutoffEnd = 0.0f;  // 0: the cutoff holds
  float cutoffDecay = 0.0f;
  float resonance = 0.0f;
};

struct SoundRecipe {
  std::string path;  // resource path of the made file, without ".wav"
  int sampleRate = 22050;
  float gain = 1.0f;
  float length = 0.0f;  // 0: until the last voice ends
  std::vector<SynthVoice> voices;
  std::optional<float> loudness;  // dBFS; when set, `gain` is unused
  bool loop = false;
  float echo = 0.0f;
  float echoFeedback = 0.3f;
  float echoMix = 0.0f;
  float reverb = 0.0f;
  float room = 0.5f;
};

// Frequency of a note name such as "A4", "C#5", "Bb3"; nothing when it is not one.
std::optional<float> NoteFrequency(std::string_view note);

// Mono samples strictly inside (-1, 1): voices add up, and peaks past 0.9 are bent softly under
// full scale rather than clipped.
std::vector<float> Synthesize(const SoundRecipe& recipe);

// A simple loudness in dBFS: the RMS, roughly K-weighted (low rumble counts less, presence a
// little more), of the 25 ms blocks within 20 dB of the loudest one, so a short pop and a long
// piece are measured by what a listener hears of them. Silence is -100.
float Loudness(const std::vector<float>& samples, int sampleRate);

// A 16-bit mono PCM WAV file.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

std::optional<std::vector<SoundRecipe>> ParseSoundRecipes(std::string_view text, std::string* error = nullptr);

// Writes each recipe's sound to <root>/<path>.wav, making folders; a path that would leave the
// root is refused. False (and `error`) at the first failure.
bool WriteSounds(const std::vector<SoundRecipe>& recipes, const std::filesystem::path& root,
                 std::string* error = nullptr);

}  // namespace engine
