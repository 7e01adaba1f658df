#pragma once
// The visuals a cell view or an overlay view shows: one component per kind, on a copy of the
// kind's template (content/ui/board/cell_type*.json); each kind's Bind takes its parts from the
// template by path. Parts that must draw above the blocks (rails, pipe tops, walls, portals,
// arrows, supply images) or below them (the corner overlays) are lifted under another parent
// and put back on return.
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_cell_object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TweenAlpha;
class TweenScale;
class Sprite;
class Label;
}  // namespace engine

// A part that can be moved under another parent and back, keeping its world position.
struct BFLiftedPart {
  engine::Ref<engine::GameObject> Part;
  engine::Ref<engine::GameObject> Home;
  void Lift(engine::Transform* parent);
  void Return();
  void SetActive(bool active);
  bool IsLifted() const;
  VELMIRA_STRUCT_REFS(Part, Home);
};

class BFUICellTypeObject : public engine::Component {
 public:
  // A copy of the kind's template under `parent`; null for None or an unknown kind.
  static BFUICellTypeObject* CreateForType(CellTypeObjectType type, engine::Transform* parent);
  // One template path per kind (see BFUICellObject::EnsureTemplates).
  static void RegisterTemplates();

  virtual CellTypeObjectType GetObjectType() const = 0;
  virtual void OnResetInfo() = 0;
  virtual void OnReturnParentAll() { m_Lifted.Return(); }
  virtual void OnSetActiveHighDepth(bool active) {
    if (m_HideWithRow) m_Lifted.SetActive(active);
  }
  virtual void OnSetHighDepthParent(engine::Transform* parent) { m_Lifted.Lift(parent); }

  CellTypeObjectType Type() const { return GetObjectType(); }
  void ReturnParentAll() { OnReturnParentAll(); }
  void SetActive(bool active) { GetGameObject()->SetActive(active); }
  bool GetActive() const { return GetGameObject()->ActiveSelf(); }
  void ResetInfo() {
    OnSetActiveHighDepth(true);
    OnResetInfo();
  }
  void SetActiveHighDepth(bool active) { OnSetActiveHighDepth(active); }
  void SetHighDepthParent(engine::Transform* parent) { OnSetHighDepthParent(parent); }
  bool IsLifted() const { return m_Lifted.IsLifted(); }

 protected:
  engine::GameObject& Root() const;
  // The part at `path` becomes the one lifted above the blocks.
  engine::GameObject* BindLiftedPart(const char* path, bool hideWithRow);

  BFLiftedPart m_Lifted;
  bool m_HideWithRow = true;
  VELMIRA_REFS_AFTER(engine::Component, m_Lifted);
};

class BFUICellTypeObject_Simple : public BFUICellTypeObject {
 public:
  engine::Sprite* MainSprite() const { return m_Sprite.Get(); }
  void SetSpriteName(std::string_view name);

 protected:
  engine::Ref<engine::Sprite> m_Sprite;
  VELMIRA_REFS_AFTER(BFUICellTypeObject, m_Sprite);
};

// The frog floor's clips: it grows in under the frog, shrinks away behind it, or both at once
// on a cell the frog only passes.
enum class FrogFloorClip : int32_t { Show = 0, Hide = 1, ShowAndHide = 2 };

