// The stage-start banner: what it shows, that it holds the back key while it plays, and that
// its icons fly at the clip's cue and land as it ends.
#include "game/presentation/effects/stage_start_effect.h"
#include "effect_scene.h"
#include "game/core/input_helper.h"
#include "game/presentation/effects/stage_start_mission_mover.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/rules/model/stage_play_state.h"

namespace effects_test {
namespace {

using engine::Vector3;

// Stands in for whatever listens besides the banner. It counts each event that gets through to it,
// so a swallowed key shows as an unchanged count.
struct CountingHandler final : IInputHandler {
  int events = 0;
  bool OnInputEvent(BFInputEvent) override {
    ++events;
    return true;
  }
};

// Sets up one stage state with two missions for its tests. Each test starts the banner itself,
// because the arguments of that call are what differ.
class StageStartBanner : public EffectScene {
 protected:
  StageStartBanner() {
    BFMissionIconFactory::RegisterTemplate();
    // The input helper has to exist before a test plays the banner, since the back key test
    // fetches it through Instance() and uses it at once.
    BFSingleton<BFInputHelper>::CreateNamed(BFInputHelper::ObjectName, true);
    BFMissionTarget red, green;
    red.Setup(20, BlockColor::Red, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None,
              false);
    green.Setup(15, BlockColor::Green, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None,
                CellLayerKind::None, false);
    // Two missions pair with the two targets of the first test, where mission icon i must land on
    // targets[i].
    m_Play.Missions = {red, green};
    m_Play.Difficulty = StageDifficulty::Hard;
  }

  // Searches the high layer for a banner whose effect is running and skips idle ones. It returns
  // null when none is running, so the tests assert on the result before using it.
  BFUIEffect_StageStartDirect* Banner() {
    for (auto* e : m_High->GetComponentsInChildren<BFUIEffect_StageStartDirect>())
      if (e->IsEffectActive()) return e;
    return nullptr;
  }

  BFStagePlayState m_Play;
};

TEST_F(StageStartBanner, BoostersInUseFlyWithTheMissionsAndLandAsTheBannerEnds) {
  const std::vector<Vector3> targets = {World(-200, 560), World(-90, 560)};
  const Vector3 boostTarget = World(250, -520);
  // Booster id 0 marks an empty slot, so {0, 7, 9} still makes three movers, of which only 1 and 2
  // are active. With false as the third argument the banner turns on its own locker.
  const float duration = m_Effects.PlayStageStartDirectMatch(m_Play, targets, false, {0, 7, 9}, boostTarget);
  EXPECT_FLOAT_EQ(duration, 2.0f);
  BFUIEffect_StageStartDirect* banner = Banner();
  ASSERT_NE(banner, nullptr);
  ASSERT_EQ(banner->BoostIconMovers().size(), 3u);
  EXPECT_FALSE(banner->BoostIconMovers()[0]->GetGameObject()->ActiveSelf()) << "an empty slot shows nothing";
  EXPECT_TRUE(banner->BoostIconMovers()[1]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(banner->BoostIconMovers()[2]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(banner->LockerGroup()->ActiveSelf());
  ASSERT_EQ(banner->MissionIconGroup()->GetActiveMissionIconObjectCount(), 2);

  // The cue is bracketed by two runs of 30 frames: no flight after frame 30, both boosters in
  // flight after frame 60.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(banner->BoostIconMovers()[1]->IsFlying()) << "nothing flies before the clip's cue";
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(banner->BoostIconMovers()[1]->IsFlying());
  EXPECT_TRUE(banner->BoostIconMovers()[2]->IsFlying());
  EXPECT_FALSE(banner->BoostIconMovers()[0]->IsFlying());

  // The movers are fetched while the icons are still flying and kept as pointers, so their resting
  // places can be read once the banner has ended.
  std::vector<BFStageStartDirectMissionMover*> missionMovers;
  for (int i = 0; i < 2; ++i)
    missionMovers.push_back(banner->MissionIconGroup()
                                ->GetMissionIconObject(i)
                                ->GetGameObject()
                                ->GetComponent<BFStageStartDirectMissionMover>());
  // The 60 frames already run count toward the banner's length, so 60 + rest is compared with the
  // 2 seconds that the play call returned.
  const int rest = RunUntilQuiet(3.0f);
  EXPECT_NEAR((60 + rest) * kFrame, 2.0f, 2 * kFrame);
  // Slot 0 is left out because it is empty and does not fly. Both boosters share one target,
  // whereas each mission icon below has its own.
  for (int i : {1, 2}) {
    const Vector3 at = banner->BoostIconMovers()[i]->GetTransform()->Position();
    EXPECT_NEAR(at.x, boostTarget.x, 0.02f) << i;
    EXPECT_NEAR(at.y, boostTarget.y, 0.02f) << i;
  }
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(missionMovers[i], nullptr);
    const Vector3 at = missionMovers[i]->GetTransform()->Position();
    EXPECT_NEAR(at.x, targets[i].x, 0.02f) << i;
    EXPECT_NEAR(at.y, targets[i].y, 0.02f) << i;
  }
}

// Plays the banner with no targets and no boosters, which must still give a running effect that
// holds the keys.
TEST_F(StageStartBanner, WhilePlayingItSwallowsTheBackKeyAndPauseThenLetsThemThrough) {
  CountingHandler below;
  BFInputHelper* input = BFInputHelper::Instance();
  // The handler is a local object and the input helper keeps a pointer to it, so it has to be
  // removed before the test returns.
  input->AddLast(&below);
  m_Effects.PlayStageStartDirectMatch(m_Play, {}, true, {}, {});
  ASSERT_NE(Banner(), nullptr);
  EXPECT_FALSE(Banner()->LockerGroup()->ActiveSelf()) << "the screen's own locker is in use";
  input->Dispatch(BFInputEvent::Escape);
  input->Dispatch(BFInputEvent::Pause);
  EXPECT_EQ(below.events, 0);
  RunUntilQuiet(3.0f);
  // One event after the banner ends makes the total exactly 1, which also shows that the earlier
  // Escape and Pause were dropped and not held back for later.
  input->Dispatch(BFInputEvent::Escape);
  EXPECT_EQ(below.events, 1);
  input->Remove(&below);
}

}  // namespace
}  // namespace effects_test
