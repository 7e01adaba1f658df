/*
 * Drives three gimmick visuals whose numbered child objects are switched, faded or flashed one by
 * one. A bind step walks the template's children once and fills lists, and the list positions then
 * serve as direction or value indexes, so the numbering in the template matters. After binding,
 * the setters only toggle, re-depth or tween what the lists hold and create nothing. Each visual's
 * reset runs the gimmick base's reset first and then clears its own parts. The light and the big
 * candy come out of a reset with their parts hidden and need InitValue or SetBigCandyValueType to
 * show something again.
 */
#include "game/presentation/view/ui_block_object_parts.h"

#include "engine/motion/tweens.h"
#include "engine/ui/sprite.h"
#include "game/core/object_util.h"
#include "game/rules/model/board_util.h"
#include "game/toolkit/gray_scale_converter.h"

namespace {

// Yields an empty ref when no such child exists, and the bind loops use that to find the end of a
// numbered run.
engine::Ref<engine::GameObject> Numbered(engine::GameObject& root, const std::string& name, int32_t i) {
  return bf_ref::ObjectAt(root, name + std::to_string(i));
}

}  // namespace

// --- light ---

void BFUIBlockObject_Light3x3Item::SetHpActive(int32_t hp) {
  // Plates fill from index 0 upwards: with three plates, hp 2 shows plates 0 and 1 and hides plate
  // 2; zero or less hides them all.
  for (size_t i = 0; i < m_SpriteList.size(); ++i)
    m_SpriteList[i]->GetGameObject()->SetActive(static_cast<int32_t>(i) < hp);
}

// Picks the last plate SetHpActive leaves on, so hp 2 gives plate 1. With three plates, hp 0 and
// hp 4 both fall back to plate 0.
engine::Sprite* BFUIBlockObject_Light3x3Item::GetHPSprite(int32_t hp) const {
  if (m_SpriteList.empty()) return nullptr;
  const int32_t i = hp - 1;
  return (i >= 0 && i < static_cast<int32_t>(m_SpriteList.size()) ? m_SpriteList[static_cast<size_t>(i)]
                                                                  : m_SpriteList.front())
      .Get();
}

void BFUIBlockObject_Light3x3Item::SetDepth(int32_t depth) {
  for (auto& s : m_SpriteList) s->SetDepth(depth);
}

// Reads the first plate only, which is enough because SetDepth gives the whole stack one depth.
int32_t BFUIBlockObject_Light3x3Item::Depth() const { return m_SpriteList.empty() ? 0 : m_SpriteList.front()->Depth(); }

void BFUIBlockObject_Light3x3Item::SetGrayMode(bool grey) {
  for (auto& s : m_SpriteList) UIGrayScaleConverter::Attach(*s, grey ? 1.0f : 0.0f);
}

// Restarts the fade from its beginning even if one is running. The item stays active when the fade
// ends; InitValue or a reset switches it off.
void BFUIBlockObject_Light3x3Item::PlayHideTween() {
  m_twAlpha->ResetToBeginning();
  m_twAlpha->PlayForward();
}

// The tween has to stop first, or a fade still running would overwrite the alpha set on the plates
// here.
void BFUIBlockObject_Light3x3Item::ResetAlpha() {
  m_twAlpha->SetEnabled(false);
  for (auto& s : m_SpriteList) s->SetAlpha(1.0f);
}

bool BFUIBlockObject_Light3x3Item::IsFading() const { return m_twAlpha->Enabled(); }

void BFUIBlockObject_Light3x3::BindItems() {
  // One plate stack per direction index, at the light's edges.
  for (int32_t i = 0;; ++i) {
    // Stacks must be numbered from 0 without gaps, since the first missing number ends the search
    // and GetItem uses the list position as a direction index.
    engine::Ref<engine::GameObject> part = Numbered(*GetGameObject(), "Light3x3Item", i);
    if (!part) break;
    auto* item = part->AddComponent<BFUIBlockObject_Light3x3Item>();
    // A missing plate is skipped rather than padded, so the plates after it move down one place in
    // the list.
    for (int32_t p = 0; p < kPlates; ++p)
      if (auto plate = bf_ref::At<engine::Sprite>(*part, "Plate" + std::to_string(p)))
        item->m_SpriteList.push_back(plate);
    item->m_twAlpha = part->GetComponent<engine::TweenAlpha>();
    // The fade methods use the tween without a null check, so a stack whose template has none is
    // given one here.
    if (!item->m_twAlpha) item->m_twAlpha = part->AddComponent<engine::TweenAlpha>();
    m_ItemList.emplace_back(item);
  }
}

// A value selects the stack on the opposite side, not the one with its own index. Null when the
// opposite direction has no stack, and the callers here allow for that.
BFUIBlockObject_Light3x3Item* BFUIBlockObject_Light3x3::GetItem(int32_t value) const {
  const int32_t i = BFBoardUtil::OppositeDirection(value);
  return i >= 0 && i < static_cast<int32_t>(m_ItemList.size()) ? m_ItemList[static_cast<size_t>(i)].Get() : nullptr;
}

