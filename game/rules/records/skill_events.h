#pragma once
// Records of a character's skill acting on the board, and of the active skill becoming ready.
#include "game/rules/records/render_event_of.h"

template <BFRenderEventType K>
using BFSkillDirectEventOf = BFRenderEventOf<K, BFRenderEventSkillDirect>;

class SkillBlockDestroyEvent final : public BFSkillDirectEventOf<BFRenderEventType::SkillBlockDestroy> {};

// The third snapshot is always none for these two.
template <BFRenderEventType K>
class BFSkillTwoSnapshotEvent : public BFSkillDirectEventOf<K> {
 public:
  void Set(BFSkillSlot* slot, BFSkillUseSource useKind, const BFSkillDirectData* directData, BFBlockEvent* targetBlock,
           BFBlockEvent* sourceBlock, bool skillFlag) {
    BFRenderEventSkillDirect::Set(slot, useKind, directData, targetBlock, sourceBlock, nullptr, skillFlag);
  }
};

class SkillBlockTypeChangeEvent final : public BFSkillTwoSnapshotEvent<BFRenderEventType::SkillBlockTypeChange> {};
class SkillFishUpgradeEvent final : public BFSkillTwoSnapshotEvent<BFRenderEventType::SkillFishUpgrade> {};

class ReadyForActiveSkillEvent final : public BFRenderEventOf<BFRenderEventType::ReadyForActiveSkill> {};
