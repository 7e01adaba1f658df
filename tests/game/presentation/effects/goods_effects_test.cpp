// Stars and gold flying to their counters: how many pieces fly, what each delivers, and when
// the last callback runs.
#include "game/presentation/effects/goods_effects.h"
#include "effect_scene.h"

namespace effects_test {
namespace {

// Plays stars, gold and item icons towards a target and records what their callbacks deliver.
// Stars() starts a flight and runs enough frames for it to finish, and other tests drive the
// frames themselves to look at timing or at a flight cut short. The callbacks write to locals of
// the test by reference, so flights have to be over or stopped before those go out of scope.
class Goods : public EffectScene {
 protected:
  std::vector<int> Stars(int count) {
    std::vector<int> landed;
    m_Effects.PlayStarIncDirect(World(0, -200), World(100, 300), count, [&](int n) { landed.push_back(n); });
    Frame(200);
    return landed;
  }
};

TEST_F(Goods, AtMostElevenStarsFlyTheLastCarryingTheRest) {
  // Ten stars carry 1 each and the eleventh the remaining 25 - 10 = 15. With 10 or fewer each
  // carries 1, and with 0 none fly.
  EXPECT_EQ(Stars(25), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 15}));
  EXPECT_EQ(Stars(10), std::vector<int>(10, 1));
  EXPECT_EQ(Stars(0), std::vector<int>{});
  // Each star was an effect of its own, back in the pool now.
  EXPECT_EQ(BFEffectPool::LiveCount(EffectKind::StarIncDirect), 11);
  EXPECT_EQ(BFUIEffect::GetActiveListCount(), 0);
}

TEST_F(Goods, StarsLandOneIntervalApart) {
  m_Game->m_StarIncDirectInterval = 0.25f;
  std::vector<int> landedAt;
  int frame = 0;
  m_Effects.PlayStarIncDirect(World(0, 0), World(0, 300), 3, [&](int) { landedAt.push_back(frame); });
  // `frame` goes up after Frame() returns, so a callback records the index of the frame it runs
  // in. An interval of 0.25 s is 15 frames.
  for (; frame < 200; ++frame) Frame();
  ASSERT_EQ(landedAt.size(), 3u);
  EXPECT_NEAR(landedAt[1] - landedAt[0], 15, 1);
  EXPECT_NEAR(landedAt[2] - landedAt[1], 15, 1);
}

TEST_F(Goods, GoldCountsEveryPartAndRunsTheLastCallbackAfterTheLastOnly) {
  m_Game->m_GoldDivideCount = 5;
  std::vector<std::string> log;
  m_Effects.PlayGoldIncDirect(
      World(0, 0), World(100, 300), 7, [&](int n) { log.push_back(std::to_string(n)); },
      [&] { log.push_back("last"); });
  EXPECT_TRUE(log.empty());
  Frame(200);
  int total = 0;
  // Leaves out the final entry, "last", which std::stoi could not read. The sum must be 7 however
  // the gold is split into parts.
  for (std::size_t i = 0; i + 1 < log.size(); ++i) total += std::stoi(log[i]);
  EXPECT_EQ(total, 7);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "last");
  EXPECT_EQ(std::count(log.begin(), log.end(), "last"), 1);

  log.clear();
  m_Effects.PlayGoldIncDirect(
      World(0, 0), World(100, 300), 0, [&](int n) { log.push_back(std::to_string(n)); },
      [&] { log.push_back("last"); });
  EXPECT_EQ(log, std::vector<std::string>{"last"}) << "nothing to fly: done at once";
}

TEST_F(Goods, StoppingTheRoutinesLeavesNoCallbackBehind) {
  int landed = 0;
  m_Effects.PlayStarIncDirect(World(0, 0), World(0, 300), 5, [&](int) { ++landed; });
  Frame(2);
  m_Effects.StopEffectRoutines();
  Frame(200);
  EXPECT_EQ(landed, 0);
}

TEST_F(Goods, TheCurvedLegBowsToItsSide) {
  engine::Vector3 c1, c2;
  // On a leg going straight up, side -1 bows towards positive x and side 1 mirrors it; 0.5 is the
  // size of the bow.
  BFUIEffectGoodsFlight::ControlPoints({0, 0, 0}, {0, 1, 0}, -1, 0.5f, c1, c2);
  EXPECT_NEAR(c1.x, 0.5f, 1e-5f);
  EXPECT_NEAR(c1.y, 0.5f, 1e-5f);
  EXPECT_NEAR(c2.y, 1.0f / 3.0f, 1e-5f);
  BFUIEffectGoodsFlight::ControlPoints({0, 0, 0}, {0, 1, 0}, 1, 0.5f, c1, c2);
  EXPECT_NEAR(c1.x, -0.5f, 1e-5f);
}

}  // namespace
}  // namespace effects_test

namespace effects_test {
namespace {

TEST_F(Goods, AnItemIconCallsItsArrivalOnceWhetherItLandsOrIsCutShort) {
  int arrived = 0;
  m_Effects.PlayHeartIncDirect("Atlas/Effect/Effect", "star", World(0, 0), World(0, 300), true, [&] { ++arrived; });
  Frame(120);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(BFUIEffect::GetActiveListCount(), 0);
  m_Effects.PlayHeartIncDirect("", "star", World(0, 0), World(0, 300), false, [&] { ++arrived; });
  Frame(3);
  // Ends the second icon after three frames of flight. Its arrival must run now, making the count
  // 2, and the 60 frames that follow must not run it again.
  BFUIEffect::DeactiveActiveListAll();
  EXPECT_EQ(arrived, 2);
  Frame(60);
  EXPECT_EQ(arrived, 2);
}

}  // namespace
}  // namespace effects_test
