#pragma once
// A sound loaded by resource path ("Sound/UI/button": the file is found with ".wav" or ".ogg"
// added), decoded once by the open backend and shared by every source that plays it.
#include "engine/audio/audio_backend.h"

#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string path, float length, std::unique_ptr<NativeClip> native, std::shared_ptr<AudioBackend> owner)
      : m_Path(std::move(path)), m_Length(length), m_Native(std::move(native)), m_Owner(std::move(owner)) {}
  ~AudioClip() { m_Native.reset(); }  // before the backend that made it can go
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Path() const { return m_Path; }
  // The last part of the path.
  std::string Name() const;
  float Length() const { return m_Length; }
  const NativeClip* Native() const { return m_Native.get(); }
  // Clips are decoded for one backend; after sound is opened again they load anew.
  bool BelongsTo(const AudioBackend& backend) const { return m_Owner.get() == &backend; }

 private:
  std::string m_Path;
  float m_Length;
  std::unique_ptr<NativeClip> m_Native;
  std::shared_ptr<AudioBackend> m_Owner;  // kept alive while the clip lives
};

}  // namespace engine
