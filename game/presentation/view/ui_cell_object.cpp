/*
 * Implements the cell, overlay and decoration views, each copied from a template that is
 * registered on first need. Cell and overlay views keep a list of visuals, searched by type, which
 * grows when a type is first shown; hiding only deactivates a visual so that a later show can
 * reuse it. Some sprites and visual parts can be hung under other parents for drawing, so they are
 * brought back before their owner is hidden. Clearing either keeps the hidden visuals or destroys
 * them, depending on a setting in the block property data. Initialize puts a view back to its
 * starting look and is meant to run before the view is filled.
 */
#include "game/presentation/view/ui_cell_object.h"

#include "engine/core/engine.h"
#include "engine/motion/tweens.h"
#include "engine/ui/sprite.h"
#include "game/core/singleton.h"
#include "game/data/property/block_property_data.h"
#include "game/presentation/view/board_atlas.h"
#include "game/presentation/view/ui_cell_type_object.h"
#include "game/presentation/view/view_templates.h"

namespace {

// Puts the object at the parent's origin with no rotation and unit scale, so any position must be
// set after this call. A null parent leaves the object where it is.
void Attach(engine::GameObject* object, engine::Transform* parent) {
  if (parent == nullptr) return;
  engine::Transform* t = object->GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
  object->SetLayer(parent->GetGameObject()->Layer());
  // Comes after the new parent and layer are in place, so the widgets are notified about the final
  // state.
  engine::Widget::NotifyParentChanged(object);
}

// Keeps the visuals for the next show while the board is laid out again, else destroys them.
bool KeepVisuals() {
  const BFBlockPropertyData* p = BFSingleton<BFBlockPropertyData>::Instance();
  return p != nullptr && p->GetUIBlockObjectCache();
}

// Shared by both view classes, which differ only in how a visual's parts are brought back; the
// caller passes that step in as returnParts.
template <class V, class Return>
void ClearVisuals(std::vector<engine::Ref<V>>& visuals, Return&& returnParts) {
  const bool keep = KeepVisuals();
  for (auto& ref : visuals) {
    V* v = ref.Get();
    if (v == nullptr) continue;
    // Has to precede the deactivation: a part hanging under another parent isn't a child of the
    // visual and wouldn't be hidden along with it.
    returnParts(v);
    v->SetActive(false);
    if (!keep) engine::Object::Destroy(v->GetGameObject());
  }
  // Destroyed visuals must leave the list, or a later lookup could go through a reference to one.
  // Kept visuals stay listed but inactive, and that is how the next show finds them.
  if (!keep) visuals.clear();
}

// Each view type T gets its own static cache, since a function template has separate statics per
// instantiation. The loader passed to it makes sure the templates are registered before it asks
// for T's path.
template <class T>
T* Copy(engine::Transform* parent, const char* name) {
  static BFViewTemplates::CachedTemplate cached;
  BFBoardAtlas::Ensure();
  engine::GameObject* o = cached.Copy(parent, name, [] {
    BFUICellObject::EnsureTemplates();
    return engine::Resources::Load(T::TemplatePath);
  });
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}

}  // namespace

// --- templates ---

