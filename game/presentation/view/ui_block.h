#pragma once
// The on-screen widget of one model block: its child visuals per BlockType code (block or
// gimmick, overlay, second overlay), the transforms its motions add up on, the virtual offset
// and scale stacks of shock waves, and the touch target that reports taps and drags.
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/input/touch_handler.h"
#include "game/data/board_types.h"
#include "game/data/property/block_object_state_type.h"

#include <deque>
#include <vector>

namespace engine {
class BoxCollider;
class Sprite;
class TweenPosition;
class TweenScale;
class TweenVector3;
}  // namespace engine
class BFBoardBlock;
class BFUIBlockObject;
class IBFBlockTouchReceiver;

class BFUIBlock : public engine::Cloneable<BFUIBlock> {
 public:
  static constexpr int32_t kVirtualTweens = 4;
  static constexpr const char* kTemplateFile = "ui/board/block.json";
  static constexpr const char* kTemplatePath = "Prefab/UI/Ingame/UIBlockObject";
  // Registers the widget's template with the running engine unless it has it.
  static void EnsureTemplate();

  // A widget from the pool, or a new one.
  static BFUIBlock* CreateAndActive(engine::Transform* parent);
  static BFUIBlock* CreateInstance(engine::Transform* parent);

  bool SetInfo(uint32_t blockUid, IBFBlockTouchReceiver* inputState);
  void ResetInfo();
  void Clear();
  void DestroyBlockObjectAll();
  void EnqueueCache();
  void SetActive(bool active) { GetGameObject()->SetActive(active); }
  bool IsActive() const { return GetGameObject()->ActiveSelf(); }
  void SetParent(engine::Transform* parent);
  uint32_t BlockUid() const { return m_BlockUid; }

  // --- child visuals ---
  void ShowBlockObjectType(int32_t type, bool create = true);
  void HideBlockObjectType(int32_t type, bool create = false);
  void ClearBlockObjectExcludeTypeInRange(int32_t keepType, int32_t minType, int32_t maxType);
  bool IsShowBlockObjectType(int32_t type) const;
  BFUIBlockObject* FindBlockObject(int32_t type, bool create);
  template <class T>
  T* GetBlockObject(int32_t type) const {
    for (const auto& v : m_BlockObjectList)
      if (v && VisualType(v.Get()) == type) return dynamic_cast<T*>(v.Get());
    return nullptr;
  }
  int32_t BlockObjectCount() const { return static_cast<int32_t>(m_BlockObjectList.size()); }
  void HideBlockObjectAll();
  // Stops the clips of every visual and puts them back at rest.
  void StopBlockObjectAnimAll();
  // Every shown visual plays the clip of the state; the length is the longest of them (0 when
  // none has the clip).
  void PlayBlockObjectAnimationAll(BlockObjectAnimKind state, float speed, bool stopFirst);
  float GetBlockObjectAnimationLength(BlockObjectAnimKind state) const;
  void ActiveGrayMode();
  void DeactiveGrayMode();
  bool GetActiveJam() const;
  void SetActiveJam(bool on);
  void PlayHighlight();
  void SetActiveIdleParticle(bool on);
  void AddSpriteDepth(int32_t depth);

  // Shows the block as the model has it: the codes of its three layers and their setters.
  void ApplyBlock(const BFBoardBlock& block);

  // --- motion ---
  void SetWorldPosition(engine::Vector2 position);
  void SetVisible(bool visible);
  bool IsVisible() const { return m_IsVisible; }
  void PlayVirtualPos(engine::Vector3 from, engine::Vector3 to, float delay, float duration);
  void PlayVirtualScale(engine::Vector3 from, engine::Vector3 to, float delay, float duration);
  void UpdateVirtualPos();
  void UpdateVirtualScale();
  void ResetVirtualPos();
  bool IsExistDeactivePossibleVirtualTweenContainer() const;
  int32_t PlayingVirtualPosCount() const { return static_cast<int32_t>(m_PlayingVirtualPosTweens.size()); }
  engine::Vector3 VirtualLocalPosition() const;
  engine::Vector3 VirtualLocalScale() const;
  // The landing bounce: a squash on impact and hops back against the fall that die away over
  // the tuned bounce time; a bounce started during another fades the old one out. Seconds
  // count from the bounce's start.
  void StartBounce(float height, BoardDirection direction);
  void UpdateBounce(float seconds);
  void EndBounce();
  bool IsBouncing() const { return m_Bouncing; }
  engine::Vector3 BounceLocalPosition() const;
  engine::Vector3 BounceLocalScale() const;
  // The block's visuals fade from transparent to opaque along the curve.
  void PlayAlphaShowDirect(float duration, const engine::AnimationCurve& curve);
  void ResetAlphaDirectInfo();
  bool IsPlayingAlpha() const { return m_AlphaPlaying; }
  void SetScale(float scale);
  // The short lean toward a swap partner, from local zero to the offset.
  void PlayReserveSwapLocalPosition(float duration, engine::Vector2 offset);
  engine::Vector3 GetReserveSwapLocalPosition() const;
  void ResetReserveSwapTransferRoot();
  void PlayScaleTween(float duration, float scale);
  void StopScaleTween();
  float Scale() const;

