#pragma once
// Base of the handlers that play one presentation record each. The render manager takes a
// pooled handler of the record's kind once the record's delay has run out, starts it, steps
// it once per frame until it finishes, then resets it and pools it again.
//
// A handler reads the record's snapshots but never releases them: a snapshot may be shared
// by several records, and the render manager gives it back once the last record holding it
// has been played.
#include "game/rules/model/block_event.h"
#include "game/rules/records/render_event.h"

#include <cstdint>
#include <vector>

class BFBoardModel;
class BFBoardLayout;
class BFStagePlayState;
class BFBoardDirector;
class BFBlockViewRegistry;
class BFGamePropertyData;
class BFBlockPropertyData;
namespace engine {
class Component;
}

// The stage's services every handler may use; they outlive every handler. Any may be null
// (tests, headless runs): a handler then skips what needs it.
struct BFDirectHandlerContext {
  BFBoardDirector* Director = nullptr;
  BFBoardModel* Board = nullptr;
  const BFBoardLayout* Layout = nullptr;
  BFStagePlayState* PlayState = nullptr;
  BFBlockViewRegistry* Registry = nullptr;
  const BFGamePropertyData* Properties = nullptr;
  const BFBlockPropertyData* BlockProperties = nullptr;
  // The render manager's routine host; routines on it outlive the handler that started them.
  engine::Component* RoutineHost = nullptr;
};

class BFDirectHandler {
 public:
  BFDirectHandler();
  virtual ~BFDirectHandler() = default;
  BFDirectHandler(const BFDirectHandler&) = delete;
  BFDirectHandler& operator=(const BFDirectHandler&) = delete;

  bool Setup(BFRenderEventType type, const BFDirectHandlerContext& context);
  // Drops the references; kind, flags and lists stay.
  void Release() { m_Context = {}; }

  // False for null; otherwise zeroes the clocks and starts. A false OnStart finishes at once.
  bool Start(BFRenderEvent* record);
  // Per frame: clock, timed destroys, then OnUpdate (or, holding, finish once drained).
  void UpdateFrame(float deltaTime);
  // OnRelease, then forgets the record, empties the lists and clears the flags.
  void Reset();

  void Finish() { m_Finished = true; }
  void SetHoldFlag() { m_Hold = true; }
  void ResetTimer() {
    m_DestroyClock = 0.0f;
    m_Timer = 0.0f;
  }
  void ConsumeTime(float seconds) { m_Timer = m_Timer - seconds > 0.0f ? m_Timer - seconds : 0.0f; }

  BFRenderEventType GetEventType() const { return m_Type; }
  bool IsFinished() const { return m_Finished; }
  bool IsHolding() const { return m_Hold; }
  BFRenderEvent* GetEvent() const { return m_Event; }
  float GetTimer() const { return m_Timer; }
  float GetDestroyClock() const { return m_DestroyClock; }
  const BFDirectHandlerContext& Context() const { return m_Context; }

  // Normal-block destroys waiting for their delay; played in queue order.
  BFBlockEventList DestroyQueue;
  BFBlockEventList GimmickHits;
  BFBlockEventList PropHits;
  BFBlockEventList PropExtHits;

 protected:
  virtual bool OnStart(BFRenderEvent* record) = 0;
  virtual void OnUpdate() = 0;
  virtual void OnRelease() = 0;
  // One queued destroy whose delay has come; the shared destruction routines show it.
  virtual void PlayQueuedDestroy(BFBlockEvent* /*snapshot*/) {}

 private:
  void UpdateDestroyQueue(float deltaTime);

  BFRenderEventType m_Type = BFRenderEventType::None;
  bool m_Finished = false;
  bool m_Hold = false;
  BFDirectHandlerContext m_Context;
  float m_DestroyClock = 0.0f;
  float m_Timer = 0.0f;
  BFRenderEvent* m_Event = nullptr;
};

// Idle handlers by kind, oldest first; it does not own them.
class BFRenderDirectPool {
 public:
  static constexpr int32_t kKeyCount = static_cast<int32_t>(BFRenderEventType::MaxCount);

  void Setup();
  BFDirectHandler* Take(BFRenderEventType type);
  bool Return(BFDirectHandler* handler);
  // Release on every pooled handler; the pool is unusable afterwards.
  void Release();
  bool IsSetup() const { return m_Setup; }
  int32_t Count(BFRenderEventType type) const;

 private:
  // A ring per kind; it doubles when full and otherwise never allocates.
  struct Ring {
    std::vector<BFDirectHandler*> Slots;
    size_t Head = 0;
    size_t Count = 0;
  };
  bool m_Setup = false;
  std::vector<Ring> m_Rings;
};
