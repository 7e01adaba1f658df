// Two specials swapped together (or a rainbow with a coloured block) merge into one stronger
// effect centred on the second swap cell. The first rule of the table whose pair of kinds fits
// decides; each rule has its own order of score, record, destruction and effect.
#include "game/board/model/block_rule_util.h"
#include "game/board/model/board_block.h"
#include "game/board/model/board_model.h"
#include "game/board/model/stage_play_state.h"
#include "game/board/records/flow_events.h"
#include "game/board/records/special_events.h"
#include "game/board/resolve/match_processor.h"
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"

namespace {
bool IsStripe(BlockKind k) { return k == BlockKind::StripeX || k == BlockKind::StripeY; }
}  // namespace

// Finishes whichever block stands at the snapshot's position at the time of the call, so a swap
// made beforehand changes which block is hit. The callers pass -1, -1 where they have no collect
// cell.
void BFMatchProcessor::FinishAtEvent(const BFBlockEvent* s, float delay, bool merged, int32_t collectX,
                                     int32_t collectY) {
  if (s == nullptr || m_Context.Board == nullptr) return;
  OnBlockDestroyed(m_Context.Board->GetBlock(s->Position.X, s->Position.Y), delay, merged, collectX, collectY);
}

// Takes over both snapshots: they end up in the MergeSuccessEvent through setMs or are released at
// the end. If one argument is null, the other is released at once.
void BFMatchProcessor::DispatchMerge(BFBlockEvent* first, BFBlockEvent* second) {
  if (first == nullptr || second == nullptr || m_Context.Board == nullptr) {
    BFBlockEvent::Release(first);
    BFBlockEvent::Release(second);
    return;
  }
  const float M = MergeTime();
  const BoardCoord B = second->Position;
  const BlockKind k1 = first->Kind;
  const BlockKind k2 = second->Kind;
  auto fits = [&](BlockKind a, BlockKind b) { return BFBlockRuleUtil::IsKindPair(k1, k2, a, b); };
  auto fitsStripe = [&](BlockKind other) { return (IsStripe(k1) && k2 == other) || (IsStripe(k2) && k1 == other); };
  // The snapshot of the given kind (the first when both have it) and the other one.
  auto ofKind = [&](BlockKind k) { return first->Kind == k ? first : second; };
  auto other = [&](const BFBlockEvent* s) { return s == first ? second : first; };
  // Falls to second without testing it, so it is valid only in rules that already know one of the
  // two is a stripe.
  auto stripeOf = [&]() { return IsStripe(first->Kind) ? first : second; };

  MergeSuccessEvent* ms = nullptr;
  bool set = false;
  // Submits the record while it is still empty, ahead of the records the effect submits
  // afterwards. setMs fills it later through ms, which the rainbow conversions need because their
  // time is known only once they have run.
  auto queueMs = [&] {
    ms = NewEvent<MergeSuccessEvent>(0.0f);
    Submit(ms);
  };
  // Hands both snapshots to the record, after which the end of the method must not release them.
  // If no record was created, set stays false and they are released there.
  auto setMs = [&](float time) {
    if (ms != nullptr) {
      ms->Set(first, second, time);
      set = true;
    }
  };
  auto score = [&](BFScoreType type, float delay) { AddScore(type, 1, delay); };
  auto sThenF = [&](bool merged, bool collect) {
    FinishAtEvent(second, M, merged, -1, -1);
    FinishAtEvent(first, M, merged, collect ? B.X : -1, collect ? B.Y : -1);
  };
  auto fThenS = [&](bool merged) {
    FinishAtEvent(first, M, merged, -1, -1);
    FinishAtEvent(second, M, merged, -1, -1);
  };
  // Marks the snapshots only; the board blocks get the merged argument of FinishAtEvent instead.
  // It has to run before setMs so that the record receives snapshots already marked.
  auto mergedFlags = [&] {
    first->SetMerged(true);
    second->SetMerged(true);
  };
  auto handled = [&] {
    for (const BFBlockEvent* s : {first, second})
      if (BFBoardBlock* b = m_Context.Board->GetBlock(s->Position.X, s->Position.Y)) b->IsHeld = true;
  };
  const bool boost = m_Context.PlayState != nullptr && m_Context.PlayState->IsFishUpgraded;
  // Queues count fish carrying the made kind, plus one of kind Fish when fish are upgraded: count
  // 2 with the upgrade gives three. They take the fish's colour, whichever of the two cells it
  // came from.
  auto fishCarrying = [&](BlockKind made, int32_t count) {
    const BFBlockEvent* fish = ofKind(BlockKind::Fish);
    for (int32_t i = 0; i < count; ++i) QueueFishAs(second, fish->Color, made, M);
    if (boost) QueueFishAs(second, fish->Color, BlockKind::Fish, M);
  };

  if (fits(BlockKind::Fish, BlockKind::Fish)) {  // 1
    score(BFScoreType::MergeFishFish, M);
    queueMs();
    sThenF(false, true);
    const int32_t n = m_Context.PlayState != nullptr ? m_Context.PlayState->GetFishCount() : 3;
    for (int32_t i = 0; i < n; ++i) QueueFishAs(second, second->Color, BlockKind::Normal, M);
    setMs(M);
  } else if (fitsStripe(BlockKind::Fish)) {  // 2
    score(BFScoreType::MergeFishStripe, M);
    queueMs();
    sThenF(false, true);
    fishCarrying(stripeOf()->Kind, 1);
    setMs(M);
  } else if (fits(BlockKind::Fish, BlockKind::Diagonal)) {  // 3
    queueMs();
    sThenF(false, true);
    fishCarrying(BlockKind::Diagonal, 1);
    setMs(M);
  } else if (fits(BlockKind::Fish, BlockKind::CandyBomb)) {  // 4
    score(BFScoreType::MergeFishCandyBomb, M);
    sThenF(true, true);
    mergedFlags();
    queueMs();
    fishCarrying(BlockKind::CandyBomb, 2);
    setMs(M);
  } else if (IsStripe(k1) && IsStripe(k2)) {  // 5
    score(BFScoreType::MergeStripeStripe, M);
    queueMs();
    fThenS(false);
    CrossBlast(second->Uid, first->Color, B, M, first->JamSource);
    setMs(M);
  } else if (fitsStripe(BlockKind::Diagonal)) {  // 6
    fThenS(true);
    queueMs();
    setMs(0.0f);
    StripeDiagonalBlast(first, second, first->Color, stripeOf()->Kind, B, M);
  } else if (fitsStripe(BlockKind::CandyBomb)) {  // 7
    score(BFScoreType::MergeStripeCandyBomb, 0.0f);
    mergedFlags();
    fThenS(true);
    queueMs();
    setMs(0.0f);
    StripeCandyBombBlast(first, second, first->Color, B, M);
  } else if (fits(BlockKind::Diagonal, BlockKind::Diagonal)) {  // 8
    queueMs();
    fThenS(false);
    StarBlast(second->Uid, first->Color, B, M, first->JamSource);
    setMs(M);
  } else if (fits(BlockKind::Diagonal, BlockKind::CandyBomb)) {  // 9
    mergedFlags();
    fThenS(true);
    queueMs();
    setMs(0.0f);
    DiagonalCandyBombBlast(first, second, first->Color, B, M);
  } else if (fits(BlockKind::CandyBomb, BlockKind::CandyBomb)) {  // 10
    score(BFScoreType::MergeCandyBombCandyBomb, M);
    queueMs();
    FinishAtEvent(first, M, true, -1, -1);
    first->SetMerged(true);
    // The second stays as the second blast of a double bomb.
    FinishAtEvent(second, M, false, -1, -1);
    setMs(M);
    // The blast gets a copy because second has already gone to the merge record.
    DoubleCandyBombBlast(CopyOf(second), M);
  } else if (fits(BlockKind::Fish, BlockKind::CandyRainbow)) {  // 11
    score(BFScoreType::MergeFishRainbow, M);
    queueMs();
    sThenF(false, true);
    const float t = RainbowConvert(second, ofKind(BlockKind::Fish)->Color, BlockKind::Fish, M);
    // The conversion's own time is added to the merge time: with M at 0.3 and a returned 1.2, the
    // record is set to 1.5.
    setMs(M + t);
  } else if (fitsStripe(BlockKind::CandyRainbow)) {  // 12
    score(BFScoreType::MergeStripeCandyRainbow, M);
    queueMs();
    sThenF(false, true);
    // StripeX is passed whichever way the swapped stripe runs; only the colour comes from that
    // stripe.
    const float t = RainbowConvert(second, stripeOf()->Color, BlockKind::StripeX, M);
    setMs(M + t);
  } else if (fits(BlockKind::CandyRainbow, BlockKind::CandyRainbow)) {  // 13
    score(BFScoreType::MergeCandyRainbowCandyRainbow, M);
    // Here the two rainbows are finished after the blast instead of before it, so they are marked
    // as held first.
    handled();
    queueMs();
    RainbowRainbowBlast(CopyOf(second), M);
    setMs(M);
    sThenF(false, false);
  } else if (fits(BlockKind::CandyRainbow, BlockKind::CandyBomb)) {  // 14
    score(BFScoreType::MergeCandyBombCandyRainbow, M);
    queueMs();
    sThenF(true, true);
    mergedFlags();
    const float t = RainbowConvert(second, ofKind(BlockKind::CandyBomb)->Color, BlockKind::CandyBomb, M);
    setMs(M + t);
  } else if (fits(BlockKind::CandyRainbow, BlockKind::Diagonal)) {  // 15
    queueMs();
    sThenF(true, true);
    mergedFlags();
    const float t = RainbowConvert(second, ofKind(BlockKind::Diagonal)->Color, BlockKind::Diagonal, M);
    setMs(M + t);
  } else if (k1 == BlockKind::CandyRainbow || k2 == BlockKind::CandyRainbow) {  // 16
    BFBlockEvent* rainbow = ofKind(BlockKind::CandyRainbow);
    BFBlockEvent* plain = other(rainbow);
    const BlockKind pk = plain->Kind;
    // Rules 11 to 15 have already taken fish, stripes, bombs, diagonals and a second rainbow. A
    // partner kind outside this list gets no effect: nothing is queued and both snapshots are
    // released below.
    const bool fitsPlain = pk == BlockKind::Normal || pk == BlockKind::None || pk == BlockKind::G_RainbowBombMatch ||
                           pk == BlockKind::G_LineDecreaserMatch || pk == BlockKind::G_Balloon;
    if (fitsPlain) {
      queueMs();
      handled();
      const float t = RainbowColourSweep(plain->GetMatchColor(), second, M, false);
      for (BFBlockEvent* s : {first, second}) {
        // A colour gimmick goes to 0 hit points twice, because the finish below works on the board
        // block while the record takes the snapshot.
        if (!BFBoardBlock::IsColorGimmickKind(s->Kind)) continue;
        if (BFBoardBlock* b = m_Context.Board->GetBlock(s->Position.X, s->Position.Y)) b->SetGimmickHp(0);
        s->SetHp(0);
      }
      // FinishAtEvent looks blocks up by position, so after this swap the call for second reaches
      // the gimmick that stood at first's cell. The loop above also goes by position and therefore
      // has to run before the swap.
      if (first->Kind == BlockKind::G_LineDecreaserMatch)
        m_Context.Board->SwapBlocks(first->Position.X, first->Position.Y, B.X, B.Y);
      setMs(M + t);
      sThenF(false, true);
    }
  }
  if (!set) {
    BFBlockEvent::Release(first);
    BFBlockEvent::Release(second);
  }
}

