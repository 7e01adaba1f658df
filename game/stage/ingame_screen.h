#pragma once
// The in-game screen as the board sees it: anchors of skill and item flights, and the warnings
// it shows. The screen (BFUIIngameMain) and its character panels (BFUIActorObject) implement
// these.
#include "engine/core/math.h"
#include "game/data/board_types.h"

#include <cstdint>

// One character panel of the screen.
class IIngameActorPanel {
 public:
  virtual ~IIngameActorPanel() = default;
  virtual engine::Vector3 GetCenterSkillIconObjectWorldPos() const = 0;
  virtual engine::Vector3 GetRandomItemIconObjectWorldPosBySKillRefUID(uint32_t skillRefUid) const = 0;
  virtual engine::Vector3 GetRandomSkillIconWorldPosition() const = 0;
};

class IIngameScreen {
 public:
  virtual ~IIngameScreen() = default;
  // Null when the screen has no panel at that index.
  virtual IIngameActorPanel* GetUIActorObject(int32_t index) const = 0;
  virtual engine::Vector3 GetCenterTargetWorldPosition() const = 0;
  virtual engine::Vector3 GetCenterItemIconObjectWorldPosBySKillRefUID(uint32_t skillRefUid) const = 0;
  virtual engine::Vector3 GetSkillStartWorldPos() const = 0;
  // The weapon's charge changed outside a collection (a skill filled it); a screen that shows
  // the charge reads it again.
  virtual void SyncCurrSkillCollectCount() {}
  // The skill buttons take their charged or plain look from the charge (the end of the flight
  // that shows a charged weapon).
  virtual void UpdateActiveSkillUI() {}
  // The remaining moves fell to the warning count: the character warns with the moves left.
  virtual void ShowRemainTurnBalloon(int32_t /*remaining*/) {}

  // --- the player's hand; a screen that shows none ignores them ---
  // The mark on the block a first tap chose, and its removal.
  virtual void PlaySelectedBlockDirect(BoardCoord /*cell*/) {}
  virtual void StopSelectedBlockDirect() {}
  // The block-select mode of the weapon skill (skillUid) or a booster (itemId; the other is 0):
  // the overlay over the board and the cancel button placed on the button that started it.
  virtual void StartBlockSelectMode(bool /*instant*/) {}
  virtual void SetActiveItemCancelBtn(bool /*active*/) {}
  virtual void SetActiveSkillCancelBtn(bool /*active*/) {}
  virtual void SetBlockModeCancelBtnPosition(uint32_t /*skillUid*/, uint32_t /*itemId*/) {}
  virtual void CancelBlockSelectMode() {}
  // The booster buttons read their slots again.
  virtual void UpdateItemButtonActiveAll() {}
};
