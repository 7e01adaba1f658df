/*
 * Chooses one board block as a target by scoring the blocks and drawing at random among the best.
 * Setup lends the board, play state and random source; PickTarget then walks the playable window,
 * drops what IsEligibleBlock refuses, scores the rest through ScoreInPick and sorts them into two
 * candidate lists. ScoreBlock adds up the values of a block's aspects, such as colour, kind, prop
 * and cell layer, plus a bonus when one of them serves an open mission. Scores and aspect values
 * are remembered under a pass number, which carries over from pick to pick while the inputs read
 * by ReadScoreInputs stay equal.
 */
#include "game/rules/resolve/mission_target_evaluator.h"

#include "game/core/random.h"
#include "game/core/singleton.h"
#include "game/data/tag_categories.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_util.h"
#include "game/rules/model/mission_target.h"
#include "game/rules/model/railroad_path.h"
#include "game/rules/model/stage_play_state.h"

#include <algorithm>

// Clearing a vector keeps its capacity, so later picks refill these lists without allocating until
// they outgrow it.
BFMissionTargetEvaluator::BFMissionTargetEvaluator() {
  m_Others.reserve(256);
  m_Best.reserve(16);
}

// The pointers are borrowed, so they must outlive the picks or be dropped with Release. Only the
// board is required: a null board is refused and leaves the earlier setup in place, while a null
// play state or random source is handled where it is read.
bool BFMissionTargetEvaluator::Setup(BFStagePlayState* playState, BFBoardModel* board, BFRandom* random) {
  if (board == nullptr) return false;
  m_PlayState = playState;
  m_Board = board;
  m_Random = random;
  return true;
}

// The memos and their pass number stay; the input comparison of the next pick decides whether they
// still hold.
void BFMissionTargetEvaluator::Release() {
  m_PlayState = nullptr;
  m_Board = nullptr;
  m_Random = nullptr;
  m_Others.clear();
  m_Best.clear();
}

// Expects a block that is not null and a board that is set; both callers test this first.
inline bool BFMissionTargetEvaluator::IsEligibleBlock(bool excludePlainFish, const BFBoardBlock* block) const {
  if (!block->IsSelectableTarget()) return false;
  if (excludePlainFish && block->Kind == BlockKind::Fish && !block->HasOverlay()) return false;
  // Only gimmicks ask more: most blocks of a pick are none.
  if (!BFBoardBlock::IsGimmickKind(block->Kind)) return true;
  switch (block->Kind) {
    // A frog qualifies only if its path has a free next point (a negative X means none) and no
    // multi-cell block stands there.
    case BlockKind::G_Frog: {
      const BFRailroadPath* path = m_Board->FindRailroadPath(block);
      if (path == nullptr) return false;
      const BoardCoord next = path->NextFreePoint();
      if (next.X < 0) return false;
      const BFBoardBlock* on = m_Board->GetBlock(next.X, next.Y);
      return on == nullptr || !on->IsMultiCell();
    }
    case BlockKind::G_Harp: {
      if (m_PlayState == nullptr) return false;
      const BFMissionTarget* m = m_PlayState->FindMission(BFMissionQuery{block->Color, BlockKind::G_Harp});
      return m != nullptr && !m->IsComplete();
    }
    // The heart box is judged by the HpHeart mission, not by one of its own kind as the harp is.
    case BlockKind::G_HeartRingBox: {
      if (m_PlayState == nullptr) return false;
      const BFMissionTarget* m = m_PlayState->FindMission(BFMissionQuery{BlockColor::HpHeart, BlockKind::None});
      return m != nullptr && !m->IsComplete();
    }
    default:
      return true;
  }
}

