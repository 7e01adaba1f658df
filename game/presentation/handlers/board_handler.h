#pragma once
// The base of the board's presentation handlers: the services above the pipeline (effects and
// sound) and the routines handlers share: finding views, block destruction with its timed
// queue and its overlay and gimmick hits, the flight into a newly made special block, shock
// waves, and the swap and merge shortcuts.
//
// Snapshots belong to the render manager, which gives each back once its last record has
// played; the routines here read them and never release them.
#include "engine/core/math.h"
#include "game/data/property/shock_wave_shape.h"
#include "game/pipeline/block_view_move_states.h"
#include "game/pipeline/direct_handler.h"
#include "game/rules/model/block_event.h"

#include <cstdint>
#include <string>

class BFBlockView;
class IBFBoardEffects;
class IBFEffectSound;
enum class IngameSoundKind : int32_t;
enum class BFHitEffect : int32_t;

struct BFBoardHandlerEnv {
  IBFBoardEffects* Effects = nullptr;
  IBFEffectSound* Sound = nullptr;
};

class BFBoardHandler : public BFDirectHandler {
 public:
  // Cells on each side of a changed cell whose overlay corners are drawn again.
  static constexpr int32_t kOverlayReach = 3;

  explicit BFBoardHandler(const BFBoardHandlerEnv* env) : m_Env(env), m_MadeSpecial(this) {}

 protected:
  BFBlockView* FindView(uint32_t uid) const;
  engine::Vector2 CellWorld(BoardCoord cell) const;
  engine::Vector2 CellWorld(int32_t x, int32_t y) const { return CellWorld(BoardCoord{x, y}); }
  IBFBoardEffects* Effects() const { return m_Env != nullptr ? m_Env->Effects : nullptr; }
  void PlaySound(IngameSoundKind kind) const;
  bool UseBlockAnimation() const;

  // Sorts the list: overlay and gimmick hits play now, plain destroys due now play now and the
  // rest wait in the destroy queue for their delay.
  void PlayBlockDestroyList(const BFBlockEventList& list);
  void PlayQueuedDestroy(BFBlockEvent* snapshot) override;
  // One destroy; force also takes a candy bomb, which otherwise stays for its second blast.
  void PlayBlockDestroy(const BFBlockEvent& snapshot, bool force);
  // The kind's destroy effect; false when the block shows none (a part, a match origin, no view).
  bool PlayDestroyEffect(const BFBlockEvent& snapshot);
  // Each hit plays its kind's effect and sound, then the view shows what is left.
  void PlayGimmickHit(const BFBlockEvent& snapshot);
  void PlayPropHit(const BFBlockEvent& snapshot);
  void PlayPropExtHit(const BFBlockEvent& snapshot);
  // The corner overlays around the snapshot's cell, drawn again from the views as the change
  // plays: its jelly, its cement, or its brick, link brick or chocolate by kind.
  void RefreshJellyNearby(const BFBlockEvent& snapshot);
  void RefreshCementNearby(const BFBlockEvent& snapshot);
  void RefreshGimmickOverlaysNearby(const BFBlockEvent& snapshot);
  // The view shows the snapshot's block data.
  void ApplyBlockEvent(const BFBlockEvent& snapshot);
  // Moves the snapshot's view into the special block made at the descriptor's block.
  void StartMakeSpecialState(const BFBlockEvent& snapshot, const BlockDescriptor& descriptor, float startTime,
                             bool maker);
  // The latest delay of the queue plus the tuned wait before made blocks start to move.
  float MakeSpecialStartTime() const;

  void StartSwapSuccessState(BFBlockView* view, BoardCoord from, BoardCoord to, float delay, float duration,
                             bool scaleUp, bool force);
  // The candy bomb swells between its blasts; nothing without a view.
  void StartBombExtState(BFBlockView* view, bool bombTween, bool jam);
  void PlaySwapCombination(const BFBlockEvent& first, const BFBlockEvent& second);
  // Pushes the shown views around a blast outward (they ease back by themselves).
  void PlayShockWave(BoardCoord centre, ShockWaveShape shape, bool extended, float delay = 0.0f);
  // A circle wave at every open cell of the four diagonals from the cell.
  void PlayStripeLine(BoardCoord cell);
  // A gift box or a rainbow without covers: its own handlers show it, not a destroy.
  static bool IsBareSkipped(const BFBlockEvent& e);

 private:
  // The maker's flash and sound, played by its view state when the others have arrived.
  class MadeSpecialEffects final : public IBFMakeSpecialEffects {
   public:
    explicit MadeSpecialEffects(BFBoardHandler* owner) : m_Owner(owner) {}
    void PlayMadeSpecial(BFBlockView& maker) override;

   private:
    BFBoardHandler* m_Owner;
  };
  struct BFLightPlate {
    engine::Vector2 World;
    std::string Sprite;
  };
  void PlayHitEffect(BFHitEffect effect, BoardCoord cell, int32_t value = 0, const std::string& sprite = {});
  void PlayGimmickHitEffects(const BFBlockEvent& hit, BFBlockView& view, int32_t h);
  bool FindLightPlate(const BFBlockView& view, int32_t direction, int32_t plate, BFLightPlate* out) const;
  void Push(BoardCoord centre, BoardCoord cell, float strength, float delay);

  const BFBoardHandlerEnv* m_Env;
  MadeSpecialEffects m_MadeSpecial;
};

// A handler whose whole work is its start: it finishes on its first step and holds nothing to
// release. Any family's base can be made instant.
template <class Base>
class BFInstant : public Base {
 public:
  using Base::Base;

 protected:
  void OnUpdate() override { this->Finish(); }
  void OnRelease() override {}
};
using BFInstantHandler = BFInstant<BFBoardHandler>;
