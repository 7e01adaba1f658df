// Content stages of every gimmick family played by the computer player with the presentation
// on: each turn's records play through the gimmick handlers, the board is let go, and at the
// settle every block view stands where its model block is and shows it, with nothing to
// repair.
#include "tests/game/presentation/handlers/gimmick_fixture.h"
#include "tests/support/devtools/presented_stage.h"

#include "game/rules/model/board_block.h"

#include <optional>
#include <set>

namespace handlers_test {
namespace {

using golden_test::AITable;

// A presented content stage with the gimmick effects recorded.
class GimmickStage : public PresentedStage {
 public:
  GimmickStage(uint32_t stage, int32_t seed) : PresentedStage(stage, seed) {
    if (!Ready()) return;
    m_Gimmicks = std::make_unique<RecordingGimmickEffects>(Present().Effects);
    Present().Env.Effects = m_Gimmicks.get();
  }
  ~GimmickStage() {
    if (Ready()) Present().Env.Effects = &Present().Effects;
  }
  GimmickStage(const GimmickStage&) = delete;
  GimmickStage& operator=(const GimmickStage&) = delete;

 private:
  std::unique_ptr<RecordingGimmickEffects> m_Gimmicks;
};

struct FamilyStage {
  uint32_t Uid;
  const char* Name;
  // A record kind of the family that the stage's games play.
  BFRenderEventType Kind;
};

TEST(GimmickStagesTest, EachFamilysStageSettlesEveryTurnWithEveryViewOnItsBlock) {
  using T = BFRenderEventType;
  const FamilyStage stages[] = {
      {1023, "big candy", T::GimmickProcessBigCandy},
      {1039, "chocolate", T::GimmickRedBrickBlock},
      {1059, "rainbow bombs", T::GimmickRainbowBomb},
      {1064, "mirrors", T::GimmickMirror},
      {1028, "sweaters", T::GimmickSweater},
      {1032, "heart-ring boxes", T::GimmickChangeHeartRingBox},
      {1033, "ice-brick boxes", T::GimmickChangeIceBrickBox},
      {1034, "rabbit boxes", T::GimmickChangeRabbitCandy},
      {1022, "frog train", T::GimmickMoveTrain},
      {1020, "line decreasers", T::GimmickDelLineDecreaser},
      {1054, "bees", T::GimmickBee},
      {1057, "firecrackers", T::GimmickFirecracker},
      {1025, "rulers", T::GimmickMovingRuler},
      {1061, "clocks", T::GimmickClock},
      {1019, "ovens", T::GimmickMissionOven},
      {1050, "carpet bundles", T::GimmickMakeCellCarpet},
      {1051, "flowerpots", T::GimmickMakeCellGrass},
  };
  constexpr int32_t kTurns = 12;
  // A hang guard, not a time limit: a computer move can chain forty cascades, each with its
  // freeze and fall, and such a turn plays for over a minute at 60 frames a second.
  constexpr int32_t kFrameLimit = 12000;
  for (const FamilyStage& s : stages) {
    SCOPED_TRACE(s.Name);
    std::set<BFRenderEventType> played;
    int32_t turns = 0;
    for (int32_t seed = 1; seed <= 3; ++seed) {
      GimmickStage stage(s.Uid, seed);
      ASSERT_TRUE(stage.Ready());
      for (int32_t turn = 0; turn < kTurns && stage.Driver().IsWaitingForInput(); ++turn) {
        const std::optional<BFHeadlessStage::Move> move = stage.Driver().ComputerMove();
        if (!move.has_value() || move->Tap || !stage.Legal(move->A, move->B)) break;
        const PresentedStage::Turn result = stage.Play(move->A, move->B, kFrameLimit);
        ASSERT_TRUE(!result.Taken || result.Clean())
            << fmt::format("seed {} turn {}: {} falls, settled after {} frames (-1: not within {}), {} busy: ", seed,
                           turn, result.StepDowns, result.Frames, kFrameLimit, result.BusyFrames)
            << stage.WhatPlays();
        ++turns;
        const BFViewCheckResult check = stage.Check();
        ASSERT_EQ(check.Total(), 0) << fmt::format(
            "seed {} turn {}: {} missing, {} stray, {} misplaced, {} drawn wrong\n{}", seed, turn, check.Missing,
            check.Stray, check.Misplaced, check.WrongLook, BFBoardText::Print(stage.Board()));
      }
      played.insert(stage.Played().begin(), stage.Played().end());
    }
    EXPECT_GT(turns, 0);
    std::string kinds;
    for (BFRenderEventType k : played) kinds += fmt::format(" {}", static_cast<int>(k));
    EXPECT_TRUE(played.count(s.Kind) > 0) << "no " << static_cast<int>(s.Kind) << " record was played, only" << kinds;
  }
}

}  // namespace
}  // namespace handlers_test
