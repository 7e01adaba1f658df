/*
 * Draws one board block as a widget whose nested transforms each carry one kind of motion, so that
 * moves, swaps, virtual offsets, bounces and scaling add up without overwriting each other.
 * CreateAndActive supplies a widget from a shared pool or from a template copy; SetInfo then ties
 * it to a block uid and wipes the previous state, and ApplyBlock turns the block model into
 * visuals picked by integer type code. Visuals sit in one list per widget, found by code, made on
 * first need and hidden rather than removed when the block changes. Update advances the alpha fade
 * and the virtual tweens, while the bounce moves only when UpdateBounce is called with its elapsed
 * time. Touch events go to the receiver given to SetInfo until Clear drops it.
 */
#include "game/presentation/view/ui_block.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/box_collider.h"
#include "engine/motion/tweens.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"
#include "game/presentation/view/block_touch.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/presentation/view/ui_block_object_parts.h"
#include "game/presentation/view/view_templates.h"
#include "game/rules/model/board_block.h"
#include "game/toolkit/ui_template_file.h"

#include <algorithm>

namespace {

// Accepts null, so callers can pass a reference's target without checking it first.
void ResetLocal(engine::GameObject* o) {
  if (o == nullptr) return;
  o->GetTransform()->SetLocalPosition({0, 0, 0});
  o->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
  o->GetTransform()->SetLocalScale({1, 1, 1});
}

// One queue for the whole program, created on first use. An entry's object may be gone by the time
// it is read, so the readers below check each reference.
std::deque<engine::Ref<BFUIBlock>>& PoolQueue() {
  static std::deque<engine::Ref<BFUIBlock>> queue;
  return queue;
}

// Gives the visual type code for a gimmick kind, for example 7 for G_Brick. Kinds without an entry
// give 0, which ApplyBlock takes as "show nothing in this range". The codes have to stay within 1
// to BlockEnd, because that is the range ApplyBlock clears when the block changes.
int32_t GimmickTypeOf(BlockKind kind) {
  switch (kind) {
    case BlockKind::G_Brick:
      return 7;
    case BlockKind::G_Chocolate:
      return 8;
    case BlockKind::G_Duck1x1:
      return 9;
    case BlockKind::G_LineDecreaser:
      return 10;
    case BlockKind::G_LineDecreaserMatch:
      return 11;
    case BlockKind::G_HeartRingBox:
      return 12;
    case BlockKind::G_Frog:
      return 13;
    case BlockKind::G_FrogGoal:
      return 14;
    case BlockKind::G_LadyBug:
      return 15;
    case BlockKind::G_Bee:
      return 16;
    case BlockKind::G_Firecracker:
      return 17;
    case BlockKind::G_RainbowBomb:
      return 18;
    case BlockKind::G_RainbowBombMatch:
      return 19;
    case BlockKind::G_FireFly:
      return 20;
    case BlockKind::G_Clock:
      return 21;
    case BlockKind::G_LinkBrick:
      return 22;
    case BlockKind::G_Mushroom:
      return 23;
    case BlockKind::G_Duck2x2:
      return 24;
    case BlockKind::G_Gingerbread:
      return 25;
    case BlockKind::G_CookieBox2x2:
      return 26;
    case BlockKind::G_Oven:
      return 27;
    case BlockKind::G_Butterfly:
      return 28;
    case BlockKind::G_Balloon:
      return 29;
    case BlockKind::G_IceBrickBox2x2:
      return 30;
    case BlockKind::G_RabbitCandy:
      return 31;
    case BlockKind::G_RabbitCandyBox:
      return 32;
    case BlockKind::G_BigCandy2x2:
      return 33;
    case BlockKind::G_WingBomb:
      return 34;
    case BlockKind::G_StripeBomb:
      return 35;
    case BlockKind::G_BigBomb:
      return 36;
    case BlockKind::G_Harp:
      return 37;
    case BlockKind::G_DiamondBomb:
      return 38;
    case BlockKind::G_Cuckoo:
      return 39;
    case BlockKind::G_Mirror:
      return 40;
    case BlockKind::G_Sweater:
      return 41;
    case BlockKind::G_CarpetBundle:
      return 42;
    case BlockKind::G_Ruler:
      return 43;
    case BlockKind::G_Gargoyle:
      return 44;
    case BlockKind::G_Pig:
      return 45;
    case BlockKind::G_Light3x3:
      return 46;
    case BlockKind::G_Flowerpot:
      return 47;
    // The gift box has no code of its own; it shows its picture on the last code of the range.
    case BlockKind::G_GiftBox:
      return static_cast<int32_t>(BlockType::BlockEnd);
    default:
      return 0;
  }
}

}  // namespace

// --- pool ---

BFUIBlock* BFUIBlockPool::Take() {
  // Oldest first. References whose widget no longer exists are dropped on the way, so nullptr
  // means that no usable widget was left.
  auto& q = PoolQueue();
  while (!q.empty()) {
    BFUIBlock* b = q.front().Get();
    q.pop_front();
    if (b != nullptr) return b;
  }
  return nullptr;
}

