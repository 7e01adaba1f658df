// The character panels of the screen: one per player, found by kind and player id, parked at
// the next stage's set-up and taken back rather than made anew.
#include <memory>

#include "game/screens/ingame/actor_object_manager.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/stage/ingame_player.h"
#include "tests/support/screens/popup_scene.h"

namespace {

class ActorObjectManager : public velmira_testing::PopupScene {
 public:
  // The templates are registered before the manager is attached, and the list starts with a single
  // player of kind Me and id "me". Each lookup in the tests therefore has one possible match.
  ActorObjectManager() {
    BFUIIngameMain::RegisterTemplates();
    m_Manager = Child("Actors")->AddComponent<BFUIActorObjectManager>();
    auto me = std::make_unique<IngamePlayer>();
    me->Init(IngamePlayerKind::Me, "me");
    m_Players.Add(std::move(me));
  }
  // This body runs before the base scene is torn down, so the players are let go while the scene
  // still stands.
  ~ActorObjectManager() override { m_Players.Release(); }

  BFUIActorObjectManager* m_Manager = nullptr;
  IngamePlayerList m_Players;
};

TEST_F(ActorObjectManager, APanelPerPlayerFoundByKindAndId) {
  EXPECT_EQ(m_Manager->GetUIActorObject(), nullptr);
  ASSERT_TRUE(m_Manager->Initialize(&m_Players, nullptr, 1, 0, {}));
  BFUIActorObject* panel = m_Manager->GetUIActorObject();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
  EXPECT_EQ(m_Manager->GetUIActorObjectByType(IngamePlayerKind::Me), panel);
  EXPECT_EQ(m_Manager->GetUIActorObjectByPlayerID("me"), panel);
  // An unknown id gives null; it does not fall back to the only panel there is.
  EXPECT_EQ(m_Manager->GetUIActorObjectByPlayerID("someone"), nullptr);
  EXPECT_EQ(panel->GetTransform()->Parent(), m_Manager->GetTransform());
}

TEST_F(ActorObjectManager, ARestartedStageTakesItsParkedPanelBack) {
  ASSERT_TRUE(m_Manager->Initialize(&m_Players, nullptr, 1, 0, {}));
  // The pointer is kept to prove identity. The parked panel stays alive, so an equal address after
  // the next set-up means the same panel, not a new one.
  BFUIActorObject* first = m_Manager->GetUIActorObject();
  m_Manager->ClearUIActorObjects();
  EXPECT_EQ(m_Manager->ActiveCount(), 0);
  EXPECT_EQ(m_Manager->ParkedCount(), 1);
  EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(m_Manager->Initialize(&m_Players, nullptr, 1, 0, {}));
  EXPECT_EQ(m_Manager->GetUIActorObject(), first);
  EXPECT_EQ(m_Manager->ParkedCount(), 0);
  EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
  // A set-up without players leaves the panels as they were.
  IngamePlayerList nobody;
  // An empty list and a null list are both refused. The refusal has to come before any parking, or
  // the active count below would be 0 instead of 1.
  EXPECT_FALSE(m_Manager->Initialize(&nobody, nullptr, 1, 0, {}));
  EXPECT_FALSE(m_Manager->Initialize(nullptr, nullptr, 1, 0, {}));
  EXPECT_EQ(m_Manager->GetUIActorObject(), first);
  EXPECT_EQ(m_Manager->ActiveCount(), 1);
}

}  // namespace
