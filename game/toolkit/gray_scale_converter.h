#pragma once
// Sprites drawn in grey scale at a strength that can change at run time (the engine mixes colour
// and grey in sixteen steps); the strength is kept and applied only when it changes, so a steady
// one costs one comparison a frame.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Sprite;
}

class UIGrayScaleConverter : public engine::Cloneable<UIGrayScaleConverter> {
 public:
  static constexpr const char* MaterialName = "GrayScale";
  engine::Ref<engine::Sprite> m_Sprite;
  float m_Intensity = 0.8f;  // 0..1; clamped and stored back each frame

  float AppliedIntensity() const { return m_Applied; }

  // The converter of the sprite's object (made there at the first call) driving the sprite at the
  // intensity (clamped), applied at once: code that greys a view sees it grey in the same frame.
  static UIGrayScaleConverter* Attach(engine::Sprite& sprite, float intensity);

 protected:
  void Start() override;
  void Update() override;
  VELMIRA_REFS(m_Sprite);

 private:
  bool m_HasMaterial = false;
  float m_Applied = 1.0f;
};

// The same for every sprite on the object and below it, collected when it starts.
class UIGrayScaleListConverter : public engine::Cloneable<UIGrayScaleListConverter> {
 public:
  float m_Intensity = 0.8f;

  float AppliedIntensity() const { return m_Applied; }
  std::size_t SpriteCount() const { return m_Sprites.size(); }

 protected:
  void Start() override;
  void Update() override;
  VELMIRA_REFS(m_Sprites);

 private:
  std::vector<engine::Ref<engine::Sprite>> m_Sprites;
  bool m_HasMaterial = false;
  float m_Applied = 1.0f;
};
