#pragma once
// The character panels of the in-game screen: one per player of the stage, in player order.
// A stage set-up parks the panels of the last stage and takes them back (or makes new ones) for
// the players of this one, so a stage restarted in the same scene builds no panel anew. The
// screen and the board's flights find the panels through it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class BFStagePlayState;
class BFUIActorObject;
class IngameActor;
class IngamePlayerList;
enum class IngamePlayerKind : int32_t;

class BFUIActorObjectManager : public engine::Cloneable<BFUIActorObjectManager> {
 public:
  // Panels for every player of the list, each set up for the stage (BFUIActorObject::Initialize)
  // and shown. False, and the panels as they were, without players.
  bool Initialize(const IngamePlayerList* players, const BFStagePlayState* playState, int32_t bestClearedLevel,
                  int32_t unlockLevel, std::function<void(uint32_t itemId)> onSelectItem);
  // The same for the actors given, in order (the players' actors).
  bool Initialize(const std::vector<const IngameActor*>& actors, const BFStagePlayState* playState,
                  int32_t bestClearedLevel, int32_t unlockLevel, std::function<void(uint32_t itemId)> onSelectItem);
  // The first active panel; none without one.
  BFUIActorObject* GetUIActorObject() const;
  BFUIActorObject* GetUIActorObjectByType(IngamePlayerKind kind) const;
  BFUIActorObject* GetUIActorObjectByPlayerID(const std::string& playerId) const;
  int32_t ActiveCount() const { return static_cast<int32_t>(m_Active.size()); }
  int32_t ParkedCount() const { return static_cast<int32_t>(m_Parked.size()); }

  // Every active panel hidden and parked.
  void ClearUIActorObjects();
  // Fan-out to every active panel.
  void SetActiveActorObjectAll(bool on);
  void SetActorState(int32_t state);
  void SyncCounts();
  // Every panel, active or parked, forgotten.
  void Release();

 private:
  BFUIActorObject* TakePanel();

  std::vector<engine::Ref<BFUIActorObject>> m_Active;
  std::vector<engine::Ref<BFUIActorObject>> m_Parked;
};