// Gives the position in the list, which is the direction after GetItem's flip and not the value
// passed to GetItem.
int32_t BFUIBlockObject_Light3x3::ItemIndex(const BFUIBlockObject_Light3x3Item* item) const {
  for (size_t i = 0; i < m_ItemList.size(); ++i)
    if (m_ItemList[i].Get() == item) return static_cast<int32_t>(i);
  return -1;
}

// Hidden stacks are updated too, because SetValue01WithTween shows another stack without touching
// its plates.
void BFUIBlockObject_Light3x3::SetHp(int32_t hp) {
  for (auto& item : m_ItemList) item->SetHpActive(hp);
}

void BFUIBlockObject_Light3x3::InitValue(int32_t hp, int32_t value) {
  SetHp(hp);
  // If the value has no stack this is null, no item matches it, and the loop below hides them all.
  const BFUIBlockObject_Light3x3Item* shown = GetItem(value);
  const int32_t depth = MainSprite()->Depth() + 1;
  for (auto& item : m_ItemList) {
    item->SetActive(item.Get() == shown);
    item->SetDepth(depth);
  }
}

void BFUIBlockObject_Light3x3::SetValue01WithTween(int32_t fromValue, int32_t toValue) {
  const int32_t depth = MainSprite()->Depth();
  if (BFUIBlockObject_Light3x3Item* old = GetItem(fromValue)) {
    // The old stack goes one step above the new one so that it fades out over it: with the main
    // sprite at depth 10, the old stack is at 12 and the new one at 11.
    old->SetDepth(depth + 2);
    old->PlayHideTween();
  }
  if (BFUIBlockObject_Light3x3Item* next = GetItem(toValue)) {
    next->SetActive(true);
    next->SetDepth(depth + 1);
    // This stack may have faded out when the light last left it, so its alpha is restored. When
    // both values are the same, it also cancels the fade started just above and the stack stays
    // visible.
    next->ResetAlpha();
  }
}

engine::Sprite* BFUIBlockObject_Light3x3::GetCurrPlateSprite(int32_t value, int32_t hp) const {
  const BFUIBlockObject_Light3x3Item* item = GetItem(value);
  return item != nullptr ? item->GetHPSprite(hp) : nullptr;
}

void BFUIBlockObject_Light3x3::OnResetInfo() {
  BFUIBlockObject_Gimmick::OnResetInfo();
  for (auto& item : m_ItemList) {
    item->ResetAlpha();
    item->SetActive(false);
  }
}

void BFUIBlockObject_Light3x3::OnActiveGrayMode() {
  BFUIBlockObject_Gimmick::OnActiveGrayMode();
  // Hidden stacks turn grey as well, so one that is shown later matches the rest of the visual.
  for (auto& item : m_ItemList) item->SetGrayMode(true);
}

void BFUIBlockObject_Light3x3::OnDeactiveGrayMode() {
  BFUIBlockObject_Gimmick::OnDeactiveGrayMode();
  for (auto& item : m_ItemList) item->SetGrayMode(false);
}

// --- big candy ---

void BFUIBlockObject_BigCandy2x2::BindTargets() {
  // One row of targets per value type; the last has none.
  for (int32_t variant = 0; variant < 3; ++variant) {
    engine::Ref<engine::GameObject> parent = Numbered(*GetGameObject(), "Targets", variant);
    if (!parent) continue;
    // The position in this list is compared with the numeric value type, so the parents have to be
    // present in the order 0, 1, 2.
    m_BigCandyTargetParentList.push_back(parent);
    if (variant == 2) continue;
    auto& list = variant == 0 ? m_BigCandyTargetList04 : m_BigCandyTargetList05;
    for (int32_t i = 0;; ++i) {
      engine::Ref<engine::GameObject> target = Numbered(*parent, "Target", i);
      if (!target) break;
      list.push_back(target);
    }
  }
}

// Hides both the targets and their parents; SetBigCandyValueType has to run afterwards to bring
// one row back.
void BFUIBlockObject_BigCandy2x2::OnResetInfo() {
  BFUIBlockObject_Gimmick::OnResetInfo();
  for (auto* list : {&m_BigCandyTargetList04, &m_BigCandyTargetList05, &m_BigCandyTargetParentList})
    for (auto& o : *list) o->SetActive(false);
}