  // --- touch ---
  void CalcOffsetPosition(BlockKind kind, bool single);
  engine::Vector2 OffsetPos() const { return m_OffsetPos; }
  engine::BoxCollider* DragCollider() const { return m_DragCollider.Get(); }
  engine::Sprite* DragColliderWidget() const { return m_DragColliderWidget.Get(); }
  void SetColliderEnable(bool on);
  void OnClickEnter();
  void OnDragStartBlock();
  void OnDragOverBlock();
  void OnDragEndBlock();

 protected:
  void Update() override;

 private:
  static int32_t VisualType(const BFUIBlockObject* v);
  BFUIBlockObject* CreateAndAddBlockObject(int32_t type);
  void ResetDragCollider();
  void MakeVirtualTweens();
  void PlayVirtual(std::vector<engine::TweenVector3*>& free, std::vector<engine::TweenVector3*>& playing,
                   engine::Vector3 from, engine::Vector3 to, float delay, float duration, bool scale);
  engine::Vector3 SumVirtual(std::vector<engine::TweenVector3*>& free, std::vector<engine::TweenVector3*>& playing);

  engine::Ref<engine::GameObject> m_TransferRoot;
  engine::Ref<engine::GameObject> m_ReserveSwapTransferRoot;
  engine::Ref<engine::TweenPosition> m_twReserveSwapTransferRoot;
  engine::Ref<engine::TweenScale> m_twScale;
  engine::Ref<engine::GameObject> m_VirtualPositionTransform;
  engine::Ref<engine::GameObject> m_BounceParent;
  engine::Ref<engine::GameObject> m_BounceGroup;
  engine::Ref<engine::GameObject> m_BlockObjectRootTransform;
  engine::Ref<engine::GameObject> m_VisibleTransform;
  engine::Ref<engine::GameObject> m_BlockObjectParent;
  engine::Ref<engine::BoxCollider> m_DragCollider;
  engine::Ref<engine::Sprite> m_DragColliderWidget;
  engine::Ref<engine::GameObject> m_ParentObject;
  engine::Vector3 m_HiddenLocalPosition{3000, 3000, 0};
  BoardDirection m_BounceDirection = BoardDirection::Top;
  float m_BounceHeight = 1.0f;
  bool m_Bouncing = false;
  // What the bounce before had reached when this one started, faded out at its start.
  engine::Vector3 m_BounceFadePosition{0, 0, 0};
  engine::Vector3 m_BounceFadeScale{0, 0, 0};
  // Kept by value (its keys reuse their storage from one fade to the next).
  engine::AnimationCurve m_AlphaCurve;
  bool m_AlphaPlaying = false;
  float m_AlphaDuration = 0.0f;
  float m_AlphaTime = 0.0f;
  void ApplyAlpha(float alpha);
  uint32_t m_BlockUid = 0;
  bool m_IsVisible = false;
  engine::Vector2 m_OffsetPos{0, 0};
  IBFBlockTouchReceiver* m_InputState = nullptr;
  std::vector<engine::Ref<BFUIBlockObject>> m_BlockObjectList;
  bool m_VirtualTweensMade = false;
  std::vector<engine::TweenVector3*> m_FreeVirtualPosTweens;
  std::vector<engine::TweenVector3*> m_PlayingVirtualPosTweens;
  std::vector<engine::TweenVector3*> m_FreeVirtualScaleTweens;
  std::vector<engine::TweenVector3*> m_PlayingVirtualScaleTweens;
  // The touch target's size and depth for one cell, as the template gives them.
  int32_t m_CellSize = 0;
  int32_t m_ColliderDepth = 0;

 public:
  VELMIRA_REFS(m_TransferRoot, m_ReserveSwapTransferRoot, m_twReserveSwapTransferRoot, m_twScale,
               m_VirtualPositionTransform, m_BounceParent, m_BounceGroup, m_BlockObjectRootTransform,
               m_VisibleTransform, m_BlockObjectParent, m_DragCollider, m_DragColliderWidget, m_ParentObject,
               m_BlockObjectList);
};

// Forwards the collider's touches to its widget.
class BFUIBlockTouch final : public engine::Cloneable<BFUIBlockTouch, engine::TouchHandler> {
 public:
  engine::Ref<BFUIBlock> Block;
  void OnClick() override {
    if (Block) Block->OnClickEnter();
  }
  void OnDragStart() override {
    if (Block) Block->OnDragStartBlock();
  }
  void OnDragOver(engine::GameObject* /*dragged*/) override {
    if (Block) Block->OnDragOverBlock();
  }
  void OnDragEnd() override {
    if (Block) Block->OnDragEndBlock();
  }
  VELMIRA_REFS(Block);
};

// Parked block widgets of the running engine. A widget queued twice is kept once.
class BFUIBlockPool {
 public:
  static BFUIBlock* Take();
  static void Enqueue(BFUIBlock* block);
  static int32_t Count();
  static void Clear();
};
