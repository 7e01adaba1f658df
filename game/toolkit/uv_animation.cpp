/*
 * Each Update adds speed times the frame's time to a kept offset and writes the result to a
 * material, while BFUVMapping acts just once, in Start. BFUvAnimation does nothing until
 * SetMaterial has given it a material; without repeat a second counter, m_Progress, decides when
 * it switches itself off. BFAnimatedUVs looks its renderer up in Awake and idles if there is none.
 */
#include "game/toolkit/uv_animation.h"

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/renderers/mesh_renderer.h"
#include "game/core/time_util.h"

#include <cmath>
#include <utility>

namespace {
// Keeps the sign: 1.25 gives 0.25, but -0.25 stays -0.25, which Wrap then turns into 0.75.
float Frac(float v) { return v - std::trunc(v); }
float Wrap(float v) { return v < 0 ? v + 1 : v; }
}  // namespace

void BFUvAnimation::SetMaterial(std::shared_ptr<engine::Material> material) {
  m_Material = std::move(material);
  if (m_Material) m_Material->SetTextureScale(engine::Material::kMainTexture, {m_fTilingX, m_fTilingY});
}

void BFUvAnimation::OnEnable() {
  if (!m_Material) return;
  m_fOffsetX = m_fOffsetY = 0;
}

void BFUvAnimation::Start() {
  if (!m_Material) return;
  m_Progress = {Wrap(Frac(m_fOffsetX + m_fTilingX)), Wrap(Frac(m_fOffsetY + m_fTilingY))};
  // Where a single pass comes to rest: a tiling of 0.25 gives 0.75, and a tiling of 1 gives 1,
  // which Update writes as 0.
  m_ResetOffset = {1 - Wrap(Frac(m_fTilingX)), 1 - Wrap(Frac(m_fTilingY))};
}

void BFUvAnimation::Update() {
  if (!m_Material) return;
  // The delta time is already scaled; the scale counts once more on purpose.
  const float d = BFTimeUtil::DeltaTime() * BFTimeUtil::GetTimeScale();
  m_fOffsetX += d * m_fScrollSpeedX;
  m_fOffsetY += d * m_fScrollSpeedY;
  if (!m_bRepeat) {
    m_Progress.x += d * m_fScrollSpeedX;
    if (m_Progress.x < 0 || m_Progress.x > 1) {
      m_fOffsetX = m_ResetOffset.x;
      SetEnabled(false);
    }
    m_Progress.y += d * m_fScrollSpeedY;
    if (m_Progress.y < 0 || m_Progress.y > 1) {
      m_fOffsetY = m_ResetOffset.y;
      SetEnabled(false);
    }
  }
  m_Material->SetTextureOffset(engine::Material::kMainTexture, {Frac(m_fOffsetX), Frac(m_fOffsetY)});
}

void BFAnimatedUVs::Awake() { m_Renderer = GetComponent<engine::MaterialRenderer>(); }

void BFAnimatedUVs::Update() {
  if (!m_Renderer) return;
  const float dt = engine::Time::DeltaTime();
  m_Offset = {m_Offset.x + uvAnimationRate.x * dt, m_Offset.y + uvAnimationRate.y * dt};
  // A renderer draws with one material: any other number names none.
  if (materialIndex != 0) return;
  m_Renderer->Materials().Instance().SetTextureOffset(textureName, m_Offset);
}

void BFUVMapping::Start() {
  engine::MeshRenderer* target = m_MeshFilter.Get();
  if (!target) return;
  // The unit quad lends only its layout; its four corners and texture coordinates are replaced
  // below.
  engine::Mesh mesh = engine::Mesh::Quad(1, 1);
  for (std::size_t i = 0; i < 4; ++i) {
    mesh.uvs[i] = m_UVContainer[i];
    mesh.vertices[i] = m_VertexContainer[i];
  }
  target->SetMesh(std::move(mesh));
}
