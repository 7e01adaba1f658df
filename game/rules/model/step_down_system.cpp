/*
 * Decides which block fills an empty supply cell. LoadStageSupply turns the stage map into one
 * global table, manual tables for single cells, a fixed queue and the random-change rules, and
 * FinishSupplySetup closes that set-up. A fill then takes the dummy rule if it is switched on,
 * else the next queued rule, else a weighted draw from the cell's own table with the global one
 * behind it. Rules of limited kinds are checked against the missions in the play state and the
 * board's contents before they may be drawn. Candidates is scratch storage shared by the draws and
 * the re-roll preparation, so each use overwrites the last.
 */
#include "game/rules/model/step_down_system.h"

#include "engine/core/log.h"
#include "game/core/random.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/block_rule_util.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/step_down_system_inline.h"

#include <utility>

namespace {
// Carpet bundles stop coming once this many carpet cells are open.
constexpr int32_t kMaxCarpetCellsForBundle = 11;
}  // namespace

// ResetForStage only clears these vectors, which keeps their capacity, so the reserves last for
// the life of the object.
BFStepDownSystem::BFStepDownSystem() {
  SupplyTables.reserve(128);
  Candidates.reserve(128);
  RandomChangeRules.reserve(64);
  SupplyQueue.reserve(32);
  ChainStarts.reserve(32);
  Frontier.reserve(32);
  NextFrontier.reserve(32);
  SpawnColumnOrder.reserve(16);
}

BFStepDownSystem::~BFStepDownSystem() = default;

// Only the board is required; a null board returns false and leaves the earlier pointers in place.
// Without Random the draws use fixed results, without PlayState the mission limits fall away and
// play counts as not started, and without Properties the default check count applies. Nothing
// passed in is owned.
bool BFStepDownSystem::Init(BFBoardModel* board, BFRandom* random, BFStagePlayState* playState,
                            const BFGamePropertyData* properties) {
  if (board == nullptr) return false;
  Board = board;
  Random = random;
  PlayState = playState;
  Properties = properties;
  return true;
}

void BFStepDownSystem::ResetForStage() {
  SupplyTables.clear();
  SupplyColors.clear();
  RandomChangeRules.clear();
  RandomChangeTotalWeight = 0.0f;
  SupplyQueue.clear();
  // The head must go back together with the queue: a head left at 3 would skip the first three
  // rules of the next stage.
  SupplyQueueHead = 0;
  // Candidates holds raw pointers to rules owned by the tables cleared above, so it may not
  // outlive them.
  Candidates.clear();
  ChainStarts.clear();
  Frontier.clear();
  NextFrontier.clear();
  m_FrontierRing = 0;
  m_CycleLogged = false;
  DummyRule.reset();
  DummySupplyOn = false;
  SlidePlusSideFirst = true;
  ShuffleSpawnOrder = false;
  PipeMode = false;
  SavedEmptyBlocks.clear();
  SavedUnusableBlocks.clear();
  SpawnColumnOrder.clear();
}

// Drops the stage data and then the borrowed pointers; Init must run again before further use.
void BFStepDownSystem::Release() {
  ResetForStage();
  Board = nullptr;
  Random = nullptr;
  PlayState = nullptr;
  Properties = nullptr;
}

// --- tables and rules ---

BFBlockSupplyTable* BFStepDownSystem::CreateSupplyTable(BlockSupplyMode mode, int32_t x, int32_t y) {
  auto table = std::make_unique<BFBlockSupplyTable>();
  table->Init(mode, x, y);
  SupplyTables.push_back(std::move(table));
  return SupplyTables.back().get();
}

BFBlockSupplyTable* BFStepDownSystem::FindSupplyTable(BlockSupplyMode mode, int32_t x, int32_t y) const {
  for (const auto& table : SupplyTables) {
    if (table->Mode() != mode) continue;
    // The global table ignores the coordinates, so callers can pass the cell they are filling in
    // either mode.
    if (mode == BlockSupplyMode::Global || (table->X() == x && table->Y() == y)) return table.get();
  }
  return nullptr;
}

bool BFStepDownSystem::AddGlobalSupplyRule(BlockColor color, BlockKind kind, BlockPropKind prop,
                                           BlockPropExtKind propExt, int32_t gimmickHP, int32_t propHP,
                                           int32_t propExtHP, float weight, int32_t value01, int32_t value02,
                                           int32_t value03) {
  // A rule of weight 0 adds nothing to the total, so it is refused rather than stored; false
  // reports that.
  if (weight == 0.0f) return false;
  RandomChangeRules.push_back(std::make_unique<BlockSupplyRule>(BlockSupplyMode::Global, color, kind, prop, propExt,
                                                                BlockSupplyPhase::All, gimmickHP, weight, propHP,
                                                                propExtHP, value01, value02, value03));
  return true;
}

