#pragma once
// The board on which a weapon's or consumable's skill fires by itself, again and again, beside
// the item's explanation. It has its own board, refill, generator, play state, director and
// rules, built from the skill's demonstration stage; it never touches a running stage. No
// players, input queue, command log, tutorial or phase machine: the trigger table plays one
// cycle (the skill, then the cascade until the board is stable), then after a pause the board
// is built afresh and the next cycle starts after another.
//
// Runs headless: nothing here needs a window. The view that shows the board hears of each new
// board and steps its own block views; it hands the director its queue and views.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "game/pipeline/board_director.h"
#include "game/stage/ingame_input.h"
#include "game/stage/ingame_rules.h"
#include "game/stage/phase_trigger.h"
#include "game/stage/stage_board_builder.h"

class BFSkillExplainLogicManager;

class IBFSkillExplainView {
 public:
  virtual ~IBFSkillExplainView() = default;
  // A board was just built: show it from the start.
  virtual void ShowBoard(BFSkillExplainLogicManager& demo) = 0;
};

class BFSkillExplainLogicManager {
 public:
  // Each pause: this long, then one more frame.
  static constexpr float kPauseSeconds = 1.0f;
  using StageLookup = std::function<std::shared_ptr<const BFStageData>(uint32_t stageUid)>;

  explicit BFSkillExplainLogicManager(BFGamePropertyData* properties = nullptr);
  ~BFSkillExplainLogicManager() { Release(); }
  BFSkillExplainLogicManager(const BFSkillExplainLogicManager&) = delete;
  BFSkillExplainLogicManager& operator=(const BFSkillExplainLogicManager&) = delete;

  // The view may be null (nothing is shown). Stages come from the published stage table unless
  // a lookup is given.
  bool Setup(IBFSkillExplainView* view, StageLookup stages = {});
  // The skill, the item carrying it and the stage it is shown on; the count restarts at 0 and
  // the board is built. Nothing is played until StartDemo.
  void Configure(uint32_t skillUid, uint32_t itemUid, uint32_t stageUid);
  // Builds the board of the demonstration stage; false (and no board) when the stage is missing
  // or unusable.
  bool Rebuild();
  // After a pause the cycle starts. A pause already running is replaced.
  void StartDemo();
  // After a pause the board is built again, then StartDemo.
  void RestartLater();
  int32_t NextDemoCount() { return ++m_DemoCount; }
  int32_t DemoCount() const { return m_DemoCount; }
  uint32_t SkillUid() const { return m_SkillUid; }
  uint32_t ItemUid() const { return m_ItemUid; }
  uint32_t StageUid() const { return m_StageUid; }
  bool HasBoard() const { return m_HasBoard; }
  // Cycles whose skill has fired since Configure, and the cell the last one was aimed at.
  int32_t FiredCount() const { return m_Fired; }
  BoardCoord LastTarget() const { return m_LastTarget; }
  void OnSkillFired(BoardCoord target) {
    ++m_Fired;
    m_LastTarget = target;
  }

  // One frame: a pending pause, the trigger table, the director. A fault inside is caught and
  // logged (the first few, then one in many) and the next frame ticks again.
  void Tick(float deltaTime);
  int32_t FaultCount() const { return m_FaultCount; }
  void Release();

  // The demonstration's own parts.
  BFStageBoardBuilder Stage;
  BFBoardDirector Director;
  BFIngameRules Rules{Stage, Director};
  IngameInputState Input;
  BFPhaseTriggerTable Triggers;
  // A fixed seed for tests and goldens; otherwise every build seeds from the clock, so two
  // showings of one skill need not look alike.
  std::optional<int32_t> FixedSeed;

 private:
  enum class Pending : int32_t { None, Start, Restart };
  void TickUnguarded(float deltaTime);
  void Wait(Pending action);
  bool BuildBoard(const BFStageData& stage);

  IBFSkillExplainView* m_View = nullptr;
  StageLookup m_Stages;
  uint32_t m_SkillUid = 0;
  uint32_t m_ItemUid = 0;
  uint32_t m_StageUid = 0;
  int32_t m_DemoCount = 0;
  int32_t m_Fired = 0;
  BoardCoord m_LastTarget{-1, -1};
  bool m_HasBoard = false;
  Pending m_Pending = Pending::None;
  float m_WaitLeft = 0.0f;
  bool m_FrameLeft = false;
  int32_t m_FaultCount = 0;
};
