// Two specials swapped together (or a rainbow with a coloured block) merge into one stronger
// effect centred on the second swap cell. The first rule of the table whose pair of kinds fits
// decides; each rule has its own order of score, record, destruction and effect.
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_model_inline.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/records/special_events.h"
#include "game/rules/resolve/match_processor.h"
#include "game/rules/resolve/resolve_inline.h"
#include "game/rules/resolve/specials.h"

namespace {
bool IsStripe(BlockKind k) { return k == BlockKind::StripeX || k == BlockKind::StripeY; }
}  // namespace

// One merge: the two snapshots, its shared steps and the rule table.
struct BFSpecials::MergeStep {
  // The kinds a rule names: Stripe is either stripe, Any is every kind.
  enum class Kind { Fish, Stripe, Diagonal, CandyBomb, CandyRainbow, Any };
  // A pair of kinds and the function that carries out their merge. Run works on the step alone, so
  // the table needs no instance.
  struct Rule {
    Kind A;
    Kind B;
    void (*Run)(MergeStep& m);
  };
  // Tried in this order; the first whose pair fits (either way round) decides.
  static const Rule kRules[16];

  static bool IsOf(Kind k, BlockKind kind) {
    switch (k) {
      case Kind::Fish:
        return kind == BlockKind::Fish;
      case Kind::Stripe:
        return IsStripe(kind);
      case Kind::Diagonal:
        return kind == BlockKind::Diagonal;
      case Kind::CandyBomb:
        return kind == BlockKind::CandyBomb;
      case Kind::CandyRainbow:
        return kind == BlockKind::CandyRainbow;
      case Kind::Any:
        return true;
    }
    return false;
  }
  static bool Fits(const Rule& rule, BlockKind k1, BlockKind k2) {
    // Both ways round are tried, so the table lists each pair once: {Stripe, Fish} also fits a
    // fish swapped onto a stripe.
    return (IsOf(rule.A, k1) && IsOf(rule.B, k2)) || (IsOf(rule.A, k2) && IsOf(rule.B, k1));
  }

  BFSpecials& P;
  BFBlockEvent* First;
  BFBlockEvent* Second;
  // Merge delay as given by MergeTime; most effects start this long after the swap.
  const float M;
  // Cell of the second snapshot, the centre of the merged blast.
  const BoardCoord B;
  const bool Boost;
  // Null until QueueMs runs, and still null afterwards when no record could be created.
  MergeSuccessEvent* Ms = nullptr;
  // True once the record has taken over both snapshots. DispatchMerge releases them itself while
  // this is false.
  bool IsSet = false;

  // The snapshot of the given kind (the first when both have it) and the other one.
  BFBlockEvent* OfKind(BlockKind k) const { return First->Kind == k ? First : Second; }
  BFBlockEvent* Other(const BFBlockEvent* s) const { return s == First ? Second : First; }
  BFBlockEvent* StripeOf() const { return IsStripe(First->Kind) ? First : Second; }

  // Submitting and filling are separate steps, so a rule can submit the record before its effects
  // and fill in the time once they have reported it.
  void QueueMs() {
    Ms = P.m_Context.NewEvent<MergeSuccessEvent>(0.0f);
    P.m_Context.Submit(Ms);
  }
  // Hands both snapshots to the record. Rules go on reading First and Second afterwards, but must
  // not release them or give them to anything else that will.
  void SetMs(float time) {
    if (Ms != nullptr) {
      Ms->Set(First, Second, time);
      IsSet = true;
    }
  }
  void Score(BFScoreType type, float delay) { P.m_Processor.Missions().AddScore(type, 1, delay); }
  // Finishes both swapped blocks. With collect, the first block is given the centre cell as its
  // target; the second always gets -1, -1.
  void SecondThenFirst(bool merged, bool collect) {
    P.FinishAtEvent(Second, M, merged, -1, -1);
    P.FinishAtEvent(First, M, merged, collect ? B.X : -1, collect ? B.Y : -1);
  }
  void FirstThenSecond(bool merged) {
    P.FinishAtEvent(First, M, merged, -1, -1);
    P.FinishAtEvent(Second, M, merged, -1, -1);
  }
  // Sets the flag on the snapshots, not on the blocks of the board.
  void MergedFlags() {
    First->SetMerged(true);
    Second->SetMerged(true);
  }
  // Marks both blocks on the board as held, so that code which tests the flag, such as
  // ColourSweep, leaves them to the merge.
  void Handled() {
    for (const BFBlockEvent* s : {First, Second})
      if (BFBoardBlock* b = P.m_Context.Board->GetBlock(s->Position.X, s->Position.Y)) b->IsHeld = true;
  }
  // Queues fish that start from the second cell in the fish's colour, whichever way round the two
  // were swapped, and carry the other special. In the upgraded state one more fish follows that
  // carries a fish.
  void FishCarrying(BlockKind made, int32_t count) {
    const BFBlockEvent* fish = OfKind(BlockKind::Fish);
    for (int32_t i = 0; i < count; ++i) P.m_Processor.Flyers().QueueFishAs(Second, fish->Color, made, M);
    if (Boost) P.m_Processor.Flyers().QueueFishAs(Second, fish->Color, BlockKind::Fish, M);
  }