void BFUICellObject::EnsureTemplates() {
  BFBoardAtlas::Ensure();
  // The cell view's path goes last: once it stands, all of them do.
  if (engine::Engine::Current().GetResources().HasTemplate(TemplatePath)) return;
  // The visuals' templates are registered ahead of the views that will hold them. The private
  // members filled in the callbacks below are open to this function because the overlay and
  // decoration classes name BFUICellObject as a friend.
  BFUICellTypeObject::RegisterTemplates();
  BFUICellTypeObjectEx::RegisterTemplates();
  BFViewTemplates::Register(BFUICellObjectEx::TemplateFile, BFUICellObjectEx::TemplatePath,
                            [](engine::GameObject& root) {
                              auto* view = root.AddComponent<BFUICellObjectEx>();
                              view->m_CellTypeObjectParent = BFViewTemplates::Part(root, "CellTypes");
                            });
  BFViewTemplates::Register(BFUICellDecorateObject::TemplateFile, BFUICellDecorateObject::TemplatePath,
                            [](engine::GameObject& root) {
                              auto* view = root.AddComponent<BFUICellDecorateObject>();
                              view->m_Sprite = BFViewTemplates::SpritePart(root, "Main");
                              view->m_DecoCellSprite = BFViewTemplates::SpritePart(root, "Low");
                            });
  BFViewTemplates::Register(TemplateFile, TemplatePath, [](engine::GameObject& root) {
    auto* view = root.AddComponent<BFUICellObject>();
    view->m_Sprite = BFViewTemplates::SpritePart(root, "Floor");
    view->m_CellTypeObjectParent = BFViewTemplates::Part(root, "CellTypes");
  });
}

// --- cell view ---

BFUICellObject* BFUICellObject::Create(engine::Transform* parent) {
  return Copy<BFUICellObject>(parent, "UICellObject");
}

// Resets a view for a new board, whether fresh or used before. The caller gives the floor picture;
// goal, supply, moving-walk and layer data go back to None, hit points to 0 and the fall direction
// to Top, so cell data has to be set after this call.
bool BFUICellObject::Initialize(std::string_view atlas, std::string_view spriteName) {
  m_Sprite->SetAtlas(atlas);
  m_Sprite->SetSpriteName(std::string(spriteName));
  m_Sprite->SetEnabled(true);
  Clear();
  IsShow = false;
  IsJam = false;
  m_Sprite->SetGradient(false);
  // A slide left over from earlier use would go on moving the view after it has been placed again.
  StopTweenPosition();
  GoalType = CellGoalType::None;
  SupplyImage = SupplyImageType::None;
  MovingWalkType = CellFillKind::None;
  MovingWalkFarTypeEnd = MovingWalkFarType::None;
  MovingWalkFarTypeStart = MovingWalkFarType::None;
  CellType = CellLayerKind::None;
  FulldownDirType = BoardDirection::Top;
  CellHP = 0;
  return true;
}
// Affects the visuals only. The floor sprite keeps its current parent; ReturnParentAll is what
// brings it home.
void BFUICellObject::Clear() {
  ClearVisuals(m_Visuals, [](BFUICellTypeObject* v) { v->ReturnParentAll(); });
}

void BFUICellObject::SetActive(bool active) { GetGameObject()->SetActive(active); }
void BFUICellObject::SetParent(engine::Transform* parent) { Attach(GetGameObject(), parent); }
void BFUICellObject::SetLocalPosition(float x, float y, float z) { GetTransform()->SetLocalPosition({x, y, z}); }

// Moves only the floor sprite under another parent, while the cell view itself stays put. It does
// nothing if the floor is already there.
void BFUICellObject::SetFloorSpriteParent(engine::Transform* parent) {
  engine::GameObject* floor = m_Sprite->GetGameObject();
  if (parent == nullptr || floor->GetTransform()->Parent() == parent) return;
  floor->GetTransform()->SetParent(parent, false);
  // The floor has left the cell's transform, so its place is copied from the cell in world space
  // to keep it on its cell. That happens once: moving the cell afterwards doesn't carry the floor
  // along.
  floor->GetTransform()->SetPosition(GetTransform()->Position());
  floor->SetLayer(parent->GetGameObject()->Layer());
  m_Sprite->ParentHasChanged();
}

// Undoes SetFloorSpriteParent and calls back the parts of each visual, shown or hidden.
void BFUICellObject::ReturnParentAll() {
  for (auto& v : m_Visuals)
    if (v) v->ReturnParentAll();
  engine::GameObject* floor = m_Sprite->GetGameObject();
  // A floor that never left is skipped, so its local position isn't reset.
  if (floor->GetTransform()->Parent() != GetTransform()) {
    floor->GetTransform()->SetParent(GetTransform(), false);
    floor->GetTransform()->SetLocalPosition({0, 0, 0});
    m_Sprite->ParentHasChanged();
  }
}

