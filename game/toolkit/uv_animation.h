#pragma once
// Texture scrolling without animation clips: a material's main texture offset moving at a
// speed (optionally once over, then stopping), a renderer's texture offset moving at a rate, and
// a mesh given a quad with its own corners and texture coordinates. The scrolled textures
// repeat over their picture (see Material::SetTextureOffset).
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/renderers/mesh_renderer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Material;
class MaterialRenderer;
}  // namespace engine

class BFUvAnimation : public engine::Cloneable<BFUvAnimation> {
 public:
  float m_fScrollSpeedX = 1;
  float m_fScrollSpeedY = 0;
  float m_fTilingX = 1;
  float m_fTilingY = 1;
  float m_fOffsetX = 0;
  float m_fOffsetY = 0;
  bool m_bRepeat = true;

  // The material to scroll; its main texture scale becomes the tiling.
  void SetMaterial(std::shared_ptr<engine::Material> material);
  engine::Vector2 Progress() const { return m_Progress; }
  engine::Vector2 ResetOffset() const { return m_ResetOffset; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<engine::Material> m_Material;
  engine::Vector2 m_Progress{0, 0};
  engine::Vector2 m_ResetOffset{0, 0};
};

class BFAnimatedUVs : public engine::Cloneable<BFAnimatedUVs> {
 public:
  int32_t materialIndex = 0;
  engine::Vector2 uvAnimationRate{1, 0};
  std::string textureName = "_MainTex";

  engine::Vector2 Offset() const { return m_Offset; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Vector2 m_Offset{0, 0};
  engine::MaterialRenderer* m_Renderer = nullptr;
};

// Corners follow the engine's quad: bottom-left, top-left, top-right, bottom-right.
class BFUVMapping : public engine::Cloneable<BFUVMapping> {
 public:
  // A reference, so a copied object's mapping gives its own mesh the quad, not the original's.
  engine::Ref<engine::MeshRenderer> m_MeshFilter;
  std::array<engine::Vector2, 4> m_UVContainer{};
  std::array<engine::Vector3, 4> m_VertexContainer{};

 protected:
  void Start() override;
  VELMIRA_REFS(m_MeshFilter);
};
