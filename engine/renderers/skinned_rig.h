#pragma once
// The 2D character rig: parts are sprites on bones (child objects the rig's clips move, turn and
// scale through the animator on the rig's object), each drawn by a SkinnedMeshRenderer in the
// widget order of its panel. A part's sorting order is the rig's order plus its own offset; the
// rig's alpha is the alpha of every part; all parts share one material (the rig's, or an
// instance of it the owner makes) unless a part is given its own.
#include "engine/renderers/material_renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Atlas;
struct AtlasSprite;

// One part: an atlas sprite of the widget's size, drawn about its pivot on its bone.
class SkinnedMeshRenderer : public Cloneable<SkinnedMeshRenderer, MaterialRenderer> {
 public:
  void SetAtlas(std::shared_ptr<Atlas> atlas);
  void SetSpriteName(std::string name);
  const std::string& SpriteName() const { return m_SpriteName; }

  // Its place among the rig's parts; the drawn order is the rig's sorting order plus this.
  int OrderOffset() const { return m_OrderOffset; }
  void SetOrderOffset(int offset) { m_OrderOffset = offset; }

  void OnFill(WidgetGeometry& geometry) override;

 private:
  std::shared_ptr<Atlas> m_Atlas;
  std::string m_SpriteName;
  const AtlasSprite* m_Sprite = nullptr;
  bool m_Resolved = false;
  int m_OrderOffset = 0;
};

class SkinnedRig : public Cloneable<SkinnedRig> {
 public:
  void SetAtlas(std::shared_ptr<Atlas> atlas) { m_Atlas = std::move(atlas); }
  void SetAtlas(std::string_view path);

  // A bone under `parent` (the rig's object when null), on the rig object's layer.
  GameObject* AddBone(std::string_view name, GameObject* parent, Vector3 localPosition);
  // A part on `bone`: a sprite of the rig's atlas, its size and its order among the parts.
  SkinnedMeshRenderer* AddPart(GameObject* bone, std::string sprite, int width, int height, int orderOffset);
  // The parts still alive, in the order they were added.
  std::vector<SkinnedMeshRenderer*> Parts() const;

  float Alpha() const { return m_Alpha; }
  // Sets the colour alpha of every part.
  void SetAlpha(float alpha);
  int SortingOrder() const { return m_SortingOrder; }
  // Moves every part to order + its offset.
  void SetSortingOrder(int order);
  void UpdateSortingOrder();
  // Gives every part `material` as its shared material (their own instances are dropped).
  void SetSharedMaterial(std::shared_ptr<Material> material);

  VELMIRA_REFS(m_Parts);

 private:
  std::shared_ptr<Atlas> m_Atlas;
  std::vector<Ref<SkinnedMeshRenderer>> m_Parts;
  float m_Alpha = 1.0f;
  int m_SortingOrder = 0;
};

}  // namespace engine