// Queues a widget for reuse but neither hides nor resets it. A widget already in the queue is
// ignored; a second entry would let Take hand the same widget to two owners.
void BFUIBlockPool::Enqueue(BFUIBlock* block) {
  if (block == nullptr) return;
  auto& q = PoolQueue();
  if (std::any_of(q.begin(), q.end(), [&](const engine::Ref<BFUIBlock>& r) { return r.Get() == block; })) return;
  q.emplace_back(block);
}

// Removes dead references before counting, so the result covers only widgets that Take could
// return.
int32_t BFUIBlockPool::Count() {
  auto& q = PoolQueue();
  q.erase(std::remove_if(q.begin(), q.end(), [](const engine::Ref<BFUIBlock>& r) { return !r; }), q.end());
  return static_cast<int32_t>(q.size());
}

void BFUIBlockPool::Clear() { PoolQueue().clear(); }

// --- life cycle ---

BFUIBlock* BFUIBlock::CreateAndActive(engine::Transform* parent) {
  // A pooled widget comes back with its old uid, receiver and visuals, so SetInfo has to run
  // before it stands for a new block. With a null parent it also stays where it last hung.
  if (BFUIBlock* pooled = BFUIBlockPool::Take()) {
    pooled->SetActive(true);
    if (parent != nullptr) pooled->SetParent(parent);
    return pooled;
  }
  return CreateInstance(parent);
}

// Registers the template path once and returns at once when the path is known. The lambda runs
// when the template is built: it adds the component and binds each part by its path in the file,
// so renaming an object there breaks the binding here.
void BFUIBlock::EnsureTemplate() {
  if (engine::Engine::Current().GetResources().HasTemplate(kTemplatePath)) return;
  bf_widgets::RegisterUiTemplateFile(kTemplateFile, kTemplatePath, [](engine::GameObject& root) {
    engine::SetLayerRecursive(&root, engine::kUiLayer);
    auto* block = root.AddComponent<BFUIBlock>();
    // The chain from the outside in: TransferRoot takes the world position, ReserveSwap the swap
    // tween, VirtualPosition the summed tweens, BounceParent the bounce, BounceGroup the scale,
    // and Visible the shift that hides the block. Each motion writes only to its own object.
    block->m_TransferRoot = bf_ref::ObjectAt(root, "TransferRoot");
    block->m_ReserveSwapTransferRoot = bf_ref::ObjectAt(root, "TransferRoot/ReserveSwap");
    block->m_twReserveSwapTransferRoot = bf_ref::At<engine::TweenPosition>(root, "TransferRoot/ReserveSwap");
    constexpr std::string_view virtualPosition = "TransferRoot/ReserveSwap/VirtualPosition";
    block->m_VirtualPositionTransform = bf_ref::ObjectAt(root, virtualPosition);
    const std::string bounce = std::string(virtualPosition) + "/BounceParent";
    block->m_BounceParent = bf_ref::ObjectAt(root, bounce);
    block->m_BounceGroup = bf_ref::ObjectAt(root, bounce + "/BounceGroup");
    block->m_twScale = bf_ref::At<engine::TweenScale>(root, bounce + "/BounceGroup");
    const std::string objectRoot = bounce + "/BounceGroup/BlockObjectRoot";
    block->m_BlockObjectRootTransform = bf_ref::ObjectAt(root, objectRoot);
    block->m_VisibleTransform = bf_ref::ObjectAt(root, objectRoot + "/Visible");
    block->m_BlockObjectParent = bf_ref::ObjectAt(root, objectRoot + "/Visible/BlockObjects");
    // The touch target rides with the block's world position, not with its shakes.
    block->m_DragColliderWidget = bf_ref::At<engine::Sprite>(root, "TransferRoot/DragCollider");
    block->m_DragCollider = bf_ref::At<engine::BoxCollider>(root, "TransferRoot/DragCollider");
    if (block->m_DragColliderWidget) {
      // The file's touch target is one cell: its size is the cell the footprints count in.
      block->m_CellSize = block->m_DragColliderWidget->Width();
      // Kept as the base depth: ResetDragCollider restores it and CalcOffsetPosition counts down
      // from it for large blocks.
      block->m_ColliderDepth = block->m_DragColliderWidget->Depth();
      // Only a touch area: it draws nothing.
      block->m_DragColliderWidget->SetAtlas(std::shared_ptr<engine::Atlas>());
      block->m_DragColliderWidget->GetGameObject()->AddComponent<BFUIBlockTouch>()->Block = block;
    }
  });
}

