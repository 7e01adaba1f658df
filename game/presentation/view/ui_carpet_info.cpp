/*
 * Builds the carpet goal panel and its icons from two UI templates and fills the panel from a
 * region's goals. Templates are registered on demand, and binding attaches the components and
 * their sprite, label and grid references, so copies arrive ready to use. Initialize places and
 * sizes the panel, then takes icons from a pool that is searched by colour kind, making new ones
 * where none is free. The shown list holds the icons of the current region in order, and
 * index-based calls go through it to count a block or find where a flight lands.
 */
#include "game/presentation/view/ui_carpet_info.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/grid.h"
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

// Highest kind Create accepts; it has to grow along with ColourOfKind when a carpet colour is
// added.
constexpr int32_t kMaxCarpetIconKind = 5;

// A copy of a registered template, placed under `parent`; null (and nothing left behind) when
// the template or its component is missing.
template <class T>
T* CopyOf(const char* path, engine::Transform* parent) {
  // Registration has to come before the Load below, so a caller can create a panel or an icon
  // without any setup call.
  BFUIIngameCarpetInfo::EnsureTemplates();
  engine::GameObject* copy = engine::Object::Instantiate(engine::Resources::Load(path));
  if (copy == nullptr) return nullptr;
  T* component = copy->GetComponent<T>();
  if (component == nullptr) {
    engine::Object::Destroy(copy);
    return nullptr;
  }
  copy->GetTransform()->SetParent(parent, false);
  // The whole copy takes the parent's layer, children included. The parent is dereferenced here
  // without a test, so callers check it for null first.
  engine::SetLayerRecursive(copy, parent->GetGameObject()->Layer());
  return component;
}

template <class T>
T* PartAt(engine::GameObject* root, const char* path) {
  engine::Transform* t = root->GetTransform()->Find(path);
  return t != nullptr ? t->GetGameObject()->GetComponent<T>() : nullptr;
}
engine::Sprite* SpriteAt(engine::GameObject* root, const char* path) { return PartAt<engine::Sprite>(root, path); }
engine::Label* LabelAt(engine::GameObject* root, const char* path) { return PartAt<engine::Label>(root, path); }

// Kinds without a case of their own come out as Red, which is also how the red kind itself is
// mapped. Create's range check stops an out-of-range number from turning into a red icon.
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
  auto* icon = CopyOf<BFUIIngameCarpetMissionIconObject>(TemplatePath, parent);
  if (icon != nullptr) icon->SetMissionIconType(kind);
  return icon;
}

// The kind is stored as well as drawn because Initialize compares it when it looks for a pooled
// icon to reuse.
void BFUIIngameCarpetMissionIconObject::SetMissionIconType(int32_t kind) {
  m_IconType = kind;
  m_MissionIconSprite->SetSpriteName(BFBoardSpriteNames::NormalBlockSpriteName(ColourOfKind(kind)));
}

void BFUIIngameCarpetMissionIconObject::Set(int32_t target, const BFCarpetRegionGoal& goal) {
  m_Target = target;
  m_Collected = goal.Collected;
  Refresh();
}

// Stops at the target: with 3 of 3 collected, a further call leaves 3, so the remaining count
// can't go below zero this way.
void BFUIIngameCarpetMissionIconObject::IncCurrCount() {
  if (m_Collected < m_Target) ++m_Collected;
  Refresh();
}

// Can reopen a finished goal: 3 of 3 becomes 3 of 4, so Refresh hides the check and shows a count
// of 1 again.
void BFUIIngameCarpetMissionIconObject::IncMaxCount() {
  ++m_Target;
  Refresh();
}

// Exactly one of the count and the check is enabled. A target of 5 with 3 collected shows "2"; at
// 5 collected the label is disabled and the check appears. Any change to the two counters must be
// followed by this call.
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
  return parent != nullptr ? CopyOf<BFUIIngameCarpetInfo>(TemplatePath, parent) : nullptr;
}

// Both parts are looked up before the component is added, so a tree that lacks one is left without
// a panel component and the caller gets null.
BFUIIngameCarpetInfo* BFUIIngameCarpetInfo::Bind(engine::GameObject& root) {
  engine::Sprite* bg = SpriteAt(&root, "BG");
  engine::Transform* grid = root.GetTransform()->Find("MissionIconGrid");
  auto* row = grid != nullptr ? grid->GetGameObject()->GetComponent<engine::Grid>() : nullptr;
  if (bg == nullptr || row == nullptr) {
    engine::LogError("{}: a carpet panel needs \"BG\" and a \"MissionIconGrid\" with a Grid", TemplateFile);
    return nullptr;
  }
  auto* info = root.AddComponent<BFUIIngameCarpetInfo>();
  info->m_BGSprite = bg;
  info->m_MissionIconObjectGrid = row;
  // A bound panel starts hidden, and Initialize doesn't activate it, so the owner has to call
  // SetActive(true).
  root.SetActive(false);
  return info;
}