bool BFStepDownSystem::EnqueueSupply(BlockColor color, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                                     int32_t gimmickHP, int32_t propHP, int32_t propExtHP, int32_t value01,
                                     int32_t value02, int32_t value03) {
  // Queued rules are served strictly in order, so their weight is left at 0 and never read by a
  // draw.
  SupplyQueue.push_back(std::make_unique<BlockSupplyRule>(BlockSupplyMode::Global, color, kind, prop, propExt,
                                                          BlockSupplyPhase::All, gimmickHP, 0.0f, propHP, propExtHP,
                                                          value01, value02, value03));
  return true;
}

// Run this after the last rule has been added. LoadStageSupply does not call it, and until it runs
// RandomChangeTotalWeight is still the 0 set by ResetForStage.
void BFStepDownSystem::FinishSupplySetup() {
  for (const auto& table : SupplyTables) table->FinishSetup();
  float total = 0.0f;
  for (const auto& rule : RandomChangeRules) total += rule->Weight();
  RandomChangeTotalWeight = total;
}

void BFStepDownSystem::LoadStageSupply(const BFStageMapData& map, bool hasFallDirections) {
  // Has to come first: besides the old tables it clears ShuffleSpawnOrder and the dummy rule, so
  // anything set before this call is lost.
  ResetForStage();
  // Limited kinds would pile up in a column under the default paths; serving the supply cells
  // in a shuffled order spreads them.
  auto markIfLimited = [&](const BlockSupplyRule& rule) {
    if (!hasFallDirections && BFBlockRuleUtil::IsLimitedSupplyKind(rule.Kind())) MarkSupplyDirty();
  };
  auto addTo = [&](BFBlockSupplyTable& table, const BlockSupplyRule& r) {
    table.AddRule(table.Mode(), r.Color(), r.Kind(), r.Prop(), r.PropExt(), r.Phase(), r.GimmickHP(), r.Weight(),
                  r.PropHP(), r.PropExtHP(), r.Value01(), r.Value02(), r.Value03());
    markIfLimited(r);
  };

  BFBlockSupplyTable* global = FindSupplyTable(BlockSupplyMode::Global, 0, 0);
  if (global == nullptr) global = CreateSupplyTable(BlockSupplyMode::Global, 0, 0);
  for (const BlockSupplyRule& r : map.GenList) {
    addTo(*global, r);
    // SupplyColors collects the colours of plain blocks that can fall during play. Rules used only
    // for the first fill, rules with a prop and special kinds are left out, so PickSupplyColor
    // does not offer a colour that only they bring.
    if (r.Phase() != BlockSupplyPhase::Setting && r.Prop() == BlockPropKind::None &&
        r.PropExt() == BlockPropExtKind::None && !BFBoardBlock::IsSpecialKind(r.Kind()) &&
        board_rules::IsBasicColor(r.Color()))
      AddSupplyColor(r.Color());
  }
  for (const BlockSupplyRule& r : map.RandomChangeBlockList)
    AddGlobalSupplyRule(r.Color(), r.Kind(), r.Prop(), r.PropExt(), r.GimmickHP(), r.PropHP(), r.PropExtHP(),
                        r.Weight(), r.Value01(), r.Value02(), r.Value03());
  for (const BlockSupplyRule& r : map.SupplyQueueList)
    EnqueueSupply(r.Color(), r.Kind(), r.Prop(), r.PropExt(), r.GimmickHP(), r.PropHP(), r.PropExtHP(), r.Value01(),
                  r.Value02(), r.Value03());

  for (const StageSupplyData& cell : map.SupplyList) {
    if (cell.StageSupplyGenType == BlockSupplyMode::Global) continue;
    if (cell.GenList.empty()) {
      engine::LogWarning(
          "BFStepDownSystem: 수동 공급 셀 ({}, {})에 규칙이 없어 이후 공급 셀을 읽지 않습니다 "
          "(manual supply cell without rules ends the supply cell list)",
          cell.X, cell.Y);
      // Cells after this one get no table of their own, so their draws fall through to the global
      // table.
      break;
    }
    // A cell listed twice gathers both rule lists in one table.
    BFBlockSupplyTable* table = FindSupplyTable(BlockSupplyMode::Manual, cell.X, cell.Y);
    if (table == nullptr) table = CreateSupplyTable(BlockSupplyMode::Manual, cell.X, cell.Y);
    for (const BlockSupplyRule& r : cell.GenList) addTo(*table, r);
  }
}

