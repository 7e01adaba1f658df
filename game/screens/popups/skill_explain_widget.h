#pragma once
// The live board beside an item's explanation, on which the item's skill plays by itself. The
// component sits in the popup's template; while its popup shows it runs the skill's
// demonstration board (its own board, rules and presentation, never a running stage's), and it
// stands still while another popup covers the explanation. Each show builds a board for the
// shown item's skill; each hide gives the block views and effects back.
#include <cstdint>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

class BFSkillExplainLogicManager;

class BFIngameSkillExplain : public engine::Cloneable<BFIngameSkillExplain> {
 public:
  // The side of the square the board is fitted into, in interface units.
  // The demonstration's side (the file's "SkillExplain" component).
  float m_AreaSize = 0.0f;

  BFIngameSkillExplain();
  // A copy keeps the layout only: every demonstration runs on parts of its own.
  BFIngameSkillExplain(const BFIngameSkillExplain& other);
  ~BFIngameSkillExplain() override;

  // Shows the skill's demonstration: a board of the skill's demonstration stage, started after
  // a pause. A skill without a row keeps what was shown before (none on the first show).
  void Setup(uint32_t skillUid, uint32_t itemUid);
  // The block views go back and the effects end.
  void Clear();
  void Release();

  // The demonstration being shown; null before the first show.
  BFSkillExplainLogicManager* Logic() const;
  // The item whose skill the popup's request names: a weapon's first skill.
  static uint32_t FirstSkillOf(uint32_t itemUid);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Runtime;
  void SetupFromPopup();

  std::unique_ptr<Runtime> m_Runtime;
  bool m_ShowPending = false;
};
