/*
 * Shows a level's targets as a centred row of icons with remaining counts. Initialize turns each
 * mission into a kind number, takes a hidden icon of that kind from the pool or has the factory
 * copy one, then gives it picture and counts. The pool keeps icons between rows, while the shown
 * list holds the current row; the index taken by the count, position and size methods is a place
 * in that shown list. The icon template must be registered before Initialize needs a new icon.
 */
#include "game/presentation/widgets/mission_icon_group.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/atlas.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/presentation/view/board_atlas.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/rules/model/mission_target.h"
#include "game/toolkit/ui_template_file.h"

// A layer target wins over colour and kind. The ranges do not overlap: 0 to 19 for coloured normal
// blocks, 20 to 29 for other kinds, 30 to 39 for layers. Layer value 12 gives 30 + 2 = 32. Values
// ten apart share a number, which steers pooling and tint; the picture is chosen from the mission
// itself.
int32_t BFMissionIconKind(const BFMissionTarget& mission) {
  if (mission.Layer != CellLayerKind::None) return 30 + (static_cast<int32_t>(mission.Layer) % 10);
  if (mission.Kind == BlockKind::Normal && mission.Color != BlockColor::None)
    return static_cast<int32_t>(mission.Color) % 20;
  return 20 + (static_cast<int32_t>(mission.Kind) % 10);
}

namespace {
constexpr const char* kCellAtlasPath = "Atlas/Ingame/Cells";

// The tint of a kind whose picture the block atlas lacks: the icon still tells targets apart.
engine::Color KindColor(int32_t kind) {
  // Cases 5 to 10 fall in the colour range of BFMissionIconKind; layers and other block kinds,
  // from 20 up, share the default tint.
  switch (kind) {
    case 5:
      return engine::Color(0.9f, 0.25f, 0.25f, 1);
    case 6:
      return engine::Color(0.3f, 0.8f, 0.3f, 1);
    case 7:
      return engine::Color(0.6f, 0.35f, 0.85f, 1);
    case 8:
      return engine::Color(0.95f, 0.85f, 0.25f, 1);
    case 9:
      return engine::Color(0.4f, 0.75f, 0.95f, 1);
    case 10:
      return engine::Color(0.95f, 0.55f, 0.2f, 1);
    default:
      return engine::Color(0.7f, 0.6f, 0.5f, 1);
  }
}

}  // namespace

// ---- icon -----------------------------------------------------------------------------------

void BFUIIngameMissionIconObject::Set(int32_t target, const BFMissionTarget& mission) {
  m_Target = target;
  m_Collected = mission.Collected;
  Refresh();
}

// Looks for the picture in the block atlas, then for layer targets in the cell atlas. The name is
// checked before the sprite is changed, so when neither has it the sprite keeps its atlas, name
// and tint.
void BFUIIngameMissionIconObject::ShowPicture(const BFMissionTarget& mission) {
  engine::Sprite* s = m_MissionIconSprite.Get();
  if (s == nullptr) return;
  namespace N = BFBoardSpriteNames;
  const std::string name =
      N::GimmickSpriteName(mission.Color, mission.Kind, mission.Prop, mission.PropExt, mission.Layer, AnimalType::None);
  // The block atlases have to be there before one is loaded by path.
  BFBoardAtlas::EnsureBlockAtlases();
  auto atlas = engine::Atlases::Load(
      N::BlockAtlasPath(mission.Color, mission.Kind, mission.Prop, mission.PropExt, mission.Layer));
  if (atlas != nullptr && atlas->GetSprite(name) != nullptr) {
    N::ApplyBlockAtlas(s, mission.Color, mission.Kind, mission.Prop, mission.PropExt, mission.Layer);
  } else {
    // The floor layers' mission pictures (ice, pipe, jam) live with the cells.
    atlas = mission.Layer != CellLayerKind::None ? engine::Atlases::Load(kCellAtlasPath) : nullptr;
    if (atlas == nullptr || atlas->GetSprite(name) == nullptr) return;
    if (atlas != s->GetAtlas()) s->SetAtlas(atlas);
  }
  s->SetSpriteName(name);
  // White removes the tint from SetMissionIconType, which would otherwise colour the real picture.
  s->SetColor(engine::Color(1, 1, 1, 1));
}

// Stops at the target: with a target of 3 the third call brings up the check mark and a fourth
// changes nothing.
void BFUIIngameMissionIconObject::IncCurrCount() {
  if (m_Collected < m_Target) ++m_Collected;
  Refresh();
}

