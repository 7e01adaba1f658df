// Every skill, stage-direction and cell-layer kind played to its end, with and without the
// screen and the direction effects (a scene may have neither): none hangs, every snapshot
// goes back, and no pending action is left behind.
#include "tests/game/presentation/handlers/direction_fixture.h"

#include "game/rules/model/match_records.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/records/mission_events.h"
#include "game/rules/records/skill_events.h"
#include "game/rules/resolve/skill_slot.h"

namespace handlers_test {
namespace {

// Holds one short skill step and the makers of the records. The slot and the skill data are
// members because the records are given their addresses, so they have to last until the records
// have been played.
class DirectionKindsTest : public DirectionTest {
 protected:
  void SetUp() override {
    UseDirectionBoard(
        "R G Y B O\n"
        "G Y B O R\n"
        "Y B O R G\n"
        "B O R G Y\n"
        "O R G Y B");
    BFSkillDirectSequenceData step;
    // Start delay, step and end delay come to 0.4 s, about 24 frames, far below the limit of 240
    // used in the test.
    step.m_StartDelayTime = 0.1f;
    step.m_Duration = 0.2f;
    step.m_SequenceInfoData.m_SrcTargetType = DirectPositionKind::Block01;
    step.m_SequenceInfoData.m_VirtualPosEffectType = ShockWaveShape::Around;
    data.m_SequenceDataList = {step};
    data.m_EndDelayTime = 0.1f;
  }
  // Makes a skill record of the given type with two snapshots, from (1, 1) and (2, 2). The
  // qualified call picks the Set of the shared base even where the record type declares one of its
  // own.
  template <class T>
  BFRenderEvent* SkillRecord() {
    T* r = Make<T>();
    r->BFRenderEventSkillDirect::Set(&slot, BFSkillUseSource::UseSkill, &data, Snap(1, 1), Snap(2, 2), nullptr, false);
    return r;
  }
  // The layer is written to the snapshot alone; the cell on the board keeps what it had, so each
  // layer kind can use the same cell.
  template <class T>
  BFRenderEvent* LayerRecord(CellLayerKind layer) {
    T* r = Make<T>();
    BFBlockEvent* e = Snap(3, 3);
    e->CellLayer = layer;
    r->Set(e, 0);
    return r;
  }
  // Every kind once, as the rules would write it.
  std::vector<std::pair<BFRenderEventType, BFRenderEvent*>> AllKinds() {
    std::vector<std::pair<BFRenderEventType, BFRenderEvent*>> out;
    auto add = [&](BFRenderEvent* r) { out.emplace_back(r->Type, r); };
    add(SkillRecord<SkillBlockDestroyEvent>());
    add(SkillRecord<SkillBlockTypeChangeEvent>());
    add(SkillRecord<SkillFishUpgradeEvent>());
    auto* finish = Make<FinishTimeMakeSpecialBlockRemainMoveTurnEvent>();
    finish->Set(BlockKind::StripeY, Snap(0, 0));
    add(finish);
    auto* plus = Make<GradePointPlusEvent>();
    plus->Set(5);
    add(plus);
    auto* grade = Make<GradePointAddDirectEvent>();
    grade->Set(5);
    add(grade);
    auto* swap = Make<ImpossibleSwapBlockWarningEvent>();
    swap->Set({1, 1}, true);
    add(swap);
    auto* select = Make<ImpossibleSelectBlockWarningEvent>();
    select->Set({1, 1});
    add(select);
    add(Make<NotMatchForceGameEndEvent>());
    auto* win = Make<GameWinLoseAnimEvent>();
    win->Set(true);
    add(win);
    add(Make<StageStartDirectEvent>());
    auto* explain = Make<MakeSpecialBlockExplainEvent>();
    MatchGroup group;
    group.Set(MatchShape::Line3, std::nullopt, 0, {0, 0}, {1, 0}, nullptr);
    explain->Set(&group, nullptr);
    add(explain);
    auto* round = Make<NextStageRoundEvent>();
    round->Set(0, 5, 1, true);
    add(round);
    add(Make<MoveToStartMultiRoundEvent>());
    add(LayerRecord<CellIceDestroyEvent>(CellLayerKind::Ice));
    add(LayerRecord<CellOilDestroyEvent>(CellLayerKind::Oil));
    add(LayerRecord<CellCarpetDestroyEvent>(CellLayerKind::Carpet));
    add(LayerRecord<CellGrassDestroyEvent>(CellLayerKind::Grass));
    auto* jam = Make<MakeCellJamEvent>();
    jam->Set({2, 2}, 1);
    add(jam);
    auto* oil = Make<ChangeCellOilEvent>();
    oil->Set({0, 0}, {4, 4}, 1, 1);
    add(oil);
    auto* rail = Make<DestroyRailroadCellEvent>();
    rail->Set(2, 2);
    add(rail);
    return out;
  }

  BFSkillSlot slot;
  BFSkillDirectData data;
};

TEST_F(DirectionKindsTest, EveryKindEndsWithOrWithoutTheScreenAndLeavesNothingBehind) {
  for (const bool withScreen : {true, false}) {
    SCOPED_TRACE(withScreen ? "with the screen" : "without the screen");
    // The cast gives both branches a common type; the two recorders are unrelated classes, so
    // without it the conditional would not compile.
    present->Env.Effects = withScreen ? static_cast<IBFBoardEffects*>(direction.get()) : &present->Effects;
    // Effects that complete at once, as with effects switched off.
    direction->FlightTime = 0.0f;
    // Made anew for each pass, since the first pass has already played its own records.
    const auto kinds = AllKinds();
    for (const auto& [type, record] : kinds) {
      SCOPED_TRACE(static_cast<int>(type));
      // Checked before playing, so a kind without a handler is told apart from a handler that ends
      // quickly.
      EXPECT_TRUE(BFHasBoardHandler(type));
      Submit(record);
      // 240 frames are about four seconds, more than any of these records needs with the delays
      // set here.
      EXPECT_GE(FramesUntilIdle(240), 0) << "the board is held for good";
      // Checked after each record instead of once at the end, so the trace names the kind that
      // kept a snapshot or an action.
      EXPECT_EQ(present->Render.OwnedSnapshotCount(), 0);
      EXPECT_FALSE(playState.HasPendingActions());
    }
  }
}

// The plain recorder offers no direction effects, so no one would report the flight's end. The
// record therefore has to finish by itself, in the two frames that a record ending on its first
// update takes.
TEST_F(DirectionKindsTest, TheReadyFlightEndsAtOnceWithoutAnEffectToWaitFor) {
  present->Env.Effects = &present->Effects;
  Submit(Make<ReadyForActiveSkillEvent>());
  EXPECT_EQ(FramesUntilIdle(), 2);
}

}  // namespace
}  // namespace handlers_test
