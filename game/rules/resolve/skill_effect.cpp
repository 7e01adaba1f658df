/*
 * Holds the references, target checks and candidate gathering that the concrete skill effects
 * build on. Setup stores the stage's objects and hands over to OnInit; Release clears them and
 * ends with OnRelease. CollectPlainBlocks fills the shared Candidates list, and HasEnoughTargets
 * judges whatever list was collected last, so a collection has to come directly before it.
 * Properties and SkillDirects are set apart from Setup and survive Release.
 */
#include "game/rules/resolve/skill_effect.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/data/property/game_property_data.h"

#include <cmath>
#include <limits>

BFSkillEffect::BFSkillEffect() { Candidates.reserve(kCandidateCapacity); }

bool BFSkillEffect::Setup(BFBoardModel* board, IngamePlayerList* playerList, BFMatchProcessor* matchProcessor,
                          BFStepDownSystem* stepDown, IBFBoardRecordSink* eventSink, IIngameScreen* ingameScreen,
                          BFBoardLayout* boardLayout, IBFMissionQuery* playState, BFRandom* random,
                          BFMatchScanner* scanner) {
  if (board == nullptr || matchProcessor == nullptr) return false;
  Board = board;
  PlayerList = playerList;
  MatchProcessor = matchProcessor;
  StepDown = stepDown;
  EventSink = eventSink;
  IngameScreen = ingameScreen;
  BoardLayout = boardLayout;
  PlayState = playState;
  Random = random;
  Scanner = scanner;
  // If OnInit returns false the references stay stored; only Release clears them.
  return OnInit();
}

void BFSkillEffect::Release() {
  Board = nullptr;
  PlayerList = nullptr;
  MatchProcessor = nullptr;
  StepDown = nullptr;
  EventSink = nullptr;
  IngameScreen = nullptr;
  BoardLayout = nullptr;
  PlayState = nullptr;
  Random = nullptr;
  Scanner = nullptr;
  Candidates.clear();
  // The references are already null when the override runs, so it cannot reach the board or any
  // other partner through them.
  OnRelease();
}

bool BFSkillEffect::CanTargetBlock(const BFSkillSlot* slot, const BFBoardBlock* block) const {
  if (slot == nullptr || block == nullptr) return false;
  if (block->Color == BlockColor::None || block->Color == BlockColor::Unusable) return false;
  // Without a PlayState the mission cannot be asked about, and the harp remains targetable.
  if (block->Kind == BlockKind::G_Harp && PlayState != nullptr &&
      PlayState->IsMissionComplete(block->Color, BlockKind::G_Harp, BlockPropKind::None, BlockPropExtKind::None,
                                   CellLayerKind::None, false))
    return false;
  return true;
}

void BFSkillEffect::CollectPlainBlocks(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY) {
  Candidates.clear();
  if (Board == nullptr) return;
  for (int32_t x = minX; x < maxX; ++x) {
    for (int32_t y = minY; y < maxY; ++y) {
      if (!Board->IsOpenCell(x, y)) continue;
      BFBoardBlock* block = Board->GetBlock(x, y);
      if (block == nullptr || !block->IsPlainNormal() || block->IsSkillTarget) continue;
      if (!block->IsSingleCellColored() || !block->HasBasicColor()) continue;
      Candidates.push_back(block);
    }
  }
}

int32_t BFSkillEffect::RequiredTargetCount(const BFSkillSlot* slot) const {
  if (slot == nullptr) return 0;
  switch (slot->BehaviourType()) {
    case BFSkillEffectType::BlockDestroyCollectColor:
      return 1;
    case BFSkillEffectType::BlockChangeRandomSpecialBlock:
      return Tuning().m_BlockChangeRandomSpecialBlockCount;
    default:
      return TruncateCount(slot->Value01());
  }
}

bool BFSkillEffect::HasEnoughTargets(const BFSkillSlot* slot) {
  // The comparison is made in signed 64 bits: a requirement of -1 is then met by an empty list,
  // whereas an unsigned comparison would turn it into a huge number.
  if (static_cast<int64_t>(Candidates.size()) >= RequiredTargetCount(slot)) return true;
  Candidates.clear();
  return false;
}

int32_t BFSkillEffect::TruncateCount(float value) {
  // NaN fails both range comparisons below and would reach the cast, whose result is undefined for
  // it.
  if (std::isnan(value)) return 0;
  // 2^31 is exactly representable; everything at or beyond it would not fit.
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

const BFGamePropertyData& BFSkillEffect::Tuning() const {
  // The static lives until the program ends, so the returned reference stays valid. Properties is
  // read on each call, so assigning it later takes effect at once.
  static const BFGamePropertyData kDefaults;
  return Properties != nullptr ? *Properties : kDefaults;
}

const BFSkillDirectData* BFSkillEffect::FindDirectData(const BFSkillSlot* slot) const {
  if (SkillDirects == nullptr || slot == nullptr) return nullptr;
  return SkillDirects->GetSkillDirectData(slot->SkillDirectType());
}