class BFUICellTypeObject_FrogRoad final
    : public engine::Cloneable<BFUICellTypeObject_FrogRoad, BFUICellTypeObject_Simple> {
 public:
  void Bind();
  CellTypeObjectType GetObjectType() const override { return CellTypeObjectType::FrogRoad; }
  void OnResetInfo() override;
  void SetRailOffSpriteName(std::string_view name);
  void SetActiveFloorSprite(bool enabled);
  // Shows the floor and plays its clip; seconds of the clip.
  float PlayFloorClip(FrogFloorClip clip);
  bool IsFloorClipPlaying() const;
  // The lit rail piece; an empty name hides it, and it shows only while it has a name.
  void SetRailOnSpriteName(std::string_view name);
  void SetActiveRailOn(bool on);
  bool IsRailOn() const;
  engine::Sprite* RailOnSprite() const { return m_RailOnSprite.Get(); }
  void SetNearCoordInfo(BoardCoord prev, BoardCoord next) {
    PrevCoord = prev;
    NextCoord = next;
  }
  engine::Sprite* FloorSprite() const { return m_FloorSprite.Get(); }
  BoardCoord PrevCoord = BoardCoord::None();
  BoardCoord NextCoord = BoardCoord::None();

 private:
  engine::Ref<engine::Sprite> m_FloorSprite;
  engine::Ref<engine::Sprite> m_RailOnSprite;
  VELMIRA_REFS(m_FloorSprite, m_RailOnSprite);
};

class BFUICellTypeObject_Pipe final : public engine::Cloneable<BFUICellTypeObject_Pipe, BFUICellTypeObject_Simple> {
 public:
  void Bind();
  CellTypeObjectType GetObjectType() const override { return CellTypeObjectType::Pipe; }
  void OnResetInfo() override {}
  void UpdateRotation(BoardDirection direction);
};

class BFUICellTypeObject_River final : public engine::Cloneable<BFUICellTypeObject_River, BFUICellTypeObject> {
 public:
  void Bind();
  CellTypeObjectType GetObjectType() const override { return CellTypeObjectType::River; }
  void OnResetInfo() override;
  void SetActiveRiverSprite(int index, bool active);
  bool IsActiveRiverSprite(int index) const;

 private:
  engine::Ref<engine::Sprite> m_Sprites[3];
  VELMIRA_REFS(m_Sprites);
};

class BFUICellTypeObject_Animal final : public engine::Cloneable<BFUICellTypeObject_Animal, BFUICellTypeObject_Simple> {
 public:
  void Bind();
  CellTypeObjectType GetObjectType() const override { return CellTypeObjectType::Animal; }
  void OnResetInfo() override {}
  void SetAnimalSprite(std::string_view name, std::string_view iceName);
  // Moves the pictures by the footprint's offset and scales them by its size.
  void UpdateAnimalSpriteOffset(AnimalType type);
  engine::Vector3 SpriteOffset() const;
  // The frozen picture; it lies hidden over the animal until something shows it.
  engine::Sprite* IceSprite() const { return m_IceSprite.Get(); }

 protected:
  VELMIRA_REFS_AFTER(BFUICellTypeObject_Simple, m_Offset, m_IceSprite);

 private:
  engine::Ref<engine::GameObject> m_Offset;
  engine::Ref<engine::Sprite> m_IceSprite;
};

class BFUICellTypeObject_Wall final : public engine::Cloneable<BFUICellTypeObject_Wall, BFUICellTypeObject> {
 public:
  void Bind();
  CellTypeObjectType GetObjectType() const override { return CellTypeObjectType::Wall; }
  void OnResetInfo() override {}
  void UpdateWallType(CellWallKind walls);
  bool IsLeftRightShown() const;
  bool IsTopBottomShown() const;

 private:
  engine::Ref<engine::GameObject> m_LeftRight;
  engine::Ref<engine::GameObject> m_TopBottom;
  VELMIRA_REFS(m_LeftRight, m_TopBottom);
};

class BFUICellTypeObject_GenSprite final
    : public engine::Cloneable<BFUICellTypeObject_GenSprite, BFUICellTypeObject_Simple> {
 public:
  void Bind();
  CellTypeObjectType GetObjectType() const override { return CellTypeObjectType::GenSprite; }
  void OnResetInfo() override { SetGenGroupAlpha(1.0f); }
  void UpdateGenSpriteRotation(BoardDirection direction);
  void SetGenGroupAlpha(float alpha);
};

