#pragma once
// The presentation of a skill, item or booster acting on the board: the opening (the
// character's pose and the use-skill sound), then the steps of the skill's direction data one
// after another (each its start delay, then its length), then the data's end delay; and the
// flight of the skill-ready effect to the active-skill button.
#include "game/presentation/handlers/direction_handler.h"
#include "game/data/property/skill_direct_data.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class BFSkillSlot;
enum class BFSkillUseSource : int32_t;

class BFDirectHandlerSkill : public BFDirectionHandler {
 public:
  using BFDirectionHandler::BFDirectionHandler;

  enum class SkillDirectPhase : int32_t { WaitNextDirect = 0, NextDirect = 1 };

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override;
  // Each update once the opening is done.
  virtual void OnStep() {}

  const BFSkillSlot* Slot() const { return m_Slot; }
  // The slot's skill uid, 0 without a slot.
  uint32_t SkillUid() const;
  float Wait() const { return m_Wait; }
  void SetWait(float wait) { m_Wait = wait; }

 private:
  void PlayUseSound();

  bool m_UseSoundPlayed = false;
  SkillDirectPhase m_Phase = SkillDirectPhase::NextDirect;
  bool m_CharacterDirect = false;
  const BFSkillSlot* m_Slot = nullptr;
  BFSkillUseSource m_UseKind{};
  float m_Wait = 0.0f;
};

class BFDirectHandlerSkillTarget : public BFDirectHandlerSkill {
 public:
  using BFDirectHandlerSkill::BFDirectHandlerSkill;

  enum class SkillTargetState : int32_t { StartSkillState = 0, UpdateCurrSkillState = 1, WaitEndDirect = 2 };

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnRelease() override;
  void OnStep() override;

  const BFBlockEvent* Block(int32_t i) const { return m_Blocks[static_cast<size_t>(i)]; }

 private:
  float StepDuration(const BFSkillDirectSequenceData& step) const;
  void PlayInfo(const BFSkillDirectSequenceInfoData& info, float duration);
  void PlayEffectByType(const BFSkillDirectSequenceInfoData& info, engine::Vector3 at);
  engine::Vector3 Anchor(DirectPositionKind kind) const;

  float m_EndDelay = 0.0f;
  // A copy: the data's own list is shared by every use of the skill.
  std::vector<BFSkillDirectSequenceData> m_Sequence;
  size_t m_Next = 0;
  SkillTargetState m_State = SkillTargetState::StartSkillState;
  int32_t m_EffectCount = 0;
  // Snapshots of the record, read only: the render manager gives them back.
  const BFBlockEvent* m_Blocks[3] = {nullptr, nullptr, nullptr};
};

class SkillBlockDestroyHandler final : public BFDirectHandlerSkillTarget {
 public:
  using BFDirectHandlerSkillTarget::BFDirectHandlerSkillTarget;
};

// The changed blocks take their new kinds only when the presentation ends.
// The snapshots go back to their pool before a handler's release, so the blocks are copied at
// the start and applied from the copies, also when the handler is stopped early.
class SkillBlockTypeChangeHandler final : public BFDirectHandlerSkillTarget {
 public:
  using BFDirectHandlerSkillTarget::BFDirectHandlerSkillTarget;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnRelease() override;

 private:
  std::optional<BFBlockEvent> m_Changed[3];
};

class SkillFishUpgradeHandler final : public BFDirectHandlerSkillTarget {
 public:
  using BFDirectHandlerSkillTarget::BFDirectHandlerSkillTarget;

 protected:
  void OnRelease() override;
};

// Lives until the ready effect's flight completes.
class ReadyForActiveSkillHandler final : public BFDirectionHandler {
 public:
  using BFDirectionHandler::BFDirectionHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override {}
  void OnRelease() override { m_Alive.reset(); }

 private:
  // The effect may complete after this run ended (or after the handler is gone): its
  // completion holds only a weak reference to the run.
  std::shared_ptr<bool> m_Alive;
};