  static void FishFish(MergeStep& m) {
    m.Score(BFScoreType::MergeFishFish, m.M);
    m.QueueMs();
    m.SecondThenFirst(false, true);
    const int32_t n = m.P.m_Context.PlayState != nullptr ? m.P.m_Context.PlayState->GetFishCount() : 3;
    for (int32_t i = 0; i < n; ++i)
      m.P.m_Processor.Flyers().QueueFishAs(m.Second, m.Second->Color, BlockKind::Normal, m.M);
    m.SetMs(m.M);
  }
  static void FishStripe(MergeStep& m) {
    m.Score(BFScoreType::MergeFishStripe, m.M);
    m.QueueMs();
    m.SecondThenFirst(false, true);
    // The stripe's own kind is passed on, so the carried stripe keeps its direction.
    m.FishCarrying(m.StripeOf()->Kind, 1);
    m.SetMs(m.M);
  }
  static void FishDiagonal(MergeStep& m) {
    m.QueueMs();
    m.SecondThenFirst(false, true);
    m.FishCarrying(BlockKind::Diagonal, 1);
    m.SetMs(m.M);
  }
  static void FishCandyBomb(MergeStep& m) {
    m.Score(BFScoreType::MergeFishCandyBomb, m.M);
    m.SecondThenFirst(true, true);
    m.MergedFlags();
    m.QueueMs();
    // A bomb merge sends two fish carrying bombs; in the upgraded state a third one carries a
    // fish.
    m.FishCarrying(BlockKind::CandyBomb, 2);
    m.SetMs(m.M);
  }
  static void StripeStripe(MergeStep& m) {
    m.Score(BFScoreType::MergeStripeStripe, m.M);
    m.QueueMs();
    m.FirstThenSecond(false);
    // The blast runs under the uid of the second block, because that block stands on the centre
    // cell.
    m.P.CrossBlast(m.Second->Uid, m.First->Color, m.B, m.M, m.First->JamSource);
    m.SetMs(m.M);
  }
  static void StripeDiagonal(MergeStep& m) {
    m.FirstThenSecond(true);
    m.QueueMs();
    // The record is filled with time 0 before the blast, while the blast itself waits for the
    // merge delay. The snapshots stay readable because the record now holds them.
    m.SetMs(0.0f);
    m.P.StripeDiagonalBlast(m.First, m.Second, m.First->Color, m.StripeOf()->Kind, m.B, m.M);
  }
  // Score and record both stand at time 0 here; only the destruction and the blast use the merge
  // delay.
  static void StripeCandyBomb(MergeStep& m) {
    m.Score(BFScoreType::MergeStripeCandyBomb, 0.0f);
    m.MergedFlags();
    m.FirstThenSecond(true);
    m.QueueMs();
    m.SetMs(0.0f);
    m.P.StripeCandyBombBlast(m.First, m.Second, m.First->Color, m.B, m.M);
  }
  static void DiagonalDiagonal(MergeStep& m) {
    m.QueueMs();
    m.FirstThenSecond(false);
    m.P.StarBlast(m.Second->Uid, m.First->Color, m.B, m.M, m.First->JamSource);
    m.SetMs(m.M);
  }
  static void DiagonalCandyBomb(MergeStep& m) {
    m.MergedFlags();
    m.FirstThenSecond(true);
    m.QueueMs();
    m.SetMs(0.0f);
    m.P.DiagonalCandyBombBlast(m.First, m.Second, m.First->Color, m.B, m.M);
  }
  static void CandyBombCandyBomb(MergeStep& m) {
    m.Score(BFScoreType::MergeCandyBombCandyBomb, m.M);
    m.QueueMs();
    m.P.FinishAtEvent(m.First, m.M, true, -1, -1);
    m.First->SetMerged(true);
    // The second stays as the second blast of a double bomb.
    m.P.FinishAtEvent(m.Second, m.M, false, -1, -1);
    m.SetMs(m.M);
    // DoubleCandyBombBlast takes over what it is given, and the second snapshot already belongs to
    // the record. Passing it directly would give it two owners, hence the copy.
    m.P.DoubleCandyBombBlast(BFResolveContext::CopyOf(m.Second), m.M);
  }
  static void FishRainbow(MergeStep& m) {
    m.Score(BFScoreType::MergeFishRainbow, m.M);
    m.QueueMs();
    m.SecondThenFirst(false, true);
    // RainbowConvert returns the time its conversion takes. The record can therefore be filled
    // only afterwards: with a merge delay of 0.5 and a result of 1.2 it gets 1.7.
    const float t =
        m.P.m_Processor.Rainbows().RainbowConvert(m.Second, m.OfKind(BlockKind::Fish)->Color, BlockKind::Fish, m.M);
    m.SetMs(m.M + t);
  }
  static void StripeRainbow(MergeStep& m) {
    m.Score(BFScoreType::MergeStripeCandyRainbow, m.M);
    m.QueueMs();
    m.SecondThenFirst(false, true);
    const float t = m.P.m_Processor.Rainbows().RainbowConvert(m.Second, m.StripeOf()->Color, BlockKind::StripeX, m.M);
    m.SetMs(m.M + t);
  }
  static void RainbowRainbow(MergeStep& m) {
    m.Score(BFScoreType::MergeCandyRainbowCandyRainbow, m.M);
    // Both rainbows are marked held before the blast and finished only after it, unlike in the
    // other rainbow rules with a special, which finish them first.
    m.Handled();
    m.QueueMs();
    // The blast releases its snapshot, so it gets a copy.
    m.P.RainbowRainbowBlast(BFResolveContext::CopyOf(m.Second), m.M);
    m.SetMs(m.M);
    m.SecondThenFirst(false, false);
  }
  static void RainbowCandyBomb(MergeStep& m) {
    m.Score(BFScoreType::MergeCandyBombCandyRainbow, m.M);
    m.QueueMs();
    m.SecondThenFirst(true, true);
    m.MergedFlags();
    const float t = m.P.m_Processor.Rainbows().RainbowConvert(m.Second, m.OfKind(BlockKind::CandyBomb)->Color,
                                                              BlockKind::CandyBomb, m.M);
    m.SetMs(m.M + t);
  }
  static void RainbowDiagonal(MergeStep& m) {
    m.QueueMs();
    m.SecondThenFirst(true, true);
    m.MergedFlags();
    const float t = m.P.m_Processor.Rainbows().RainbowConvert(m.Second, m.OfKind(BlockKind::Diagonal)->Color,
                                                              BlockKind::Diagonal, m.M);
    m.SetMs(m.M + t);
  }
  // A rainbow with a block of no special kind sweeps that block's colour; with anything else
  // nothing merges.
  static void RainbowPlain(MergeStep& m) {
    BFBlockEvent* rainbow = m.OfKind(BlockKind::CandyRainbow);
    BFBlockEvent* plain = m.Other(rainbow);
    const BlockKind pk = plain->Kind;
    const bool fitsPlain = pk == BlockKind::Normal || pk == BlockKind::None || pk == BlockKind::G_RainbowBombMatch ||
                           pk == BlockKind::G_LineDecreaserMatch || pk == BlockKind::G_Balloon;
    // Returning before SetMs leaves IsSet false, so DispatchMerge releases both snapshots and the
    // swap has no merge effect.
    if (!fitsPlain) return;
    m.QueueMs();
    // Held before the sweep, which would otherwise be free to take the two swapped blocks as well.
    m.Handled();
    const float t = m.P.m_Processor.Rainbows().RainbowColourSweep(plain->GetMatchColor(), m.Second, m.M, false);
    for (BFBlockEvent* s : {m.First, m.Second}) {
      if (!BFBoardBlock::IsColorGimmickKind(s->Kind)) continue;
      // The hit points are cleared on the board block and on the snapshot, so the two agree when
      // the blocks are finished below.
      if (BFBoardBlock* b = m.P.m_Context.Board->GetBlock(s->Position.X, s->Position.Y)) b->SetGimmickHp(0);
      s->SetHp(0);
    }
    // Applies only when the line decreaser was the first block: it is swapped to the centre cell.
    // FinishAtEvent looks blocks up by cell, so the finishing below sees the board as it is after
    // this swap.
    if (m.First->Kind == BlockKind::G_LineDecreaserMatch)
      m.P.m_Context.Board->SwapBlocks(m.First->Position.X, m.First->Position.Y, m.B.X, m.B.Y);
    m.SetMs(m.M + t);
    m.SecondThenFirst(false, true);
  }
};

