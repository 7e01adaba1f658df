#pragma once
// Sprite-frame animation: steps a sprite through the names of its atlas that start with a
// prefix, in name order, at a number of frames per second. The sprite is anything that
// implements SpriteFrameTarget (the widget toolkit's sprite does); it is found on the same
// object.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteFrameTarget {
 public:
  virtual ~SpriteFrameTarget() = default;
  // Every sprite name the target can show (its atlas's).
  virtual std::vector<std::string> SpriteFrameNames() const = 0;
  virtual void SetSpriteFrame(std::string_view name) = 0;
};

class SpriteAnimation final : public Cloneable<SpriteAnimation> {
 public:
  const std::string& NamePrefix() const { return m_Prefix; }
  // Picks the frames anew; the animation starts again from the first.
  void SetNamePrefix(std::string_view prefix);
  int FramesPerSecond() const { return m_Fps; }
  void SetFramesPerSecond(int fps) { m_Fps = fps > 0 ? fps : 0; }
  bool Loop() const { return m_Loop; }
  void SetLoop(bool loop) { m_Loop = loop; }
  // Runs on unscaled time unless told otherwise, so it plays on while the game is paused.
  bool IgnoreTimeScale() const { return m_IgnoreTimeScale; }
  void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }

  int FrameCount() const { return static_cast<int>(m_Frames.size()); }
  int Frame() const { return m_Index; }
  const std::vector<std::string>& Frames() const { return m_Frames; }
  bool IsPlaying() const { return m_Active; }

  void Play() { m_Active = true; }
  void Pause() { m_Active = false; }
  // Back to the first frame (shown now), playing.
  void ResetToBeginning();
  // Reads the target's names again (after its atlas changed).
  void RebuildFrames();

  // Moves on by `seconds`: what Update does each frame. A non-looping animation stops on its
  // last frame.
  void Step(float seconds);

 protected:
  void Start() override;
  void Update() override;

 private:
  SpriteFrameTarget* Target();
  void Show();

  std::string m_Prefix;
  int m_Fps = 30;
  bool m_Loop = true;
  bool m_IgnoreTimeScale = true;
  bool m_Active = true;
  int m_Index = 0;
  float m_Delta = 0.0f;
  std::vector<std::string> m_Frames;
  bool m_Built = false;
};

}  // namespace engine