inline int32_t BFMissionTargetEvaluator::ScoreInPick(bool withJam, const BFBoardBlock* block, const BFBoardCell* cell) {
  // Without an overlay, and for kinds that read no value, the score hangs on the colour, the
  // kind, the cell's layer and the unbeatable state alone: a board of plain blocks is scored
  // once per colour (and layer).
  if (block->Color < BlockColor::HpHeart || block->HasOverlay() || block->Kind == BlockKind::G_Sweater ||
      block->Kind == BlockKind::G_Cuckoo)
    return ScoreBlock(withJam, block);
  const CellLayerKind layer = cell != nullptr ? cell->Layer : CellLayerKind::None;
  const bool unbeatable = block->IsInImmuneState();
  // A direct-mapped table: a slot holds the last combination that fell on it in this pick.
  const auto slot = (static_cast<uint32_t>(block->Color) * 37u + static_cast<uint32_t>(block->Kind) * 5u +
                     static_cast<uint32_t>(layer) * 3u + (unbeatable ? 1u : 0u)) %
                    static_cast<uint32_t>(m_ScoreMemo.size());
  // Different combinations can share a slot: a kind higher by 3 with a layer lower by 5 adds 15
  // and takes 15 away. That is why the whole key is compared, and a mismatch just overwrites the
  // slot.
  ScoreMemo& m = m_ScoreMemo[slot];
  if (m.Pass == m_MemoPass && m.Color == block->Color && m.Kind == block->Kind && m.Layer == layer &&
      m.Unbeatable == unbeatable)
    return m.Score;
  const int32_t score = ScoreBlock(withJam, block);
  m = ScoreMemo{m_MemoPass, block->Color, block->Kind, layer, unbeatable, score};
  return score;
}

BFBoardBlock* BFMissionTargetEvaluator::PickTarget(bool excludePlainFish, bool withJam) {
  m_Others.clear();
  m_Best.clear();
  if (m_Board == nullptr) return nullptr;
  // Starting at 1 keeps blocks that score 0 or less out of the best list; they go to m_Others and
  // are drawn only when m_Best is empty.
  int32_t best = 1;
  // The scores of the last pick hold for this one unless what they read besides the blocks
  // changed (a mission completed, another table): most picks of a game start from its memo.
  const bool holds = ScoreInputsHold(withJam);
  // ScoreInputsHold has run by now even for the first pick, so the scratch inputs are filled for
  // the swap below. Pass 0 marks an entry never filled, hence the wrap from the largest number to
  // 1.
  if (m_LastPass == 0 || !holds) {
    m_LastPass = m_LastPass == UINT32_MAX ? 1 : m_LastPass + 1;
    if (m_LastPass == 1) {
      // A new round of pass numbers: no memo of an earlier round may pass for this one.
      m_ColourMemo.assign(m_ColourMemo.size(), AspectMemo{});
      m_KindMemo.assign(m_KindMemo.size(), AspectMemo{});
      m_ScoreMemo.fill(ScoreMemo{});
    }
    // The inputs just read become those of the new pass, and the old ones serve as scratch, which
    // reuses their vectors' storage.
    std::swap(m_PassInputs, m_ScratchInputs);
  }
  // A pass number other than 0 switches on the aspect memos inside ScoreBlock. It is set back to 0
  // after the walk, so a ScoreBlock call outside a pick computes everything afresh.
  m_MemoPass = m_LastPass;
  // Every cell walked is in the window; the rows at and below the playable bottom hold no
  // eligible block. The window is walked by record index (a record's index is its cell).
  const BFBoardModel& board = *m_Board;
  const bool carpets = board.HasCarpetRegions();
  const size_t width = static_cast<size_t>(std::max(board.Width(), 0));
  // The record lists stay put while the pick runs; held here, they are not read again after
  // every push to a candidate list.
  BFBoardBlock* const* blocks = board.Blocks().data();
  BFBoardCell* const* cells = board.Cells().data();
  const size_t blockCount = board.Blocks().size();
  const size_t cellCount = board.Cells().size();
  const int32_t left = std::max(board.MinX(), 0);
  const int32_t right = std::min(board.MaxX(), board.Width());
  const int32_t top = std::max(board.MinY(), 0);
  const int32_t bottom = std::min({board.MaxY(), board.PlayableMaxY(), board.Height()});
  for (int32_t y = top; y < bottom; ++y) {
    const size_t row = static_cast<size_t>(y) * width;
    for (int32_t x = left; x < right; ++x) {
      const size_t i = row + static_cast<size_t>(x);
      // The index only grows along a row, so once it passes the end of the list the rest of the
      // row is past it too.
      if (i >= blockCount) break;
      BFBoardBlock* block = blocks[i];
      if (block == nullptr || (carpets && board.IsInCarpetRegion(x, y)) || !IsEligibleBlock(excludePlainFish, block))
        continue;
      // The score reads the cell under the block's own position.
      const BFBoardCell* cell = block->Position.X == x && block->Position.Y == y
                                    ? (i < cellCount ? cells[i] : nullptr)
                                    : board.GetCell(block->Position.X, block->Position.Y);
      const int32_t s = ScoreInPick(withJam, block, cell);
      // Scores of 0, 2, 2 and 5 run like this: the 0 goes to m_Others, the first 2 raises best and
      // enters m_Best, the second joins it, and the 5 clears both and stands alone. Cleared blocks
      // need not move to m_Others, which counts only when m_Best is empty.
      if (s < best) {
        m_Others.push_back(block);
        continue;
      }
      if (s > best) {
        m_Best.clear();
        best = s;
      }
      // These kinds enter once per point of GimmickHP. A box with 4 points beside one plain block
      // of equal score is drawn four times in five, given an even draw.
      const bool tickets = block->Kind == BlockKind::G_CookieBox2x2 || block->Kind == BlockKind::G_IceBrickBox2x2 ||
                           block->Kind == BlockKind::G_Light3x3;
      const int32_t n = tickets ? block->GimmickHP : 1;
      for (int32_t k = 0; k < n; ++k) m_Best.push_back(block);
    }
  }
  m_MemoPass = 0;
  // The list must not be empty, since its size is the divisor. The remainder takes the sign of r:
  // -7 with 5 entries gives -2, which becomes 3. Without a random source the first entry is taken.
  auto draw = [&](const std::vector<BFBoardBlock*>& list) {
    const int32_t r = m_Random != nullptr ? m_Random->Next() : 0;
    const int32_t count = static_cast<int32_t>(list.size());
    int32_t i = r % count;
    if (i < 0) i += count;
    return list[static_cast<size_t>(i)];
  };
  if (!m_Best.empty()) return draw(m_Best);
  if (!m_Others.empty()) return draw(m_Others);
  return nullptr;
}

