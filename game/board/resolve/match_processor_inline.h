#pragma once
// The processor's board lookups that its sources call per block of a sweep or a blast, defined
// here so that each of those sources inlines them.
#include "game/board/model/board_model.h"
#include "game/board/resolve/match_processor.h"

inline BFBoardBlock* BFMatchProcessor::OpenBlockAt(BoardCoord p) const {
  if (m_Context.Board == nullptr || !m_Context.Board->IsOpenCell(p.X, p.Y)) return nullptr;
  return m_Context.Board->GetBlock(p.X, p.Y);
}