// Copies the cached template and checks the parts that later calls dereference without a test of
// their own. Returns nullptr when the copy failed or one of those parts is missing.
BFUIBlock* BFUIBlock::CreateInstance(engine::Transform* parent) {
  static BFViewTemplates::CachedTemplate widget;
  engine::GameObject* root = widget.Copy(parent, "UIBlockObject", [] {
    EnsureTemplate();
    return engine::Resources::Load(kTemplatePath);
  });
  auto* block = root != nullptr ? root->GetComponent<BFUIBlock>() : nullptr;
  if (block == nullptr || !block->m_DragCollider || !block->m_BlockObjectParent || !block->m_twScale ||
      !block->m_twReserveSwapTransferRoot) {
    // A broken file would leave a widget without its parts; nothing can show on it.
    engine::LogError("{}: the block widget is missing a part", kTemplateFile);
    // The incomplete copy is already in the scene under the parent, so it has to be destroyed here
    // before giving up.
    if (root != nullptr) engine::Object::Destroy(root);
    return nullptr;
  }
  // Remembered so that a later SetParent with the same parent returns early.
  if (parent != nullptr) block->m_ParentObject = parent->GetGameObject();
  block->ResetDragCollider();
  block->SetVisible(true);
  return block;
}

// Starts the widget's use for a new block. Old visuals go first, so the reset only has to treat
// those the cache setting keeps. Everything is hidden afterwards; ApplyBlock has to follow before
// a picture shows. The result is always true.
bool BFUIBlock::SetInfo(uint32_t blockUid, IBFBlockTouchReceiver* inputState) {
  m_BlockUid = blockUid;
  m_InputState = inputState;
  DestroyBlockObjectAll();
  ResetInfo();
  SetColliderEnable(true);
  return true;
}

// Puts every motion layer, the fade, the gray mode and the touch area back to rest, then hides all
// visuals. Visuals stay in the list, so the next ShowBlockObjectType can reuse them.
void BFUIBlock::ResetInfo() {
  m_BlockObjectRootTransform->SetActive(true);
  DeactiveGrayMode();
  SetScale(1.0f);
  StopScaleTween();
  ResetVirtualPos();
  EndBounce();
  ResetAlphaDirectInfo();
  ResetDragCollider();
  ResetReserveSwapTransferRoot();
  HideBlockObjectAll();
}

// Without a receiver the touch handlers do nothing, so a widget that is put aside no longer
// reports input. The visuals stay as they are, with their animations stopped.
void BFUIBlock::Clear() {
  m_InputState = nullptr;
  for (auto& v : m_BlockObjectList)
    if (v) v->StopAnim();
}

// With the cache setting on, visuals are only deactivated and stay listed for reuse by type. With
// it off, or with no property data loaded, they are destroyed and the list is emptied.
void BFUIBlock::DestroyBlockObjectAll() {
  const BFBlockPropertyData* p = BFSingleton<BFBlockPropertyData>::Instance();
  const bool keep = p != nullptr && p->GetUIBlockObjectCache();
  for (auto& v : m_BlockObjectList) {
    if (!v) continue;
    v->SetActive(false);
    if (!keep) engine::Object::Destroy(v->GetGameObject());
  }
  if (!keep) m_BlockObjectList.clear();
}

void BFUIBlock::EnqueueCache() { BFUIBlockPool::Enqueue(this); }

// Null or the current parent changes nothing, so the local transform is then kept as well. A real
// change resets it to the new parent's origin.
void BFUIBlock::SetParent(engine::Transform* parent) {
  if (parent == nullptr || m_ParentObject.Get() == parent->GetGameObject()) return;
  m_ParentObject = parent->GetGameObject();
  GetTransform()->SetParent(parent, false);
  ResetLocal(GetGameObject());
  // Comes after the move, so that the widgets are told once the new parent is in place.
  engine::Widget::NotifyParentChanged(GetGameObject());
}

// --- visuals ---

int32_t BFUIBlock::VisualType(const BFUIBlockObject* v) { return v->BlockObjectType(); }

// Appends without looking for an existing visual of the type; FindBlockObject does that first,
// which keeps the list to one entry per type. Returns nullptr and adds nothing when creation
// fails.
BFUIBlockObject* BFUIBlock::CreateAndAddBlockObject(int32_t type) {
  BFUIBlockObject* v = BFUIBlockObject::Create(type, m_BlockObjectParent->GetTransform());
  if (v == nullptr) return nullptr;
  ResetLocal(v->GetGameObject());
  v->Initialzie();
  m_BlockObjectList.emplace_back(v);
  return v;
}

// Finds hidden visuals too, so a match does not mean that it shows. Type 0 stands for no visual
// and is never created.
BFUIBlockObject* BFUIBlock::FindBlockObject(int32_t type, bool create) {
  for (auto& v : m_BlockObjectList)
    if (v && v->BlockObjectType() == type) return v.Get();
  if (create && type != 0) return CreateAndAddBlockObject(type);
  return nullptr;
}

// A visual that already shows is left untouched, so applying the same block again does not restart
// or reset it. One that was hidden is activated first and then reset.
void BFUIBlock::ShowBlockObjectType(int32_t type, bool create) {
  BFUIBlockObject* v = FindBlockObject(type, create);
  if (v == nullptr || v->IsActive()) return;
  v->SetActive(true);
  v->ResetInfo();
  v->ResetSpriteDepth();
}

// Visuals that report IsAutoDeactive are left active here; HideBlockObjectAll hides them
// regardless.
void BFUIBlock::HideBlockObjectType(int32_t type, bool create) {
  BFUIBlockObject* v = FindBlockObject(type, create);
  if (v != nullptr && !v->IsAutoDeactive()) v->SetActive(false);
}