void BFUICellObject::SetActiveSprite(bool enabled) { m_Sprite->SetEnabled(enabled); }
void BFUICellObject::SetSpriteColor(engine::Color colour) { m_Sprite->SetColor(colour); }
void BFUICellObject::SetGradientColor(engine::Color top, engine::Color bottom) {
  m_Sprite->SetGradient(true, top, bottom);
}

// Keeps the list to one visual per type by searching before making. With create false it is a
// plain lookup.
BFUICellTypeObject* BFUICellObject::GetOrCreate(CellTypeObjectType type, bool create) {
  if (BFUICellTypeObject* found = FindCellTypeObject(type)) return found;
  if (!create) return nullptr;
  BFUICellTypeObject* made = BFUICellTypeObject::CreateForType(type, m_CellTypeObjectParent->GetTransform());
  // A failed creation isn't stored, so the next show of that type tries again.
  if (made != nullptr) m_Visuals.emplace_back(made);
  return made;
}

BFUICellTypeObject* BFUICellObject::FindCellTypeObject(CellTypeObjectType type) const {
  for (const auto& v : m_Visuals)
    if (v && v->Type() == type) return v.Get();
  return nullptr;
}

// Showing a visual that is already active still resets it, so callers apply their own details
// after this call, not before.
void BFUICellObject::ShowCellTypeObjectType(CellTypeObjectType type) {
  BFUICellTypeObject* v = GetOrCreate(type, true);
  if (v == nullptr) return;
  v->SetActive(true);
  v->SetActiveHighDepth(true);
  v->ResetInfo();
}

// Parts are brought back before the visual is deactivated, for the same reason as in ClearVisuals.
// The visual stays in the list for reuse.
void BFUICellObject::HideCellTypeObjectType(CellTypeObjectType type) {
  BFUICellTypeObject* v = FindCellTypeObject(type);
  if (v == nullptr) return;
  v->ReturnParentAll();
  v->SetActive(false);
}

// False both for a type that was never made and for one that is hidden; asking never creates a
// visual.
bool BFUICellObject::IsShowCellTypeObjectType(CellTypeObjectType type) const {
  const BFUICellTypeObject* v = FindCellTypeObject(type);
  return v != nullptr && v->GetActive();
}

// Skips hidden visuals, which get their high-depth parts turned on by ShowCellTypeObjectType when
// they are shown again.
void BFUICellObject::SetActiveHighDepth(bool active) {
  for (auto& v : m_Visuals)
    if (v && v->GetActive()) v->SetActiveHighDepth(active);
}

// Compares the stored next coordinate with this cell's own, so InitMovingWalkType has to run
// first. For a cell at (3, 4), a next cell at (2, 4) gives Right and one at (3, 3) gives Bottom. X
// is compared before Y, so a next cell that differs in both is decided by X alone, and an equal
// coordinate gives None.
void BFUICellObject::UpdateMovingWalkDirTypeStart(BoardCoord coord) {
  const BoardCoord n = NextMovingWalkCoord;
  if (n.X < coord.X)
    MovingWalkFarTypeStart = MovingWalkFarType::Right;
  else if (n.X > coord.X)
    MovingWalkFarTypeStart = MovingWalkFarType::Left;
  else if (n.Y < coord.Y)
    MovingWalkFarTypeStart = MovingWalkFarType::Bottom;
  else if (n.Y > coord.Y)
    MovingWalkFarTypeStart = MovingWalkFarType::Top;
  else
    MovingWalkFarTypeStart = MovingWalkFarType::None;
}

