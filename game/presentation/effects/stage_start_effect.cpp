/*
 * Plays the banner that opens a stage and sends its mission and boost icons to their targets.
 * StartDirect registers for input, prepares backgrounds and icons, and plays the clip. An event in
 * that clip only raises a flag; the next OnUpdate launches the icon movers with the time that is
 * left. The banner finishes when the clip's length has passed, and hiding or destroying it ends
 * the input registration.
 */
#include "game/presentation/effects/stage_start_effect.h"

#include "engine/motion/animation.h"
#include "engine/motion/clip_binding.h"
#include "engine/ui/grid.h"
#include "engine/ui/sprite.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/stage_start_mission_mover.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/rules/model/stage_play_state.h"

#include <algorithm>

namespace {
void Show(engine::GameObject* o, bool active) {
  if (o != nullptr) o->SetActive(active);
}
}  // namespace

void BFUIEffect_StageStartDirect::OnInitialize() {
  engine::GameObject* root = GetGameObject();
  m_LockerGroup = EffectPart(root, "Locker");
  m_NormalModeBG = EffectPart(root, "Banner/NormalBG");
  m_HardModeBG = EffectPart(root, "Banner/HardBG");
  m_DailyModeBG = EffectPart(root, "Banner/DailyBG");
  m_Animation = root->GetComponent<engine::Animation>();
  m_MissionIconGroup = EffectPartComponent<BFUIMissionIconGroup>(root, "Banner/Missions");
  m_BoostGrid = EffectPartComponent<engine::Grid>(root, "Banner/Boosts");
  // Emptied first so that a repeated initialization does not append the same slots again.
  m_BoostIconMover.clear();
  m_BoostIconList.clear();
  if (engine::GameObject* grid = EffectPart(root, "Banner/Boosts")) {
    for (int i = 0; i < grid->GetTransform()->ChildCount(); ++i) {
      engine::GameObject* slot = grid->GetTransform()->GetChild(i)->GetGameObject();
      // Both lists get an entry for each slot, even a null one, so an index means the same slot in
      // either list.
      m_BoostIconMover.emplace_back(slot->GetComponent<BFStageStartDirectMissionMover>());
      m_BoostIconList.emplace_back(EffectPartComponent<engine::Sprite>(slot, "Icon"));
    }
  }
  if (auto* relay = root->GetComponent<engine::AnimationEventHandlers>())
    relay->SetHandler("OnPlayMissionMove", [this](const engine::AnimationEvent&) { OnPlayMissionMove(); });
  m_Duration = ClipLength();
}

float BFUIEffect_StageStartDirect::ClipLength() const {
  // Without an animation the length is 0, and the banner finishes on its first update.
  return m_Animation ? m_Animation->GetClipLength(m_AnimationClipName) : 0.0f;
}