// Gathers what a score depends on besides the block and its cell. Contents are copied next to the
// pointers because a table or mission can change while its address stays the same. Whatever new
// input a score comes to read must be added here and to ScoreInputsHold, or old scores outlive the
// change.
void BFMissionTargetEvaluator::ReadScoreInputs(bool withJam, ScoreInputs& inputs) const {
  inputs.PlayState = m_PlayState;
  inputs.Common = m_Common;
  inputs.MissionBonus = m_Common != nullptr ? m_Common->FishTargetMissionBonusPoint : 0;
  inputs.WithJam = withJam;
  inputs.MissionFlags = m_PlayState != nullptr ? static_cast<uint32_t>(m_PlayState->MissionFlags) : 0;
  inputs.Missions.clear();
  if (m_PlayState != nullptr)
    for (const BFMissionTarget& m : m_PlayState->Missions) inputs.Missions.push_back(m.FactsNow());
  // The value rows as BFBoardUtil::FishTargetValue reads them.
  inputs.ValueTable = BFSingleton<BFIngameCommonCategory>::Instance();
  inputs.Rows.clear();
  if (inputs.ValueTable != nullptr)
    for (const auto& row : inputs.ValueTable->IngameFishTargetBlockValuePointList) {
      // A null row still takes an entry, so the later rows keep their positions in the comparison.
      if (!row) {
        inputs.Rows.push_back({});
        continue;
      }
      inputs.Rows.push_back({row.get(), row->IncludeUnbeatable, row->BlockType, row->BlockTypeExt, row->BlockPropType,
                             row->BlockPropTypeExt, row->CellType, row->FishTargetType, row->Value01, row->Point});
    }
}

bool BFMissionTargetEvaluator::ScoreInputsHold(bool withJam) {
  ScoreInputs& now = m_ScratchInputs;
  ReadScoreInputs(withJam, now);
  const ScoreInputs& was = m_PassInputs;
  return now.PlayState == was.PlayState && now.Common == was.Common && now.ValueTable == was.ValueTable &&
         now.MissionBonus == was.MissionBonus && now.MissionFlags == was.MissionFlags && now.WithJam == was.WithJam &&
         now.Missions == was.Missions && now.Rows == was.Rows;
}

// The check for a single block, which tests its own cell where PickTarget relies on the bounds of
// its window. Carpet regions are tested in that walk, not here.
bool BFMissionTargetEvaluator::IsEligible(bool excludePlainFish, const BFBoardBlock* block) const {
  if (block == nullptr || m_Board == nullptr) return false;
  const BoardCoord p = block->Position;
  if (!m_Board->IsOpenCell(p.X, p.Y) || !m_Board->IsPlayableCell(p.X, p.Y)) return false;
  return IsEligibleBlock(excludePlainFish, block);
}