// Can reopen a finished target: 3 of 3 becomes 3 of 4, so the check mark goes and the count shows
// 1.
void BFUIIngameMissionIconObject::IncMaxCount() {
  ++m_Target;
  Refresh();
}

void BFUIIngameMissionIconObject::Refresh() {
  const int32_t remaining = m_Target - m_Collected;
  engine::Label* label = m_CurrCountLabel.Get();
  engine::Sprite* check = m_CheckSprite.Get();
  if (label) label->SetText(std::to_string(remaining));
  // With no target the remainder is 0 or less, which would count as finished below; the icon shows
  // its number instead of a check mark.
  if (m_Target <= 0) {
    if (check) check->SetEnabled(false);
    if (label) label->SetEnabled(true);
    return;
  }
  // Check mark and count exclude each other. Set does not clamp, so 7 collected of 5 gives the
  // text "-2", but the label is hidden then.
  if (check) check->SetEnabled(remaining <= 0);
  if (label) label->SetEnabled(remaining > 0);
}

// The goal object marks the icon's target point; without one the icon's own position serves.
engine::Vector3 BFUIIngameMissionIconObject::GetWorldPosition() const {
  if (engine::GameObject* goal = m_GoalTransform.Get()) return goal->GetTransform()->Position();
  return GetTransform()->Position();
}

engine::Vector3 BFUIIngameMissionIconObject::GetIconSize() const {
  engine::Sprite* s = m_MissionIconSprite.Get();
  return s ? engine::Vector3(static_cast<float>(s->Width()), static_cast<float>(s->Height()), 0) : engine::Vector3{};
}

// The stored kind is what Initialize compares when it looks for a pooled icon. The tint lasts
// until ShowPicture finds a picture.
void BFUIIngameMissionIconObject::SetMissionIconType(int32_t kind) {
  m_IconType = kind;
  if (engine::Sprite* s = m_MissionIconSprite.Get()) s->SetColor(KindColor(kind));
}

bool BFUIIngameMissionIconObject::IsActive() const { return GetGameObject()->ActiveSelf(); }
void BFUIIngameMissionIconObject::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

void BFUIIngameMissionIconObject::SetParent(engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
}

// ---- row ------------------------------------------------------------------------------------

engine::Transform* BFUIMissionIconGroup::Grid() const {
  // Without a bound grid the icons go under the group itself, so the result can be used unchecked.
  engine::GameObject* grid = m_MissionIconObjectGrid.Get();
  return (grid ? grid : GetGameObject())->GetTransform();
}

// A null list returns false and leaves the current row as it is; an empty list hides the row and
// returns true.
bool BFUIMissionIconGroup::Initialize(const std::vector<BFMissionTarget>* missions) {
  if (!missions) return false;
  // Must come first, because the search below takes hidden icons only.
  DeactiveMissionIconObjectAll();
  for (std::size_t i = 0; i < missions->size(); ++i) {
    const BFMissionTarget& mission = (*missions)[i];
    const int32_t kind = BFMissionIconKind(mission);
    BFUIIngameMissionIconObject* icon = nullptr;
    for (auto& pooled : m_Pool)
      if (BFUIIngameMissionIconObject* p = pooled.Get(); p && !p->IsActive() && p->GetMissionIconType() == kind) {
        icon = p;
        break;
      }
    if (!icon) {
      icon = BFMissionIconFactory::Create(kind);
      if (!icon) continue;
      icon->SetParent(Grid());
      m_Pool.emplace_back(icon);
    }
    char name[24];
    // Three digits with leading zeros make order by name agree with order by number: "002" comes
    // before "010".
    std::snprintf(name, sizeof name, "%03zu", i);
    icon->GetGameObject()->SetName(name);
    // Showing the icon also marks it as taken, so a second mission of the same kind gets another
    // one.
    icon->SetActive(true);
    icon->ShowPicture(mission);
    icon->Set(mission.Target, mission);
    m_Shown.emplace_back(icon);
  }
  // Background i is made for i + 1 icons: three missions switch on entry 2 and switch off the
  // rest.
  for (std::size_t i = 0; i < m_MissionIconBGContainer.size(); ++i)
    BFObjectUtil::SetActive(m_MissionIconBGContainer[i].Get(), i + 1 == missions->size());
  // The grid orders by name: lay the shown icons out centred, in mission order.
  const float first = -m_IconSpacing * 0.5f * static_cast<float>(m_Shown.size() - (m_Shown.empty() ? 0 : 1));
  // Three icons at a spacing of 100 start at -100 and land at -100, 0 and 100; a single one sits
  // at 0. The empty test above keeps the unsigned size from wrapping below zero.
  for (std::size_t i = 0; i < m_Shown.size(); ++i)
    m_Shown[i]->GetTransform()->SetLocalPosition({first + m_IconSpacing * static_cast<float>(i), 0, 0});
  return true;
}