// --- draws ---

bool BFStepDownSystem::IsPlayStarted() const { return PlayState != nullptr && PlayState->IsPlayStarted; }
bool BFStepDownSystem::IsFinishTime() const { return PlayState != nullptr && PlayState->IsFinishTime; }

int32_t BFStepDownSystem::MaxRefulldownCheckCount() const {
  if (Properties != nullptr) return Properties->m_MaxRefulldownCheckCount;
  // Built once on first use, so later calls without properties do not construct it again.
  static const BFGamePropertyData kDefaults;
  return kDefaults.m_MaxRefulldownCheckCount;
}

BlockColor BFStepDownSystem::PickSupplyColor() {
  const auto c = static_cast<int32_t>(SupplyColors.size());
  // Red is the fixed answer when the stage has no plain colours or there is no generator.
  if (c < 1 || Random == nullptr) return BlockColor::Red;
  return SupplyColors[static_cast<size_t>(Random->Range(0, c))];
}

// Says whether a limited kind may be supplied at this cell now. A kind supplied this turn is
// refused, a kind without a mission passes, and one with a mission needs room in it and then the
// checks of its own kind. Board must not be null; CollectSupplyCandidates tests that before
// calling.
bool BFStepDownSystem::PassesMissionLimits(int32_t x, int32_t y, const BlockSupplyRule& rule,
                                           bool requireMissionRoom) const {
  const BlockKind kind = rule.Kind();
  const BlockColor colour = rule.Color();
  if (PlayState == nullptr) return true;
  if (PlayState->IsTurnSuppliedKind(kind)) return false;

  int32_t remain = -1;
  // A box is measured against the mission for the candies and a bundle against the carpet layer,
  // because those are what the mission counts, not the box or bundle itself.
  if (kind == BlockKind::G_RabbitCandyBox)
    remain = PlayState->GetMissionRemainFor(colour, BlockKind::G_RabbitCandy, rule.Prop(), rule.PropExt(),
                                            CellLayerKind::None);
  else if (kind == BlockKind::G_CarpetBundle)
    remain = PlayState->GetMissionRemainFor(BlockColor::None, BlockKind::None, BlockPropKind::None, rule.PropExt(),
                                            CellLayerKind::Carpet);
  else
    remain = PlayState->GetMissionRemainFor(colour, kind, rule.Prop(), rule.PropExt(), CellLayerKind::None);
  if (remain == -1) return true;
  // Without requireMissionRoom, as in finish-time draws, a limited kind that has a mission is
  // refused outright, however much of it is left.
  if (remain < 1 || !requireMissionRoom) return false;

  const BFBoardModel& board = *Board;
  int32_t count = 0;
  switch (kind) {
    case BlockKind::G_CarpetBundle:
      if (board.CountOpenBlocks(colour, kind) > board.CheckCarpetBundleInBoardCount()) return false;
      // The mission counts carpet cells, so open cells replace the number of bundles as the amount
      // already on the board. Ten open cells still pass the cap and eleven do not.
      count = board.CountOpenCellsWithLayer(CellLayerKind::Carpet);
      if (count >= kMaxCarpetCellsForBundle) return false;
      break;
    case BlockKind::G_RabbitCandyBox: {
      const int32_t boxes = board.CountOpenBlocks(colour, kind);
      if (boxes > board.CheckRabbitCandyBoxInBoardCount()) return false;
      // Each box stands for three candies: one loose candy and one box make 1 + 3 = 4.
      count = board.CountOpenBlocks(colour, BlockKind::G_RabbitCandy) + 3 * boxes;
      break;
    }
    case BlockKind::G_Flowerpot:
      count = board.CountOpenBlocks(colour, kind);
      // A count equal to the board's limit still passes: with a limit of 1, refusal here starts at
      // two open pots.
      if (count > board.CheckFlowerpotInBoardCount()) return false;
      break;
    default:
      count = board.CountOpenBlocks(colour, kind);
      break;
  }
  // Supply stops once the board already holds enough to finish the mission: with 5 remaining, a
  // count of 4 passes and 5 is refused. The board setting lifts this rule alone, not the caps
  // above.
  if (remain <= count && !board.IsGenOverMissionBlockCount()) return false;

  switch (kind) {
    case BlockKind::G_RabbitCandyBox:
    case BlockKind::G_CarpetBundle:
    case BlockKind::G_Flowerpot:
      // These kinds never come with the first fill, and not while another of the same kind lies
      // downstream of this cell.
      return IsPlayStarted() && !board.HasKindDownstream(x, y, kind);
    case BlockKind::G_Duck1x1:
      // The small and large ducks share one limit: with a limit of 3, one large and two small
      // pass, while one large and three small do not.
      return IsPlayStarted() && !board.HasKindDownstream(x, y, kind) &&
             board.CountDuck2x2() + count <= board.CheckDuck1x1InBoardCount();
    case BlockKind::G_Butterfly:
      return IsPlayStarted() || !board.IsButterFlyNotInitGen();
    default:
      return true;
  }
}