class BFUICellTypeObject_Portal final : public engine::Cloneable<BFUICellTypeObject_Portal, BFUICellTypeObject_Simple> {
 public:
  void Bind(CellTypeObjectType type);
  CellTypeObjectType GetObjectType() const override { return m_Type; }
  void OnResetInfo() override {}
  void UpdateRotation(BoardDirection direction);
  // A block passes through: the portal's glow flares and fades.
  void PlayPortalEffect();
  bool IsPlayingPortalEffect() const;

 private:
  CellTypeObjectType m_Type = CellTypeObjectType::PortalSrc;
  engine::Ref<engine::GameObject> m_PortalParticle;
  engine::Ref<engine::TweenAlpha> m_twParticleAlpha;
  engine::Ref<engine::TweenScale> m_twParticleScale;
  VELMIRA_REFS(m_PortalParticle, m_twParticleAlpha, m_twParticleScale);
};

class BFUICellTypeObject_MovingwalkFill final
    : public engine::Cloneable<BFUICellTypeObject_MovingwalkFill, BFUICellTypeObject_Simple> {
 public:
  void Bind();
  CellTypeObjectType GetObjectType() const override { return CellTypeObjectType::MovingWalkFill; }
  void OnResetInfo() override {}
  void SetActiveFillSprite(bool active);
  void SetActiveNotFillSprite(bool active);
  void SetMovingWalkSprite(std::string_view name);
  void SetMovingWalkNorFillSprite(std::string_view name);
  engine::Sprite* NotFillSprite() const { return m_NotFill.Get(); }

 private:
  engine::Ref<engine::Sprite> m_NotFill;
  VELMIRA_REFS(m_NotFill);
};

class BFUICellTypeObject_Indicator final
    : public engine::Cloneable<BFUICellTypeObject_Indicator, BFUICellTypeObject_Simple> {
 public:
  void Bind();
  CellTypeObjectType GetObjectType() const override { return CellTypeObjectType::Indicator; }
  void OnResetInfo() override;
  bool UpdateUIType(int32_t dirType);
  void SetStartByHalfIndex(bool half) { m_StartAtHalf = half; }
  void SetIndicatorDurationFactor(int32_t n) { m_DurationFactor = n; }
  void SetDelay(int32_t pathIndex) { m_PathIndex = pathIndex; }
  int32_t PathIndex() const { return m_PathIndex; }
  int32_t DurationFactor() const { return m_DurationFactor; }
  bool StartsAtHalf() const { return m_StartAtHalf; }
  // Lights the arrow after interval x path index.
  void PlayAnimation();
  float AlphaDelay() const { return m_AlphaDelay; }
  std::string_view Prefix() const { return m_Prefix; }
  float Rotation() const;

 protected:
  void Update() override;

 private:
  std::string m_Prefix;
  bool m_StartAtHalf = false;
  int32_t m_DurationFactor = 0;
  int32_t m_PathIndex = 0;
  float m_AlphaDelay = 0;
  float m_AlphaElapsed = 0;
  float m_AlphaDuration = 0;
  float m_Remaining = 0;
  bool m_Playing = false;
};

class BFUICellTypeObject_Carpet final : public engine::Cloneable<BFUICellTypeObject_Carpet, BFUICellTypeObject_Simple> {
 public:
  static constexpr int32_t kAddDepthInterval = 30;
  static constexpr int32_t kInitCarpetSpriteDepth = -10;
  static constexpr float kRollSeconds = 0.1666f;
  void Bind();
  CellTypeObjectType GetObjectType() const override { return CellTypeObjectType::Carpet; }
  // The carpet goes and its roll with it.
  void OnResetInfo() override;
  void UpdateDepth(int32_t row);
  void SetCarpetSpriteName(std::string_view name) { SetSpriteName(name); }
  // "RollEndAnim" or "RollContinueAnim" for the row neighbours and the direction.
  static std::string_view RollClipName(CarpetConnectType connect, bool flip);
  // The roll crosses the cell away from the bundle (leftwards when flipped): on to the next
  // carpet cell, or unrolling at the row's end. It stays where its clip left it until the
  // carpet is reset. Returns the clip's seconds.
  float PlayRoll(CarpetConnectType connect, bool flip);
  engine::GameObject* Roll() const { return m_Roll.Get(); }
  bool IsRollPlaying() const;

