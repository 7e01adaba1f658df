/*
 * Places a pair of wing sprites symmetrically about the group's origin, at a distance looked up by
 * block colour. AddTo binds the parts of a built tree and fills two spread lists, plain and fly;
 * UpdateWingGroupBlockType picks one list and moves the wings. SetUseFlyWing just stores a flag,
 * so a change shows at the next update call. CreateInstance registers the template when needed and
 * copies it through a cache.
 */
#include "game/presentation/view/ui_wing_group.h"

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/presentation/view/view_templates.h"
#include "game/toolkit/ui_template_file.h"

namespace {
// One spread per colour from HpHeart on.
constexpr int kSpreadColours = 11;
}  // namespace

BFUIWingGroup* BFUIWingGroup::AddTo(engine::GameObject& root) {
  auto* group = root.AddComponent<BFUIWingGroup>();
  group->m_LeftWing = bf_ref::ObjectAt(root, "LeftWing");
  group->m_RightWing = bf_ref::ObjectAt(root, "RightWing");
  // A wing without a sprite is still moved with the spread but takes no part in SetDepth.
  for (const auto& wing : {group->m_LeftWing, group->m_RightWing})
    if (wing)
      if (auto* s = wing->GetComponent<engine::Sprite>()) group->m_WidgetContainer.emplace_back(s);
  // The file places the right wing at the plain spread and a marker at the fly spread; the
  // stand-in pictures are all of one width, so every colour takes the same.
  const engine::Ref<engine::GameObject> fly = bf_ref::ObjectAt(root, "FlySpread");
  const engine::Vector3 plain =
      group->m_RightWing ? group->m_RightWing->GetTransform()->LocalPosition() : engine::Vector3{0, 0, 0};
  // Without the marker the fly spread equals the plain one, so asking for fly wings changes
  // nothing.
  const engine::Vector3 wide = fly ? fly->GetTransform()->LocalPosition() : plain;
  // Eleven entries serve the colour values 4 to 14, as the look-up subtracts 4.
  group->m_OffsetList.assign(kSpreadColours, {plain.x, plain.y});
  group->m_FlyWingGroup.assign(kSpreadColours, {wide.x, wide.y});
  // Must follow the filling of the lists: with empty lists the call returns without moving a wing.
  group->UpdateWingGroupBlockType(BlockColor::Red, BlockKind::Fish);
  return group;
}

void BFUIWingGroup::EnsureTemplate() {
  if (engine::Engine::Current().GetResources().HasTemplate(kTemplatePath)) return;
  bf_widgets::RegisterUiTemplateFile(kTemplateFile, kTemplatePath, [](engine::GameObject& root) {
    engine::SetLayerRecursive(&root, engine::kUiLayer);
    AddTo(root);
  });
}

// The static cache is shared by all calls. Its loader, and with it EnsureTemplate, runs when the
// cache is empty or the engine has changed, not for each copy.
BFUIWingGroup* BFUIWingGroup::CreateInstance(engine::Transform* parent) {
  static BFViewTemplates::CachedTemplate wings;
  engine::GameObject* o = wings.Copy(parent, "UIBlockWingGroup", [] {
    EnsureTemplate();
    return engine::Resources::Load(kTemplatePath);
  });
  auto* group = o != nullptr ? o->GetComponent<BFUIWingGroup>() : nullptr;
  // A copy without the component would otherwise stay under the parent with no owner.
  if (group == nullptr && o != nullptr) engine::Object::Destroy(o);
  return group;
}

// Does nothing for a null parent. The layer is not touched here; CreateInstance takes it from its
// parent through CopyOf.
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

// For colour value 6 the entry is 2; if that holds (30, 5), the right wing goes to (30, 5) and the
// left to (-30, 5).
void BFUIWingGroup::UpdateWingGroupBlockType(BlockColor colour, BlockKind kind) {
  const bool special = kind == BlockKind::StripeX || kind == BlockKind::StripeY || kind == BlockKind::Diagonal ||
                       kind == BlockKind::CandyBomb;
  // The wide spread needs both the owner's flag and one of the four special kinds; a plain Fish
  // keeps the normal spread even with the flag on.
  const std::vector<engine::Vector2>& list = m_UseFlyWing && special ? m_FlyWingGroup : m_OffsetList;
  const int32_t i = static_cast<int32_t>(colour) - 4;
  if (i < 0 || i >= static_cast<int32_t>(list.size())) return;
  const engine::Vector2 o = list[static_cast<size_t>(i)];
  if (m_RightWing) m_RightWing->GetTransform()->SetLocalPosition({o.x, o.y, 0});
  if (m_LeftWing) m_LeftWing->GetTransform()->SetLocalPosition({-o.x, o.y, 0});
}