void BFMatchProcessor::StripeDiagonalBlast(const BFBlockEvent* first, const BFBlockEvent* second, BlockColor colour,
                                           BlockKind stripeKind, BoardCoord centre, float delay) {
  if (m_Context.Board == nullptr) return;
  if (auto* e = NewEvent<ProcessStripeDiagonalEvent>(delay)) {
    e->Set(colour, stripeKind, centre);
    Submit(e);
  }
  // The board is asked about the centre only. The first block belonged to another cell, so its jam
  // is read from its snapshot.
  const bool jam = IsJamAt(centre) || first->JamSource;
  const float interval = Tuning(&BFGamePropertyData::m_StripeDestroyIntervalPerBlock);
  // The upper end of a range is excluded: with centre.X at 4, the range 4 to 5 is column 4 alone,
  // swept from MinY to MaxY. The other branch does the same for one row.
  if (stripeKind == BlockKind::StripeY) {
    StripeSweep(second->Uid, centre, centre.X, centre.X + 1, m_Context.Board->MinY, m_Context.Board->MaxY,
                BlockKind::StripeY, delay, interval, jam);
  } else {
    StripeSweep(second->Uid, centre, m_Context.Board->MinX, m_Context.Board->MaxX, centre.Y, centre.Y + 1,
                BlockKind::StripeX, delay, interval, jam);
  }
  DiagonalRays(second->Uid, centre, delay, interval, jam);
}

