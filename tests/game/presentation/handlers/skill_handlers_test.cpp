// The skill handlers: the opening by use kind, the direction's steps on a clock rebased after
// every start delay and length, the effect each step asks for, the blocks a type change
// shows only at its end, and the ready flight that holds the board until it lands.
#include "tests/game/presentation/handlers/direction_fixture.h"

#include "engine/core/shared_random.h"
#include "game/rules/records/skill_events.h"
#include "game/rules/resolve/skill_slot.h"

namespace handlers_test {
namespace {

using Info = BFSkillDirectSequenceInfoData;

// Builds a step whose tag goes into m_Value02. The recording prints that value after the action's
// name, so a step with tag 1 shows up as "Normal 1" and tests can tell steps apart.
BFSkillDirectSequenceData Step(int32_t tag, float startDelay, float duration,
                               BFSkillDirectActionType action = BFSkillDirectActionType::Normal) {
  BFSkillDirectSequenceData step;
  step.m_StartDelayTime = startDelay;
  step.m_Duration = duration;
  step.m_SequenceInfoData.m_ActionType = action;
  step.m_SequenceInfoData.m_Value02 = tag;
  return step;
}

class SkillHandlerTest : public DirectionTest {
 protected:
  void SetUp() override {
    UseDirectionBoard(
        "R G Y B O\n"
        "G Y B O R\n"
        "Y B O R G\n"
        "B O R G Y\n"
        "O R G Y B");
  }
  // T has to derive from BFRenderEventSkillDirect, whose Set is called by its qualified name. The
  // record receives the address of the data, so the caller keeps the data alive while the skill
  // plays; null data and null blocks are allowed.
  template <class T = SkillBlockDestroyEvent>
  T* Skill(BFSkillUseSource use, const BFSkillDirectData* data, BFBlockEvent* b1 = nullptr, BFBlockEvent* b2 = nullptr,
           BFBlockEvent* b3 = nullptr) {
    T* r = Make<T>();
    r->BFRenderEventSkillDirect::Set(&slot, use, data, b1, b2, b3, false);
    return r;
  }
  // Frames until a call starting with the prefix is recorded; -1 when none came.
  int32_t FrameOf(const std::string& prefix, int32_t limit = 400) {
    // Runs frames itself and returns how many it ran. A call that is already in the list gives 0,
    // so a second search counts from where the first one stopped.
    for (int32_t i = 0; i < limit; ++i) {
      if (direction->Count(prefix) > 0) return i;
      Frames(1);
    }
    return -1;
  }