// Colours below HpHeart score 0 outright. For the others the aspects are summed, and hit gathers
// whether one of them serves an open mission.
int32_t BFMissionTargetEvaluator::ScoreBlock(bool withJam, const BFBoardBlock* block) const {
  if (block == nullptr || block->Color < BlockColor::HpHeart || m_Board == nullptr) return 0;
  const BFBoardCell* cell = m_Board->GetCell(block->Position.X, block->Position.Y);
  const bool unbeatable = block->IsImmune();
  bool hit = false;
  constexpr auto kNoProp = BlockPropKind::None;
  constexpr auto kNoExt = BlockPropExtKind::None;
  constexpr auto kNoLayer = CellLayerKind::None;
  constexpr auto kNoSpecial = MissionSpecialKind::None;
  // An aspect's value, and whether it hits a mission, hang on its arguments alone: the memo
  // keeps both (a hit found earlier only skips the mission look-up).
  auto memo = [&](std::vector<AspectMemo>& table, int32_t key, auto&& aspect) {
    if (m_MemoPass == 0 || key < 0) return aspect(hit);
    // Each key owns two neighbouring entries, one per unbeatable state: key 7 uses 14 and 15. The
    // reference is taken only after the resize, which may move the entries.
    const size_t i = static_cast<size_t>(key) * 2 + (unbeatable ? 1 : 0);
    if (i >= table.size()) table.resize(i + 1);
    AspectMemo& m = table[i];
    // The aspect starts from its own cleared flag instead of the shared hit. Otherwise a hit by an
    // earlier aspect would be stored as this one's and passed on to other blocks.
    if (m.Pass != m_MemoPass) {
      m.Hit = false;
      m.Value = aspect(m.Hit);
      m.Pass = m_MemoPass;
    }
    hit = hit || m.Hit;
    return m.Value;
  };
  int32_t s = memo(m_ColourMemo, static_cast<int32_t>(block->Color), [&](bool& h) {
    return AspectValue(block->Color, BlockKind::None, kNoProp, kNoExt, kNoLayer, kNoSpecial, unbeatable, 0, h);
  });
  const int32_t v01 = block->Kind == BlockKind::G_Cuckoo ? block->GimmickHP : block->Value01;
  // Only these kinds read value01.
  const bool readsValue = block->Kind == BlockKind::G_Sweater || block->Kind == BlockKind::G_Cuckoo;
  // Key -1 bypasses the memo for the kinds whose value also hangs on v01, which the key does not
  // hold.
  s += memo(m_KindMemo, readsValue ? -1 : static_cast<int32_t>(block->Kind), [&](bool& h) {
    return AspectValue(BlockColor::None, block->Kind, kNoProp, kNoExt, kNoLayer, kNoSpecial, unbeatable, v01, h);
  });
  if (block->HasProp()) {
    // Both props are valued with unbeatable false, whatever state the block is in.
    s += AspectValue(BlockColor::None, BlockKind::None, block->Prop, kNoExt, kNoLayer, kNoSpecial, false, 0, hit);
    if (block->Prop == BlockPropKind::SpiderWeb && block->Kind == BlockKind::G_Duck1x1)
      s += AspectValue(BlockColor::None, BlockKind::None, kNoProp, kNoExt, kNoLayer, MissionSpecialKind::Duck1x1Bottom,
                       unbeatable, 0, hit);
  }
  if (block->HasPropExt())
    s += AspectValue(BlockColor::None, BlockKind::None, kNoProp, block->PropExt, kNoLayer, kNoSpecial, false, 0, hit);
  const CellLayerKind layer = cell != nullptr ? cell->Layer : CellLayerKind::None;
  if (layer != CellLayerKind::None && layer != CellLayerKind::Jam)
    s += AspectValue(BlockColor::None, BlockKind::None, kNoProp, kNoExt, layer, kNoSpecial, unbeatable, 0, hit);
  // With jam wanted, a block earns this value for standing where there is no jam yet; a missing
  // cell counts as such a place.
  if (withJam && m_PlayState != nullptr && m_PlayState->HasFlags(MissionFlag::Jam) && layer != CellLayerKind::Jam)
    s += AspectValue(BlockColor::None, BlockKind::None, kNoProp, kNoExt, kNoLayer, MissionSpecialKind::NotExistJam,
                     unbeatable, 0, hit);
  if (m_PlayState != nullptr && m_PlayState->HasFlags(MissionFlag::Frog) && block->Kind == BlockKind::G_Frog)
    s += AspectValue(BlockColor::None, BlockKind::None, kNoProp, kNoExt, kNoLayer, MissionSpecialKind::FrogNextPath,
                     unbeatable, 0, hit);
  // The bonus is added once, however many aspects hit. Values of 3 and 2 that both hit, with a
  // bonus of 10, make 15.
  if (hit && m_Common != nullptr) s += m_Common->FishTargetMissionBonusPoint;
  return s;
}