// Both ends of the range are included. A keepType outside it, such as 0, hides the whole range;
// with 7 kept in 1 to BlockEnd, every other listed block visual is hidden and props are not
// touched.
void BFUIBlock::ClearBlockObjectExcludeTypeInRange(int32_t keepType, int32_t minType, int32_t maxType) {
  for (auto& v : m_BlockObjectList) {
    if (!v) continue;
    const int32_t t = v->BlockObjectType();
    if (t >= minType && t <= maxType && t != keepType) HideBlockObjectType(t, false);
  }
}

// False both for a hidden visual and for a type that was never made.
bool BFUIBlock::IsShowBlockObjectType(int32_t type) const {
  for (const auto& v : m_BlockObjectList)
    if (v && v->BlockObjectType() == type) return v->IsActive();
  return false;
}

void BFUIBlock::StopBlockObjectAnimAll() {
  for (const auto& v : m_BlockObjectList)
    if (v) v->StopAnim();
}

// Only active visuals play the clip; one shown later does not join in.
void BFUIBlock::PlayBlockObjectAnimationAll(BlockObjectAnimKind state, float speed, bool stopFirst) {
  const std::string_view clip = BlockAnimStateClipName(state);
  for (const auto& v : m_BlockObjectList)
    if (v && v->IsActive()) v->PlayAnimation(clip, speed, stopFirst);
}

// The longest clip among the active visuals, so that a caller waiting this long outlasts all of
// them at normal speed. It is 0 when nothing is active.
float BFUIBlock::GetBlockObjectAnimationLength(BlockObjectAnimKind state) const {
  const std::string_view clip = BlockAnimStateClipName(state);
  float longest = 0.0f;
  for (const auto& v : m_BlockObjectList)
    if (v && v->IsActive()) longest = std::max(longest, v->GetAnimationLength(clip));
  return longest;
}

void BFUIBlock::HideBlockObjectAll() {
  for (auto& v : m_BlockObjectList)
    if (v) v->SetActive(false);
}

void BFUIBlock::ActiveGrayMode() {
  for (auto& v : m_BlockObjectList)
    if (v && v->IsActive()) v->OnActiveGrayMode();
}

// Reaches hidden visuals too, unlike ActiveGrayMode: one that was hidden while gray would
// otherwise still be gray when shown again.
void BFUIBlock::DeactiveGrayMode() {
  for (auto& v : m_BlockObjectList)
    if (v) v->OnDeactiveGrayMode();
}

bool BFUIBlock::GetActiveJam() const {
  for (const auto& v : m_BlockObjectList)
    if (v && v->IsActive() && v->GetActiveJam()) return true;
  return false;
}

void BFUIBlock::SetActiveJam(bool on) {
  for (auto& v : m_BlockObjectList)
    if (v && v->IsActive()) v->SetActiveJam(on);
}

void BFUIBlock::PlayHighlight() {
  for (auto& v : m_BlockObjectList)
    if (v && v->IsActive()) v->PlayHighlight();
}

// Applies to hidden visuals as well as active ones.
void BFUIBlock::SetActiveIdleParticle(bool on) {
  for (auto& v : m_BlockObjectList)
    if (v) v->SetActiveIdleParticle(on);
}

// Only active visuals that opt in through IsUseAddSpriteDepth are shifted.
void BFUIBlock::AddSpriteDepth(int32_t depth) {
  for (auto& v : m_BlockObjectList)
    if (v && v->IsActive() && v->IsUseAddSpriteDepth()) v->SetAddDepth(depth);
}