// Null for an index outside the row; the methods below then do nothing or return a zero vector.
BFUIIngameMissionIconObject* BFUIMissionIconGroup::GetMissionIconObject(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(m_Shown.size())) return nullptr;
  return m_Shown[static_cast<std::size_t>(index)].Get();
}

engine::Vector3 BFUIMissionIconGroup::GetMissionIconObjectWorldPos(int32_t index) const {
  BFUIIngameMissionIconObject* icon = GetMissionIconObject(index);
  return icon ? icon->GetWorldPosition() : engine::Vector3{};
}

engine::Vector3 BFUIMissionIconGroup::GetMissionIconSize(int32_t index) const {
  BFUIIngameMissionIconObject* icon = GetMissionIconObject(index);
  return icon ? icon->GetIconSize() : engine::Vector3{};
}

void BFUIMissionIconGroup::IncMissionIconObjectCount(int32_t index) {
  if (BFUIIngameMissionIconObject* icon = GetMissionIconObject(index)) icon->IncCurrCount();
}

void BFUIMissionIconGroup::IncMissionIconObjectMaxCount(int32_t index) {
  if (BFUIIngameMissionIconObject* icon = GetMissionIconObject(index)) icon->IncMaxCount();
}

// Overwrites both counts, including steps made by the Inc methods since. The shorter length bounds
// the loop, so neither list is read past its end.
void BFUIMissionIconGroup::SyncMissionCounts(const std::vector<BFMissionTarget>& missions) {
  const std::size_t n = std::min(missions.size(), m_Shown.size());
  for (std::size_t i = 0; i < n; ++i)
    if (BFUIIngameMissionIconObject* icon = m_Shown[i].Get()) icon->Set(missions[i].Target, missions[i]);
}

// The shown list is kept, so a hidden row can be brought back with true.
void BFUIMissionIconGroup::SetActiveMissionIconAll(bool active) {
  for (auto& icon : m_Shown)
    if (icon) icon->SetActive(active);
}

// Unlike SetActiveMissionIconAll this also forgets the row, so indices find nothing until
// Initialize runs again. The pool keeps the icons for reuse.
void BFUIMissionIconGroup::DeactiveMissionIconObjectAll() {
  m_Shown.clear();
  for (auto& icon : m_Pool)
    if (icon) icon->SetActive(false);
}

// ---- factory --------------------------------------------------------------------------------

BFUIIngameMissionIconObject* BFMissionIconFactory::Create(int32_t kind) {
  // Kinds from 0 to MaxKind inclusive are accepted; others give null before anything is loaded.
  if (kind < 0 || kind > MaxKind) return nullptr;
  engine::GameObject* original = engine::Resources::Load(BFUIIngameMissionIconObject::TemplatePath);
  engine::GameObject* copy = BFObjectUtil::Instantiate(original);
  auto* icon = copy ? copy->GetComponent<BFUIIngameMissionIconObject>() : nullptr;
  if (icon) icon->SetMissionIconType(kind);
  return icon;
}

namespace {

constexpr const char* kIconFile = "ui/ingame/mission_icon.json";

// The icon's tree is a data file; this binds what its code drives.
void IconBehaviour(engine::GameObject& root) {
  auto* icon = root.AddComponent<BFUIIngameMissionIconObject>();
  engine::Transform* t = root.GetTransform();
  engine::Transform* sprite = t->Find("Icon");
  engine::Transform* count = t->Find("Count");
  engine::Transform* check = t->Find("Check");
  engine::Transform* goal = t->Find("Goal");
  // Binding is all or nothing: one missing part leaves the four references unset. The component
  // still exists, and its methods test the references before use.
  if (!sprite || !count || !check || !goal) {
    engine::LogError("{}: a mission icon needs \"Icon\", \"Count\", \"Check\" and \"Goal\"", kIconFile);
  } else {
    icon->m_MissionIconSprite = sprite->GetGameObject()->GetComponent<engine::Sprite>();
    icon->m_CurrCountLabel = count->GetGameObject()->GetComponent<engine::Label>();
    icon->m_CheckSprite = check->GetGameObject()->GetComponent<engine::Sprite>();
    icon->m_GoalTransform = goal->GetGameObject();
  }
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

// Has to run before Create, which loads the template by this same path.
void BFMissionIconFactory::RegisterTemplate() {
  bf_widgets::RegisterUiTemplateFile(kIconFile, BFUIIngameMissionIconObject::TemplatePath, IconBehaviour);
}
