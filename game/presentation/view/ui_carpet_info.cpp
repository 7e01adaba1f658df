#include "game/presentation/view/ui_carpet_info.h"

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/rules/model/carpet_region.h"
#include "game/pipeline/board_layout.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_block_object.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kCarpetInfoAtlas = "Atlas/Ingame/CarpetInfo";
constexpr int32_t kMaxCarpetIconKind = 5;

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  engine::GameObject* o = parent->CreateChild(name);
  o->SetLayer(parent->Layer());
  return o;
}

engine::Sprite* SpriteChild(engine::GameObject* parent, const char* name, std::string_view atlas,
                            std::string_view sprite, int w, int h, int depth) {
  auto* s = Child(parent, name)->AddComponent<engine::Sprite>();
  s->SetAtlas(atlas);
  s->SetSpriteName(std::string(sprite));
  s->SetDimensions(w, h);
  s->SetDepth(depth);
  return s;
}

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
  auto* icon = root->AddComponent<BFUIIngameCarpetMissionIconObject>();
  // The picture above, the count (or the check) below it.
  engine::Sprite* bg =
      SpriteChild(root, "IconBG", kCarpetInfoAtlas, "CarpetInfo_IconBG", IconSize + 8, IconSize + 8, 1);
  bg->GetTransform()->SetLocalPosition({0, 12, 0});
  // The colour's block picture: its shape and letter tell the colour apart without the hue.
  icon->m_MissionIconSprite = SpriteChild(root, "Icon", kBlockAtlas, "", IconSize, IconSize, 2);
  icon->m_MissionIconSprite->GetTransform()->SetLocalPosition({0, 12, 0});
  auto* label = Child(root, "Count")->AddComponent<engine::Label>();
  label->GetTransform()->SetLocalPosition({0, -40, 0});
  label->SetFontSize(30);
  label->SetOverflow(engine::LabelOverflow::ResizeFreely);
  label->SetEffectStyle(engine::TextEffect::Outline);
  label->SetEffectColor(engine::Color(0, 0, 0, 1));
  label->SetDepth(4);
  icon->m_CurrCountLabel = label;
  icon->m_CheckSprite = SpriteChild(root, "Check", kCarpetInfoAtlas, "CarpetInfo_Check", 36, 36, 5);
  icon->m_CheckSprite->GetTransform()->SetLocalPosition({0, -40, 0});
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
  auto* info = root->AddComponent<BFUIIngameCarpetInfo>();
  info->m_BGSprite = SpriteChild(root, "BG", kCarpetInfoAtlas, "CarpetInfo_BG", 78, 78, 0);
  info->m_BGSprite->SetType(engine::SpriteType::Sliced);
  info->m_MissionIconObjectGrid = Child(root, "MissionIconGrid");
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
