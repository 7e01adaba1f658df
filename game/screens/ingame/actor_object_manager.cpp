/*
 * Keeps the character panels in two lists, active and parked. Initialize parks the active panels,
 * then takes one for each actor, reusing parked ones before it copies the template. The lookups
 * and fan-out calls walk only the active list and skip references whose panel is gone.
 */
#include "game/screens/ingame/actor_object_manager.h"

#include "engine/core/resources.h"
#include "game/core/object_util.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/stage/ingame_player.h"

bool BFUIActorObjectManager::Initialize(const IngamePlayerList* players, const BFStagePlayState* playState,
                                        int32_t bestClearedLevel, int32_t unlockLevel,
                                        std::function<void(uint32_t itemId)> onSelectItem) {
  // Returns before the active panels are touched. A null player in the list is passed over, and a
  // list that yields no actor is refused by the overload below.
  if (players == nullptr) return false;
  std::vector<const IngameActor*> actors;
  for (int32_t i = 0; i < players->Count(); ++i)
    if (const IngamePlayer* player = players->GetAt(i)) actors.push_back(&player->Actor);
  return Initialize(actors, playState, bestClearedLevel, unlockLevel, std::move(onSelectItem));
}

bool BFUIActorObjectManager::Initialize(const std::vector<const IngameActor*>& actors,
                                        const BFStagePlayState* playState, int32_t bestClearedLevel,
                                        int32_t unlockLevel, std::function<void(uint32_t itemId)> onSelectItem) {
  if (actors.empty()) return false;
  // Parking comes first so that TakePanel can hand the same panels back. With A and B active and
  // one actor next, both are parked, A is taken and B stays parked.
  ClearUIActorObjects();
  for (const IngameActor* actor : actors) {
    BFUIActorObject* panel = actor != nullptr ? TakePanel() : nullptr;
    // A null actor or a failed copy skips that entry but not the rest, so true can come with fewer
    // panels than actors; ActiveCount() tells how many there are.
    if (panel == nullptr) continue;
    panel->Initialize(actor, bestClearedLevel, unlockLevel, onSelectItem, playState);
    BFObjectUtil::SetActive(panel->GetGameObject(), true);
    m_Active.emplace_back(panel);
  }
  return true;
}

BFUIActorObject* BFUIActorObjectManager::TakePanel() {
  // Takes from the front, so the panels parked longest go first. References to panels destroyed
  // meanwhile are dropped on the way.
  while (!m_Parked.empty()) {
    engine::Ref<BFUIActorObject> parked = m_Parked.front();
    m_Parked.erase(m_Parked.begin());
    if (parked) return parked.Get();
  }
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(BFUIActorObject::TemplatePath));
  auto* panel = copy != nullptr ? copy->GetComponent<BFUIActorObject>() : nullptr;
  if (panel == nullptr) return nullptr;
  copy->GetTransform()->SetParent(GetTransform(), false);
  return panel;
}

BFUIActorObject* BFUIActorObjectManager::GetUIActorObject() const {
  for (const auto& panel : m_Active)
    if (panel) return panel.Get();
  return nullptr;
}

BFUIActorObject* BFUIActorObjectManager::GetUIActorObjectByType(IngamePlayerKind kind) const {
  // The first match in player order wins when several players share a kind.
  for (const auto& panel : m_Active)
    if (panel && panel->PlayerKind() == kind) return panel.Get();
  return nullptr;
}

BFUIActorObject* BFUIActorObjectManager::GetUIActorObjectByPlayerID(const std::string& playerId) const {
  for (const auto& panel : m_Active)
    if (panel && panel->ActorUID() == playerId) return panel.Get();
  return nullptr;
}

void BFUIActorObjectManager::ClearUIActorObjects() {
  for (auto& panel : m_Active) {
    if (!panel) continue;
    BFObjectUtil::SetActive(panel->GetGameObject(), false);
    // Parked panels are only hidden: they keep their buttons, model and weapon for the next
    // Initialize.
    m_Parked.push_back(panel);
  }
  m_Active.clear();
}

void BFUIActorObjectManager::SetActiveActorObjectAll(bool on) {
  for (const auto& panel : m_Active)
    if (panel) BFObjectUtil::SetActive(panel->GetGameObject(), on);
}

void BFUIActorObjectManager::SetActorState(int32_t state) {
  for (const auto& panel : m_Active)
    if (panel) panel->SetCharcaterState(state);
}

void BFUIActorObjectManager::SyncCounts() {
  for (const auto& panel : m_Active)
    if (panel) panel->SyncCounts();
}

void BFUIActorObjectManager::Release() {
  // Drops the references only; the panel objects are neither hidden nor destroyed here.
  m_Active.clear();
  m_Parked.clear();
}