void BFUICellObject::StartTweenPosition(const engine::AnimationCurve& curve, engine::Vector3 from, engine::Vector3 to,
                                        float duration) {
  // The tween component is added on the first slide and reused for later ones, so a view that
  // never moves carries none.
  if (!m_Tween) m_Tween = GetGameObject()->AddComponent<engine::TweenPosition>();
  m_Tween->SetCurve(curve);
  m_Tween->SetDuration(duration);
  m_Tween->SetFrom(from);
  m_Tween->SetTo(to);
  m_Tween->SetStyle(engine::TweenStyle::Once);
  // The rewind follows the new curve, duration and end points, so a reused tween starts from this
  // call's values and not from where the last slide ended.
  m_Tween->ResetToBeginning();
  m_Tween->PlayForward();
}

// Only disables the component; it stays attached, ready for the next StartTweenPosition.
void BFUICellObject::StopTweenPosition() {
  if (m_Tween) m_Tween->SetEnabled(false);
}

// --- overlay view ---

BFUICellObjectEx* BFUICellObjectEx::Create(engine::Transform* parent) {
  return Copy<BFUICellObjectEx>(parent, "UICellObjectEx");
}

// An overlay view has no floor sprite or display data, so clearing its visuals is the whole reset.
bool BFUICellObjectEx::Initialize() {
  Clear();
  return true;
}

void BFUICellObjectEx::Clear() {
  ClearVisuals(m_Visuals, [](BFUICellTypeObjectEx* v) { v->ReturnParent(); });
}

void BFUICellObjectEx::SetActive(bool active) { GetGameObject()->SetActive(active); }
void BFUICellObjectEx::SetParent(engine::Transform* parent) { Attach(GetGameObject(), parent); }
void BFUICellObjectEx::SetLocalPosition(float x, float y) { GetTransform()->SetLocalPosition({x, y, 0}); }
void BFUICellObjectEx::SetName(std::string name) { GetGameObject()->SetName(std::move(name)); }

void BFUICellObjectEx::ReturnParentAll() {
  for (auto& v : m_Visuals)
    if (v) v->ReturnParent();
}

// Same one-per-type rule as the cell view's version, over the separate list of overlay visuals.
BFUICellTypeObjectEx* BFUICellObjectEx::GetOrCreate(CellTypeObjectExType type, bool create) {
  if (BFUICellTypeObjectEx* found = FindCellTypeObject(type)) return found;
  if (!create) return nullptr;
  BFUICellTypeObjectEx* made = BFUICellTypeObjectEx::CreateForType(type, m_CellTypeObjectParent->GetTransform());
  if (made != nullptr) m_Visuals.emplace_back(made);
  return made;
}

BFUICellTypeObjectEx* BFUICellObjectEx::FindCellTypeObject(CellTypeObjectExType type) const {
  for (const auto& v : m_Visuals)
    if (v && v->Type() == type) return v.Get();
  return nullptr;
}

// Unlike the cell view, this doesn't switch on high depth. A caller that wants the visual raised
// does so after showing it, as BFUIBoardOverlays does for cement.
void BFUICellObjectEx::ShowCellTypeObjectType(CellTypeObjectExType type) {
  BFUICellTypeObjectEx* v = GetOrCreate(type, true);
  if (v == nullptr) return;
  v->SetActive(true);
  v->ResetInfo();
}

// Returning the visual to its own parent first undoes any raising, so a later show starts from the
// normal depth unless the caller raises it again.
void BFUICellObjectEx::HideCellTypeObjectType(CellTypeObjectExType type) {
  BFUICellTypeObjectEx* v = FindCellTypeObject(type);
  if (v == nullptr) return;
  v->ReturnParent();
  v->SetActive(false);
}

bool BFUICellObjectEx::IsShowCellTypeObjectType(CellTypeObjectExType type) const {
  const BFUICellTypeObjectEx* v = FindCellTypeObject(type);
  return v != nullptr && v->GetActive();
}

