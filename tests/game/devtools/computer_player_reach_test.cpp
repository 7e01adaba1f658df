// Every gimmick stage of the content is within reach: the computer player clears most seeds and
// never meets a move the rules cannot settle.
#include "tests/support/devtools/headless_play_fixture.h"

namespace golden_test {
namespace {

// The stages from here on are built around gimmicks.
constexpr uint32_t kFirstGimmickStage = 1018;

TEST(ComputerPlayerReachTest, TheComputerPlayerClearsMostSeedsOfEveryGimmickStage) {
  auto stages = std::dynamic_pointer_cast<BFStageCategory>(Tables()->GetCategory("StageCategory"));
  ASSERT_TRUE(stages);
  int32_t checked = 0;
  for (const auto& [uid, stage] : stages->Datas) {
    if (uid < kFirstGimmickStage) continue;
    int32_t cleared = 0;
    for (int32_t seed = 1; seed <= 5; ++seed) {
      auto driver = DriveStage(uid, seed);
      ASSERT_NE(driver, nullptr);
      const BFHeadlessStage::GameResult game = PlayComputerGame(*driver);
      ASSERT_NE(game.End, BFHeadlessStage::GameEnd::Fault)
          << "stage " << uid << " seed " << seed << ": " << game.FaultText;
      cleared += game.Cleared() ? 1 : 0;
    }
    EXPECT_GE(cleared, 3) << "stage " << uid << ": cleared " << cleared << " of seeds 1 to 5";
    ++checked;
  }
  EXPECT_GE(checked, 21);
}

}  // namespace
}  // namespace golden_test