void BFUIBlockObject_BigCandy2x2::SetBigCandyValueType(BigCandyValueType valueType, int32_t collectedMask) {
  std::vector<engine::Ref<engine::GameObject>>* list = valueType == BigCandyValueType::Color_4 ? &m_BigCandyTargetList04
                                                       : valueType == BigCandyValueType::Color_5
                                                           ? &m_BigCandyTargetList05
                                                           : nullptr;
  // Color_6 has no target list, so the call ends here and leaves the parents and targets as they
  // were.
  if (list == nullptr) return;
  for (size_t i = 0; i < m_BigCandyTargetParentList.size(); ++i)
    m_BigCandyTargetParentList[i]->SetActive(static_cast<int32_t>(i) == static_cast<int32_t>(valueType));
  for (size_t i = 0; i < list->size(); ++i) {
    // A target shows while its direction's bit is absent from the mask. If the mask holds only the
    // bit of direction 1, target 1 is hidden and the others stay; an index without a direction bit
    // is hidden whatever the mask.
    const int32_t bit = BFBoardUtil::DirectionBit(static_cast<int32_t>(i));
    (*list)[i]->SetActive(bit != 0 && (collectedMask & bit) == 0);
  }
}

// Reads the target's own switch, not that of the row it sits in. Any type other than Color_4 is
// looked up in the Color_5 list.
bool BFUIBlockObject_BigCandy2x2::IsTargetShown(BigCandyValueType list, int32_t i) const {
  const auto& targets = list == BigCandyValueType::Color_4 ? m_BigCandyTargetList04 : m_BigCandyTargetList05;
  return i >= 0 && i < static_cast<int32_t>(targets.size()) && targets[static_cast<size_t>(i)]->ActiveSelf();
}

// --- ruler ---

void BFBlockRulerAnimObject::PlayHitTween() {
  // A hit during a running flash is dropped, not restarted, so quick hits give one full flash and
  // the counter rises only when a flash really begins.
  if (!m_HitAlpha || m_HitAlpha->Enabled()) return;
  ++m_HitFlashStarts;
  m_HitAlpha->ResetToBeginning();
  m_HitAlpha->PlayForward();
}

void BFBlockRulerAnimObject::StopHitTween() {
  if (!m_HitAlpha) return;
  m_HitAlpha->SetEnabled(false);
  // Stopping alone would freeze the part at a half-way alpha; sampling at factor 1 puts it in the
  // flash's end state.
  m_HitAlpha->Sample(1.0f, true);
}

void BFUIBlockObject_Ruler::BindParts() {
  for (int32_t i = 0;; ++i) {
    engine::Ref<engine::GameObject> part = Numbered(*GetGameObject(), "RulerPart", i);
    if (!part) break;
    auto* anim = part->AddComponent<BFBlockRulerAnimObject>();
    // Unlike the light's stacks, a part without a tween gets none, and the hit methods check for
    // that.
    anim->m_HitAlpha = part->GetComponent<engine::TweenAlpha>();
    m_ObjectContainer.emplace_back(anim);
  }
}

BFBlockRulerAnimObject* BFUIBlockObject_Ruler::Part(int32_t i) const {
  return i >= 0 && i < static_cast<int32_t>(m_ObjectContainer.size()) ? m_ObjectContainer[static_cast<size_t>(i)].Get()
                                                                      : nullptr;
}

// Targets without a case of their own play "Center". The views refer to string literals, so they
// stay valid after the return.
std::string_view BFUIBlockObject_Ruler::GetStartClipName(int32_t target) {
  switch (target) {
    case 1:
      return "End";
    case 9999:
      return "Start_NotFloor";
    case 10000:
      return "Start_Floor";
    default:
      return "Center";
  }
}

// Parts are switched before the clip is played because PlayPartAnimation skips inactive ones.
// InitInfo(1, 2) shows part 2 alone and plays "End" on it; a direction without a part hides them
// all and plays nothing.
void BFUIBlockObject_Ruler::InitInfo(int32_t target, int32_t direction) {
  for (size_t i = 0; i < m_ObjectContainer.size(); ++i)
    m_ObjectContainer[i]->SetActive(static_cast<int32_t>(i) == direction);
  PlayPartAnimation(GetStartClipName(target));
}

// Target 10000 gives "EndToStart" and target 3 gives "EndToCenter". The part shown by InitInfo is
// kept, as the direction is not changed here.
void BFUIBlockObject_Ruler::PlayMovingAnimation(int32_t target) {
  PlayPartAnimation(target == 9999 || target == 10000 ? "EndToStart" : "EndToCenter");
}

void BFUIBlockObject_Ruler::PlayPartAnimation(std::string_view clip) {
  for (auto& p : m_ObjectContainer)
    if (p->IsActive()) p->PlayAnimation(clip);
}

void BFUIBlockObject_Ruler::PlayHitTween() {
  for (auto& p : m_ObjectContainer)
    if (p->IsActive()) p->PlayHitTween();
}

// Ends the flashes but leaves the parts switched as they were; the next InitInfo chooses which one
// shows.
void BFUIBlockObject_Ruler::OnResetInfo() {
  BFUIBlockObject_Gimmick::OnResetInfo();
  for (auto& p : m_ObjectContainer) p->StopHitTween();
}
