/*
 * Collects the weighted supply rules of one table and prepares two lists of them, one for draws
 * before play starts and one for draws after.
 */
#include "game/rules/model/block_supply.h"

#include "game/rules/model/block_rule_util.h"

bool BFBlockSupplyTable::Init(BlockSupplyMode mode, int32_t x, int32_t y) {
  m_Mode = mode;
  m_X = x;
  m_Y = y;
  return true;
}

bool BFBlockSupplyTable::AddRule(BlockSupplyMode mode, BlockColor color, BlockKind kind, BlockPropKind prop,
                                 BlockPropExtKind propExt, BlockSupplyPhase phase, int32_t gimmickHP, float weight,
                                 int32_t propHP, int32_t propExtHP, int32_t value01, int32_t value02, int32_t value03) {
  if (color == BlockColor::None || weight == 0.0f) return false;
  m_Rules.push_back(std::make_unique<BlockSupplyRule>(mode, color, kind, prop, propExt, phase, gimmickHP, weight,
                                                      propHP, propExtHP, value01, value02, value03));
  // The cached lists miss the new rule, so the next PlainRules call must build them again.
  m_PlainMade = false;
  return true;
}

void BFBlockSupplyTable::MakePlainRules() const {
  m_PlainMade = true;
  m_Plain = true;
  for (const auto& rule : m_Rules)
    if (BFBlockRuleUtil::IsLimitedSupplyKind(rule->Kind()) || BFBlockRuleUtil::IsBubbleProp(rule->Prop()))
      m_Plain = false;
  for (int32_t started = 0; started < 2; ++started) {
    PhaseRules& list = m_PlainRules[started];
    list.Rules.clear();
    list.Total = 0.0f;
    if (!m_Plain) continue;
    // Each list leaves out the other phase's rules; rules of phase All go into both. With weights
    // 10 (All), 5 (Setting) and 3 (Playing), the list before the start totals 15 and the one after
    // it 13.
    const BlockSupplyPhase skipped = started != 0 ? BlockSupplyPhase::Setting : BlockSupplyPhase::Playing;
    for (const auto& rule : m_Rules)
      if (rule->Phase() != skipped) list.Rules.push_back(rule.get());
    for (const BlockSupplyRule* rule : list.Rules) list.Total += rule->Weight();
  }
}

// Run this after the last AddRule, which does not touch the total.
void BFBlockSupplyTable::FinishSetup() {
  float total = 0.0f;
  for (const auto& rule : m_Rules) total += rule->Weight();
  m_TotalWeight = total;
}
