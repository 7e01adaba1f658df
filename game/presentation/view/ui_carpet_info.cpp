#include "game/presentation/view/ui_carpet_info.h"

#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/pipeline/board_layout.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/rules/model/carpet_region.h"
#include "game/toolkit/ui_template_file.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr int32_t kMaxCarpetIconKind = 5;

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  engine::GameObject* o = parent->CreateChild(name);
  o->SetLayer(parent->Layer());
  return o;
}

void BuildTemplate(engine::GameObject* root, const char* file) {
  std::string error;
  const std::shared_ptr<const bf_widgets::UiTemplateFile> tree = bf_widgets::UiTemplateFile::Load(file, error);
  if (!tree || !tree->Build(*root, &error)) engine::LogError("{}: {}", file, error);
  engine::SetLayerRecursive(root, root->Layer());
}

template <class T>
T* PartAt(engine::GameObject* root, const char* path) {
  engine::Transform* t = root->GetTransform()->Find(path);
  return t != nullptr ? t->GetGameObject()->GetComponent<T>() : nullptr;
}
engine::Sprite* SpriteAt(engine::GameObject* root, const char* path) { return PartAt<engine::Sprite>(root, path); }
engine::Label* LabelAt(engine::GameObject* root, const char* path) { return PartAt<engine::Label>(root, path); }

BlockColor ColourOfKind(int32_t kind) {
  switch (static_cast<CarpetColor>(kind)) {
    case CarpetColor::Yellow:
      return BlockColor::Yellow;
    case CarpetColor::Green:
      return BlockColor::Green;
    case CarpetColor::Sky:
      return BlockColor::Sky;
    case CarpetColor::Purple:
      return BlockColor::Purple;
    case CarpetColor::Orange:
      return BlockColor::Orange;
    default:
      return BlockColor::Red;
  }
}

}  // namespace

// --- icon ---

BFUIIngameCarpetMissionIconObject* BFUIIngameCarpetMissionIconObject::Create(int32_t kind, engine::Transform* parent) {
  if (kind < 0 || kind > kMaxCarpetIconKind || parent == nullptr) return nullptr;
  engine::GameObject* root = Child(parent->GetGameObject(), "CarpetMissionIcon");
  BuildTemplate(root, TemplateFile);
  auto* icon = root->AddComponent<BFUIIngameCarpetMissionIconObject>();
  // The picture above, the count (or the check) below it.
  icon->m_MissionIconSprite = SpriteAt(root, "Icon");
  icon->m_CurrCountLabel = LabelAt(root, "Count");
  icon->m_CheckSprite = SpriteAt(root, "Check");
  if (!icon->m_MissionIconSprite || !icon->m_CurrCountLabel || !icon->m_CheckSprite) {
    engine::LogError("{}: a part of the carpet icon is missing", TemplateFile);
    engine::Object::Destroy(root);
    return nullptr;
  }
  icon->SetMissionIconType(kind);
  return icon;
}

void BFUIIngameCarpetMissionIconObject::SetMissionIconType(int32_t kind) {
  m_IconType = kind;
  m_MissionIconSprite->SetSpriteName(BFBoardSpriteNames::NormalBlockSpriteName(ColourOfKind(kind)));
}

void BFUIIngameCarpetMissionIconObject::Set(int32_t target, const BFCarpetRegionGoal& goal) {
  m_Target = target;
  m_Collected = goal.Collected;
  Refresh();
}

void BFUIIngameCarpetMissionIconObject::IncCurrCount() {
  if (m_Collected < m_Target) ++m_Collected;
  Refresh();
}

void BFUIIngameCarpetMissionIconObject::IncMaxCount() {
  ++m_Target;
  Refresh();
}

void BFUIIngameCarpetMissionIconObject::Refresh() {
  const int32_t remaining = m_Target - m_Collected;
  m_CurrCountLabel->SetText(std::to_string(remaining));
  m_CurrCountLabel->SetEnabled(remaining > 0);
  m_CheckSprite->SetEnabled(remaining <= 0);
}

// The flights land on the picture.
engine::Vector3 BFUIIngameCarpetMissionIconObject::GetWorldPosition() const {
  return m_MissionIconSprite->GetTransform()->Position();
}

engine::Vector3 BFUIIngameCarpetMissionIconObject::GetIconSize() const {
  return {static_cast<float>(m_MissionIconSprite->Width()), static_cast<float>(m_MissionIconSprite->Height()), 0};
}