// The pairs exclude one another except for the last row, which fits every pair with a rainbow. It
// must stay last: placed earlier, it would catch a rainbow with a bomb, and RainbowPlain would
// return without doing anything.
const BFSpecials::MergeStep::Rule BFSpecials::MergeStep::kRules[16] = {
    {Kind::Fish, Kind::Fish, &FishFish},
    {Kind::Stripe, Kind::Fish, &FishStripe},
    {Kind::Fish, Kind::Diagonal, &FishDiagonal},
    {Kind::Fish, Kind::CandyBomb, &FishCandyBomb},
    {Kind::Stripe, Kind::Stripe, &StripeStripe},
    {Kind::Stripe, Kind::Diagonal, &StripeDiagonal},
    {Kind::Stripe, Kind::CandyBomb, &StripeCandyBomb},
    {Kind::Diagonal, Kind::Diagonal, &DiagonalDiagonal},
    {Kind::Diagonal, Kind::CandyBomb, &DiagonalCandyBomb},
    {Kind::CandyBomb, Kind::CandyBomb, &CandyBombCandyBomb},
    {Kind::Fish, Kind::CandyRainbow, &FishRainbow},
    {Kind::Stripe, Kind::CandyRainbow, &StripeRainbow},
    {Kind::CandyRainbow, Kind::CandyRainbow, &RainbowRainbow},
    {Kind::CandyRainbow, Kind::CandyBomb, &RainbowCandyBomb},
    {Kind::CandyRainbow, Kind::Diagonal, &RainbowDiagonal},
    {Kind::CandyRainbow, Kind::Any, &RainbowPlain},
};

