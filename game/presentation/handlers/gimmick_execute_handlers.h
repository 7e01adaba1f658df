#pragma once
// The gimmicks that act on other cells when they go off: a big candy used up, a red brick
// throwing chocolate, a rainbow bomb firing, a mirror changing, a sweater's mouse running on,
// and the boxes (heart ring, ice brick, rabbit candy) turning their neighbours into blocks.
// They share one base: the gimmick's view first plays its execute state when the record asks
// for it, then the subclass's step runs each frame until it finishes.
#include "game/presentation/handlers/gimmick_handler.h"

#include <cstdint>

class BFRenderEventBlockList;

class BFDirectHandlerGimmickExecute : public BFGimmickHandler {
 public:
  enum class Phase : int32_t { WaitNextDirect = 0, UpdateNextDirect = 1 };
  using BFGimmickHandler::BFGimmickHandler;

 protected:
  void OnUpdate() override;
  void OnRelease() override;
  // The subclass's work, every frame once the base has handed over.
  virtual void Execute() = 0;
  // Seconds after the execute state starts before Execute first runs.
  virtual float GetExecuteDelay() const = 0;

  // The shared start; every subclass's OnStart checks the record's kind and calls it first.
  bool StartGimmick(BFRenderEventBlockList* record);
  const BFBlockEvent* Gimmick() const { return m_Block; }
  BFBlockView* GimmickView() const { return m_View; }
  // The handler's clock has reached the wait.
  bool Waited(float wait) const { return GetTimer() >= wait; }

 private:
  Phase m_Phase = Phase::UpdateNextDirect;
  float m_ExecuteTime = 0.0f;
  bool m_ExecuteFlag = false;
  BFBlockView* m_View = nullptr;
  const BFBlockEvent* m_Block = nullptr;
};

class GimmickProcessBigCandyHandler final : public BFDirectHandlerGimmickExecute {
 public:
  using BFDirectHandlerGimmickExecute::BFDirectHandlerGimmickExecute;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void Execute() override;
  float GetExecuteDelay() const override { return 0.0f; }
};

class GimmickRedBrickBlockHandler final : public BFDirectHandlerGimmickExecute {
 public:
  using BFDirectHandlerGimmickExecute::BFDirectHandlerGimmickExecute;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void Execute() override;
  float GetExecuteDelay() const override;

 private:
  const BFBlockEvent* m_Target = nullptr;
  int32_t m_MissionIndex = -1;
};

// The rainbow bomb and its match-made twin play alike.
class BFRainbowBombHandler : public BFDirectHandlerGimmickExecute {
 public:
  using BFDirectHandlerGimmickExecute::BFDirectHandlerGimmickExecute;

 protected:
  bool StartBomb(BFRenderEvent* record, BFRenderEventType kind);
  void Execute() override;
  float GetExecuteDelay() const override { return 0.0f; }

 private:
  float m_LightningTime = 0.0f;
  bool m_First = true;
};

class GimmickRainbowBombHandler final : public BFRainbowBombHandler {
 public:
  using BFRainbowBombHandler::BFRainbowBombHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override { return StartBomb(record, BFRenderEventType::GimmickRainbowBomb); }
};

class GimmickRainbowBombMatchHandler final : public BFRainbowBombHandler {
 public:
  using BFRainbowBombHandler::BFRainbowBombHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override { return StartBomb(record, BFRenderEventType::GimmickRainbowBombMatch); }
};

// Finishes from the change effect's completion; a handler stopped before shows the changed
// block anyway, so its view is never left hidden.
class GimmickMirrorHandler final : public BFDirectHandlerGimmickExecute {
 public:
  using BFDirectHandlerGimmickExecute::BFDirectHandlerGimmickExecute;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnRelease() override;
  void Execute() override {}
  float GetExecuteDelay() const override { return 0.0f; }

 private:
  void Complete();
  // A copy: the snapshot goes back to its pool before the handler's release runs.
  BFBlockEvent m_Changed;
  bool m_Done = true;
};

class GimmickSweaterHandler final : public BFDirectHandlerGimmickExecute {
 public:
  using BFDirectHandlerGimmickExecute::BFDirectHandlerGimmickExecute;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void Execute() override;
  float GetExecuteDelay() const override { return 0.0f; }

 private:
  void MouseMove(BoardCoord from, BoardCoord to, const BFBlockEvent& target);
  const BFBlockEvent* m_Source = nullptr;
  const BFBlockEvent* m_Target = nullptr;
};

enum class GimmickChangePhase : int32_t { FireEffect = 0, Change = 1, WaitEnd = 2 };

// A box that sends its contents onto other blocks: its effect fires and the flights set off,
// the targets change when the flights land (each with the change effect), then an optional
// hold and the box's own end.
class BFGimmickChangeTargetsHandler : public BFDirectHandlerGimmickExecute {
 public:
  using BFDirectHandlerGimmickExecute::BFDirectHandlerGimmickExecute;

 protected:
  // From OnStart: the targets (null entries skipped) and whether the hold follows the change.
  void BeginChange(const BFBlockEventList* targets, bool holdAfter);
  const BFBlockEventList* Targets() const { return m_Targets; }
  void Execute() final;
  // The box's own start; returns the flights' seconds.
  virtual float FireEffect() = 0;
  virtual void ShowTargetChange(engine::Vector2 at) = 0;
  // The hold after the change when the record asks for one.
  virtual float HoldSeconds() const = 0;
  virtual void OnChangeEnd() {}

 private:
  const BFBlockEventList* m_Targets = nullptr;
  bool m_HoldAfter = false;
  GimmickChangePhase m_Phase = GimmickChangePhase::FireEffect;
  float m_Wait = 0.0f;
};

class GimmickChangeHeartRingBoxHandler final : public BFGimmickChangeTargetsHandler {
 public:
  using BFGimmickChangeTargetsHandler::BFGimmickChangeTargetsHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  float GetExecuteDelay() const override;
  float FireEffect() override;
  void ShowTargetChange(engine::Vector2 at) override;
  float HoldSeconds() const override;
};

class GimmickChangeIceBrickBoxHandler final : public BFGimmickChangeTargetsHandler {
 public:
  using BFGimmickChangeTargetsHandler::BFGimmickChangeTargetsHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  float GetExecuteDelay() const override;
  float FireEffect() override;
  void ShowTargetChange(engine::Vector2 at) override;
  float HoldSeconds() const override;
  // The opened box goes.
  void OnChangeEnd() override;

 private:
  const BFBlockEvent* m_Removal = nullptr;
  int32_t m_MissionIndex = -1;
  int32_t m_FirstPiece = -1;
};

enum class RabbitCandyChangePhase : int32_t { WaitDirect = 0, FireEffect = 1, Change = 2, WaitEnd = 3 };

class GimmickChangeRabbitCandyHandler final : public BFDirectHandlerGimmickExecute {
 public:
  using BFDirectHandlerGimmickExecute::BFDirectHandlerGimmickExecute;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void Execute() override;
  float GetExecuteDelay() const override;

 private:
  const BFBlockEventList* m_Targets = nullptr;
  int32_t m_MissionIndex = -1;
  RabbitCandyChangePhase m_Phase = RabbitCandyChangePhase::WaitDirect;
  float m_Wait = 0.0f;
};
