// libFuzzer entry for sound recipe files (built with -DVELMIRA_FUZZ=ON). Any text must read or be
// refused with a reason. The recipes that read are made as the sound tool makes them, when they
// are short enough for a fuzzer's pace: samples stay in [-1, 1], the WAV holds them all, and no
// file lands outside the folder the sounds are written to.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/sound_synth.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "fuzz/scratch_folder.h"

namespace {

// Oscillator-seconds per input (a unison voice counts each of its oscillators): a few of the
// shipped sounds' worth.
constexpr float kMaxVoiceSeconds = 4.0f;

const FuzzScratchFolder& Folder() {
  static const FuzzScratchFolder folder("sound_recipe");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto recipes = engine::ParseSoundRecipes(text, &error);
  if (!recipes) {
    if (error.empty()) std::abort();
    return 0;
  }
  float voiceSeconds = 0.0f;
  for (const auto& r : *recipes)
    for (const auto& v : r.voices)
      voiceSeconds += std::max(r.length, v.start + v.length) * static_cast<float>(v.unison);
  if (voiceSeconds > kMaxVoiceSeconds) return 0;

  for (const auto& r : *recipes) {
    const auto samples = engine::Synthesize(r);
    if (std::any_of(samples.begin(), samples.end(), [](float s) { return !(s >= -1.0f && s <= 1.0f); })) std::abort();
    if (engine::EncodeWav(samples, std::clamp(r.sampleRate, 8000, 96000)).size() != 44 + 2 * samples.size())
      std::abort();
  }
  Folder().Empty();
  const std::filesystem::path root = Folder().Path() / "content";
  std::filesystem::create_directories(root);
  for (const auto& r : *recipes) {
    const auto path = engine::NormalizeResourcePath(r.path);
    if (!path) continue;  // refused: WriteSounds stops there
    const std::filesystem::path inside = (root / (*path + ".wav")).lexically_normal().lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") std::abort();
  }
  engine::WriteSounds(*recipes, root);
  for (const auto& entry : std::filesystem::directory_iterator(Folder().Path()))
    if (entry.path() != root) std::abort();
  return 0;
}