void BFMatchProcessor::StripeCandyBombBlast(BFBlockEvent* first, BFBlockEvent* second, BlockColor colour,
                                            BoardCoord centre, float delay) {
  if (m_Context.Board == nullptr) return;
  if (auto* e = NewEvent<ProcessStripeCandyBombEvent>(delay)) {
    Submit(e);
    // Copies go into this record because the merge record holds the originals by now.
    e->Set(CopyOf(first), CopyOf(second), colour, BlockKind::None, centre);
  }
  const bool jam = IsJamAt(centre) || first->JamSource;
  const float interval = Tuning(&BFGamePropertyData::m_StripeDestroyIntervalPerBlock);
  const float h = m_Context.BlockProperties != nullptr ? m_Context.BlockProperties->m_StripeBombHStartTime : 0.0f;
  const float v = m_Context.BlockProperties != nullptr ? m_Context.BlockProperties->m_StripeBombVStartTime : 0.0f;
  // With centre (4, 4), rows 3, 4 and 5 start h after delay and columns 3, 4 and 5 start v after
  // it. Without block properties h and v are both 0, so rows and columns start together.
  for (int32_t y = centre.Y - 1; y <= centre.Y + 1; ++y)
    StripeSweep(second->Uid, {centre.X, y}, m_Context.Board->MinX, m_Context.Board->MaxX, y, y + 1, BlockKind::StripeX,
                h + delay, interval, jam);
  for (int32_t x = centre.X - 1; x <= centre.X + 1; ++x)
    StripeSweep(second->Uid, {x, centre.Y}, x, x + 1, m_Context.Board->MinY, m_Context.Board->MaxY, BlockKind::StripeY,
                v + delay, interval, jam);
}