// Shows up to three visuals at once: the block, its prop and its outer prop, each with its own
// range of type codes. For each, the code is worked out first, the rest of the range is hidden,
// and then the chosen visual is shown and filled with values. A code of 0 leaves that range empty.
void BFUIBlock::ApplyBlock(const BFBoardBlock& block) {
  int32_t code = 0;
  switch (block.Kind) {
    case BlockKind::None:
    case BlockKind::Normal:
      // A normal block without a play colour has no picture, so code 0 hides whatever the cell
      // showed before.
      code = board_rules::IsPlayColor(block.Color) ? static_cast<int32_t>(BlockType::Normal) : 0;
      break;
    case BlockKind::Fish:
      code = static_cast<int32_t>(BlockType::Fish);
      break;
    case BlockKind::StripeX:
    case BlockKind::StripeY:
      code = static_cast<int32_t>(BlockType::Stripe);
      break;
    case BlockKind::Diagonal:
      code = static_cast<int32_t>(BlockType::Diagonal);
      break;
    case BlockKind::CandyBomb:
    case BlockKind::CandyBombExt:
      code = static_cast<int32_t>(BlockType::CandyBomb);
      break;
    case BlockKind::CandyRainbow:
      code = static_cast<int32_t>(BlockType::Rainbow);
      break;
    default:
      code = GimmickTypeOf(block.Kind);
      break;
  }
  ClearBlockObjectExcludeTypeInRange(code, 1, static_cast<int32_t>(BlockType::BlockEnd));
  if (code != 0) {
    ShowBlockObjectType(code, true);
    // The class of the visual decides how it is filled: coloured blocks take colour and kind,
    // gimmicks take a sprite name, hit points and extras for certain kinds.
    if (auto* coloured = GetBlockObject<BFUIBlockObject_BlockBase>(code)) {
      coloured->SetBlockInfo(block.Color, block.Kind);
      if (code != static_cast<int32_t>(BlockType::Diagonal)) coloured->SetActiveShadowSprite(true);
    } else if (auto* g = GetBlockObject<BFUIBlockObject_Gimmick>(code)) {
      g->SetSpriteName(BFBoardSpriteNames::KindSpriteName(block.Kind));
      // G_HeartRingBox shows Value01 as its count; the other kinds show GimmickHP.
      g->SetHP(block.Kind == BlockKind::G_HeartRingBox ? block.Value01 : block.GimmickHP);
      if (block.Kind == BlockKind::G_LinkBrick) g->SetLinkBrickHP(0, block.GimmickHP);
      if (block.Kind == BlockKind::G_Clock) g->SetValueLabel(block.Value01);
      if (auto* light = dynamic_cast<BFUIBlockObject_Light3x3*>(g)) light->InitValue(block.GimmickHP, block.Value01);
      // Colour gimmicks take their colour from Value01Init rather than from the block's Color;
      // G_RainbowBomb uses Color. Other kinds get no colour.
      if (board_rules::IsColorGimmickKind(block.Kind) || block.Kind == BlockKind::G_RainbowBomb)
        g->SetBlockType(board_rules::IsColorGimmickKind(block.Kind) ? static_cast<BlockColor>(block.Value01Init)
                                                                    : block.Color);
    }
  }
  // Prop values count from 1 while the codes start at PropStart, hence the minus one: value 1
  // gives PropStart and value 3 gives PropStart + 2.
  int32_t prop = 0;
  if (block.Prop != BlockPropKind::None)
    prop = static_cast<int32_t>(BlockType::PropStart) + static_cast<int32_t>(block.Prop) - 1;
  ClearBlockObjectExcludeTypeInRange(prop, static_cast<int32_t>(BlockType::PropStart),
                                     static_cast<int32_t>(BlockType::PropEnd));
  if (prop != 0) {
    ShowBlockObjectType(prop, true);
    if (auto* g = GetBlockObject<BFUIBlockObject_Gimmick>(prop)) {
      // The colour box picks its sprite from colour and hit points together; other props need the
      // hit points only.
      if (block.Prop == BlockPropKind::ColorBox)
        g->SetSprite(block.Color, block.PropHP);
      else
        g->SetHP(block.PropHP);
    }
  }
  // Cement is the only outer prop with a visual here; any other value clears the range.
  const int32_t ext = block.PropExt == BlockPropExtKind::Cement ? static_cast<int32_t>(BlockType::Cement) : 0;
  ClearBlockObjectExcludeTypeInRange(ext, static_cast<int32_t>(BlockType::PropExtStart),
                                     static_cast<int32_t>(BlockType::PropExtEnd));
  if (ext != 0) {
    ShowBlockObjectType(ext, true);
    if (auto* g = GetBlockObject<BFUIBlockObject_Gimmick>(ext)) g->SetHP(block.PropExtHP);
  }
  // The touch area follows the block's kind, so it has to be refitted whenever the kind may have
  // changed, also when shrinking back to one cell.
  CalcOffsetPosition(block.Kind, false);
}

// --- motion ---

void BFUIBlock::SetWorldPosition(engine::Vector2 position) {
  // Moves TransferRoot and not the widget's own transform, so the touch target and all inner
  // motion travel along.
  m_TransferRoot->GetTransform()->SetPosition({position.x, position.y, 0});
}

// Hides by moving the pictures to m_HiddenLocalPosition, not by deactivating them. They remain
// active, so the calls that skip inactive visuals still reach them.
void BFUIBlock::SetVisible(bool visible) {
  m_VisibleTransform->GetTransform()->SetLocalPosition(visible ? engine::Vector3{0, 0, 0} : m_HiddenLocalPosition);
  m_IsVisible = visible;
}

// Writes the same scale that the tween from PlayScaleTween drives, so a running tween replaces
// this value.
void BFUIBlock::SetScale(float scale) { m_BounceGroup->GetTransform()->SetLocalScale({scale, scale, scale}); }

// Starts from zero on every call, not from the present offset, so a call during a running move
// jumps back to the start first.
void BFUIBlock::PlayReserveSwapLocalPosition(float duration, engine::Vector2 offset) {
  engine::TweenPosition* t = m_twReserveSwapTransferRoot.Get();
  t->SetDuration(duration);
  t->SetFrom({0, 0, 0});
  t->SetTo({offset.x, offset.y, 0});
  t->SetStyle(engine::TweenStyle::Once);
  t->ResetToBeginning();
  t->PlayForward();
}

engine::Vector3 BFUIBlock::GetReserveSwapLocalPosition() const {
  return m_ReserveSwapTransferRoot->GetTransform()->LocalPosition();
}

