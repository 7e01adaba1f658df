#pragma once
// The block widgets of the in-game board as the pipeline's block views see them: each bound
// view gets a widget from the widget pool under the board's block panel, and gives it back
// when the view is unbound. The widget also hands the view states its visuals' clips, effects
// and gimmick parts.
#include "engine/core/ref.h"
#include "game/pipeline/block_widget.h"
#include "game/pipeline/gimmick_widget.h"

#include <cstdint>
#include <memory>
#include <vector>

class BFUIBlock;
class BFUIBlockObject;
class BFUIBoard;
class IBFBlockTouchReceiver;

class BFUIBlockWidgetSource;

class BFUIBlockWidget final : public IBFBlockWidget, public IBFGimmickWidget {
 public:
  explicit BFUIBlockWidget(BFUIBlockWidgetSource* source = nullptr);
  ~BFUIBlockWidget() override;
  void Bind(BFUIBlock* block);
  BFUIBlock* Block() const;
  // The view it last showed; null once unbound.
  const BFBlockView* View() const { return m_View; }

  void ShowBlock(const BFBlockView& view) override;
  void SetWorldPosition(engine::Vector2 position) override;
  engine::Vector2 WorldPosition() const override { return m_Position; }
  void SetVisible(bool visible) override;
  void SetScale(float scale) override;
  void SetDepthOffset(int32_t depth) override;
  void PlayReserveSwapLocalPosition(float duration, engine::Vector2 offset) override;
  void ResetReserveSwapTransferRoot() override;
  void PlayPush(engine::Vector2 offset, float delay, float duration) override;
  void SetActiveJam(bool on) override;
  void PlayHighlight() override;
  void SetGrayMode(bool on) override;
  void SetActiveIdleParticle(bool on) override;
  void PlayFrogHighlight() override;
  // The frog's highlight and its warning clip stop; the frog is back at rest.
  void StopFrogEffects() override;
  void StartBounce(float height, BoardDirection direction) override;
  void UpdateBounce(float seconds) override;
  void EndBounce() override;
  void PlayAlphaShow(float duration, const engine::AnimationCurve& curve) override;
  void PlayScaleTween(float duration, float scale) override;
  void StopScaleTween() override;

  // --- clips, effects and gimmick parts ---
  void PlayBlockObjectAnimationAll(BlockObjectAnimKind anim, float speed, bool restart) override;
  void PlayBlockObjectAnimation(BlockType type, BlockObjectAnimKind anim, float speed, bool restart) override;
  float GetAnimationLength(BlockObjectAnimKind anim) const override;
  float GetBlockObjectAnimationLength(BlockType type, BlockObjectAnimKind anim) const override;
  void StopAnimation() override;
  // The stand-in visuals carry no particle systems or hit-idle objects.
  void HideHitIdleObjectAll() override {}
  void PlayHitEffect(int32_t) override {}
  void PlayHitIdleEffect(int32_t) override {}
  void PlayShowEffect() override {}
  void PlayHideEffect() override {}
  void SetCandyBombTween(bool on) override;
  bool SetSweaterMouseLocalPosition(engine::Vector2 local) override;
  void PlayFrogJumpParticles(bool extended) override;
  void PlayFrogWarning() override;
  void SetFrogGoalActive(bool active) override;
  void PlayRulerMovingAnimation(int32_t target) override;
  void SetBackgroundSides(int32_t sides) override;
  void PlayRulerHitTween() override;
  void HideRulerHitTween() override;
  bool GetIceBrickPieceWorldPosition(int32_t piece, engine::Vector2* out) const override;
  bool IsPlayingHPAnimation() const override;

 private:
  // The frog visual, while the widget shows one.
  BFUIBlockObject* ShownFrog() const;

  BFUIBlockWidgetSource* m_Source = nullptr;
  const BFBlockView* m_View = nullptr;
  engine::Ref<BFUIBlock> m_Block;
  engine::Vector2 m_Position{0, 0};
  int32_t m_Depth = 0;
  // Grey mode outlives a change of the shown visuals (a block that changes kind while greyed).
  bool m_Gray = false;
};

class BFUIBlockWidgetSource final : public IBFBlockWidgetSource {
 public:
  BFUIBlockWidgetSource();
  ~BFUIBlockWidgetSource() override;
  // The board's block panel takes the widgets; their touches go to the receiver.
  void Setup(BFUIBoard* board, IBFBlockTouchReceiver* input);
  IBFBlockWidget* AcquireWidget(uint32_t uid) override;
  void ReleaseWidget(IBFBlockWidget* widget) override;
  // Every widget back to the pool (the board is going).
  void ReleaseAll();

  // The widget of a bound block, for tests and the touch path.
  BFUIBlock* FindByUid(uint32_t uid) const;
  int32_t Count() const { return static_cast<int32_t>(m_Bound.size()); }
  // A mushroom shown at the cell joins its shown neighbours of the group, and they it; the board
  // is joined this way as its views appear.

 private:
  engine::Ref<BFUIBoard> m_Board;
  IBFBlockTouchReceiver* m_Input = nullptr;
  std::vector<std::unique_ptr<BFUIBlockWidget>> m_Widgets;
  std::vector<BFUIBlockWidget*> m_Free;
  std::vector<BFUIBlockWidget*> m_Bound;
};
