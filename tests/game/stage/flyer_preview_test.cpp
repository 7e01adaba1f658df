// Flyers aim at the board as the coming fall will leave it: a real step-down system previews
// the fall and restores the board afterwards.
#include "game/pipeline/board_director.h"
#include "game/pipeline/presentation_sinks.h"
#include "game/rules/model/score_calculator.h"
#include "game/rules/records/special_events.h"
#include "game/rules/resolve/match_processor.h"
#include "game/rules/resolve/mission_target_evaluator.h"
#include "tests/game/stage/stepdown_fixture.h"

// The fish at (0, 1) launches while (1, 1) is still a hole. Its target must be given where the
// block will land, yet the board text must be unchanged once the preview is over.
TEST(FlyerPreviewTest, FishAimsAtTheBoardAfterTheFallAndLeavesItAsItWas) {
  int32_t greenTargets = 0;
  // The target depends on the seed, so several are tried; each gets a fresh rig, because a launch
  // leaves state behind.
  for (int32_t seed = 1; seed <= 12; ++seed) {
    StepDownRig rig(
        "R^ G^\n"
        "Gf .\n"
        "B  Y\n");
    rig.random.SetSeed(seed);
    BFBoardDirector director;
    BFRecordingRenderQueue queue{director};
    ASSERT_TRUE(director.Setup(rig.board.get(), &rig.props, &queue));
    BFMatchScanner scanner;
    ASSERT_TRUE(scanner.Init(rig.board.get()));
    BFScoreCalculator score;
    BFMissionTargetEvaluator evaluator;
    ASSERT_TRUE(evaluator.Setup(&rig.play, rig.board.get(), &rig.random));
    BFMatchProcessor processor;
    ASSERT_TRUE(processor.Init(rig.board.get(), &rig.play, &rig.system, &director, &score, &scanner, &evaluator,
                               &rig.random, nullptr, nullptr));
    processor.SetGameProperties(&rig.props);

    const std::string before = rig.Text();
    rig.At(0, 1)->IsHeld = true;
    processor.Specials().ExecuteSpecial(BFBlockEvent::Create(rig.At(0, 1), 0.0f));
    // The flush puts the queued fish in flight with its target chosen, so board and target are
    // checked after it.
    processor.FlushQueues();
    EXPECT_EQ(rig.Text(), before);
    ASSERT_EQ(processor.Flyers().FlyersInFlight().size(), 1u);
    const BFBlockEvent* fish = processor.Flyers().FlyersInFlight()[0];
    // The green block at (1, 0) will have fallen to (1, 1) when the fish lands.
    if (fish->FlightTargetColor == BlockColor::Green) {
      ++greenTargets;
      EXPECT_EQ(fish->FlightTargetPosition, BoardCoord(1, 1)) << seed;
    }
    // The processor was given pointers to the other three, so it lets go of them first.
    processor.Release();
    director.Release();
    scanner.Release();
    evaluator.Release();
  }
  // Without this check the test would pass even if no seed ever aimed at the green block.
  EXPECT_GT(greenTargets, 0);
}
