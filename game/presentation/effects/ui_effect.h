#pragma once
// The base of every pooled visual effect and the pool of idle instances per kind.
//
// An effect is initialised once with its kind, then moves between active (shown, in the
// active list, under a depth parent, ticking) and idle (hidden, queued in its kind's pool,
// under the pool root). A completion handed to an effect runs exactly once per activation:
// when the effect reaches its end, or when it is hidden before that (the stage-end sweep, a
// pool that reuses its oldest instance), so nothing that waits on an effect can hang.
//
// Each kind's pool is bounded: once a kind has its capacity of instances, taking one more
// ends the oldest active instance of that kind and reuses it (logged once per kind).
#include "engine/core/game_object.h"
#include "game/presentation/effects/effect_kind.h"

#include <functional>
#include <vector>

namespace engine {
class Panel;
class Widget;
}  // namespace engine

class BFEffectAutoDeactive;

class BFUIEffect : public engine::Component {
 public:
  // Template values.
  EffectDepthType m_DepthType = EffectDepthType::Low;
  float m_HideDelayTime = 0.0f;
  int m_ModifySortingOrderFactor = 0;

  void Initialize(EffectKind kind);
  EffectKind Kind() const { return m_Kind; }
  bool IsInitialized() const { return m_Kind != EffectKind::MaxCount; }

  void UpdateSortingOrder(int baseOrder);
  int GetSortingOrder() const { return m_BaseSortingOrder + m_ModifySortingOrderFactor; }

  // A different parent: attached with local position zero, rotation identity and scale one.
  // The same parent changes nothing; a missing parent is recorded and the effect stays put.
  void SetParent(engine::GameObject* parent);
  engine::GameObject* CurrentParent() const { return m_CurrentParent.Get(); }
  void SetWorldPosition(engine::Vector3 position);
  engine::Vector3 WorldPosition() const;
  void SetOffsetLocalPos(engine::Vector3 offset);
  void SetScale(engine::Vector3 scale);
  void SetLocalScale(engine::Vector3 scale) { SetScale(scale); }

  // Activation: shows the object, joins the active list, restarts the time, OnShow.
  // Deactivation: OnHide, leaves the list, back to the pool, then the pending completion (if
  // the effect never reached its end). Either is a no-op when the effect is already so.
  void SetActive(bool active);
  bool IsEffectActive() const { return m_Active; }
  // Deactivates now, or after the template's hide delay.
  void Finish();
  void ResetTime() { m_ElapsedTime = 0.0f; }
  float ElapsedTime() const { return m_ElapsedTime; }
  bool IsHiding() const { return m_IsHiding; }
  void Release() { OnRelease(); }

  // The callback the caller waits on; runs once, at the end or when hidden early.
  void SetCompletion(std::function<void()> completion) { m_OnComplete = std::move(completion); }
  bool HasPendingCompletion() const { return static_cast<bool>(m_OnComplete); }
  void InvokeCompletion();

  const std::vector<engine::Ref<engine::Widget>>& Renderers() const { return m_Renderers; }
  const std::vector<engine::Ref<engine::Panel>>& Panels() const { return m_Panels; }

  static int GetActiveListCount();
  // Deactivates every active effect (those in their hide delay too); the list stays, empty.
  static void DeactiveActiveListAll();
  // Drops the list without deactivating anything.
  static void ReleaseActiveListAll();
  // The earliest activated effect of the kind that is still active; nullptr when none.
  static BFUIEffect* OldestActive(EffectKind kind);

  // One frame of the effect (what Update does): time, then OnUpdate or the hide delay.
  void Step(float seconds);

 protected:
  BFUIEffect() = default;
  BFUIEffect(const BFUIEffect& other);

  virtual void OnShow() {}
  virtual void PreProcess() {}
  virtual void OnInitialize() {}
  virtual void OnHide() {}
  virtual void OnUpdate() {}
  virtual void OnRelease() {}

  void Update() override;

  float m_ElapsedTime = 0.0f;

 private:
  EffectKind m_Kind = EffectKind::MaxCount;
  int m_BaseSortingOrder = 0;
  engine::Ref<engine::GameObject> m_CurrentParent;
  bool m_HasParent = false;
  bool m_IsHiding = false;
  bool m_Active = false;
  std::vector<engine::Ref<engine::Widget>> m_Renderers;
  std::vector<engine::Ref<engine::Panel>> m_Panels;
  // The bursts that switch themselves off, found at the first showing: each showing switches
  // them back on.
  std::vector<engine::Ref<BFEffectAutoDeactive>> m_AutoDeactives;
  bool m_AutoDeactivesFound = false;
  std::function<void()> m_OnComplete;
};

// The pool of idle effects: one queue per kind under one root, each bounded by its kind's
// capacity. State is process-wide and goes with ReleaseEffectPool (tests call it).
class BFEffectPool {
 public:
  static constexpr int kDefaultCapacity = 128;

  // Once; later calls change nothing until ReleaseEffectPool.
  static void InitEffectPool(engine::GameObject* root);
  static void ReleaseEffectPool();
  static bool IsInitialized();
  static engine::GameObject* PoolRoot();

  // The oldest queued instance of the kind; nullptr before init, for MaxCount or when empty.
  static BFUIEffect* TakeFromPool(EffectKind kind);
  // False for no instance or before init; otherwise under the pool root, and queued (true)
  // unless the kind is MaxCount. An instance already queued is not queued twice.
  static bool ReturnToPool(EffectKind kind, BFUIEffect* effect);
  static int QueuedCount(EffectKind kind);

  // Instances of a kind that exist (idle or active) and the most a kind may have.
  static int LiveCount(EffectKind kind);
  static int Capacity(EffectKind kind);
  static void SetCapacity(EffectKind kind, int capacity);
  static void NoteCreated(EffectKind kind, BFUIEffect* effect);
  // True the first time a kind is found full (the caller logs it).
  static bool FirstFullNotice(EffectKind kind);
};
