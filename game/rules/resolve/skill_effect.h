#pragma once
// Base of the skill effects: what a skill may target and what it does to the board when it
// runs. One effect object serves every skill of its behaviour types; it keeps the stage's
// shared references and a scratch list of candidate blocks that every query refills.
#include "game/data/board_types.h"
#include "game/data/content_records.h"
#include "game/rules/resolve/skill_slot.h"

#include <cstdint>
#include <vector>

class BFBoardBlock;
class IBFBoardRecordSink;
class BFBoardLayout;
class BFBoardModel;
class BFGamePropertyData;
class BFMatchProcessor;
class BFMatchScanner;
class BFRandom;
class BFSkillDirectData;
class BFStepDownSystem;
class IIngameScreen;
class IngamePlayerList;

// The mission queries that skills and the computer player's tallies make of the stage in
// play. A query is the six values of a mission's matching rule; absent values are None or
// false. The stage play state answers them.
class IBFMissionQuery {
 public:
  virtual ~IBFMissionQuery() = default;
  // Index of the first matching mission, -1 when none matches.
  virtual int32_t FindMissionIndex(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                                   CellLayerKind layer, bool special) const = 0;
  // The first matching mission exists and is complete.
  virtual bool IsMissionComplete(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                                 CellLayerKind layer, bool special) const = 0;
  virtual int32_t MovesLeft() const = 0;
};

// The skill tuning asset's lookup of a presentation by direct type; null when there is none.
class IBFSkillDirectSource {
 public:
  virtual ~IBFSkillDirectSource() = default;
  virtual const BFSkillDirectData* GetSkillDirectData(BFSkillDirectType type) const = 0;
};

class BFSkillEffect {
 public:
  static constexpr size_t kCandidateCapacity = 32;

  BFSkillEffect();
  virtual ~BFSkillEffect() = default;
  BFSkillEffect(const BFSkillEffect&) = delete;
  BFSkillEffect& operator=(const BFSkillEffect&) = delete;

  // False, storing nothing, without a board or a match processor; the other references may
  // be null. Calls OnInit once they are stored.
  bool Setup(BFBoardModel* board, IngamePlayerList* playerList, BFMatchProcessor* matchProcessor,
             BFStepDownSystem* stepDown, IBFBoardRecordSink* eventSink, IIngameScreen* ingameScreen,
             BFBoardLayout* boardLayout, IBFMissionQuery* playState, BFRandom* random, BFMatchScanner* scanner);
  // Drops every reference, then OnRelease.
  void Release();

  // --- operations of every effect, in this order ---
  virtual bool OnInit() { return true; }
  virtual void OnRelease() {}
  // Runs the skill; parameter is handed to the skill's presentation records as it is.
  virtual bool Execute(BFSkillSlot* slot, uint32_t uidA, uint32_t uidB, BFSkillUseSource parameter) = 0;
  virtual bool IsValidTarget(BFSkillSlot* /*slot*/, uint32_t /*uidA*/, uint32_t /*uidB*/) { return true; }
  // The two taps of a skill that takes two targets.
  virtual bool CanFirstTarget(BFSkillSlot* /*slot*/, uint32_t /*uid*/) { return true; }
  virtual bool CanSecondTarget(BFSkillSlot* /*slot*/, uint32_t /*firstUid*/, uint32_t /*secondUid*/) { return true; }

  // --- shared checks ---
  // False for no slot or block, a block coloured None or Unusable, and a harp whose colour's
  // harp mission is complete.
  bool CanTargetBlock(const BFSkillSlot* slot, const BFBoardBlock* block) const;
  // Candidates := the plain Normal blocks of basic colour on open cells of the rectangle
  // (maxima exclusive, columns outer) that no skill has changed yet.
  void CollectPlainBlocks(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY);
  // How many candidates the skill needs: 1 for BlockDestroyCollectColor, the tuning count for
  // BlockChangeRandomSpecialBlock, else the skill's Value01 as an integer.
  int32_t RequiredTargetCount(const BFSkillSlot* slot) const;
  // Enough candidates for the skill; too few are thrown away.
  bool HasEnoughTargets(const BFSkillSlot* slot);

  // A skill value as a whole count: truncated toward zero; a value beyond the 32-bit range
  // is clamped to it and one that is not a number counts 0.
  static int32_t TruncateCount(float value);

  // --- references (not owned) ---
  BFBoardModel* Board = nullptr;
  IngamePlayerList* PlayerList = nullptr;
  BFMatchProcessor* MatchProcessor = nullptr;
  BFStepDownSystem* StepDown = nullptr;
  IBFBoardRecordSink* EventSink = nullptr;
  IIngameScreen* IngameScreen = nullptr;
  BFBoardLayout* BoardLayout = nullptr;
  IBFMissionQuery* PlayState = nullptr;
  BFRandom* Random = nullptr;
  BFMatchScanner* Scanner = nullptr;
  // Tuning read by the effects; without it the asset's defaults are used.
  const BFGamePropertyData* Properties = nullptr;
  // Presentation data of the skills; without it records carry none.
  const IBFSkillDirectSource* SkillDirects = nullptr;

  std::vector<BFBoardBlock*> Candidates;

 protected:
  const BFGamePropertyData& Tuning() const;
  const BFSkillDirectData* FindDirectData(const BFSkillSlot* slot) const;
};
