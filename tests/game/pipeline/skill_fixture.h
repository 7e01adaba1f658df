/*
 * Wires the collaborators of a skill effect together so that a test only has to lay out a board
 * and call the effect. SetUp connects the director to the board, tuning and queue first, then
 * gives the effect the same board and director along with the missions and the generator. The two
 * fakes answer from data the test fills in and note what they were asked, which lets tests check
 * lookups as well as results.
 */
#pragma once
// A small board with a director that records every record it is given, a seeded generator,
// a mission table and a skill slot, ready for a skill effect.
#include "game/core/random.h"
#include "game/data/property/game_property_data.h"
#include "game/pipeline/board_director.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"
#include "game/rules/resolve/skill_effect.h"
#include "game/rules/resolve/skill_slot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Missions as (query, collected, target); the first matching one answers.
class FakeMissions final : public IBFMissionQuery {
 public:
  struct Mission {
    BlockColor Color = BlockColor::None;
    BlockKind Kind = BlockKind::Normal;
    BlockPropKind Prop = BlockPropKind::None;
    BlockPropExtKind PropExt = BlockPropExtKind::None;
    CellLayerKind Layer = CellLayerKind::None;
    bool Special = false;
    bool Complete = false;
  };

  // All six values must be equal and there are no wildcards: a mission stored with kind None is
  // found only by a query for kind None.
  int32_t FindMissionIndex(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                           CellLayerKind layer, bool special) const override {
    // Counts failed lookups too, and those made through IsMissionComplete, since that calls this
    // method.
    ++Queries;
    for (size_t i = 0; i < List.size(); ++i) {
      const Mission& m = List[i];
      if (m.Color == colour && m.Kind == kind && m.Prop == prop && m.PropExt == propExt && m.Layer == layer &&
          m.Special == special)
        return static_cast<int32_t>(i);
    }
    return -1;
  }
  bool IsMissionComplete(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                         CellLayerKind layer, bool special) const override {
    const int32_t i = FindMissionIndex(colour, kind, prop, propExt, layer, special);
    // An unlisted mission counts as not complete; the test for -1 has to come first, or the cast
    // would turn it into a huge index.
    return i >= 0 && List[static_cast<size_t>(i)].Complete;
  }
  int32_t MovesLeft() const override { return Moves; }

  std::vector<Mission> List;
  int32_t Moves = 0;
  mutable int32_t Queries = 0;
};

// Hands out one fixed direction for any type and remembers the type asked for.
class FakeDirects final : public IBFSkillDirectSource {
 public:
  const BFSkillDirectData* GetSkillDirectData(BFSkillDirectType type) const override {
    Asked.push_back(type);
    return Answer;
  }
  const BFSkillDirectData* Answer = nullptr;
  mutable std::vector<BFSkillDirectType> Asked;
};

inline std::shared_ptr<BFSkillData> MakeSkill(BFSkillEffectType type, float value01,
                                              BFSkillApplyType apply = BFSkillApplyType::SelectRandom) {
  auto data = std::make_shared<BFSkillData>();
  data->UID = 7001;
  data->BehaviourType = type;
  data->ApplyType = apply;
  data->SkillDirectType = BFSkillDirectType::BlockChangeCommon;
  data->Value01 = value01;
  return data;
}

// The effects here never call the match processor; the base only wants one to be there.
inline BFMatchProcessor* StandInProcessor() {
  // The address of a static is non-null and the same on each call, so tests can compare against
  // it. It points to an int, so it must never be dereferenced as a processor.
  static int token = 0;
  return reinterpret_cast<BFMatchProcessor*>(&token);
}

template <class Effect>
class SkillEffectTest : public ::testing::Test {
 protected:
  void UseBoard(std::string_view text) {
    std::string error;
    // A failed ASSERT returns only from this helper; the calling test is marked as failed but runs
    // on with whatever board it has.
    ASSERT_TRUE(BFBoardText::Parse(text, board, &error)) << error;
  }
  void SetUp() override {
    ASSERT_TRUE(director.Setup(&board, &properties, &queue));
    // A fixed seed makes random picks repeat from run to run.
    random.SetSeed(12345);
    ASSERT_TRUE(effect.Setup(&board, nullptr, StandInProcessor(), nullptr, &director, nullptr, nullptr, &missions,
                             &random, nullptr));
    // These two are not arguments of Setup, so they are assigned directly; a test can set them to
    // null to see the fallback.
    effect.Properties = &properties;
    effect.SkillDirects = &directs;
  }
  void TearDown() override {
    queue.PlayAll();
    director.ReleaseRefusedEvents();
  }
  BFSkillSlot Slot(BFSkillEffectType type, float value01, BlockColor collect = BlockColor::None,
                   BFSkillApplyType apply = BFSkillApplyType::SelectRandom) {
    return BFSkillSlot(MakeSkill(type, value01, apply), collect);
  }
  BFBoardBlock* At(int32_t x, int32_t y) { return board.GetBlock(x, y); }
  std::string Text() { return BFBoardText::Print(board); }

  BFBoardModel board;
  BFGamePropertyData properties;
  BFBoardDirector director;
  // Built from the director, so it must stay declared after it: members are constructed in
  // declaration order and destroyed in reverse.
  BFRecordingRenderQueue queue{director};
  BFRandom random;
  FakeMissions missions;
  FakeDirects directs;
  Effect effect;
};
