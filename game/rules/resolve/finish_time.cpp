/*
 * Plays out the end of a stage: moves left over become stripes or gold, specials on the board are
 * set off in batches, and line decreasers are triggered. Init must succeed first, since the
 * processor pointer is what the public steps test before they act. The steps share the processor
 * and the random source, so their order decides which draws each one gets. The candidate and
 * special lists are scratch storage, refilled by each step that uses them.
 */
#include "game/rules/resolve/finish_time.h"

#include "game/core/random.h"
#include "game/data/property/game_property_data.h"
#include "game/data/tag_categories.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_window.h"
#include "game/rules/model/score_calculator.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/records/record_sink.h"
#include "game/rules/records/render_events.h"
#include "game/rules/resolve/match_processor.h"
#include "game/rules/resolve/resolve_inline.h"

#include <algorithm>

BFFinishTime::BFFinishTime() {
  m_Candidates.reserve(kCandidateCapacity);
  m_Specials.reserve(kCandidateCapacity);
}

// The director, score and contents may be null, and the code tests them where it uses them. The
// other pointers are checked before any member is set, so a failed Init leaves the object as it
// was.
bool BFFinishTime::Init(BFMatchProcessor* processor, BFBoardModel* board, BFStagePlayState* playState,
                        IBFBoardRecordSink* director, BFScoreCalculator* score, BFRandom* random,
                        const BFGamePropertyData* properties, const BFContentsCommonCategory* contents) {
  if (processor == nullptr || board == nullptr || playState == nullptr || random == nullptr || properties == nullptr)
    return false;
  m_Processor = processor;
  m_Board = board;
  m_PlayState = playState;
  m_Director = director;
  m_Score = score;
  m_Random = random;
  m_Properties = properties;
  m_Contents = contents;
  return true;
}

// Drops the pointers without deleting anything: the objects belong to others and must outlive the
// time between Init and Release.
void BFFinishTime::Release() {
  m_Processor = nullptr;
  m_Board = nullptr;
  m_PlayState = nullptr;
  m_Director = nullptr;
  m_Score = nullptr;
  m_Random = nullptr;
  m_Properties = nullptr;
  m_Contents = nullptr;
  m_Candidates.clear();
  m_Specials.clear();
  m_LineDecreasers.clear();
}

void BFFinishTime::TriggerLineDecreasers() {
  if (m_Processor == nullptr) return;
  // A blast may take a decreaser off the board's list while we walk it.
  m_LineDecreasers.assign(m_Board->LineDecreasers().begin(), m_Board->LineDecreasers().end());
  for (BFBoardBlock* block : m_LineDecreasers) m_Processor->GimmickBombs().TriggerGimmickBomb(block, 0.0f, false, 0);
  m_LineDecreasers.clear();
}

bool BFFinishTime::ExecuteFinishSpecials() {
  if (m_Processor == nullptr) return false;
  m_Specials.clear();
  // Column by column; the kind first, inline: most of the board is plain blocks.
  ForEachWindowRecordByColumn(*m_Board, m_Board->Blocks(), [this](BFBoardBlock& block) {
    if (BFBoardBlock::IsSpecialKind(block.Kind) && block.IsPlainSpecial()) m_Specials.push_back(&block);
  });
  // With no special left, this returns before the flush and the turn reset.
  if (m_Specials.empty()) return false;

  // Highest kind first; stable, so that blocks of one kind keep the column order and a seeded
  // stage replays.
  BFResolveContext::StableSort(m_Specials, [](const BFBoardBlock* a, const BFBoardBlock* b) {
    return static_cast<int32_t>(b->Kind) < static_cast<int32_t>(a->Kind);
  });

  // A count below 1 would set nothing off and leave the finish time waiting for ever.
  const size_t perCall = static_cast<size_t>(std::max(1, m_Properties->m_FinishTimeDirectPerSpecialBlockCount));
  const float interval = m_Properties->m_FinishTimeDirectTimeIntervalPerBlock;
  int32_t k = 0;
  // Takes at most perCall specials; the rest stay on the board and are collected afresh by the
  // next call.
  const size_t n = std::min(perCall, m_Specials.size());
  // k counts only the specials that went off, so a failed one leaves no gap: if the second of
  // three fails, the third gets the delay of one interval. The failed one still uses up a place in
  // the batch.
  for (size_t i = 0; i < n; ++i)
    if (m_Processor->Rainbows().ExecuteMergedSpecial(m_Specials[i], interval * static_cast<float>(k), false)) ++k;
  m_Specials.clear();

  // Gimmicks queued by the blasts must react before the turn state is reset.
  m_Processor->FlushQueues();
  m_Processor->ResetTurnState();
  return k > 0;
}

