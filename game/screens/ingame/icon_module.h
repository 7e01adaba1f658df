#pragma once
// A small icon widget shared by item and skill lists: a picture, and for items a count (shown
// only above 0), for skills the skill points they need; numbers read with thousands separators.
#include <cstdint>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BFIconModule : public engine::Cloneable<BFIconModule> {
 public:
  // Attached under the parent with a reset transform, on the parent's layer.
  void SetParent(engine::Transform* parent);
  void SetScale(float scale);
  void SetActive(bool active);
  // The atlas through the resource cache; a missing atlas leaves the picture as it was.
  void SetIconSprite(std::string_view atlasPath, std::string_view spriteName);
  int32_t IconModulePrefType() const { return m_IconModulePrefType; }
  void SetIconModulePrefType(int32_t type) { m_IconModulePrefType = type; }

  engine::Ref<engine::Sprite> m_IconSprite;

 protected:
  VELMIRA_REFS(m_IconSprite);

 private:
  int32_t m_IconModulePrefType = 0;
};

class BFIconModule_Item : public engine::Cloneable<BFIconModule_Item, BFIconModule> {
 public:
  void SetCount(int32_t count);

  engine::Ref<engine::Label> m_CountLabel;

 protected:
  VELMIRA_REFS(m_CountLabel);
};

class BFIconModule_Skill : public engine::Cloneable<BFIconModule_Skill, BFIconModule> {
 public:
  void SetNeedSP(int32_t points);

  engine::Ref<engine::Label> m_NeedSPLabel;

 protected:
  VELMIRA_REFS(m_NeedSPLabel);
};
