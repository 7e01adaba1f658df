// What the board's presentation handlers and the stage ask of the character panel on the real
// screen: the character's use-skill pose, the talk balloon with a praise line and the
// remaining-moves warning, which hide on their own.
#include <gmock/gmock.h>

#include <memory>

#include "engine/motion/animator.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/core/app_environment.h"
#include "game/core/singleton.h"
#include "game/data/tag_data_manager.h"
#include "game/presentation/handlers/direction_board_effects.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/character_model_object.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/stage/ingame_player.h"
#include "tests/engine/render/golden.h"
#include "tests/support/screens/popup_scene.h"

namespace {

constexpr uint32_t kPraiseTextId = 910001;

class CharacterDirection : public velmira_testing::PopupScene {
 public:
  CharacterDirection() {
    BFAppEnvironment::SetLanguage(BFLanguageType::ENG);
    BFSingleton<BFTagDataManager>::Create();
    BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
    tables->Root = std::make_shared<BFTagRoot>();
    BFTagStringTable& table = *tables->StringTable();
    table.Init(BFLanguageType::ENG, true, 0);
    table.SetText(BFLanguageType::ENG, kPraiseTextId, "Great!");
    table.SetText(BFLanguageType::ENG, BFUIActorObject::RemainTurnWarningTextId, "Only {0} moves left!");

    m_Actor.Init(IngamePlayerKind::Me, "me");
    BFUIIngameMain::RegisterTemplates();
    m_Screen = BFUIIngameMain::Create();
    m_Screen->SetParent(m_Root->GetTransform());
    m_Directions = std::make_unique<BFDirectionBoardEffects>(nullptr, nullptr, m_Screen, nullptr);
  }
  ~CharacterDirection() override { BFSingleton<BFTagDataManager>::SetInstance(nullptr); }

  BFUIActorObject* Panel() {
    BFUIActorObject* panel = m_Screen->InitActorPanel(&m_Actor, 20, 10, {});
    Frame();
    return panel;
  }
  static std::string_view StateOf(const BFUIActorObject* panel) {
    return panel->CharacterModel()->GetAnimator()->GetCurrentAnimatorStateInfo(0).name;
  }
  static float Scale(const BFUIActorObject* panel) { return panel->TalkBalloon()->GetTransform()->LocalScale().x; }
  static float Alpha(const BFUIActorObject* panel) {
    return panel->TalkBalloon()->GetComponent<engine::Sprite>()->Alpha();
  }

