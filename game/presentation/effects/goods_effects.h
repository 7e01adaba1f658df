#pragma once
// Goods flying to their counter: a star or a gold coin goes straight to a hover point, waits,
// then curves to the counter (a cubic Bezier bowed to one side), fading and scaling on the
// tuning's curves.
#include "engine/core/curve.h"
#include "game/presentation/effects/flight_effects.h"
#include "game/presentation/effects/ui_effect.h"

#include <functional>
#include <string>

class BFUIEffectGoodsFlight : public BFUIEffect {
 public:
  enum class Step { WaitStartAnim = 0, MovingToMid = 1, WaitMovingToEnd = 2, MovingToEnd = 3, End = 4 };
  // First leg + second leg + wait + start wait: from Set to the arrival.
  float GetTotalDirectTime() const { return m_FirstLeg + m_SecondLeg + m_Wait + m_StartWait; }
  Step CurrentStep() const { return m_Step; }
  // The inner control points of a leg from p to q bowed to `side` (+1 left of the way, -1 right).
  static void ControlPoints(engine::Vector3 p, engine::Vector3 q, float side, float factor, engine::Vector3& c1,
                            engine::Vector3& c2);

 protected:
  BFUIEffectGoodsFlight() = default;
  BFUIEffectGoodsFlight(const BFUIEffectGoodsFlight& other) = default;
  void OnInitialize() override;
  void OnUpdate() override;
  void Setup(engine::Vector3 start, engine::Vector3 hover, engine::Vector3 target, const engine::AnimationCurve& move,
             const engine::AnimationCurve& scale, const engine::AnimationCurve& alpha, float firstLeg, float secondLeg,
             float wait, float factor, float side);

  engine::Ref<engine::GameObject> m_ScaleTransform;

 private:
  engine::Vector3 m_Start, m_Hover, m_Target, m_C1, m_C2;
  const engine::AnimationCurve* m_Move = nullptr;
  const engine::AnimationCurve* m_Scale = nullptr;
  const engine::AnimationCurve* m_Alpha = nullptr;
  float m_FirstLeg = 1, m_SecondLeg = 1, m_Wait = 1, m_StartWait = 0, m_Factor = 0, m_Side = -1;
  Step m_Step = Step::WaitStartAnim;
};

class BFUIEffect_StarIncDirect : public engine::Cloneable<BFUIEffect_StarIncDirect, BFUIEffectGoodsFlight> {
 public:
  void Set(engine::Vector3 start, engine::Vector3 hover, engine::Vector3 target);
};

class BFUIEffect_GoldIncDirect : public engine::Cloneable<BFUIEffect_GoldIncDirect, BFUIEffectGoodsFlight> {
 public:
  int m_InitDepth = 30;
  // addDepth stacks the coins of one gain above each other.
  void Set(int addDepth, engine::Vector3 start, engine::Vector3 hover, engine::Vector3 target);
};

// One item icon from where it was won to a goods-bar icon; the arrival callback runs once, on
// arrival or when the flight is cut short.
class BFUIEffect_HeartIncDirect : public engine::Cloneable<BFUIEffect_HeartIncDirect, BFUIEffectGoodsFlight> {
 public:
  void Set(const std::string& atlasPath, const std::string& spriteName, engine::Vector3 start, engine::Vector3 target,
           bool useAlpha, std::function<void()> arrival);

 protected:
  void OnUpdate() override;
};

// A reward coin from a board cell (or the move counter) to the in-game reward-gold icon: its
// start clip, a curve bowed to a random side, its end clip.
class BFUIEffect_IngameMakeGold : public engine::Cloneable<BFUIEffect_IngameMakeGold, BFUIEffect_MissionMoveTarget> {
 public:
  enum class Step { PlayStartAnim = 0, WaitStartAnim = 1, Moving = 2, End = 3 };
  void Set(engine::Vector3 start, engine::Vector3 target);
  Step CurrentStep() const { return m_Step; }
  float FlightTime() const { return m_MoveTime; }

 protected:
  void OnInitialize() override;
  float MoveDuration() const override { return m_MoveTime + m_StartClipLength; }
  void MoveStep() override;

 private:
  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<engine::GameObject> m_ScaleTransform;
  engine::Ref<engine::Widget> m_Widget;
  engine::Ref<engine::ParticleSystem> m_Trail;
  engine::Vector3 m_Start, m_Target, m_C1, m_C2;
  float m_MoveTime = 1.0f, m_StartClipLength = 0.0f, m_EndClipLength = 0.0f;
  Step m_Step = Step::PlayStartAnim;
};