void BFUIIngameCarpetMissionIconObject::SetParent(engine::Transform* parent) {
  GetTransform()->SetParent(parent, false);
}

// --- panel ---

BFUIIngameCarpetInfo* BFUIIngameCarpetInfo::Create(engine::Transform* parent) {
  engine::GameObject* root = Child(parent->GetGameObject(), "CarpetInfo");
  BuildTemplate(root, TemplateFile);
  auto* info = root->AddComponent<BFUIIngameCarpetInfo>();
  info->m_BGSprite = SpriteAt(root, "BG");
  engine::Transform* grid = root->GetTransform()->Find("MissionIconGrid");
  info->m_MissionIconObjectGrid = grid != nullptr ? grid->GetGameObject() : Child(root, "MissionIconGrid");
  if (!info->m_BGSprite) {
    engine::LogError("{}: the carpet panel has no background", TemplateFile);
    info->m_BGSprite = Child(root, "BG")->AddComponent<engine::Sprite>();
  }
  root->SetActive(false);
  return info;
}

bool BFUIIngameCarpetInfo::Initialize(const BFCarpetRegion* region, const BFBoardLayout& layout) {
  if (region == nullptr) return false;
  // The panel hangs in the board node: the region's centre in the grid's own space.
  const float cx = static_cast<float>(region->X) + static_cast<float>(region->Width) * 0.5f - 0.5f;
  const float cy = static_cast<float>(region->Y) + static_cast<float>(region->Height) * 0.5f - 0.5f;
  const engine::Vector2 centre = layout.CellToGridLocal(cx, cy);
  GetTransform()->SetLocalPosition({centre.x, centre.y, 0});
  m_BGSprite->SetDimensions(region->Width * layout.CellWidth(), layout.CellHeight() * region->Height);

  for (auto& icon : m_Pool)
    if (icon) icon->SetActive(false);
  m_Shown.clear();
  engine::Transform* grid = m_MissionIconObjectGrid->GetTransform();
  for (int32_t i = 0; i < region->GoalCount(); ++i) {
    const BFCarpetRegionGoal* goal = region->GetGoal(i);
    const int32_t kind = static_cast<int32_t>(BFBoardSpriteNames::CarpetColorOf(*goal));
    BFUIIngameCarpetMissionIconObject* icon = nullptr;
    for (auto& pooled : m_Pool)
      if (pooled && !pooled->IsActive() && pooled->GetIconType() == kind) {
        icon = pooled.Get();
        break;
      }
    if (icon == nullptr) {
      icon = BFUIIngameCarpetMissionIconObject::Create(kind, grid);
      if (icon == nullptr) continue;
      m_Pool.emplace_back(icon);
    }
    char name[16];
    std::snprintf(name, sizeof name, "%03d", static_cast<int>(i));
    icon->GetGameObject()->SetName(name);
    icon->SetActive(true);
    icon->Set(goal->Target, *goal);
    m_Shown.emplace_back(icon);
  }
  // One row, centred on the region.
  const float n = static_cast<float>(m_Shown.size());
  for (size_t i = 0; i < m_Shown.size(); ++i)
    m_Shown[i]->GetTransform()->SetLocalPosition({(static_cast<float>(i) - (n - 1.0f) * 0.5f) * IconSpacing, 0, 0});
  return true;
}

BFUIIngameCarpetMissionIconObject* BFUIIngameCarpetInfo::GetMissionIconObject(int32_t index) const {
  return index >= 0 && index < ShownIconCount() ? m_Shown[static_cast<size_t>(index)].Get() : nullptr;
}

void BFUIIngameCarpetInfo::IncMissionIconObjectCount(int32_t index) {
  if (BFUIIngameCarpetMissionIconObject* icon = GetMissionIconObject(index)) icon->IncCurrCount();
}

engine::Vector3 BFUIIngameCarpetInfo::GetMissionIconObjectWorldPos(int32_t index) const {
  const BFUIIngameCarpetMissionIconObject* icon = GetMissionIconObject(index);
  return icon != nullptr ? icon->GetWorldPosition() : engine::Vector3{0, 0, 0};
}

engine::Vector3 BFUIIngameCarpetInfo::GetMissionIconSize(int32_t index) const {
  const BFUIIngameCarpetMissionIconObject* icon = GetMissionIconObject(index);
  return icon != nullptr ? icon->GetIconSize() : engine::Vector3{0, 0, 0};
}