  IngameActor m_Actor;
  BFUIIngameMain* m_Screen = nullptr;
  std::unique_ptr<BFDirectionBoardEffects> m_Directions;
};

// The pose plays its clip once and the model goes back to its in-game idle; it can be taken
// again afterwards (the trigger is reset when the pose starts), but only once a frame.
TEST_F(CharacterDirection, TheUseSkillPosePlaysItsClipOnceAndCanBeTakenAgain) {
  BFUIActorObject* panel = Panel();
  ASSERT_NE(panel->CharacterModel(), nullptr);
  EXPECT_EQ(StateOf(panel), "Idle_Ingame");

  EXPECT_TRUE(m_Directions->SetCharacterUseSkill());
  EXPECT_FALSE(m_Directions->SetCharacterUseSkill()) << "a second state in the same frame";
  EXPECT_EQ(panel->CharacterState(), static_cast<int32_t>(CharacterState::UseSkill));
  Frame(2);
  const engine::AnimatorStateInfo pose = panel->CharacterModel()->GetAnimator()->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(pose.name, "UseSkill");
  ASSERT_GT(pose.length, 0.0f);

  Seconds(pose.length / pose.speed + 0.2);
  EXPECT_EQ(StateOf(panel), "Idle_Ingame");
  EXPECT_TRUE(m_Directions->SetCharacterUseSkill());
  Frame(2);
  EXPECT_EQ(StateOf(panel), "UseSkill");
}

TEST_F(CharacterDirection, TheTalkBalloonShowsTheLinePopsInFadesOutAndHidesAfterItsTime) {
  BFUIActorObject* panel = Panel();
  EXPECT_FALSE(panel->IsTalkBalloonShown()) << "hidden until a handler asks";

  m_Directions->ShowTalkBalloon(kPraiseTextId);
  ASSERT_TRUE(panel->IsTalkBalloonShown());
  EXPECT_EQ(panel->m_TalkBalloonLabel->Text(), "Great!");
  EXPECT_LT(Scale(panel), 1.0f) << "the balloon pops in from smaller";

  Seconds(BFUIActorObject::TalkBalloonPopTime + 0.1);
  EXPECT_FLOAT_EQ(Scale(panel), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);

  // Asked again while shown, the tween starts over and the balloon stays its full time again.
  Seconds(BFUIActorObject::TalkBalloonShowTime - 0.6);
  m_Directions->ShowTalkBalloon(kPraiseTextId);
  EXPECT_LT(Scale(panel), 1.0f);
  Seconds(BFUIActorObject::TalkBalloonShowTime - 0.2);
  ASSERT_TRUE(panel->IsTalkBalloonShown());
  EXPECT_LT(Alpha(panel), 1.0f) << "fading out near its end";
  Seconds(0.4);
  EXPECT_FALSE(panel->IsTalkBalloonShown());

  // A new stage's set-up starts with the balloon hidden even when a line was showing.
  m_Directions->ShowTalkBalloon(kPraiseTextId);
  m_Screen->InitActorPanel(&m_Actor, 20, 10, {});
  EXPECT_FALSE(panel->IsTalkBalloonShown());
}

// The screen's remaining-moves warning shows on the panel with the moves left, hides after its
// time, shows nothing while the presentation is ignored, and a new stage starts without it.
TEST_F(CharacterDirection, TheRemainingMovesWarningShowsTheMovesLeftAndHidesAfterItsTime) {
  m_Screen->ShowRemainTurnBalloon(3);  // no panel yet: nothing to show on
  BFUIActorObject* panel = Panel();
  ASSERT_NE(panel->RemainTurnBalloon(), nullptr);
  EXPECT_FALSE(panel->IsRemainTurnBalloonShown());

  IIngameScreen& screen = *m_Screen;
  screen.ShowRemainTurnBalloon(3);
  ASSERT_TRUE(panel->IsRemainTurnBalloonShown());
  EXPECT_EQ(panel->m_RemainTurnWarningBalloonLabel->Text(), "Only 3 moves left!");
  EXPECT_FALSE(panel->IsTalkBalloonShown()) << "the warning has a balloon of its own";
  Seconds(BFUIActorObject::TalkBalloonPopTime + 0.1);
  EXPECT_FLOAT_EQ(panel->RemainTurnBalloon()->GetTransform()->LocalScale().x, 1.0f);
  Seconds(BFUIActorObject::TalkBalloonShowTime);
  EXPECT_FALSE(panel->IsRemainTurnBalloonShown());

  m_Screen->SetIgnoreDirect(true);
  screen.ShowRemainTurnBalloon(4);
  EXPECT_FALSE(panel->IsRemainTurnBalloonShown()) << "shown while the presentation is ignored";
  m_Screen->SetIgnoreDirect(false);

  screen.ShowRemainTurnBalloon(2);
  EXPECT_EQ(panel->m_RemainTurnWarningBalloonLabel->Text(), "Only 2 moves left!");
  m_Screen->InitActorPanel(&m_Actor, 20, 10, {});
  EXPECT_FALSE(panel->IsRemainTurnBalloonShown());
}

TEST_F(CharacterDirection, TheRemainingMovesWarningGolden) {
  Panel();
  m_Screen->ShowRemainTurnBalloon(5);
  Seconds(0.5);
  engine::SetLayerRecursive(m_Root, engine::kUiLayer);
  Frame();
  EXPECT_TRUE(engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__),
                                             "ingame_remain_turn_balloon"));
}

TEST_F(CharacterDirection, WithoutAPanelOrAScreenNothingIsShownAndThePoseIsRefused) {
  EXPECT_FALSE(m_Directions->SetCharacterUseSkill());
  m_Directions->ShowTalkBalloon(kPraiseTextId);
  BFDirectionBoardEffects headless(nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(headless.SetCharacterUseSkill());
  headless.ShowTalkBalloon(kPraiseTextId);
}

TEST_F(CharacterDirection, TheTalkBalloonGolden) {
  Panel();
  m_Directions->ShowTalkBalloon(kPraiseTextId);
  Seconds(0.5);
  engine::SetLayerRecursive(m_Root, engine::kUiLayer);
  Frame();
  EXPECT_TRUE(engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__),
                                             "ingame_talk_balloon"));
}

}  // namespace
