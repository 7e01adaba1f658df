#pragma once
// The base of the gimmick handlers: the gimmick effects, the tuning (its defaults without a
// stage's), the play state's pending counters held by this handler, and completions that
// run only while the activation that made them lasts.
//
// The timed parts that keep a pending counter raised (a bee's strike, a clock's landing, a
// carpet's roll) play inside the handler, which finishes when they end. A handler stopped
// before (the stage is left, the board rebuilt) lowers what it still holds in its release,
// so a counter is raised and lowered exactly once and nothing runs after the board is gone.
#include "game/presentation/handlers/board_handler.h"

#include <functional>
#include <memory>

class IBFGimmickEffects;
class BFGamePropertyData;
class BFBlockPropertyData;

enum class BFPendingKind : int32_t { Action = 0, Gimmick = 1 };

class BFGimmickHandler : public BFBoardHandler {
 public:
  using BFBoardHandler::BFBoardHandler;

 protected:
  IBFGimmickEffects* Gimmicks() const;
  const BFGamePropertyData& Props() const;
  const BFBlockPropertyData& BlockProps() const;

  void BeginPending(BFPendingKind kind);
  void EndPending(BFPendingKind kind);
  // Lowers every counter this handler still holds; called by the release of each subclass.
  void EndAllPending();
  int32_t HeldPending(BFPendingKind kind) const { return m_Held[static_cast<size_t>(kind)]; }

  // A completion for an effect: it runs the function only while this activation lasts (not
  // after the handler was released, reused or destroyed).
  std::function<void()> Guard(std::function<void()> fn);
  void EndActivation() { m_Life.reset(); }

  // Plays the destroy effect of the snapshot's block and hides its view.
  void DestroyBlockView(const BFBlockEvent& snapshot);
  // Submits a follow-up record to the director; false when there is none to take it.
  bool SubmitFollowUp(BFRenderEvent* record);

 private:
  int32_t m_Held[2] = {0, 0};
  std::shared_ptr<int> m_Life;
};
