#pragma once
// Supply rules say what a new block entering the board looks like and how likely it is;
// supply tables group them: one Global table for the board, one Manual table per cell that
// the stage gives rules of its own.
#include "game/data/board_types.h"

#include <cstdint>
#include <memory>
#include <vector>

class BlockSupplyRule {
 public:
  BlockSupplyRule() = default;
  BlockSupplyRule(BlockSupplyMode mode, BlockColor color, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                  BlockSupplyPhase phase, int32_t gimmickHP, float weight, int32_t propHP, int32_t propExtHP,
                  int32_t value01, int32_t value02, int32_t value03)
      : m_Mode(mode),
        m_Color(color),
        m_Kind(kind),
        m_Prop(prop),
        m_PropExt(propExt),
        m_GimmickHP(gimmickHP),
        m_PropHP(propHP),
        m_PropExtHP(propExtHP),
        m_Value01(value01),
        m_Value02(value02),
        m_Value03(value03),
        m_Weight(weight),
        m_Phase(phase) {}

  BlockSupplyMode Mode() const { return m_Mode; }
  BlockColor Color() const { return m_Color; }
  BlockKind Kind() const { return m_Kind; }
  BlockPropKind Prop() const { return m_Prop; }
  BlockPropExtKind PropExt() const { return m_PropExt; }
  int32_t GimmickHP() const { return m_GimmickHP; }
  int32_t PropHP() const { return m_PropHP; }
  int32_t PropExtHP() const { return m_PropExtHP; }
  int32_t Value01() const { return m_Value01; }
  int32_t Value02() const { return m_Value02; }
  int32_t Value03() const { return m_Value03; }
  float Weight() const { return m_Weight; }
  bool FromQueue() const { return m_FromQueue; }
  void SetFromQueue(bool value) { m_FromQueue = value; }
  BlockSupplyPhase Phase() const { return m_Phase; }

 private:
  BlockSupplyMode m_Mode = BlockSupplyMode::Global;
  BlockColor m_Color = BlockColor::None;
  BlockKind m_Kind = BlockKind::None;
  BlockPropKind m_Prop = BlockPropKind::None;
  BlockPropExtKind m_PropExt = BlockPropExtKind::None;
  int32_t m_GimmickHP = 0;
  int32_t m_PropHP = 0;
  int32_t m_PropExtHP = 0;
  int32_t m_Value01 = 0;
  int32_t m_Value02 = 0;
  int32_t m_Value03 = 0;
  float m_Weight = 0.0f;
  bool m_FromQueue = false;
  BlockSupplyPhase m_Phase = BlockSupplyPhase::All;
};

class BFBlockSupplyTable {
 public:
  using RuleList = std::vector<std::unique_ptr<BlockSupplyRule>>;

  BFBlockSupplyTable() { m_Rules.reserve(64); }

  bool Init(BlockSupplyMode mode, int32_t x, int32_t y);
  // Refuses (false) a rule of colour None or of weight exactly 0.
  bool AddRule(BlockSupplyMode mode, BlockColor color, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
               BlockSupplyPhase phase, int32_t gimmickHP, float weight, int32_t propHP, int32_t propExtHP,
               int32_t value01, int32_t value02, int32_t value03);
  // Sums the weights in list order, in single precision.
  void FinishSetup();

  BlockSupplyMode Mode() const { return m_Mode; }
  int32_t X() const { return m_X; }
  int32_t Y() const { return m_Y; }
  float TotalWeight() const { return m_TotalWeight; }
  const RuleList& Rules() const { return m_Rules; }

  // The rules a draw may pick before (started false) or after the play starts, in list order,
  // with their weights summed in that order: what a draw would collect when no rule of the
  // table depends on the board (a limited kind or a bubble). Null when one does.
  struct PhaseRules {
    std::vector<const BlockSupplyRule*> Rules;
    float Total = 0.0f;
  };
  // Inline: asked on every draw.
  const PhaseRules* PlainRules(bool started) const {
    if (!m_PlainMade) MakePlainRules();
    return m_Plain ? &m_PlainRules[started ? 1 : 0] : nullptr;
  }

 private:
  void MakePlainRules() const;

  BlockSupplyMode m_Mode = BlockSupplyMode::Global;
  int32_t m_X = 0;
  int32_t m_Y = 0;
  float m_TotalWeight = 0.0f;
  RuleList m_Rules;
  // PlainRules, made on first use after the rules last changed.
  mutable bool m_PlainMade = false;
  mutable bool m_Plain = false;
  mutable PhaseRules m_PlainRules[2];
};
