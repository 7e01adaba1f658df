/*
 * Collects weighted supply rules and sums their weights. FinishSetup comes after the last AddRule,
 * since the total is not updated as rules are added.
 */
#include "game/board/model/block_supply.h"

bool BFBlockSupplyTable::Init(BlockSupplyMode mode, int32_t x, int32_t y) {
  m_Mode = mode;
  m_X = x;
  m_Y = y;
  return true;
}

bool BFBlockSupplyTable::AddRule(BlockSupplyMode mode, BlockColor color, BlockKind kind, BlockPropKind prop,
                                 BlockPropExtKind propExt, BlockSupplyPhase phase, int32_t gimmickHP, float weight,
                                 int32_t propHP, int32_t propExtHP, int32_t value01, int32_t value02, int32_t value03) {
  // A refused rule leaves the table unchanged.
  if (color == BlockColor::None || weight == 0.0f) return false;
  m_Rules.push_back(std::make_unique<BlockSupplyRule>(mode, color, kind, prop, propExt, phase, gimmickHP, weight,
                                                      propHP, propExtHP, value01, value02, value03));
  return true;
}

void BFBlockSupplyTable::FinishSetup() {
  float total = 0.0f;
  for (const auto& rule : m_Rules) total += rule->Weight();
  m_TotalWeight = total;
}
