#pragma once
// Flips a sprite through the atlas sprites that share a name prefix, with a number of blank
// loops before the frames show; and a component keeping a sprite at its sprite's native size.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Sprite;
}

class UISpriteDelayAnimation : public engine::Cloneable<UISpriteDelayAnimation> {
 public:
  int32_t frameIndex = 0;
  int32_t mFPS = 30;
  std::string mPrefix;
  bool mLoop = true;  // the frames always loop
  bool mSnap = true;

  int32_t framesPerSecond() const { return mFPS; }
  void SetFramesPerSecond(int32_t fps) { mFPS = fps; }
  const std::string& namePrefix() const { return mPrefix; }
  // A different prefix rebuilds the frame list.
  void SetNamePrefix(std::string prefix);
  int32_t frames() const { return static_cast<int32_t>(m_Frames.size()); }
  bool isPlaying() const { return m_Active; }
  void Play() { m_Active = true; }
  void Pause() { m_Active = false; }
  void ResetToBeginning();
  void RebuildSpriteList();
  // Loops still shown blank; it counts down at every loop's end, on below 0, and once it has
  // reached -10 an animation of ten or more frames stops at frame 9 for good.
  void SetRemainDelay(int32_t loops) { m_RemainDelay = loops; }
  int32_t RemainDelay() const { return m_RemainDelay; }

 protected:
  void Start() override { RebuildSpriteList(); }
  void Update() override;
  VELMIRA_REFS(m_Sprite);

 private:
  void Show(int32_t index);

  engine::Ref<engine::Sprite> m_Sprite;
  float m_TimeBank = 0.0f;
  bool m_Active = true;
  std::vector<std::string> m_Frames;
  int32_t m_RemainDelay = 0;
};

// Each frame: the sprite widget on the object takes its current sprite's size.
class UISpriteSnap : public engine::Cloneable<UISpriteSnap> {
 protected:
  void Update() override;
};