// Returns the value of one aspect and may raise missionHit, but never lowers it. A special whose
// mission is complete returns 0 before the table is read.
int32_t BFMissionTargetEvaluator::AspectValue(BlockColor colour, BlockKind kind, BlockPropKind prop,
                                              BlockPropExtKind propExt, CellLayerKind layer, MissionSpecialKind special,
                                              bool unbeatable, int32_t value01, bool& missionHit) const {
  if (kind != BlockKind::G_Sweater && kind != BlockKind::G_Cuckoo) value01 = 0;
  auto complete = [&](const BFMissionQuery& q) { return m_PlayState != nullptr && m_PlayState->IsMissionComplete(q); };
  switch (special) {
    case MissionSpecialKind::Animal:
      if (complete(BFMissionQuery{BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None,
                                  CellLayerKind::None, true}))
        return 0;
      break;
    case MissionSpecialKind::Duck1x1Bottom:
      if (complete(BFMissionQuery{BlockColor::Gimmick, BlockKind::G_Duck1x1})) return 0;
      break;
    case MissionSpecialKind::Duck2x2Bottom:
      if (complete(BFMissionQuery{BlockColor::Gimmick, BlockKind::G_Duck2x2})) return 0;
      break;
    case MissionSpecialKind::FrogNextPath:
      if (complete(BFMissionQuery{BlockColor::Gimmick, BlockKind::G_Frog})) return 0;
      break;
    case MissionSpecialKind::NotExistJam: {
      const BFMissionQuery q{BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None,
                             CellLayerKind::Jam};
      if (complete(q)) return 0;
      // Set directly, since the general query further down carries no jam layer and could not find
      // this mission.
      missionHit = true;
      break;
    }
    case MissionSpecialKind::None:
      break;
  }
  const int32_t v = LookupValue(colour, kind, prop, propExt, layer, special, unbeatable, value01);
  // The value is already settled here; this part only looks for an open mission. Box kinds are
  // asked for under what they count as, and the two ducks and the big candy raise no hit through
  // this query.
  if (!missionHit && m_PlayState != nullptr) {
    BlockKind k = kind;
    if (k == BlockKind::G_HeartRingBox) k = BlockKind::Normal;
    if (k == BlockKind::G_RabbitCandyBox) k = BlockKind::G_RabbitCandy;
    if (k != BlockKind::G_Duck1x1 && k != BlockKind::G_Duck2x2 && k != BlockKind::G_BigCandy2x2) {
      // Tests kind and not k, because k has already become Normal for the heart box.
      const BlockColor c = kind == BlockKind::G_HeartRingBox ? BlockColor::HpHeart : colour;
      if (m_PlayState->IsMissionOpen(BFMissionQuery{c, k, prop, propExt, layer, special == MissionSpecialKind::Animal}))
        missionHit = true;
    }
  }
  return v;
}

int32_t BFMissionTargetEvaluator::LookupValue(BlockColor colour, BlockKind kind, BlockPropKind prop,
                                              BlockPropExtKind propExt, CellLayerKind layer, MissionSpecialKind special,
                                              bool unbeatable, int32_t value01) const {
  // A colour that a mission needs is ranked just under ice instead of by its own row: an ice value
  // of 5 gives 4, while 0 or less is passed on unchanged.
  if (colour >= BlockColor::Red && colour <= BlockColor::Orange && m_PlayState != nullptr &&
      m_PlayState->NeedsColor(colour)) {
    const int32_t ice =
        BFBoardUtil::FishTargetValue(BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None,
                                     CellLayerKind::Ice, special, unbeatable, value01);
    return ice > 0 ? ice - 1 : ice;
  }
  return BFBoardUtil::FishTargetValue(colour, kind, prop, propExt, layer, special, unbeatable, value01);
}