// Leaves in Candidates the rules of the table that may be drawn now, in table order. An empty
// result is normal and makes the caller fall back or give up.
void BFStepDownSystem::CollectSupplyCandidates(int32_t x, int32_t y, const BFBlockSupplyTable& table,
                                               bool requireMissionRoom) {
  Candidates.clear();
  if (Board == nullptr) return;
  const bool started = IsPlayStarted();
  for (const auto& owned : table.Rules()) {
    const BlockSupplyRule& rule = *owned;
    // Before play starts the Playing rules are skipped and afterwards the Setting rules; rules for
    // all phases pass both times.
    if (rule.Phase() == (started ? BlockSupplyPhase::Setting : BlockSupplyPhase::Playing)) continue;
    if (BFBlockRuleUtil::IsLimitedSupplyKind(rule.Kind()) && !PassesMissionLimits(x, y, rule, requireMissionRoom))
      continue;
    if (BFBlockRuleUtil::IsBubbleProp(rule.Prop()) && !started && Board->IsBubbleNotInitGen()) continue;
    Candidates.push_back(&rule);
  }
}

// Walks the running sum until it reaches the drawn number. Weights 2, 3, 5 give a total of 10, and
// a draw of 4.5 stops at the second rule, where the sum is 5. The total must belong to this same
// list, or the walk can end without a rule.
const BlockSupplyRule* BFStepDownSystem::PickWeightedRule(const std::vector<const BlockSupplyRule*>& list,
                                                          float total) {
  const float r = Random != nullptr ? Random->NextFloat(total) : 0.0f;
  float sum = 0.0f;
  for (const BlockSupplyRule* rule : list) {
    sum += rule->Weight();
    if (r <= sum) return rule;
  }
  return nullptr;
}

const BlockSupplyRule* BFStepDownSystem::DrawFromTable(BlockSupplyMode mode, int32_t x, int32_t y,
                                                       bool requireMissionRoom) {
  const BFBlockSupplyTable* table = FindSupplyTable(mode, x, y);
  if (table == nullptr) return nullptr;
  const BlockSupplyRule* rule = nullptr;
  // A table whose rules do not look at the board gives the same candidates every draw.
  if (const BFBlockSupplyTable::PhaseRules* plain = Board != nullptr ? table->PlainRules(IsPlayStarted()) : nullptr) {
    // This path does not use the scratch list but still empties it, so both paths leave it empty.
    Candidates.clear();
    if (plain->Rules.empty()) return nullptr;
    rule = PickWeightedRule(plain->Rules, plain->Total);
  } else {
    CollectSupplyCandidates(x, y, *table, requireMissionRoom);
    if (Candidates.empty()) return nullptr;
    float total = 0.0f;
    for (const BlockSupplyRule* candidate : Candidates) total += candidate->Weight();
    rule = PickWeightedRule(Candidates, total);
    // The drawn rule stays valid after this, since its table owns it and the list only pointed to
    // it.
    Candidates.clear();
  }
  // Notes the kind so that PassesMissionLimits refuses it for the rest of the turn. Queued and
  // dummy rules do not come through here and so are not noted.
  if (rule != nullptr && PlayState != nullptr && BFBlockRuleUtil::IsTurnCountedKind(rule->Kind()))
    PlayState->AddTurnSuppliedKind(rule->Kind());
  return rule;
}

const BlockSupplyRule* BFStepDownSystem::DrawSupplyRule(int32_t x, int32_t y, bool useQueue) {
  if (useQueue && SupplyQueueHead < SupplyQueue.size()) {
    // The head moves on but the entry stays in the queue, because the caller gets a pointer into
    // it. The mark set next tells SetupFromRule that the block came from the queue.
    BlockSupplyRule* rule = SupplyQueue[SupplyQueueHead++].get();
    rule->SetFromQueue(true);
    return rule;
  }
  // The finish time ignores the manual tables.
  if (IsFinishTime()) return DrawFromTable(BlockSupplyMode::Global, x, y, false);
  // LoadStageSupply always creates the global table, so a second table means at least one manual
  // cell exists. A cell without its own table, or with no rule allowed now, falls through to the
  // global draw.
  if (SupplyTables.size() >= 2) {
    if (const BlockSupplyRule* rule = DrawFromTable(BlockSupplyMode::Manual, x, y, true)) return rule;
  }
  return DrawFromTable(BlockSupplyMode::Global, x, y, true);
}

