/*
 * Reshuffles a rectangle by repeated random pair swaps, leaving the block marks as the only link
 * between the rectangle and the pass. Shuffle marks the blocks of the rectangle, runs one
 * ShufflePass, then alternates IsPlayable with further passes until the board qualifies, a pass
 * reports failure or the loop limit is reached. ShufflePass gathers its candidates from the marks,
 * so when called alone it works on whatever is marked at that moment. Init has to succeed before
 * either is used.
 */
#include "game/rules/resolve/shuffle.h"

#include "game/core/random.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/records/record_sink.h"
#include "game/rules/records/render_events.h"

BFBoardShuffle::BFBoardShuffle() {
  m_Candidates.reserve(kCandidateCapacity);
  m_RectBlocks.reserve(kCandidateCapacity);
}

bool BFBoardShuffle::Init(BFBoardModel* board, BFMatchScanner* scanner, IBFBoardRecordSink* director,
                          BFBoardListPool* listPool, BFRandom* random, const BFGamePropertyData* properties) {
  if (board == nullptr || scanner == nullptr || random == nullptr || properties == nullptr) return false;
  m_Board = board;
  m_Scanner = scanner;
  m_Director = director;
  m_ListPool = listPool;
  m_Random = random;
  m_Properties = properties;
  return true;
}

void BFBoardShuffle::Release() {
  m_Board = nullptr;
  m_Scanner = nullptr;
  m_Director = nullptr;
  m_ListPool = nullptr;
  m_Random = nullptr;
  m_Properties = nullptr;
  m_Candidates.clear();
  m_RectBlocks.clear();
}

// The first two tests are bounded by the rectangle; the rainbow test takes no bounds and is asked
// only once they pass.
bool BFBoardShuffle::IsPlayable(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  return !m_Scanner->HasMatchInWindow(x0, x1, y0, y1) && m_Scanner->HasPossibleMove(x0, x1, y0, y1) &&
         !m_Scanner->HasRainbowMove();
}

bool BFBoardShuffle::Shuffle(int32_t x0, int32_t x1, int32_t y0, int32_t y1, bool forSetting) {
  // The board stands for the scanner, generator and tuning too: Init stores them together and
  // Release clears them together.
  if (m_Board == nullptr) return false;
  // Old marks on open cells would let blocks outside the rectangle join the exchange.
  m_Board->SetMarkOnOpenCells(false);
  m_Board->CollectBlocksInRect(x0, x1, y0, y1, m_RectBlocks);
  for (BFBoardBlock* block : m_RectBlocks) block->IsMarked = true;
  m_RectBlocks.clear();

  // This pass runs even on a playable board. With a limit of 3 there are at most 4 passes, and the
  // last is not tested, so true does not promise a playable board.
  bool result = ShufflePass();
  const int32_t loops =
      forSetting ? m_Properties->m_MaxShuffleLoopCountForSettingBoard : m_Properties->m_MaxShuffleLoopCount;
  // A pass that could not move anything finds the same candidates the next time: stop there.
  for (int32_t i = 0; i < loops && result; ++i) {
    if (IsPlayable(x0, x1, y0, y1)) break;
    result = ShufflePass();
  }

  if (!forSetting && m_Director != nullptr) m_Director->EmitShuffle(x0, x1, y0, y1, 0.0f);
  m_Board->SetMarkOnOpenCells(false);
  if (m_ListPool != nullptr) m_ListPool->ResetAll();
  return result;
}

bool BFBoardShuffle::ShufflePass() {
  if (m_Board == nullptr) return false;
  m_Candidates.clear();
  for (BFBoardBlock* block : m_Board->Blocks())
    if (m_Board->IsOpenCell(block->Position.X, block->Position.Y) && block->IsMarkedPlain())
      m_Candidates.push_back(block);

  const int32_t n = static_cast<int32_t>(m_Candidates.size());
  if (n < 3) {
    m_Candidates.clear();
    return false;
  }
  const int32_t attempts = 2 * m_Board->BlockCount();
  for (int32_t attempt = 0; attempt < attempts; ++attempt) {
    const int32_t i = m_Random->Next() % n;
    const int32_t j = m_Random->Next() % n;
    // Both draws are already spent here, so a pair of equal indices uses up an attempt without a
    // redraw.
    if (i == j) continue;
    BFBoardBlock* a = m_Candidates[static_cast<size_t>(i)];
    BFBoardBlock* b = m_Candidates[static_cast<size_t>(j)];
    // Both positions are copied before the first SetBlock, so the second write cannot depend on
    // what the first did to a block.
    const BoardCoord pa = a->Position;
    const BoardCoord pb = b->Position;
    m_Board->SetBlock(pb.X, pb.Y, a);
    m_Board->SetBlock(pa.X, pa.Y, b);
  }
  m_Candidates.clear();
  return true;
}
