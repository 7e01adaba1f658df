/*
 * Builds a character from bones, which are child objects, and parts, which are widgets that each
 * fill one sprite rectangle. The rig keeps references to its parts and pushes alpha, sorting order
 * and material out to them, while a new part copies the rig's current atlas, alpha and order as it
 * is added. References whose part is gone are skipped in each of these passes.
 */
#include "engine/renderers/skinned_rig.h"

#include "engine/render/atlas.h"
#include "engine/ui/ui_draw.h"

namespace engine {

void SkinnedMeshRenderer::SetAtlas(std::shared_ptr<Atlas> atlas) {
  m_Atlas = std::move(atlas);
  m_Resolved = false;
}

void SkinnedMeshRenderer::SetSpriteName(std::string name) {
  m_SpriteName = std::move(name);
  m_Resolved = false;
}

void SkinnedMeshRenderer::OnFill(WidgetGeometry& g) {
  if (!m_Resolved) {
    // Looked up on the first fill after a change; a null result is kept as well, and the part is
    // then drawn untextured.
    m_Sprite = m_Atlas && !m_SpriteName.empty() ? m_Atlas->GetSprite(m_SpriteName) : nullptr;
    m_Resolved = true;
  }
  float u0 = 0, v0 = 0, u1 = 2, v1 = 2;
  if (m_Sprite) {
    g.Begin(m_Atlas->GetTexture());
    u0 = static_cast<float>(m_Sprite->x);
    v0 = static_cast<float>(m_Sprite->y);
    u1 = static_cast<float>(m_Sprite->x + m_Sprite->width);
    v1 = static_cast<float>(m_Sprite->y + m_Sprite->height);
  } else {
    g.Begin(nullptr);
  }
  Rect r = LocalRect();
  Color c = Tint();
  g.AddRect(r.x, r.y, r.x + r.width, r.y + r.height, u0, v0, u1, v1, c, c);
}

void SkinnedRig::SetAtlas(std::string_view path) { SetAtlas(Atlases::Load(path)); }

GameObject* SkinnedRig::AddBone(std::string_view name, GameObject* parent, Vector3 localPosition) {
  // Without a parent the bone hangs directly under the rig's object.
  GameObject* bone = (parent ? parent : GetGameObject())->CreateChild(std::string(name));
  bone->SetLayer(GetGameObject()->Layer());
  bone->GetTransform()->SetLocalPosition(localPosition);
  return bone;
}

SkinnedMeshRenderer* SkinnedRig::AddPart(GameObject* bone, std::string sprite, int width, int height, int orderOffset) {
  if (!bone) return nullptr;
  auto* part = bone->AddComponent<SkinnedMeshRenderer>();
  // The part takes the atlas the rig has now, so the rig's atlas must be set before parts are
  // added; a later SetAtlas on the rig does not reach this part.
  part->SetAtlas(m_Atlas);
  part->SetSpriteName(std::move(sprite));
  part->SetDimensions(width, height);
  part->SetOrderOffset(orderOffset);
  part->SetSortingOrder(m_SortingOrder + orderOffset);
  part->SetAlpha(m_Alpha);
  m_Parts.emplace_back(part);
  return part;
}

std::vector<SkinnedMeshRenderer*> SkinnedRig::Parts() const {
  std::vector<SkinnedMeshRenderer*> parts;
  for (const auto& p : m_Parts)
    if (p) parts.push_back(p.Get());
  return parts;
}

void SkinnedRig::SetAlpha(float alpha) {
  // The clamped value is stored as well as passed on, so parts added later start with the same
  // alpha.
  m_Alpha = Mathf::Clamp01(alpha);
  for (const auto& p : m_Parts)
    if (p) p->SetAlpha(m_Alpha);
}

void SkinnedRig::SetSortingOrder(int order) {
  m_SortingOrder = order;
  UpdateSortingOrder();
}

// Needed after a part's SetOrderOffset, which only stores the number. With the rig at 10, a part
// with offset 3 is placed at 13.
void SkinnedRig::UpdateSortingOrder() {
  for (const auto& p : m_Parts)
    if (p) p->SetSortingOrder(m_SortingOrder + p->OrderOffset());
}

void SkinnedRig::SetSharedMaterial(std::shared_ptr<Material> material) {
  for (const auto& p : m_Parts)
    if (p) {
      p->Materials().SetShared(material);
      p->SyncDepth();
    }
}

}  // namespace engine
