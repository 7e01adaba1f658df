#pragma once
// The handlers of a turn's commonest records: destroys, a block turning into another kind,
// the fall and refill, swaps (made, failed, queued while busy), the merge of two specials
// and the cell flashes where a special block is made.
#include "game/pipeline/block_view_move_states.h"
#include "game/presentation/handlers/board_handler.h"

// A handler whose work is all in its start: it finishes at its first update and keeps
// nothing to release.
class BlockDestroyListHandler final : public BFBoardHandler {
 public:
  using BFBoardHandler::BFBoardHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override {}
  void OnRelease() override {}

 private:
  BFBlockEventList m_Kept;
};

class MatchedBlockDestroyListHandler final : public BFBoardHandler {
 public:
  using BFBoardHandler::BFBoardHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override {}
  void OnRelease() override {}
};

class ChangeBlockTypeHandler final : public BFBoardHandler {
 public:
  using BFBoardHandler::BFBoardHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override { SetHoldFlag(); }
  void OnRelease() override {}
};

class FullStepDownDirectHandler final : public BFBoardHandler {
 public:
  explicit FullStepDownDirectHandler(const BFBoardHandlerEnv* env) : BFBoardHandler(env), m_Fall(this) {}

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override {}
  void OnRelease() override {}

 private:
  // The portal flares and the drop sound of the falls this handler started; the views' fall
  // states call it while they play, and handlers live as long as the render manager.
  class FallEffects final : public IBFFallEffects {
   public:
    explicit FallEffects(FullStepDownDirectHandler* owner) : m_Owner(owner) {}
    void PlayPortalEffect(BoardCoord from, BoardCoord to) override;
    void PlayDropSound() override;

   private:
    FullStepDownDirectHandler* m_Owner;
  };
  FallEffects m_Fall;
};

class SwapSuccessHandler final : public BFInstantHandler {
 public:
  using BFInstantHandler::BFInstantHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class SwapFailedHandler final : public BFInstantHandler {
 public:
  using BFInstantHandler::BFInstantHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class ReserveSwapSuccessHandler final : public BFInstantHandler {
 public:
  using BFInstantHandler::BFInstantHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class ReserveSwapHandler final : public BFInstantHandler {
 public:
  using BFInstantHandler::BFInstantHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class MergeSuccessHandler final : public BFBoardHandler {
 public:
  using BFBoardHandler::BFBoardHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override {
    m_First = nullptr;
    m_Second = nullptr;
  }

 private:
  const BFBlockEvent* m_First = nullptr;
  const BFBlockEvent* m_Second = nullptr;
  float m_MergeWait = 0.0f;
};

class MakeSpecialBlockHandler final : public BFInstantHandler {
 public:
  using BFInstantHandler::BFInstantHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};