// The tween is switched off before the reset; left running, it would move the object away again.
void BFUIBlock::ResetReserveSwapTransferRoot() {
  m_twReserveSwapTransferRoot->SetEnabled(false);
  ResetLocal(m_ReserveSwapTransferRoot.Get());
}

// Starts from the present scale, so interrupting an earlier scale tween causes no jump.
void BFUIBlock::PlayScaleTween(float duration, float scale) {
  engine::TweenScale* t = m_twScale.Get();
  t->SetDuration(duration);
  t->SetFrom(m_BounceGroup->GetTransform()->LocalScale());
  t->SetTo({scale, scale, scale});
  t->SetStyle(engine::TweenStyle::Once);
  t->ResetToBeginning();
  t->PlayForward();
}

void BFUIBlock::StopScaleTween() {
  m_twScale->SetEnabled(false);
  SetScale(1.0f);
}

float BFUIBlock::Scale() const { return m_BounceGroup->GetTransform()->LocalScale().x; }

// Adds kVirtualTweens position tweens and as many scale tweens to one object. They only produce
// values, which the update functions sum and write to the transform, so several can play at once.
void BFUIBlock::MakeVirtualTweens() {
  if (m_VirtualTweensMade) return;
  // Made on first use rather than at wake-up, so a widget made before the tuning asset loaded
  // still gets its tweens; the curves fall back to linear without it.
  m_VirtualTweensMade = true;
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  for (int i = 0; i < kVirtualTweens; ++i) {
    auto* pos = m_VirtualPositionTransform->AddComponent<engine::TweenVector3>();
    auto* scale = m_VirtualPositionTransform->AddComponent<engine::TweenVector3>();
    for (engine::TweenVector3* t : {pos, scale}) {
      t->SetEnabled(false);
      t->SetStyle(engine::TweenStyle::Once);
    }
    if (p != nullptr) {
      pos->SetCurve(p->m_BlockVirtualEffectAnimation);
      scale->SetCurve(p->m_BlockVirtualScaleEffectAnimation);
    }
    m_FreeVirtualPosTweens.push_back(pos);
    m_FreeVirtualScaleTweens.push_back(scale);
  }
}

// Takes the tween that has been free the longest and restarts it. When all are playing the request
// is dropped without notice and the running ones go on.
void BFUIBlock::PlayVirtual(std::vector<engine::TweenVector3*>& free, std::vector<engine::TweenVector3*>& playing,
                            engine::Vector3 from, engine::Vector3 to, float delay, float duration, bool /*scale*/) {
  // Has to come before the empty check, because the first call fills the very list that `free`
  // refers to.
  MakeVirtualTweens();
  if (free.empty()) return;
  engine::TweenVector3* t = free.front();
  free.erase(free.begin());
  playing.push_back(t);
  t->SetDelay(delay);
  t->SetDuration(duration);
  t->SetFrom(from);
  t->SetTo(to);
  t->ResetToBeginning();
  t->PlayForward();
}

void BFUIBlock::PlayVirtualPos(engine::Vector3 from, engine::Vector3 to, float delay, float duration) {
  PlayVirtual(m_FreeVirtualPosTweens, m_PlayingVirtualPosTweens, from, to, delay, duration, false);
}

// The values are offsets from normal size, not scales: {0.2, -0.2, 0} shows as {1.2, 0.8, 1}, and
// zero means no change.
void BFUIBlock::PlayVirtualScale(engine::Vector3 from, engine::Vector3 to, float delay, float duration) {
  PlayVirtual(m_FreeVirtualScaleTweens, m_PlayingVirtualScaleTweens, from, to, delay, duration, true);
}

// Adds up all playing tweens and moves finished ones to the free list. A finished tween still
// counts in this sum and is gone from the next, so one that does not end at zero lets its block
// jump back by that amount.
engine::Vector3 BFUIBlock::SumVirtual(std::vector<engine::TweenVector3*>& free,
                                      std::vector<engine::TweenVector3*>& playing) {
  engine::Vector3 sum{0, 0, 0};
  // Runs backwards because erasing shifts only the later entries, which have already been visited.
  for (size_t i = playing.size(); i-- > 0;) {
    engine::TweenVector3* t = playing[i];
    sum = sum + t->Value();
    if (!t->Enabled()) {
      playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(i));
      free.push_back(t);
    }
  }
  return sum;
}

void BFUIBlock::UpdateVirtualPos() {
  m_VirtualPositionTransform->GetTransform()->SetLocalPosition(
      SumVirtual(m_FreeVirtualPosTweens, m_PlayingVirtualPosTweens));
}

void BFUIBlock::UpdateVirtualScale() {
  m_VirtualPositionTransform->GetTransform()->SetLocalScale(
      engine::Vector3{1, 1, 1} + SumVirtual(m_FreeVirtualScaleTweens, m_PlayingVirtualScaleTweens));
}

