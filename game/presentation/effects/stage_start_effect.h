#pragma once
// The stage-start banner: shows the stage's missions and boosters, swallows the back key and
// pause while it plays, and at its clip's cue flies the icons to their places in the screen so
// that they land exactly when the banner ends.
#include "game/core/input_helper.h"
#include "game/presentation/effects/ui_effect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Grid;
class Sprite;
}  // namespace engine
class BFStagePlayState;
class BFStageStartDirectMissionMover;
class BFUIMissionIconGroup;

class BFUIEffect_StageStartDirect : public engine::Cloneable<BFUIEffect_StageStartDirect, BFUIEffect>,
                                    public IInputHandler {
 public:
  // Added to the owner's base order: the banner and its locker draw over the board's panels
  // (depths from about 10 to 30) and under the popups (from 100).
  static constexpr int kSortingOrderFactor = 60;
  std::string m_AnimationClipName = "StageStart";

  void StartDirect(const BFStagePlayState& playState, std::vector<engine::Vector3> missionTargets, bool useScreenLocker,
                   const std::vector<uint32_t>& boostList, engine::Vector3 boostTarget);
  // The clip's cue.
  void OnPlayMissionMove();
  float GetDuration() const { return m_Duration; }
  bool OnInputEvent(BFInputEvent inputEvent) override;

  BFUIMissionIconGroup* MissionIconGroup() const { return m_MissionIconGroup.Get(); }
  const std::vector<engine::Ref<BFStageStartDirectMissionMover>>& BoostIconMovers() const { return m_BoostIconMover; }
  engine::GameObject* LockerGroup() const { return m_LockerGroup.Get(); }

 protected:
  void OnInitialize() override;
  void OnHide() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  float ClipLength() const;

  engine::Ref<engine::GameObject> m_LockerGroup, m_NormalModeBG, m_HardModeBG, m_DailyModeBG;
  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<BFUIMissionIconGroup> m_MissionIconGroup;
  engine::Ref<engine::Grid> m_BoostGrid;
  std::vector<engine::Ref<BFStageStartDirectMissionMover>> m_BoostIconMover;
  std::vector<engine::Ref<engine::Sprite>> m_BoostIconList;
  std::vector<engine::Vector3> m_MissionTargets;
  bool m_HasTargets = false;
  bool m_MoveRequested = false;
  engine::Vector3 m_BoostTarget;
  float m_Duration = 0.0f;
};
