/*
 * Fills icon widgets with a picture, a count or a skill point cost, and places, scales and shows
 * them. Setters that write to a sprite or label do nothing when it is not there.
 */
#include "game/screens/ingame/icon_module.h"

#include "engine/render/atlas.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/core/object_util.h"
#include "game/core/resource_cache.h"
#include "game/core/util.h"
#include "game/toolkit/transform_util.h"

void BFIconModule::SetParent(engine::Transform* parent) {
  BFTransformUtil::AttachChildWithLayer(parent, GetTransform());
}

void BFIconModule::SetScale(float scale) { GetTransform()->SetLocalScale({scale, scale, 1}); }

void BFIconModule::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

void BFIconModule::SetIconSprite(std::string_view atlasPath, std::string_view spriteName) {
  engine::Sprite* icon = m_IconSprite.Get();
  if (icon == nullptr) return;
  // The atlas is loaded before anything changes, so a failed load leaves the old picture whole.
  std::shared_ptr<engine::Atlas> atlas = BFResourceCache::Load<engine::Atlas>(atlasPath);
  if (!atlas) return;
  icon->SetAtlas(std::move(atlas));
  icon->SetSpriteName(std::string(spriteName));
}

void BFIconModule_Item::SetCount(int32_t count) {
  engine::Label* label = m_CountLabel.Get();
  if (label == nullptr) return;
  // Zero or a negative count hides the label and leaves its old text, which is rewritten before it
  // matters again.
  BFObjectUtil::SetActive(label->GetGameObject(), count > 0);
  if (count > 0) label->SetText(BFUtil::FormatThousands(count));
}

void BFIconModule_Skill::SetNeedSP(int32_t points) {
  // Unlike the item count, a cost of 0 is still written out.
  if (engine::Label* label = m_NeedSPLabel.Get()) label->SetText(BFUtil::FormatThousands(points));
}