  BFSkillSlot slot;
};

TEST_F(SkillHandlerTest, TheOpeningFollowsTheUseKind) {
  // The tuned pose wait is 0.3 s: 18 frames.
  struct Case {
    const char* name;
    BFSkillUseSource use;
    // What the direction answers when asked for the pose, whether or not the use kind asks at all.
    bool poseAccepted;
    bool soundAtStart;
    // Whether the pose is asked for, which is true even for the row where it is refused.
    bool pose;
    bool actorDirect;
  };
  const Case cases[] = {
      {"an item sounds at once and poses nothing", BFSkillUseSource::UseItem, true, true, false, false},
      {"a skill poses, then sounds and plays its actor effect", BFSkillUseSource::UseSkill, true, false, true, true},
      {"a boost whose pose is refused still waits and sounds", BFSkillUseSource::UseBoost, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one presentation, so the calls and sounds of the previous row are dropped
    // before the counts are taken.
    direction->Calls.clear();
    present->Sound.Played.clear();
    direction->AcceptUseSkill = c.poseAccepted;
    BFSkillDirectData data;
    data.m_SequenceDataList = {Step(1, 0.0f, 0.1f)};
    Submit(Skill(c.use, &data));
    Frames(1);
    EXPECT_EQ(Count(IngameSoundKind::Common_UseSkill), c.soundAtStart ? 1 : 0);
    EXPECT_EQ(direction->Has("UseSkillPose"), c.pose);
    Frames(1);
    // The first step starts on the first update only without a pose wait.
    EXPECT_EQ(direction->Count("Normal 1"), c.pose ? 0 : 1);
    // Brings the total to 18 frames, the last point at which a posed use must still be silent. The
    // two frames after it carry the count past the 0.3 s wait.
    Frames(16);
    EXPECT_EQ(Count(IngameSoundKind::Common_UseSkill), c.soundAtStart ? 1 : 0);
    Frames(2);
    EXPECT_EQ(Count(IngameSoundKind::Common_UseSkill), 1) << "once, after the pose wait at the latest";
    EXPECT_EQ(direction->Has("ActorDirect " + RecordingDirection::P(direction->ActorPos)), c.actorDirect);
    EXPECT_GE(FramesUntilIdle(), 0);
    // Checked again at idle, so a second sound at the end of the skill would be caught too.
    EXPECT_EQ(Count(IngameSoundKind::Common_UseSkill), 1);
  }
}

TEST_F(SkillHandlerTest, EachStepStartsAfterTheLastOneEndedAndItsOwnStartDelay) {
  BFSkillDirectData data;
  data.m_SequenceDataList = {Step(1, 0.0f, 1.0f), Step(2, 0.5f, 0.25f)};
  data.m_EndDelayTime = 0.5f;
  Submit(Skill(BFSkillUseSource::UseItem, &data));
  const int32_t first = FrameOf("Normal 1");
  // Starts where the search for the first step stopped, so the result is the gap between the two
  // starts: 1.5 s at 60 frames a second is 90 frames.
  const int32_t second = FrameOf("Normal 2");
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  // 1.0 s of the first step, then 0.5 s of start delay: 90 frames.
  EXPECT_NEAR(second, 90, 1);
  // Then the step's 0.25 s and the end delay's 0.5 s.
  EXPECT_NEAR(FramesUntilIdle(), 45, 2);
  EXPECT_TRUE(direction->Has("Normal 1 0.0,0.0 1.00 1.00")) << "scale 1, the step's own length";
}

TEST_F(SkillHandlerTest, WithoutDirectionDataTheOpeningIsAllThatPlays) {
  // Null data leaves no steps to run, yet the pose wait and its sound still have to happen and the
  // handler still has to end by itself.
  Submit(Skill(BFSkillUseSource::UseSkill, nullptr));
  const int32_t frames = FramesUntilIdle();
  EXPECT_NEAR(frames, 20, 2) << "the 0.3 s pose wait and a frame for the empty end";
  EXPECT_EQ(Count(IngameSoundKind::Common_UseSkill), 1);
  EXPECT_EQ(direction->Count("Normal"), 0);
}

TEST_F(SkillHandlerTest, AMovingStepLastsItsFlightBetweenItsAnchors) {
  BFSkillDirectData data;
  BFSkillDirectSequenceData step = Step(3, 0.0f, 0.5f, BFSkillDirectActionType::MoveTarget);
  step.m_SequenceInfoData.m_SrcTargetType = DirectPositionKind::Block01;
  step.m_SequenceInfoData.m_DestTargetType = DirectPositionKind::Block02;
  // One cell's width on this board. For a moving step the duration is the time per standard
  // distance, not the whole length, so three cells take 3 × 0.5 s on top of the minimum time.
  step.m_SequenceInfoData.m_MoveStandardDistance = 78.0f;
  step.m_SequenceInfoData.m_MoveMinTime = 0.25f;
  // Has its own action type and tag but no duration of its own, which is why the expected line
  // shows the 1.75 s worked out for the main move.
  BFSkillDirectSequenceInfoData sub;
  sub.m_ActionType = BFSkillDirectActionType::Thunder;
  sub.m_Value02 = 4;
  step.m_SubSequenceInfoDataList = {sub};
  data.m_SequenceDataList = {step};
  // Three cells apart: 0.25 + 3 × 0.5.
  Submit(Skill(BFSkillUseSource::UseItem, &data, Snap(0, 0), Snap(3, 0)));
  // 1.75 s is 105 frames; the lower bound leaves a few frames of slack.
  EXPECT_GE(FramesUntilIdle(), 100);
  const std::string from = RecordingEffects::Cell(present->CellPosition(0, 0));
  const std::string to = RecordingEffects::Cell(present->CellPosition(3, 0));
  EXPECT_TRUE(direction->Has("MoveTarget 3 " + from + " " + to + " 1.00 1.75"));
  EXPECT_TRUE(direction->Has("Thunder 4 1.75")) << "a sub action shares the main one's length";
}

// Both lists are compared whole, so each row also proves that nothing else was asked for. The two
// heal types expect empty lists: they produce no effect and no plain action either.
TEST_F(SkillHandlerTest, EachEffectTypeAsksForItsEffectAtTheSource) {
  struct Case {
    BFSkillDirectEffectType type;
    std::vector<std::string> board;
    std::vector<std::string> direction;
  };
  const std::string at = RecordingDirection::P(present->CellPosition(1, 1));
  const Case cases[] = {
      {BFSkillDirectEffectType::BlockDestroy, {"Destroyed 9"}, {}},
      {BFSkillDirectEffectType::Boom, {"Boom"}, {}},
      {BFSkillDirectEffectType::BoomExtend, {"Boom ext"}, {}},
      {BFSkillDirectEffectType::StripeX, {"Stripe H"}, {}},
      {BFSkillDirectEffectType::StripeY, {"Stripe V"}, {}},
      // The changed block's own colour (yellow at 1,1) wins over the step's.
      {BFSkillDirectEffectType::ChangeComplete, {"Destroyed 8"}, {"ChangeComplete " + at}},
      {BFSkillDirectEffectType::Smoke, {}, {"Smoke " + at}},
      {BFSkillDirectEffectType::CandyLightningHit, {"LightningHit"}, {}},
      {BFSkillDirectEffectType::CandyLightningSphere, {"Sphere 1.00"}, {}},
      {BFSkillDirectEffectType::MoveHealHP, {}, {}},
      {BFSkillDirectEffectType::ActorHealSP, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    present->Effects.Calls.clear();
    direction->Calls.clear();
    BFSkillDirectData data;
    BFSkillDirectSequenceData step = Step(5, 0.0f, 0.1f);
    step.m_SequenceInfoData.m_EffectType = c.type;
    step.m_SequenceInfoData.m_SrcTargetType = DirectPositionKind::Block01;
    // The step's colour differs from the yellow block at (1, 1), so the two sources can be told
    // apart: BlockDestroy reports the step's 9, ChangeComplete the block's 8.
    step.m_SequenceInfoData.m_Value01 = static_cast<int32_t>(BlockColor::Sky);
    data.m_SequenceDataList = {step};
    ASSERT_GE(Play(Skill(BFSkillUseSource::UseItem, &data, Snap(1, 1))), 0);
    EXPECT_EQ(present->Effects.Calls, c.board);
    EXPECT_EQ(direction->Calls, c.direction) << "an effect type replaces the plain action";
  }
}

TEST_F(SkillHandlerTest, ANormalStepsShockWaveNeedsTheBlockItNames) {
  properties.m_BlockVirtualEffectCircleDistance = 1;
  for (const bool withBlock : {false, true}) {
    SCOPED_TRACE(withBlock);
    for (auto& w : present->Widgets.Made) w->Pushes = 0;
    BFSkillDirectData data;
    BFSkillDirectSequenceData step = Step(6, 0.0f, 0.1f);
    // The wave names block 2, while block 1 is given in both rounds. Falling back to block 1 in
    // the corner would push its two neighbours, so a count of 0 shows that no such fallback
    // happens.
    step.m_SequenceInfoData.m_SrcTargetType = DirectPositionKind::Block02;
    step.m_SequenceInfoData.m_VirtualPosEffectType = ShockWaveShape::Circle;
    data.m_SequenceDataList = {step};
    ASSERT_GE(Play(Skill(BFSkillUseSource::UseItem, &data, Snap(0, 0), withBlock ? Snap(2, 2) : nullptr)), 0);
    int32_t pushed = 0;
    for (const auto& w : present->Widgets.Made) pushed += w->Pushes > 0 ? 1 : 0;
    EXPECT_EQ(pushed, withBlock ? 4 : 0) << "the four neighbours of block 2 only";
  }
}

TEST_F(SkillHandlerTest, ACurvedStepPicksItsSide) {
  for (const auto& [side, expected] :
       {std::pair{CurveDirectionType::Left, "left"}, std::pair{CurveDirectionType::Right, "right"}}) {
    // Drops the line of the previous side, so the count of 1 belongs to this play.
    direction->Calls.clear();
    BFSkillDirectData data;
    BFSkillDirectSequenceData step = Step(7, 0.0f, 0.1f, BFSkillDirectActionType::MoveTargetCurve);
    step.m_SequenceInfoData.m_CurveDirectionType = side;
    data.m_SequenceDataList = {step};
    ASSERT_GE(Play(Skill(BFSkillUseSource::UseItem, &data)), 0);
    EXPECT_EQ(direction->Count(std::string("Curve 7 ") + expected), 1);
  }
}

TEST_F(SkillHandlerTest, ARandomCurvePicksItsSideAnewForEveryPlay) {
  // Fixes the shared random sequence so the split between the sides is the same on every run; the
  // reset at the end keeps the seed from reaching later tests.
  engine::SharedRandom::InitState(5);
  BFSkillDirectData data;
  BFSkillDirectSequenceData step = Step(11, 0.0f, 0.1f, BFSkillDirectActionType::MoveTargetCurve);
  step.m_SequenceInfoData.m_CurveDirectionType = CurveDirectionType::Random;
  // Forty curves in one step: the main action and its sub actions.
  step.m_SubSequenceInfoDataList.assign(39, step.m_SequenceInfoData);
  data.m_SequenceDataList = {step};
  ASSERT_GE(Play(Skill(BFSkillUseSource::UseItem, &data)), 0);
  const int32_t left = direction->Count("Curve 11 left");
  EXPECT_EQ(left + direction->Count("Curve 11 right"), 40);
  // The bounds are wide on purpose, with 6 to 34 passing. A side chosen once for the whole step
  // would give 0 or 40 and fail.
  EXPECT_GT(left, 5);
  EXPECT_LT(left, 35);
  engine::SharedRandom::Reset();
}

TEST_F(SkillHandlerTest, ATypeChangeShowsItsBlocksOnlyAtTheEndAndSkipsAMissingOne) {
  BFSkillDirectData data;
  data.m_SequenceDataList = {Step(8, 0.0f, 0.5f)};
  BFBlockEvent* first = Snap(0, 0);
  BFBlockEvent* third = Snap(4, 4);
  // Only the snapshots get the new kinds here. The widgets keep showing the old ones until the
  // handler applies the snapshots.
  first->Kind = BlockKind::StripeX;
  third->Kind = BlockKind::CandyBomb;
  // The gap in the middle checks that a null block is skipped without ending the walk, since the
  // third one must still change.
  Submit(Skill<SkillBlockTypeChangeEvent>(BFSkillUseSource::UseItem, &data, first, nullptr, third));
  // About 0.17 s into a step of 0.5 s, so the change must not show yet.
  Frames(10);
  EXPECT_EQ(WidgetAt(0, 0)->Kind, BlockKind::Normal) << "still the old kind mid-way";
  ASSERT_GE(FramesUntilIdle(), 0);
  EXPECT_EQ(WidgetAt(0, 0)->Kind, BlockKind::StripeX);
  EXPECT_EQ(WidgetAt(4, 4)->Kind, BlockKind::CandyBomb);
  // Every snapshot taken for the record has been given back, with the null one in between causing
  // no miscount.
  EXPECT_EQ(present->Render.OwnedSnapshotCount(), 0);
}

TEST_F(SkillHandlerTest, ATypeChangeStoppedMidWayStillShowsTheNewKinds) {
  BFSkillDirectData data;
  // Far longer than the five frames played, so the new kind can only come from the stop and not
  // from the step's normal end.
  data.m_SequenceDataList = {Step(9, 0.0f, 5.0f)};
  BFBlockEvent* first = Snap(1, 0);
  first->Kind = BlockKind::Fish;
  Submit(Skill<SkillBlockTypeChangeEvent>(BFSkillUseSource::UseItem, &data, first));
  Frames(5);
  // The snapshot goes back to its pool here; the view takes the handler's copy.
  director.StopAll();
  EXPECT_EQ(WidgetAt(1, 0)->Kind, BlockKind::Fish);
}

TEST_F(SkillHandlerTest, AFishUpgradeEndsWithItsBoosterEffectAtTheSkillStart) {
  BFSkillDirectData data;
  data.m_SequenceDataList = {Step(10, 0.0f, 0.2f)};
  Submit(Skill<SkillFishUpgradeEvent>(BFSkillUseSource::UseItem, &data));
  // Five frames are well inside the 0.2 s step, so an effect played at the start of the skill
  // instead of its end would be caught.
  Frames(5);
  EXPECT_EQ(direction->Count("FishUpgrade"), 0);
  ASSERT_GE(FramesUntilIdle(), 0);
  EXPECT_TRUE(direction->Has("FishUpgrade " + RecordingDirection::P(direction->SkillStartPos)));
}

TEST_F(SkillHandlerTest, TheReadyFlightHoldsTheBoardUntilItCompletes) {
  Submit(Make<ReadyForActiveSkillEvent>());
  // Half a second without a completion: the flight has no time limit here, and only the callback
  // lets the board go.
  Frames(30);
  EXPECT_TRUE(director.IsBusy());
  EXPECT_TRUE(direction->Has("ReadyForActiveSkill 42 5.0,6.0"));
  ASSERT_TRUE(direction->ReadyCompletion);
  // Called between frames, as a callback may arrive. The UI update is recorded at once, while the
  // handler ends on the next frame, hence the single frame until idle.
  direction->ReadyCompletion();
  EXPECT_TRUE(direction->Has("UpdateActiveSkillUI"));
  EXPECT_EQ(FramesUntilIdle(), 1);
}

TEST_F(SkillHandlerTest, AReadyFlightCompletingAfterItsHandlerWasStoppedChangesNothing) {
  Submit(Make<ReadyForActiveSkillEvent>());
  Frames(3);
  ASSERT_TRUE(direction->ReadyCompletion);
  // A copy, because the second flight below stores its own completion in the same field.
  auto late = direction->ReadyCompletion;
  director.StopAll();
  // The pooled handler runs another flight; the old completion must not end it.
  Submit(Make<ReadyForActiveSkillEvent>());
  Frames(3);
  // The first flight's completion arrives while the second one runs. It must neither update the UI
  // nor end the second flight, so the director is still busy three frames later.
  late();
  EXPECT_EQ(direction->Count("UpdateActiveSkillUI"), 0);
  Frames(3);
  EXPECT_TRUE(director.IsBusy());
  // The second flight's own completion still works after the stale one was ignored.
  direction->ReadyCompletion();
  EXPECT_GE(FramesUntilIdle(), 0);
}

}  // namespace
}  // namespace handlers_test