// With keepPropExt, a block that already has an extended prop keeps its kind and HP, and the rule
// replaces everything else. Without one, the rule's own extended prop applies even if keepPropExt
// is set.
void BFStepDownSystem::SetupFromRule(BFBoardBlock* block, const BlockSupplyRule& rule, bool keepPropExt) const {
  const bool keep = keepPropExt && block->PropExt != BlockPropExtKind::None;
  const BlockPropExtKind propExt = keep ? block->PropExt : rule.PropExt();
  const int32_t propExtHP = keep ? block->PropExtHP : rule.PropExtHP();
  // Read before Setup and written back after it, so that a kept prop holds its original starting
  // HP and not one derived from the current HP.
  const int32_t propExtHPInit = block->PropExtHPInit;
  block->Setup(rule.Color(), rule.Kind(), rule.Prop(), propExt, rule.GimmickHP(), rule.PropHP(), propExtHP,
               rule.Value01(), rule.Value02(), rule.Value03());
  if (keep) block->PropExtHPInit = propExtHPInit;
  block->SupplyMode = rule.Mode();
  // A queued block is the stage designer's choice: the new-block re-rolls must leave it alone.
  if (rule.FromQueue()) block->IsNewBlock = false;
}

// Null means nothing was filled, either for lack of a board or because the cell is not a hole that
// may be filled.
BFBoardBlock* BFStepDownSystem::FillFromSupply(int32_t x, int32_t y) {
  if (Board == nullptr) return nullptr;
  BFBoardBlock* block = Board->GetBlock(x, y);
  if (!IsFillableHole(block)) return nullptr;
  return FillHole(block, x, y);
}

BFBoardBlock* BFStepDownSystem::FillHole(BFBoardBlock* block, int32_t x, int32_t y) {
  // Clears what the previous block left behind. If no rule can be drawn, the block is returned in
  // this reset state and not as null.
  block->Reset();
  // The dummy rule comes before the queue, so the queue does not advance while dummy supply is on.
  const BlockSupplyRule* rule = DummySupplyOn && DummyRule != nullptr ? DummyRule.get() : DrawSupplyRule(x, y, true);
  if (rule != nullptr) SetupFromRule(block, *rule, false);
  return block;
}

// Unlike FillHole it does not reset the block first, so the extended prop already on it survives
// the new rule. A null block or rule changes nothing.
void BFStepDownSystem::ApplyRule(BFBoardBlock* block, const BlockSupplyRule* rule) const {
  if (block == nullptr || rule == nullptr) return;
  SetupFromRule(block, *rule, true);
}

// Fills Candidates with the rules a re-roll may try at this cell, in shuffled order. Nothing is
// drawn, so no kind is noted as supplied this turn, and the weights play no part in the order.
void BFStepDownSystem::PrepareRerollCandidates(int32_t x, int32_t y) {
  Candidates.clear();
  if (Board == nullptr) return;
  const BFBlockSupplyTable* table = nullptr;
  if (SupplyTables.size() < 2 || IsFinishTime()) {
    table = FindSupplyTable(BlockSupplyMode::Global, x, y);
  } else {
    table = FindSupplyTable(BlockSupplyMode::Manual, x, y);
    if (table != nullptr) CollectSupplyCandidates(x, y, *table, true);
    // A manual table with nothing to offer gives way to the global one, as in DrawSupplyRule.
    if (table == nullptr || Candidates.empty()) table = FindSupplyTable(BlockSupplyMode::Global, x, y);
  }
  if (table == nullptr) return;
  // Rules already gathered from the manual table are kept; only an empty list is filled here.
  if (Candidates.empty()) CollectSupplyCandidates(x, y, *table, true);
  if (Candidates.empty()) return;

  // The check limit also sets the number of swaps. With a limit of 0, or without a generator, the
  // candidates stay in table order.
  const int32_t n = MaxRefulldownCheckCount();
  if (n <= 0 || Random == nullptr) return;
  const auto c = static_cast<int32_t>(Candidates.size());
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = Random->Range(0, c);
    const int32_t j = Random->Range(0, c);
    // Both indexes may come out equal, in which case that round changes nothing; a single
    // candidate therefore stays as it is.
    if (i != j) std::swap(Candidates[static_cast<size_t>(i)], Candidates[static_cast<size_t>(j)]);
  }
}
