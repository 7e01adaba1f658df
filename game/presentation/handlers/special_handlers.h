#pragma once
// The handlers of special blocks going off and of two specials swapped into each other: their
// effects, the shock waves that push the blocks around them, the board's shake and, for the
// combinations that carry their own targets, the destruction of those targets.
#include "game/presentation/handlers/board_handler.h"

#include <vector>

// A special that plays everything at start and ends on its first update.
class ProcessStripeHandler final : public BFInstantHandler {
 public:
  using BFInstantHandler::BFInstantHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class ProcessDiagonalHandler final : public BFInstantHandler {
 public:
  using BFInstantHandler::BFInstantHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class ProcessCandyBombHandler final : public BFInstantHandler {
 public:
  using BFInstantHandler::BFInstantHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class ProcessCandyRainbowCandyRainbowHandler final : public BFInstantHandler {
 public:
  using BFInstantHandler::BFInstantHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

// The fish flies to its target and the blast there pushes its neighbours. The stage counts a
// pending action for the flight, ended at arrival or when the handler is stopped before.
class ProcessFishHandler final : public BFBoardHandler {
 public:
  using BFBoardHandler::BFBoardHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override { EndPending(); }

 private:
  void EndPending();
  BoardCoord m_Target;
  float m_FlightTime = 0.0f;
  bool m_Pending = false;
};

// The work of a combination plays on the first update, then it drains its destroys.
class BFComboSpecialHandler : public BFBoardHandler {
 public:
  using BFBoardHandler::BFBoardHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override {
    m_Record = record;
    return true;
  }
  void OnUpdate() override {
    Play(m_Record);
    SetHoldFlag();
  }
  void OnRelease() override { m_Record = nullptr; }
  virtual void Play(BFRenderEvent* record) = 0;
  // Destroys a fish's target unless its own handlers show it.
  void DestroyTarget(const BFBlockEvent* target);

 private:
  BFRenderEvent* m_Record = nullptr;
};

#define BF_COMBO_HANDLER(Name) \
  class Name final : public BFComboSpecialHandler { \
   public: \
    using BFComboSpecialHandler::BFComboSpecialHandler; \
\
   protected: \
    void Play(BFRenderEvent* record) override; \
  };
BF_COMBO_HANDLER(ProcessFishStripeHandler)
BF_COMBO_HANDLER(ProcessFishDiagonalHandler)
BF_COMBO_HANDLER(ProcessFishCandyBombHandler)
BF_COMBO_HANDLER(ProcessStripeStripeHandler)
BF_COMBO_HANDLER(ProcessStripeDiagonalHandler)
BF_COMBO_HANDLER(ProcessDiagonalCandyBombHandler)
BF_COMBO_HANDLER(ProcessDiagonalDiagonalHandler)
BF_COMBO_HANDLER(ProcessCandyBombCandyBombHandler)
#undef BF_COMBO_HANDLER

class ProcessStripeCandyBombHandler final : public BFBoardHandler {
 public:
  using BFBoardHandler::BFBoardHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override {}

 private:
  int32_t m_Phase = 0;
  float m_Wait = 0.0f;
};

// Fish fly from the combination to each target; a target goes when its fish arrives.
class ProcessFishFishHandler final : public BFBoardHandler {
 public:
  explicit ProcessFishFishHandler(const BFBoardHandlerEnv* env) : BFBoardHandler(env) { m_Targets.reserve(16); }

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override { m_Targets.clear(); }

 private:
  struct Target {
    const BFBlockEvent* Block;
    float Arrival;
  };
  std::vector<Target> m_Targets;
};

// Lightning from a rainbow strikes each target at its own arrival time.
class BFRainbowHandler : public BFBoardHandler {
 public:
  explicit BFRainbowHandler(const BFBoardHandlerEnv* env) : BFBoardHandler(env) { m_Targets.reserve(64); }

 protected:
  void OnRelease() override { m_Targets.clear(); }
  void KeepTargets(const BFBlockEventList& targets, BoardCoord rainbowCell);
  void PlaySphere();
  // Strikes the due targets; drains once none is left.
  void UpdateLightning(bool changesKind);

 private:
  std::vector<const BFBlockEvent*> m_Targets;
  BoardCoord m_Rainbow;
};

class ProcessCandyRainbowHandler final : public BFRainbowHandler {
 public:
  using BFRainbowHandler::BFRainbowHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;

 private:
  // An owned copy: the record's rainbow is handed to the destroy routines.
  BFBlockEvent m_Rainbow;
  bool m_SelfOnly = false;
  BFBlockEventList m_One;
};

class ProcessCandyRainbowNormalHandler final : public BFRainbowHandler {
 public:
  using BFRainbowHandler::BFRainbowHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override { UpdateLightning(false); }
};

class ProcessCandyRainbowOtherHandler final : public BFRainbowHandler {
 public:
  using BFRainbowHandler::BFRainbowHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override { UpdateLightning(true); }
};
