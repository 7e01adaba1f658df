#include "game/presentation/view/ui_wing_group.h"

#include "engine/ui/sprite.h"
#include "game/presentation/view/ui_block_object.h"

BFUIWingGroup* BFUIWingGroup::CreateInstance(engine::Transform* parent) {
  engine::GameObject* o = parent != nullptr ? parent->GetGameObject()->CreateChild("UIBlockWingGroup")
                                            : engine::GameObject::Create("UIBlockWingGroup");
  if (parent != nullptr) o->SetLayer(parent->GetGameObject()->Layer());
  auto* group = o->AddComponent<BFUIWingGroup>();
  for (int side = 0; side < 2; ++side) {
    engine::GameObject* wing = o->CreateChild(side == 0 ? "LeftWing" : "RightWing");
    wing->SetLayer(o->Layer());
    auto* s = wing->AddComponent<engine::Sprite>();
    s->SetAtlas(kBlockAtlas);
    s->SetSpriteName("G_Wing");
    s->SetDimensions(22, 30);
    s->SetDepth(-1);
    group->m_WidgetContainer.emplace_back(s);
    (side == 0 ? group->m_LeftWing : group->m_RightWing) = wing;
  }
  // One spread per colour from HpHeart on: the stand-in pictures are all of one width.
  for (int i = 0; i < 11; ++i) {
    group->m_OffsetList.push_back({30, 8});
    group->m_FlyWingGroup.push_back({36, 10});
  }
  group->UpdateWingGroupBlockType(BlockColor::Red, BlockKind::Fish);
  return group;
}

void BFUIWingGroup::SetParent(engine::Transform* parent) {
  if (parent == nullptr) return;
  engine::Transform* t = GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
  engine::Widget::NotifyParentChanged(GetGameObject());
}

void BFUIWingGroup::SetDepth(int32_t depth) {
  for (auto& w : m_WidgetContainer)
    if (w) w->SetDepth(depth);
}

void BFUIWingGroup::UpdateWingGroupBlockType(BlockColor colour, BlockKind kind) {
  const bool special = kind == BlockKind::StripeX || kind == BlockKind::StripeY || kind == BlockKind::Diagonal ||
                       kind == BlockKind::CandyBomb;
  const std::vector<engine::Vector2>& list = m_UseFlyWing && special ? m_FlyWingGroup : m_OffsetList;
  const int32_t i = static_cast<int32_t>(colour) - 4;
  if (i < 0 || i >= static_cast<int32_t>(list.size())) return;
  const engine::Vector2 o = list[static_cast<size_t>(i)];
  if (m_RightWing) m_RightWing->GetTransform()->SetLocalPosition({o.x, o.y, 0});
  if (m_LeftWing) m_LeftWing->GetTransform()->SetLocalPosition({-o.x, o.y, 0});
}