void BFUICellObjectEx::SetActiveHighDepth(bool active) {
  for (auto& v : m_Visuals)
    if (v && v->GetActive()) v->SetActiveHighDepth(active);
}

// --- decoration ---

BFUICellDecorateObject* BFUICellDecorateObject::Create(engine::Transform* parent) {
  return Copy<BFUICellDecorateObject>(parent, "UICellDecorateObject");
}

// Sets the main sprite's picture and turns its gradient off. The low sprite is prepared but stays
// hidden.
bool BFUICellDecorateObject::Initialize(std::string_view atlas, std::string_view spriteName) {
  SetInfo(atlas, spriteName);
  SetGradient(false);
  m_DecoCellSprite->GetGameObject()->SetActive(false);
  // The low sprite has two switches, its object's active state and its own enabled flag, and needs
  // both to be seen. Starting with the object off and the flag on means
  // SetActiveDecoCellSprite(true) alone is enough to show it.
  m_DecoCellSprite->SetEnabled(true);
  return true;
}

void BFUICellDecorateObject::SetInfo(std::string_view atlas, std::string_view spriteName) {
  m_Sprite->SetAtlas(atlas);
  m_Sprite->SetSpriteName(std::string(spriteName));
}

// Passes the sprite's present gradient colours back in, so switching the gradient off and on again
// doesn't lose them.
void BFUICellDecorateObject::SetGradient(bool on) {
  m_Sprite->SetGradient(on, m_Sprite->GradientTop(), m_Sprite->GradientBottom());
}
void BFUICellDecorateObject::SetColor(engine::Color colour) { m_Sprite->SetColor(colour); }
void BFUICellDecorateObject::SetActive(bool active) { GetGameObject()->SetActive(active); }
void BFUICellDecorateObject::SetActiveSprite(bool enabled) { m_Sprite->SetEnabled(enabled); }
void BFUICellDecorateObject::SetActiveDecoCellSprite(bool active) {
  m_DecoCellSprite->GetGameObject()->SetActive(active);
}
void BFUICellDecorateObject::SetEnableDecoCellSprite(bool enabled) { m_DecoCellSprite->SetEnabled(enabled); }

void BFUICellDecorateObject::SetDecoCellSprite(std::string_view atlas, std::string_view spriteName) {
  m_DecoCellSprite->SetAtlas(atlas);
  m_DecoCellSprite->SetSpriteName(std::string(spriteName));
}

void BFUICellDecorateObject::SetDecoCellSpriteColor(engine::Color colour) { m_DecoCellSprite->SetColor(colour); }
void BFUICellDecorateObject::SetParent(engine::Transform* parent) { Attach(GetGameObject(), parent); }
void BFUICellDecorateObject::SetLocalPosition(float x, float y) { GetTransform()->SetLocalPosition({x, y, 0}); }

// Moves the low sprite alone under another parent, so it can be drawn apart from the main one. A
// null parent or the present one changes nothing.
void BFUICellDecorateObject::SetDecoCellParent(engine::Transform* parent) {
  engine::GameObject* low = m_DecoCellSprite->GetGameObject();
  if (parent == nullptr || low->GetTransform()->Parent() == parent) return;
  // No position is set by hand here, in contrast to the cell's floor sprite, which passes false
  // and is then placed explicitly.
  low->GetTransform()->SetParent(parent, true);
  low->SetLayer(parent->GetGameObject()->Layer());
  m_DecoCellSprite->ParentHasChanged();
}

// Counterpart of SetDecoCellParent; calling it while the low sprite is already at home does
// nothing, so it can be repeated.
void BFUICellDecorateObject::ReturnDecoCellParent() {
  engine::GameObject* low = m_DecoCellSprite->GetGameObject();
  if (low->GetTransform()->Parent() == GetTransform()) return;
  low->GetTransform()->SetParent(GetTransform(), true);
  m_DecoCellSprite->ParentHasChanged();
}
