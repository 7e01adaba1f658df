/*
 * Holds the one open sound system and shares out its two resources, clips and voices. Clips are
 * cached under their normalized path, and failed paths are remembered as well. A voice is lent as
 * an index plus a generation number; lending it again raises the generation, which turns earlier
 * handles stale without telling their holders. Opening replaces the whole system, so clips from
 * before are loaded anew through Adopt when they are next played.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/singleton_registry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct AudioSlot {
  std::unique_ptr<AudioSystem> system;
};
AudioSlot& Slot() { return SingletonRegistry::Get().Slot<AudioSlot>(); }

// The empty extension comes first, so a path that already names its file is found as given.
constexpr const char* kClipExtensions[] = {"", ".wav", ".ogg"};
}  // namespace

std::string AudioClip::Name() const {
  auto slash = m_Path.find_last_of('/');
  return slash == std::string::npos ? m_Path : m_Path.substr(slash + 1);
}

AudioSystem& AudioSystem::Open(AudioBackendKind kind, int voices) {
  // MusicPlayer needs two voices at once to cross-fade, hence the lower bound.
  voices = std::clamp(voices, 2, 256);
  if (kind == AudioBackendKind::Sdl) {
    std::string error;
    if (auto sdl = OpenSdlAudioBackend(voices, &error)) return Open(std::shared_ptr<AudioBackend>(std::move(sdl)));
    LogWarning("no audio device ({}); sound runs silent on the null backend", error);
  }
  return Open(std::make_shared<NullAudioBackend>(voices));
}

AudioSystem& AudioSystem::Open(std::shared_ptr<AudioBackend> backend) {
  auto& slot = Slot();
  // The old system stops its voices before the new one is made. Clips still held elsewhere keep
  // the old backend alive through their owner pointer.
  slot.system.reset();
  slot.system = std::make_unique<AudioSystem>(std::move(backend));
  return *slot.system;
}

AudioSystem* AudioSystem::Get() {
  auto* slot = SingletonRegistry::Get().FindSlot<AudioSlot>();
  return slot ? slot->system.get() : nullptr;
}

AudioSystem& AudioSystem::Instance() {
  if (AudioSystem* s = Get()) return *s;
  LogInfo("sound was not opened; playing on the null backend");
  return Open(AudioBackendKind::Null);
}

void AudioSystem::Close() {
  if (auto* slot = SingletonRegistry::Get().FindSlot<AudioSlot>()) slot->system.reset();
}

AudioSystem::AudioSystem(std::shared_ptr<AudioBackend> backend) : m_Backend(std::move(backend)) {
  m_Voices.resize(static_cast<std::size_t>(m_Backend->VoiceCount()));
}

AudioSystem::~AudioSystem() {
  // The backend is shared and may outlive this system, so its voices are silenced explicitly.
  for (int v = 0; v < static_cast<int>(m_Voices.size()); ++v) m_Backend->Stop(v);
}

NullAudioBackend* AudioSystem::Null() { return dynamic_cast<NullAudioBackend*>(m_Backend.get()); }

std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view path) {
  auto normalized = NormalizeResourcePath(path);
  if (!normalized || normalized->empty()) return nullptr;
  if (auto it = m_Clips.find(*normalized); it != m_Clips.end()) return it->second;
  // A path that failed once is neither searched nor logged again while this system lives.
  if (m_Missing.count(*normalized)) return nullptr;
  Engine* engine = Engine::TryCurrent();
  std::optional<std::vector<std::uint8_t>> bytes;
  if (engine)
    for (const char* ext : kClipExtensions) {
      std::string candidate = *normalized + ext;
      auto file = engine->GetResources().ContentRoot() / candidate;
      std::error_code ec;
      if (std::filesystem::is_regular_file(file, ec)) {
        // A file that exists but does not load lets the search go on to the next extension.
        bytes = engine->GetResources().LoadBytes(candidate);
        if (bytes) break;
      }
    }
  if (!bytes) {
    LogError("sound '{}' not found", *normalized);
    m_Missing.emplace(*normalized, true);
    return nullptr;
  }
  float length = 0.0f;
  auto native = m_Backend->Decode(*bytes, length);
  if (!native) {
    LogError("sound '{}' cannot be played ({} backend)", *normalized, m_Backend->Name());
    m_Missing.emplace(*normalized, true);
    return nullptr;
  }
  // The clip takes a share of the backend, which BelongsTo later compares with the open one.
  auto clip = std::make_shared<AudioClip>(*normalized, length, std::move(native), m_Backend);
  m_Clips.emplace(*normalized, clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioSystem::Adopt(const std::shared_ptr<AudioClip>& clip) {
  if (!clip || clip->BelongsTo(*m_Backend)) return clip;
  return LoadClip(clip->Path());
}

// Looks first for a voice that is not lent or whose sound has ended, then for one to take over.
// With busy voices at 128, 200 and 200, a request at 150 takes the first 200, while a request at
// 200 gets an empty handle.
VoiceHandle AudioSystem::AcquireVoice(int priority, const Component* owner) {
  priority = std::clamp(priority, 0, 256);
  int chosen = -1;
  for (int v = 0; v < static_cast<int>(m_Voices.size()); ++v) {
    Voice& voice = m_Voices[static_cast<std::size_t>(v)];
    if (!voice.lent || !m_Backend->IsBusy(v)) {
      chosen = v;
      break;
    }
  }
  if (chosen < 0) {
    // Starting at the request's own priority with a strict comparison means that equals never
    // displace each other.
    int worst = priority;
    for (int v = 0; v < static_cast<int>(m_Voices.size()); ++v)
      if (m_Voices[static_cast<std::size_t>(v)].priority > worst) {
        worst = m_Voices[static_cast<std::size_t>(v)].priority;
        chosen = v;
      }
    if (chosen < 0) return {};
    m_Backend->Stop(chosen);
  }
  Voice& voice = m_Voices[static_cast<std::size_t>(chosen)];
  // From here on the previous holder's handle no longer matches, so its calls cannot reach the new
  // sound.
  ++voice.generation;
  voice.priority = priority;
  voice.owner = owner;
  voice.lent = true;
  return {chosen, voice.generation};
}

// Release leaves the generation as it is, so the lent flag is what makes remaining copies of a
// released handle stale.
bool AudioSystem::Owns(const VoiceHandle& h) const {
  return h.voice >= 0 && h.voice < static_cast<int>(m_Voices.size()) &&
         m_Voices[static_cast<std::size_t>(h.voice)].generation == h.generation &&
         m_Voices[static_cast<std::size_t>(h.voice)].lent;
}

bool AudioSystem::IsBusy(const VoiceHandle& h) const { return Owns(h) && m_Backend->IsBusy(h.voice); }

void AudioSystem::Release(VoiceHandle& h) {
  if (Owns(h)) {
    m_Backend->Stop(h.voice);
    Voice& voice = m_Voices[static_cast<std::size_t>(h.voice)];
    voice.lent = false;
    voice.owner = nullptr;
    voice.priority = 256;
  }
  // Cleared even when stale, so releasing the same handle twice does nothing the second time.
  h = {};
}

void AudioSystem::SetMasterVolume(float v) {
  v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
  // Setting the same value again must not count as a change, so the generation stays.
  if (v == m_MasterVolume) return;
  m_MasterVolume = v;
  ++m_VolumeGeneration;
}

AudioListener* AudioSystem::Listener() const { return dynamic_cast<AudioListener*>(m_Listener.Get()); }

void AudioSystem::SetListener(AudioListener* listener) { m_Listener = Ref<Component>(listener); }

}  // namespace engine
