#pragma once
// The five-step turn of the skill demonstration board: start, turn start, the skill, the
// cascade until the board is stable, and the end that hands back to the demonstration. The
// demonstration has no players, input or phase machine; a table of triggers steps the board
// instead, at most ten steps a frame, so a demonstration with nothing shown runs a whole cycle
// in one frame.
#include <cstdint>
#include <map>
#include <memory>

class BFBoardDirector;
class BFIngameRules;
class BFStageBoardBuilder;
class BFSkillExplainLogicManager;
class BFPhaseTriggerTable;

enum class BFPhaseTriggerPoint : int32_t {
  None = 0,
  StartGame = 1,
  StartTurn = 2,
  ProcessBlockLoop = 3,
  ExecuteSkill = 4,
  EndTurn = 5,
  MaxCount = 6,
};

// What every trigger works on; none of it owned.
struct BFPhaseTriggerContext {
  BFSkillExplainLogicManager* Demo = nullptr;
  BFPhaseTriggerTable* Table = nullptr;
  // The board, its refill, scanner, generator and play state.
  BFStageBoardBuilder* Stage = nullptr;
  // The match processor and the skill executor.
  BFIngameRules* Rules = nullptr;
  BFBoardDirector* Director = nullptr;
};

class BFPhaseTrigger {
 public:
  explicit BFPhaseTrigger(BFPhaseTriggerPoint point) : m_Point(point) {}
  virtual ~BFPhaseTrigger() = default;

  bool Setup(const BFPhaseTriggerContext& context);
  void Release();
  // False when a message point names another trigger.
  bool Enter(const BFPhaseTriggerPoint* message);
  virtual void Exit() {}
  virtual void Frame() {}
  void Step();
  void AddTime(float deltaTime) { m_Elapsed += deltaTime; }
  // The wait is over and nothing is being presented.
  bool IsReady() const;
  void Finish() { m_Done = true; }

  bool IsDone() const { return m_Done; }
  BFPhaseTriggerPoint Point() const { return m_Point; }
  BFPhaseTriggerPoint NextPoint() const { return m_Next; }

 protected:
  virtual bool OnEnter() { return true; }
  virtual void OnStep() = 0;
  void GoTo(BFPhaseTriggerPoint next) {
    m_Next = next;
    Finish();
  }
  // One settling of the board; shown when something moved.
  bool RunFullStepDown();
  // One resolution of the pending matches; false when nothing matched.
  bool ResolveMatches();

  BFPhaseTriggerContext m_Context;
  float m_Wait = 0.0f;

 private:
  BFPhaseTriggerPoint m_Point;
  BFPhaseTriggerPoint m_Next = BFPhaseTriggerPoint::None;
  bool m_Done = false;
  float m_Elapsed = 0.0f;
};

// Makes the trigger of each point with the demonstration's parts.
class BFPhaseTriggerRunner {
 public:
  bool Setup(const BFPhaseTriggerContext& context) {
    m_Context = context;
    return true;
  }
  void Release() { m_Context = {}; }
  // Null for a point without a trigger.
  std::unique_ptr<BFPhaseTrigger> Create(BFPhaseTriggerPoint point) const;

 private:
  BFPhaseTriggerContext m_Context;
};

class BFPhaseTriggerTable {
 public:
  static constexpr int32_t kMaxStepsPerFrame = 10;

  bool Setup(const BFPhaseTriggerRunner& runner);
  void Release();
  // False when the point has no trigger or is already current (it is not entered again).
  bool ChangePoint(BFPhaseTriggerPoint point, const BFPhaseTriggerPoint* message = nullptr);
  bool StartGame() { return ChangePoint(BFPhaseTriggerPoint::StartGame); }
  void ExitCurrent();
  void Tick(float deltaTime);

  BFPhaseTrigger* Current() const { return m_Current; }
  BFPhaseTriggerPoint CurrentPoint() const {
    return m_Current != nullptr ? m_Current->Point() : BFPhaseTriggerPoint::None;
  }

 private:
  BFPhaseTrigger* m_Current = nullptr;
  std::map<BFPhaseTriggerPoint, std::unique_ptr<BFPhaseTrigger>> m_Triggers;
};