void BFMatchProcessor::DiagonalCandyBombBlast(const BFBlockEvent* first, const BFBlockEvent* second, BlockColor colour,
                                              BoardCoord centre, float delay) {
  if (m_Context.Board == nullptr) return;
  auto* e = NewEvent<ProcessDiagonalCandyBombEvent>(delay);
  Submit(e);
  auto open = [&](BoardCoord c) { return m_Context.Board->IsOpenCell(c.X, c.Y); };
  // Each side centre prefers the neighbour along X and falls back to one along Y: with centre (4,
  // 4), a closed (3, 4) and an open (4, 5), left becomes (4, 5). If neither is open the side stays
  // None, which the X >= 0 tests below turn into no rays.
  BoardCoord left = BoardCoord::None();
  if (open({centre.X - 1, centre.Y})) {
    left = {centre.X - 1, centre.Y};
  } else if (open({centre.X, centre.Y + 1})) {
    left = {centre.X, centre.Y + 1};
  }
  BoardCoord right = BoardCoord::None();
  if (open({centre.X + 1, centre.Y})) {
    right = {centre.X + 1, centre.Y};
  } else if (open({centre.X, centre.Y - 1})) {
    right = {centre.X, centre.Y - 1};
  }
  const bool jam = IsJamAt(centre) || first->JamSource;
  const float interval = Tuning(&BFGamePropertyData::m_StripeDestroyIntervalPerBlock);
  DiagonalRays(second->Uid, centre, delay, interval, jam);
  if (left.X >= 0) DiagonalRays(second->Uid, left, delay, interval, jam);
  if (right.X >= 0) DiagonalRays(second->Uid, right, delay, interval, jam);
  // Filled only now because the side centres had to be found first, although the record was
  // submitted ahead of the rays.
  if (e != nullptr) e->Set(colour, centre, left, right);
}
