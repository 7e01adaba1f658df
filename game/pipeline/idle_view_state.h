#pragma once
// The resting state of a block view: between waits it plays the block's emotion clip. The
// waits come from a generator of the view's own, seeded from the block's uid, so neither the
// stage's generator nor the engine's shared source sees a draw of the presentation, and a
// stage replays alike with its presentation on or off.
#include "game/pipeline/block_view_state.h"

#include <cstdint>

// The emotion clips of a block widget (the object type follows the view's covers and kind);
// a widget without them shows no emotion and the idle cycle runs on lengths of 0.
class IBFBlockEmotionWidget {
 public:
  virtual ~IBFBlockEmotionWidget() = default;
  virtual void StopAnimation() = 0;
  virtual void HideHitIdleObjectAll() = 0;
  virtual void ResetBlockObjectAnimInfo() = 0;
  // Seconds of the view's emotion clip; 0 when its object has none.
  virtual float EmotionLength(const BFBlockView& view) const = 0;
  virtual void PlayEmotion(const BFBlockView& view) = 0;
};

// A small generator of the presentation's own (xorshift).
class BFPresentationRandom {
 public:
  void Seed(uint32_t seed) { m_State = seed != 0 ? seed : 0x9e3779b9u; }
  // Uniform in [0, 1].
  float Value();

 private:
  uint32_t m_State = 0x9e3779b9u;
};

class IdleViewState final : public BFBlockViewState {
 public:
  enum class IdlePhase : int32_t { NextEmotionImmediatePlay = 0, NextEmotionPlay = 1, WaitEndEmotion = 2 };

  IdleViewState() : BFBlockViewState(BFBlockViewStateType::Idle) {}

  bool IsBusy() const override { return false; }

  float EmotionWait() const { return m_EmotionWait; }
  IdlePhase Phase() const { return m_Phase; }
  BFPresentationRandom& Random() { return m_Random; }

 protected:
  bool OnEnter(BFBlockViewStateParam* record) override;
  void OnExit() override;
  void OnUpdate() override;

 private:
  IBFBlockEmotionWidget* Emotion() const;
  void PlayEmotion();
  void DrawEmotionWait();

  float m_EmotionWait = 0.0f;
  float m_EmotionLength = 0.0f;
  IdlePhase m_Phase = IdlePhase::WaitEndEmotion;
  BFPresentationRandom m_Random;
  uint32_t m_SeededUid = 0;
};