 private:
  engine::Ref<engine::GameObject> m_RollRoot;
  engine::Ref<engine::GameObject> m_Roll;
  engine::Ref<engine::Sprite> m_RollSprite;
  VELMIRA_REFS(m_RollRoot, m_Roll, m_RollSprite);
};

// --- overlays ---

class BFUICellTypeObjectEx : public engine::Component {
 public:
  static BFUICellTypeObjectEx* CreateForType(CellTypeObjectExType type, engine::Transform* parent);
  static void RegisterTemplates();

  virtual CellTypeObjectExType GetObjectType() const = 0;
  virtual void OnResetInfo() {}
  virtual void OnReturnParent() {
    if (m_Liftable) m_Lifted.Return();
  }
  virtual void OnSetActiveHighDepth(bool active);
  virtual void OnSetGrayScale(bool /*grey*/) {}
  virtual void OnSetHighDepthParent(engine::Transform* parent) {
    if (m_Liftable) m_Lifted.Lift(parent);
  }

  CellTypeObjectExType Type() const { return GetObjectType(); }
  void ReturnParent() { OnReturnParent(); }
  void SetActive(bool active) { GetGameObject()->SetActive(active); }
  bool GetActive() const { return GetGameObject()->ActiveSelf(); }
  void ResetInfo() {
    OnSetActiveHighDepth(true);
    OnSetGrayScale(false);
    OnResetInfo();
  }
  void SetActiveHighDepth(bool active) { OnSetActiveHighDepth(active); }
  void SetGrayScale(bool grey) { OnSetGrayScale(grey); }
  void SetHighDepthParent(engine::Transform* parent) { OnSetHighDepthParent(parent); }
  void SetSpriteName(std::string_view name);
  void SetActiveSprite(bool active);
  engine::Sprite* MainSprite() const { return m_Sprite.Get(); }
  bool IsLifted() const { return m_Lifted.IsLifted(); }

 protected:
  void Bind(bool liftable, bool objectSwitch);

  engine::Ref<engine::Sprite> m_Sprite;
  BFLiftedPart m_Lifted;
  bool m_Liftable = false;
  // The show switch turns the sprite's object on and off; else the sprite component.
  bool m_ObjectSwitch = true;
  VELMIRA_REFS_AFTER(engine::Component, m_Sprite, m_Lifted);
};

// Ice of either level; the level is the template's.
class BFUICellTypeObjectEx_Ice final : public engine::Cloneable<BFUICellTypeObjectEx_Ice, BFUICellTypeObjectEx> {
 public:
  void Bind(CellTypeObjectExType iceType);
  CellTypeObjectExType GetObjectType() const override { return m_IceType; }
  void SetIceSpriteName(std::string_view atlas, std::string_view name);
  void SetAlpha(float alpha);

 private:
  CellTypeObjectExType m_IceType = CellTypeObjectExType::Ice;
};

// Jam, oil, grass, the tutorial cover, jelly, brick, link brick and chocolate: one corner sprite.
class BFUICellTypeObjectEx_Corner final : public engine::Cloneable<BFUICellTypeObjectEx_Corner, BFUICellTypeObjectEx> {
 public:
  void Bind(CellTypeObjectExType type);
  CellTypeObjectExType GetObjectType() const override { return m_Type; }

 private:
  CellTypeObjectExType m_Type = CellTypeObjectExType::Jam;
};

// The only overlay that greys.
class BFUICellTypeObjectEx_Cement final : public engine::Cloneable<BFUICellTypeObjectEx_Cement, BFUICellTypeObjectEx> {
 public:
  void Bind();
  CellTypeObjectExType GetObjectType() const override { return CellTypeObjectExType::Cement; }
  void OnSetGrayScale(bool grey) override;
};
