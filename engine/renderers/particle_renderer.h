#pragma once
// Draws the live particles of the ParticleSystem on the same object as sprites of an atlas, in
// the widget order of the panel above (so effects sit between the board's widgets). A particle
// is a square of its size times the pixel scale, stretched along its velocity by the length
// scale, in the object's local space. The render queue of its material follows a widget's
// draw call (see the effects' render-queue sync); the default material keeps its queue.
#include "engine/ui/widget.h"

#include <memory>
#include <string>

namespace engine {

class Atlas;
struct AtlasSprite;
class ParticleSystem;

class ParticleRenderer : public Cloneable<ParticleRenderer, Widget> {
 public:
  static constexpr const char* kDefaultMaterial = "Default-Material (Instance)";

  void SetAtlas(std::shared_ptr<Atlas> atlas);
  void SetAtlas(std::string_view path);
  const std::string& SpriteName() const { return m_SpriteName; }
  void SetSpriteName(std::string name);
  // Pixels per unit of particle size.
  float PixelScale() const { return m_PixelScale; }
  void SetPixelScale(float pixels) { m_PixelScale = pixels; }
  // Extra length along the velocity per unit of speed (0: square particles).
  float LengthScale() const { return m_LengthScale; }
  void SetLengthScale(float scale) { m_LengthScale = scale; }

  // The material instance: its name and render queue.
  const std::string& MaterialName() const { return m_MaterialName; }
  void SetMaterialName(std::string name) { m_MaterialName = std::move(name); }
  bool HasMaterial() const { return !m_MaterialName.empty(); }
  int RenderQueue() const { return m_RenderQueue; }
  // Within its panel the renderer draws at depth queue - kBaseQueue, so a queue one above a
  // widget's draw call (kBaseQueue + its depth) draws just above that widget.
  void SetRenderQueue(int queue) {
    m_RenderQueue = queue;
    SetDepth(queue - kBaseQueue);
  }
  static constexpr int kBaseQueue = 3000;

  void OnFill(WidgetGeometry& geometry) override;

 private:
  ParticleSystem* System();
  std::shared_ptr<Atlas> m_Atlas;
  std::string m_SpriteName;
  float m_PixelScale = 1.0f;
  float m_LengthScale = 0.0f;
  std::string m_MaterialName = kDefaultMaterial;
  int m_RenderQueue = kBaseQueue;
  Ref<ParticleSystem> m_System;
  mutable const AtlasSprite* m_Cached = nullptr;
  mutable bool m_Resolved = false;
};

}  // namespace engine