// Finishes the block that stands on the snapshot's cell at the time of the call, so board changes
// made before it count.
void BFSpecials::FinishAtEvent(const BFBlockEvent* s, float delay, bool merged, int32_t collectX, int32_t collectY) {
  if (s == nullptr || m_Context.Board == nullptr) return;
  m_Processor.Hits().OnBlockDestroyed(m_Context.Board->GetBlock(s->Position.X, s->Position.Y), delay, merged, collectX,
                                      collectY);
}

// Takes over both snapshots. They end up in the merge record or are released here, also when no
// rule fits, as with a fish and a normal block.
void BFSpecials::DispatchMerge(BFBlockEvent* first, BFBlockEvent* second) {
  if (first == nullptr || second == nullptr || m_Context.Board == nullptr) {
    BFBlockEvent::Release(first);
    BFBlockEvent::Release(second);
    return;
  }
  const bool boost = m_Context.PlayState != nullptr && m_Context.PlayState->IsFishUpgraded;
  // The values follow the order in which MergeStep declares its fields; moving a field there means
  // changing this line too.
  MergeStep step{*this, first, second, MergeTime(), second->Position, boost};
  const BlockKind k1 = first->Kind;
  const BlockKind k2 = second->Kind;
  for (const MergeStep::Rule& rule : MergeStep::kRules) {
    if (!MergeStep::Fits(rule, k1, k2)) continue;
    rule.Run(step);
    break;
  }
  // Covers three cases: no rule fitted, the rule declined, or no record could be created.
  if (!step.IsSet) {
    BFBlockEvent::Release(first);
    BFBlockEvent::Release(second);
  }
}

