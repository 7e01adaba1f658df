/*
 * Tries the processor's actions in priority order; the first to report work ends the step.
 * Matches, merged specials and big candy call FlushAndReset before the step returns.
 */
#include "game/rules/resolve/resolution_step.h"

bool BFResolutionStep::Step() {
  BFGimmickMatchProcessor& p = m_Processor;
  if (p.ProcessFlyerArrivals() || p.TryFinishResolve() || p.ReleaseDucksAtExit()) return true;
  if (p.ProcessPendingMatches() || p.ExecuteMergedSpecials()) {
    p.FlushAndReset();
    return true;
  }
  if (p.BlastCandyBombExts()) return true;
  if (p.ExplodeBigCandy()) {
    p.FlushAndReset();
    return true;
  }
  if (p.MoveTrains() || p.EmitRailroadMoves() || p.ProcessBoxGimmicks() || p.CompleteCarpetRegions()) return true;
  return false;
}