// Stops all virtual motion at once. Each tween has to return to the list of its own sort, since
// position and scale tweens carry different curves.
void BFUIBlock::ResetVirtualPos() {
  for (auto* list : {&m_PlayingVirtualPosTweens, &m_PlayingVirtualScaleTweens}) {
    auto& free = list == &m_PlayingVirtualPosTweens ? m_FreeVirtualPosTweens : m_FreeVirtualScaleTweens;
    for (engine::TweenVector3* t : *list) {
      t->SetEnabled(false);
      free.push_back(t);
    }
    list->clear();
  }
  ResetLocal(m_VirtualPositionTransform.Get());
}

// One free tween of either sort is enough, and a widget that has not made its tweens yet also
// counts as having room.
bool BFUIBlock::IsExistDeactivePossibleVirtualTweenContainer() const {
  return !m_VirtualTweensMade || !m_FreeVirtualPosTweens.empty() || !m_FreeVirtualScaleTweens.empty();
}

engine::Vector3 BFUIBlock::VirtualLocalPosition() const {
  return m_VirtualPositionTransform->GetTransform()->LocalPosition();
}
engine::Vector3 BFUIBlock::VirtualLocalScale() const {
  return m_VirtualPositionTransform->GetTransform()->LocalScale();
}

namespace {
// The bounce's shape, in pixels and seconds: a hop of this many pixels per unit of height,
// three hops dying away, a squash on impact and the time an interrupted bounce fades in.
constexpr float kBounceHopPixels = 3.0f;
constexpr float kBounceHops = 3.0f;
constexpr float kBounceSquash = 0.14f;
constexpr float kBounceFadeSeconds = 0.12f;
constexpr float kPiF = 3.14159265f;
}  // namespace

// Records the bounce without moving anything; UpdateBounce does the moving. Without the tuning
// data or its bounce curve the call has no effect. If a bounce is already running, its present
// offset is kept to be faded out, so the new one does not start with a jump.
void BFUIBlock::StartBounce(float height, BoardDirection direction) {
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  if (p == nullptr || !p->m_BlockBounceAnim) return;
  engine::Transform* t = m_BounceParent->GetTransform();
  m_BounceFadePosition = m_Bouncing ? t->LocalPosition() : engine::Vector3{0, 0, 0};
  // Stored as the difference from normal size, so that it can be faded to zero and added on top of
  // the new bounce.
  m_BounceFadeScale = m_Bouncing ? t->LocalScale() - engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0};
  m_BounceHeight = height;
  m_BounceDirection = direction;
  m_Bouncing = true;
}

// Takes the time since the bounce began, not a frame step, so the pose depends on that time alone.
// Past the total time the block rests, but it still counts as bouncing until EndBounce.
void BFUIBlock::UpdateBounce(float seconds) {
  if (!m_Bouncing) {
    ResetLocal(m_BounceParent.Get());
    return;
  }
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  // A missing or non-positive total falls back to one second, which also keeps the division below
  // valid.
  const float total =
      p != nullptr && p->m_BlockFulldownstepBounceTotalTime > 0.0f ? p->m_BlockFulldownstepBounceTotalTime : 1.0f;
  // The hop touches zero at u = 0, 1/3, 2/3 and 1. At u = 1/6 the sine is 1, so a height of 1
  // gives 3 * exp(-0.667), about 1.54 pixels.
  const float u = std::clamp(seconds / total, 0.0f, 1.0f);
  // Along the fall's axis: the hop back against the fall; across it: nothing.
  const float hop =
      kBounceHopPixels * m_BounceHeight * std::exp(-4.0f * u) * std::fabs(std::sin(kBounceHops * kPiF * u));
  // One short pulse: the sine is through at u = 1/8 and the cap holds it near zero after that. At
  // u = 1/16 the squash is 0.14 * exp(-0.875), about 0.058.
  const float squash = kBounceSquash * std::exp(-14.0f * u) * std::sin(kPiF * std::min(1.0f, u * 8.0f));
  float along = 0.0f;
  bool vertical = true;
  switch (m_BounceDirection) {
    case BoardDirection::Top:
      along = hop;
      break;
    case BoardDirection::Bottom:
      along = -hop;
      break;
    case BoardDirection::Left:
      along = -hop;
      vertical = false;
      break;
    case BoardDirection::Right:
      along = hop;
      vertical = false;
      break;
  }
  // Measured in seconds and not in u, so the leftover of an interrupted bounce fades equally fast
  // whatever the total: half is left after 0.06 s and nothing after 0.12 s.
  const float fade = std::max(0.0f, 1.0f - seconds / kBounceFadeSeconds);
  engine::Vector3 position = vertical ? engine::Vector3{0, along, 0} : engine::Vector3{along, 0, 0};
  // Shrinks along the bounce axis and widens across it by the same amount.
  engine::Vector3 scale =
      vertical ? engine::Vector3{1 + squash, 1 - squash, 1} : engine::Vector3{1 - squash, 1 + squash, 1};
  position = position + m_BounceFadePosition * fade;
  scale = scale + m_BounceFadeScale * fade;
  m_BounceParent->GetTransform()->SetLocalPosition(position);
  m_BounceParent->GetTransform()->SetLocalScale(scale);
}

void BFUIBlock::EndBounce() {
  m_Bouncing = false;
  m_BounceFadePosition = m_BounceFadeScale = {0, 0, 0};
  ResetLocal(m_BounceParent.Get());
}