// One full line in the stripe's direction plus the four diagonals, six arms in all. The line goes
// first and also hits the centre cell. Both snapshots are only read.
void BFSpecials::StripeDiagonalBlast(const BFBlockEvent* first, const BFBlockEvent* second, BlockColor colour,
                                     BlockKind stripeKind, BoardCoord centre, float delay) {
  if (m_Context.Board == nullptr) return;
  if (auto* e = m_Context.NewEvent<ProcessStripeDiagonalEvent>(delay)) {
    e->Set(colour, stripeKind, centre);
    m_Context.Submit(e);
  }
  const bool jam = m_Processor.CellLayers().IsJamAt(centre) || first->JamSource;
  const float interval = m_Context.Tuning(&BFGamePropertyData::m_StripeDestroyIntervalPerBlock);
  if (stripeKind == BlockKind::StripeY) {
    StripeSweep(second->Uid, centre, centre.X, centre.X + 1, m_Context.Board->MinY(), m_Context.Board->MaxY(),
                BlockKind::StripeY, delay, interval, jam);
  } else {
    StripeSweep(second->Uid, centre, m_Context.Board->MinX(), m_Context.Board->MaxX(), centre.Y, centre.Y + 1,
                BlockKind::StripeX, delay, interval, jam);
  }
  DiagonalRays(second->Uid, centre, delay, interval, jam);
}

void BFSpecials::StripeCandyBombBlast(BFBlockEvent* first, BFBlockEvent* second, BlockColor colour, BoardCoord centre,
                                      float delay) {
  if (m_Context.Board == nullptr) return;
  if (auto* e = m_Context.NewEvent<ProcessStripeCandyBombEvent>(delay)) {
    m_Context.Submit(e);
    // The record gets copies, because the originals belong to the merge record.
    e->Set(m_Context.CopyOf(first), m_Context.CopyOf(second), colour, BlockKind::None, centre);
  }
  const bool jam = m_Processor.CellLayers().IsJamAt(centre) || first->JamSource;
  const float interval = m_Context.Tuning(&BFGamePropertyData::m_StripeDestroyIntervalPerBlock);
  // Rows and columns can start at different moments; both start times are added to the merge delay
  // and are 0 without block properties.
  const float h = m_Context.BlockProperties != nullptr ? m_Context.BlockProperties->m_StripeBombHStartTime : 0.0f;
  const float v = m_Context.BlockProperties != nullptr ? m_Context.BlockProperties->m_StripeBombVStartTime : 0.0f;
  // Three rows and then three columns: with centre (4, 4), rows 3 to 5 and columns 3 to 5. Each
  // sweep starts level with the centre, so the three lines of a group advance side by side.
  for (int32_t y = centre.Y - 1; y <= centre.Y + 1; ++y)
    StripeSweep(second->Uid, {centre.X, y}, m_Context.Board->MinX(), m_Context.Board->MaxX(), y, y + 1,
                BlockKind::StripeX, h + delay, interval, jam);
  for (int32_t x = centre.X - 1; x <= centre.X + 1; ++x)
    StripeSweep(second->Uid, {x, centre.Y}, x, x + 1, m_Context.Board->MinY(), m_Context.Board->MaxY(),
                BlockKind::StripeY, v + delay, interval, jam);
}

// Three sets of diagonals: from the centre and from one cell on either side of it. With centre (4,
// 4) and open neighbours, the others start at (3, 4) and (5, 4).
void BFSpecials::DiagonalCandyBombBlast(const BFBlockEvent* first, const BFBlockEvent* second, BlockColor colour,
                                        BoardCoord centre, float delay) {
  if (m_Context.Board == nullptr) return;
  auto* e = m_Context.NewEvent<ProcessDiagonalCandyBombEvent>(delay);
  m_Context.Submit(e);
  auto open = [&](BoardCoord c) { return m_Context.Board->IsOpenCell(c.X, c.Y); };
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
  const bool jam = m_Processor.CellLayers().IsJamAt(centre) || first->JamSource;
  const float interval = m_Context.Tuning(&BFGamePropertyData::m_StripeDestroyIntervalPerBlock);
  DiagonalRays(second->Uid, centre, delay, interval, jam);
  // A side that found no open cell still holds None and is skipped by this test.
  if (left.X >= 0) DiagonalRays(second->Uid, left, delay, interval, jam);
  if (right.X >= 0) DiagonalRays(second->Uid, right, delay, interval, jam);
  // Filled last, with the cells that were actually chosen.
  if (e != nullptr) e->Set(colour, centre, left, right);
}