void BFFinishTime::ShuffleFinishCandidates() {
  if (m_Board == nullptr) return;
  m_Candidates.clear();
  for (BFBoardBlock* block : m_Board->Blocks())
    if (m_Board->IsOpenCell(block->Position.X, block->Position.Y) && block->IsPlainNormal() && block->HasBasicColor())
      m_Candidates.push_back(block);
  const int32_t n = static_cast<int32_t>(m_Candidates.size());
  // Also keeps Range from being called with an empty range.
  if (n == 0) return;
  // Range(0, n) is the draw mod n, drawn inline.
  for (int32_t attempt = 0; attempt < kShuffleExchanges; ++attempt) {
    // Two draws for each exchange, even when i equals j, so the number of draws does not depend on
    // how many candidates there are.
    const int32_t i = m_Random->Range(0, n);
    const int32_t j = m_Random->Range(0, n);
    if (i != j) std::swap(m_Candidates[static_cast<size_t>(i)], m_Candidates[static_cast<size_t>(j)]);
  }
}

bool BFFinishTime::ConvertRemainingMoves() {
  if (m_Processor == nullptr) return false;
  // Runs before the test for moves, so its draws are spent even when no move is left; changing the
  // order would change what a seeded stage draws afterwards.
  ShuffleFinishCandidates();
  const int32_t moves = m_PlayState->MovesLeft;
  if (moves <= 0) return false;

  const int32_t gold = m_Contents != nullptr ? m_Contents->IngameClearRewardGoldPerNotChangeRemainMoveTurn : 0;
  const float acceleration = m_Properties->m_FinishDirectChangeRandomSpecialBlockAcceleration;
  float gap = m_Properties->m_FinishDirectChangeRandomSpecialBlock;
  float t = 0.0f;
  for (int32_t i = 0; i < moves; ++i) {
    t += gap;
    auto* e =
        m_Director != nullptr ? m_Director->CreateEvent<FinishTimeMakeSpecialBlockRemainMoveTurnEvent>() : nullptr;
    // Each move takes the next shuffled candidate, so no block is converted twice. Once they run
    // out, a move pays gold: 12 moves with 10 candidates give 10 stripes and 2 rewards.
    if (static_cast<size_t>(i) < m_Candidates.size()) {
      BFBoardBlock* block = m_Candidates[static_cast<size_t>(i)];
      block->IsHeld = true;
      block->Kind = m_Random->NextFloat(1.0f) <= 0.5f ? BlockKind::StripeY : BlockKind::StripeX;
      // The snapshot comes after the change of kind, so it shows the stripe.
      if (e != nullptr) e->Set(block->Kind, BFBlockEvent::Create(block, 0.0f));
    } else {
      m_Processor->Missions().RewardGold(gold, true, 0, 0, t);
      if (e != nullptr) e->Set(BlockKind::StripeX, nullptr);
    }
    if (e != nullptr) {
      e->SetDelay(t);
      m_Director->SubmitEvent(e);
    }
    // The moves follow each other faster and faster: a gap of 0.5 with an acceleration of 0.1
    // gives the times 0.5, 0.9, 1.2, 1.4 and 1.5. The floor of 0 keeps later moves from being
    // timed before earlier ones.
    gap = std::max(0.0f, gap - acceleration);
    if (m_Score != nullptr) m_Score->AddScore(BFScoreType::MakeSpecialBlockStripe, 0);
    m_Processor->Missions().AddScore(BFScoreType::ContinuousMakeSpecialBlock, 0, 0.0f);
  }
  m_Processor->ResetTurnState();
  return true;
}