void BFUIEffect_StageStartDirect::StartDirect(const BFStagePlayState& playState,
                                              std::vector<engine::Vector3> missionTargets, bool useScreenLocker,
                                              const std::vector<uint32_t>& boostList, engine::Vector3 boostTarget) {
  // Paired with the removal in OnHide and OnDestroy.
  BFInputHelper::AddLastIfAny(this);
  m_MissionTargets = std::move(missionTargets);
  m_HasTargets = true;
  // Drops a request left over from an earlier run, which would launch the icons too early.
  m_MoveRequested = false;
  if (m_MissionIconGroup) m_MissionIconGroup->Initialize(&playState.Missions);

  Show(m_NormalModeBG.Get(), false);
  Show(m_HardModeBG.Get(), false);
  Show(m_DailyModeBG.Get(), false);
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  // Slot i shows the i-th constant boost item; the shorter list sets the limit.
  const size_t icons = std::min(GameConstants::BoostItemUIDList.size(), m_BoostIconList.size());
  for (size_t i = 0; i < icons; ++i) {
    engine::Sprite* sprite = m_BoostIconList[i].Get();
    std::shared_ptr<BFItemData> item =
        items != nullptr ? items->GetItemByUID(GameConstants::BoostItemUIDList[i]) : nullptr;
    // A slot whose item is not found keeps the picture it had.
    if (sprite == nullptr || item == nullptr) continue;
    // The atlas is set before the name, since the sprite is found by name within its atlas.
    if (!item->IconAtlas.empty()) sprite->SetAtlas(item->IconAtlas);
    sprite->SetSpriteName(item->IconSprite);
    if (sprite->GetAtlasSprite() != nullptr) sprite->MakePixelPerfect();
  }
  // All three backgrounds were hidden above, so a reused banner shows just the one for this
  // difficulty.
  switch (playState.Difficulty) {
    case StageDifficulty::Normal:
      Show(m_NormalModeBG.Get(), true);
      break;
    case StageDifficulty::Hard:
      Show(m_HardModeBG.Get(), true);
      break;
    case StageDifficulty::Daily:
      Show(m_DailyModeBG.Get(), true);
      break;
  }
  // With the screen's own start locker in use the banner needs none.
  Show(m_LockerGroup.Get(), !useScreenLocker);

  if (m_MissionIconGroup) {
    for (int i = 0; i < m_MissionIconGroup->GetActiveMissionIconObjectCount(); ++i) {
      BFUIIngameMissionIconObject* icon = m_MissionIconGroup->GetMissionIconObject(i);
      if (icon == nullptr || !icon->IsActive()) continue;
      auto* mover = icon->GetGameObject()->GetComponent<BFStageStartDirectMissionMover>();
      // Added here because OnUpdate only looks for a mover and skips icons that have none.
      if (mover == nullptr) mover = icon->GetGameObject()->AddComponent<BFStageStartDirectMissionMover>();
      mover->ResetDirectInfo();
    }
  }
  for (auto& mover : m_BoostIconMover)
    if (mover) mover->SetActive(false);
  const size_t boosts = std::min(boostList.size(), m_BoostIconMover.size());
  for (size_t i = 0; i < boosts; ++i) {
    BFStageStartDirectMissionMover* mover = m_BoostIconMover[i].Get();
    // A zero entry leaves its slot hidden without shifting the others: {5, 0, 7} shows slots 0 and
    // 2.
    if (boostList[i] == 0 || mover == nullptr) continue;
    mover->SetActive(true);
    mover->ResetPosition();
    mover->ResetDirectInfo();
  }
  // Laid out after the slots are switched, so the grid works with the final set of active ones.
  if (m_BoostGrid) m_BoostGrid->Reposition();
  m_BoostTarget = boostTarget;
  m_Duration = ClipLength();
  if (m_Animation) m_Animation->Play(m_AnimationClipName, true);
}

void BFUIEffect_StageStartDirect::OnPlayMissionMove() {
  // Before the first StartDirect and after OnDestroy there are no targets, and the event is
  // ignored.
  if (m_HasTargets) m_MoveRequested = true;
}

// Answers true to every event, whatever its content, for as long as the banner is registered.
bool BFUIEffect_StageStartDirect::OnInputEvent(BFInputEvent /*inputEvent*/) { return true; }

void BFUIEffect_StageStartDirect::OnUpdate() {
  if (m_MoveRequested) {
    // Cleared before launching, so one clip event starts the movers once.
    m_MoveRequested = false;
    // Every icon lands exactly when the banner ends.
    const float left = m_Duration - m_ElapsedTime;
    // Targets pair with mission icons by index; an index without an icon or mover is skipped.
    for (size_t i = 0; i < m_MissionTargets.size() && m_MissionIconGroup; ++i) {
      BFUIIngameMissionIconObject* icon = m_MissionIconGroup->GetMissionIconObject(static_cast<int32_t>(i));
      auto* mover = icon != nullptr ? icon->GetGameObject()->GetComponent<BFStageStartDirectMissionMover>() : nullptr;
      if (mover != nullptr) mover->StartDirect(left, m_MissionTargets[i]);
    }
    // All boosts fly to one shared target, and slots hidden by StartDirect stay out.
    for (auto& mover : m_BoostIconMover)
      if (mover && mover->GetGameObject()->ActiveSelf()) mover->StartDirect(left, m_BoostTarget);
  }
  if (m_ElapsedTime >= m_Duration) Finish();
}

void BFUIEffect_StageStartDirect::OnHide() {
  BFInputHelper::RemoveIfAny(this);
  BFUIEffect::OnHide();
}

void BFUIEffect_StageStartDirect::OnDestroy() {
  // Covers a banner destroyed without being hidden first, so the input helper does not keep a
  // pointer to it.
  BFInputHelper::RemoveIfAny(this);
  m_MissionTargets.clear();
  m_HasTargets = false;
}