// Fills the icon's private references, which it may do because the icon class names the panel
// class as a friend.
void BFUIIngameCarpetInfo::BindIcon(engine::GameObject& root) {
  auto* icon = root.AddComponent<BFUIIngameCarpetMissionIconObject>();
  // The picture above, the count (or the check) below it.
  icon->m_MissionIconSprite = SpriteAt(&root, "Icon");
  icon->m_CurrCountLabel = LabelAt(&root, "Count");
  icon->m_CheckSprite = SpriteAt(&root, "Check");
  if (!icon->m_MissionIconSprite || !icon->m_CurrCountLabel || !icon->m_CheckSprite) {
    engine::LogError("{}: a carpet icon needs \"Icon\", \"Count\" and \"Check\"",
                     BFUIIngameCarpetMissionIconObject::TemplateFile);
    // Removing the incomplete component means CopyOf finds no icon on a copy and returns null, so
    // the methods that use these three references without a test aren't reached through a
    // half-bound icon.
    engine::Object::DestroyImmediate(icon);
  }
}

void BFUIIngameCarpetInfo::RegisterTemplates() {
  bf_widgets::RegisterUiTemplateFile(TemplateFile, TemplatePath, [](engine::GameObject& root) { Bind(root); });
  bf_widgets::RegisterUiTemplateFile(BFUIIngameCarpetMissionIconObject::TemplateFile,
                                     BFUIIngameCarpetMissionIconObject::TemplatePath, BindIcon);
}

// Registers both templates if either is absent from the current engine's store. The check is made
// on each copy, so it follows a change of the current engine.
void BFUIIngameCarpetInfo::EnsureTemplates() {
  const engine::ResourceStore& store = engine::Engine::Current().GetResources();
  if (!store.HasTemplate(TemplatePath) || !store.HasTemplate(BFUIIngameCarpetMissionIconObject::TemplatePath))
    RegisterTemplates();
}

// Can be called again for another region, as icons are reused. A null region returns before the
// panel is touched, leaving the earlier contents in place.
bool BFUIIngameCarpetInfo::Initialize(const BFCarpetRegion* region, const BFBoardLayout& layout) {
  if (region == nullptr) return false;
  // The panel hangs in the board node: the region's centre in the grid's own space.
  const float cx = static_cast<float>(region->X) + static_cast<float>(region->Width) * 0.5f - 0.5f;
  const float cy = static_cast<float>(region->Y) + static_cast<float>(region->Height) * 0.5f - 0.5f;
  const engine::Vector2 centre = layout.CellToGridLocal(cx, cy);
  GetTransform()->SetLocalPosition({centre.x, centre.y, 0});
  m_BGSprite->SetDimensions(region->Width * layout.CellWidth(), layout.CellHeight() * region->Height);

  // Hiding the whole pool first makes "inactive" mean "free" in the search below.
  for (auto& icon : m_Pool)
    if (icon) icon->SetActive(false);
  m_Shown.clear();
  engine::Grid* row = m_MissionIconObjectGrid.Get();
  engine::Transform* grid = row->GetTransform();
  for (int32_t i = 0; i < region->GoalCount(); ++i) {
    const BFCarpetRegionGoal* goal = region->GetGoal(i);
    const int32_t kind = static_cast<int32_t>(BFBoardSpriteNames::CarpetColorOf(*goal));
    BFUIIngameCarpetMissionIconObject* icon = nullptr;
    // Two goals of the same colour get separate icons: the first icon is activated further down
    // before the next goal is searched, so it no longer counts as free.
    for (auto& pooled : m_Pool)
      if (pooled && !pooled->IsActive() && pooled->GetIconType() == kind) {
        icon = pooled.Get();
        break;
      }
    if (icon == nullptr) {
      icon = BFUIIngameCarpetMissionIconObject::Create(kind, grid);
      if (icon == nullptr) continue;
      // The pool keeps the icon for later regions, while m_Shown refers to the same object only as
      // long as this region uses it.
      m_Pool.emplace_back(icon);
    }
    char name[16];
    // The name carries the goal's position padded to three digits, so goal 7 becomes "007" and
    // names sort in goal order up to 999.
    std::snprintf(name, sizeof name, "%03d", static_cast<int>(i));
    icon->GetGameObject()->SetName(name);
    icon->SetActive(true);
    icon->Set(goal->Target, *goal);
    m_Shown.emplace_back(icon);
  }
  // The row in goal order, whatever order the pooled icons were made in.
  for (size_t i = 0; i < m_Shown.size(); ++i) m_Shown[i]->GetTransform()->SetSiblingIndex(static_cast<int>(i));
  // Runs last, once the right icons are active and in order, since the layout depends on both.
  row->Reposition();
  return true;
}

// The one range check for the index-based calls below. The index is a place in m_Shown, not in the
// pool, and a negative or too large one gives null, which those callers turn into no action or a
// zero vector.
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