engine::Vector3 BFUIBlock::BounceLocalScale() const { return m_BounceParent->GetTransform()->LocalScale(); }

// A duration that is not positive shows the block fully at once; the test is written so that NaN
// ends up there too. Otherwise the curve's first value is applied right away, before the next
// Update.
void BFUIBlock::PlayAlphaShowDirect(float duration, const engine::AnimationCurve& curve) {
  if (!(duration > 0.0f)) {
    ResetAlphaDirectInfo();
    return;
  }
  m_AlphaCurve = curve;
  m_AlphaPlaying = true;
  m_AlphaDuration = duration;
  m_AlphaTime = 0.0f;
  ApplyAlpha(curve.Evaluate(0.0f));
}

// Alpha is set back to 1 only if a fade was running, so an idle reset leaves the sprites' alpha
// alone.
void BFUIBlock::ResetAlphaDirectInfo() {
  const bool fading = m_AlphaPlaying;
  m_AlphaPlaying = false;
  m_AlphaTime = 0.0f;
  if (fading) ApplyAlpha(1.0f);
}

// Reaches only visuals derived from BFUIBlockObject_BlockBase, hidden ones included; gimmicks and
// empty entries fail the cast and are skipped. The clamp catches curves that overshoot.
void BFUIBlock::ApplyAlpha(float alpha) {
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  for (auto& v : m_BlockObjectList)
    if (auto* block = dynamic_cast<BFUIBlockObject_BlockBase*>(v.Get())) block->SetSpriteAlpha(a);
}

engine::Vector3 BFUIBlock::BounceLocalPosition() const { return m_BounceParent->GetTransform()->LocalPosition(); }

void BFUIBlock::Update() {
  if (m_AlphaPlaying) {
    m_AlphaTime += engine::Time::DeltaTime();
    // The end goes through the reset, so the block finishes fully opaque whatever the curve's last
    // value is. It also keeps the curve's input below 1.
    if (m_AlphaTime >= m_AlphaDuration) {
      ResetAlphaDirectInfo();
    } else {
      ApplyAlpha(m_AlphaCurve.Evaluate(m_AlphaTime / m_AlphaDuration));
    }
  }
  // Until the first virtual tween is requested, the virtual transform is not written. After that
  // it is set every frame, and with nothing playing the sums give position zero and scale one.
  if (!m_VirtualTweensMade) return;
  UpdateVirtualPos();
  UpdateVirtualScale();
}

// --- touch ---

void BFUIBlock::ResetDragCollider() {
  // Back to one cell at the base depth, centred on the block.
  m_OffsetPos = {0, 0};
  m_DragColliderWidget->SetDimensions(m_CellSize, m_CellSize);
  m_DragColliderWidget->SetDepth(m_ColliderDepth);
  m_DragColliderWidget->GetTransform()->SetLocalPosition({0, 0, 0});
  // Has to follow the size change, as the collider takes its area from the widget.
  m_DragCollider->FitToWidget();
}

// With `single` set, the area is one cell whatever the kind.
void BFUIBlock::CalcOffsetPosition(BlockKind kind, bool single) {
  // A multi-cell block's target covers its footprint from the anchor cell, just under the
  // single cells' so that a block on top of it still takes the touch.
  int w = m_CellSize, h = m_CellSize, depth = m_ColliderDepth;
  if (!single) {
    const int cells = board_rules::Is3x3Kind(kind) ? 3 : board_rules::Is2x2Kind(kind) ? 2 : 1;
    if (cells > 1) {
      w = h = cells * m_CellSize;
      depth = m_ColliderDepth - 1;
    }
  }
  // Shifts the centre right and down so that the anchor stays the top left cell. With a cell size
  // of 80, a 2x2 block is 160 wide and its offset is {40, -40}; a single cell gives {0, 0}.
  m_OffsetPos = {static_cast<float>(w - m_CellSize) / 2.0f, static_cast<float>(m_CellSize - h) / 2.0f};
  m_DragColliderWidget->SetDimensions(w, h);
  m_DragColliderWidget->SetDepth(depth);
  m_DragColliderWidget->GetTransform()->SetLocalPosition({m_OffsetPos.x, m_OffsetPos.y, 0});
  m_DragCollider->FitToWidget();
}

void BFUIBlock::SetColliderEnable(bool on) { m_DragCollider->SetEnabled(on); }

// The handlers pass on only the uid from the last SetInfo, and do nothing while no receiver is
// set.
void BFUIBlock::OnClickEnter() {
  if (m_InputState != nullptr) m_InputState->ClickBlock(m_BlockUid);
}

void BFUIBlock::OnDragStartBlock() {
  if (m_InputState != nullptr) m_InputState->BeginSwapDrag(m_BlockUid);
}

void BFUIBlock::OnDragOverBlock() {
  if (m_InputState != nullptr) m_InputState->DragOverBlock(m_BlockUid);
}

// Ends the drag without naming a block, so the receiver has to know which drag is running.
void BFUIBlock::OnDragEndBlock() {
  if (m_InputState != nullptr) m_InputState->EndSwapDrag();
}
