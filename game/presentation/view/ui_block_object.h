#pragma once
// The per-kind visuals of a block widget: one component per BlockType code, made on first show
// and kept by the widget. The base owns what every kind shares (clips by state, depths,
// highlight, the self-deactivation timer); the three middle bases draw coloured blocks,
// gimmicks and the overlays on blocks. Every picture carries a letter or a short name on top
// of its colour, so no kind is told apart by colour alone.
#include "engine/core/game_object.h"
#include "game/data/board_types.h"
#include "game/data/property/block_object_state_type.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Label;
class ParticleSystem;
class Sprite;
class Widget;
}  // namespace engine
class BFUICreatureGroup;
class BFUIWingGroup;

// The clip states of block visuals; each clip bears its state's name.
using BlockAnimState = BFBlockObjectStateType;
std::string_view BlockAnimStateClipName(BlockAnimState state);

inline constexpr std::string_view kBlockAtlas = "Atlas/Ingame/Blocks";
// The parts some gimmicks move or swap on their own (the sweater's mouse, mushroom joins).
inline constexpr std::string_view kGimmickPartsAtlas = "Atlas/Ingame/GimmickParts";

class BFUIBlockObject : public engine::Component {
 public:
  // Each code's visual is a copy of its template, "Prefab/UI/Ingame/BlockObject/<code>", drawn by
  // one of the files content/ui/board/block*.json.
  static constexpr std::string_view kTemplatePathPrefix = "Prefab/UI/Ingame/BlockObject/";
  // The visual of a code under `parent`; null for a code without a visual.
  static BFUIBlockObject* Create(int32_t type, engine::Transform* parent);
  // Registers the code's template with the running engine unless it has it; false for a code
  // without a visual or a file that cannot be read.
  static bool EnsureTemplate(int32_t type);

  virtual void SetBGSpriteName(std::string_view /*name*/) {}
  virtual void SetActiveJam(bool /*on*/) {}
  virtual bool GetActiveJam() const { return false; }
  virtual int32_t GetObjectType() const = 0;
  virtual bool OnInitialize() { return true; }
  virtual void OnRelease() {}
  virtual void OnResetInfo() {}
  virtual void OnActiveGrayMode() {}
  virtual void OnDeactiveGrayMode() {}
  virtual void OnResetAnimInfo() {}
  virtual bool IsUseAddSpriteDepth() const { return false; }

  int32_t BlockObjectType() const { return GetObjectType(); }
  bool IsActive() const { return GetGameObject()->ActiveSelf(); }
  void SetActive(bool active) { GetGameObject()->SetActive(active); }
  bool Initialzie();
  void Release() { OnRelease(); }
  void ResetInfo();
  void StopAnim();
  // Clips are the visual's own (BFBlockObjectClips); a stop-first play undoes what earlier
  // clips left, and a visual without the clip only does that.
  void PlayAnimation(std::string_view clip, float speed, bool stopFirst);
  // 0 for a clip the visual does not have.
  float GetAnimationLength(std::string_view clip) const;
  bool IsPlayingAnimation() const;
  void PlayHighlight();
  void StopHighlight();
  bool IsHighlighted() const;
  void ModSpriteDepth(int32_t depth);
  void SetAddDepth(int32_t depth);
  void ResetSpriteDepth();
  void CalcWidgetDepthList();
  void StartAutoDeactive(float seconds);
  bool IsAutoDeactive() const { return m_IsAutoDeactive; }
  // The particles of a kind at rest (the rainbow's sparkle); every reset shows them again. The
  // multi-round scroll turns off those of blocks outside the window.
  void SetActiveIdleParticle(bool on);
  const std::vector<engine::Ref<engine::ParticleSystem>>& IdleParticles() const { return m_IdleParticles; }

 protected:
  void Update() override;
  // A looping system that starts full (prewarmed), drawn from the gimmick parts.
  engine::ParticleSystem* AddIdleParticle(std::string_view sprite, float radius, int depth);

  engine::Ref<engine::Sprite> m_HighlightSprite;
  std::vector<engine::Ref<engine::Widget>> m_Widgets;
  std::vector<int32_t> m_BaseDepths;
  std::vector<engine::Ref<engine::ParticleSystem>> m_IdleParticles;
  int32_t m_ModDepth = 0;
  int32_t m_AddDepth = 0;
  bool m_IsAutoDeactive = false;
  float m_AutoDeactiveElapsed = 0;
  float m_AutoDeactiveTime = 0;

 public:
  VELMIRA_REFS_AFTER(engine::Component, m_HighlightSprite, m_Widgets, m_IdleParticles);
};

// Normal, Fish, Stripe, CandyBomb, Diagonal and Rainbow.
class BFUIBlockObject_BlockBase : public engine::Cloneable<BFUIBlockObject_BlockBase, BFUIBlockObject> {
 public:
  // Takes the parts of the template's tree it stands on.
  void Bind(int32_t type);
  int32_t GetObjectType() const override { return m_Type; }
  void OnResetInfo() override;
  void OnActiveGrayMode() override;
  void OnDeactiveGrayMode() override;
  void SetActiveJam(bool on) override;
  bool GetActiveJam() const override;

  // The kind's setter: Normal takes the colour, Rainbow the kind, the others both.
  void SetBlockInfo(BlockColor colour, BlockKind kind);
  void SetBlockSpriteName(std::string_view name);
  void SetShadowSpriteName(std::string_view name);
  void SetActiveShadowSprite(bool on);
  void SetSpriteAlpha(float alpha);
  engine::Sprite* BlockSprite() const { return m_BlockSprite.Get(); }
  engine::Sprite* ShadowSprite() const { return m_ShadowSprite.Get(); }
  BFUIWingGroup* WingGroup() const { return m_WingGroup.Get(); }

 private:
  int32_t m_Type = static_cast<int32_t>(BlockType::Normal);
  engine::Ref<engine::Sprite> m_BlockSprite;
  engine::Ref<engine::Sprite> m_ShadowSprite;
  engine::Ref<engine::Sprite> m_JamSprite;
  engine::Ref<engine::GameObject> m_FishParent;
  engine::Ref<BFUIWingGroup> m_WingGroup;

 public:
  VELMIRA_REFS(m_BlockSprite, m_ShadowSprite, m_JamSprite, m_FishParent, m_WingGroup);
};

// Gimmicks and the overlays on blocks: a main sprite named by the kind's rule.
class BFUIBlockObject_Gimmick : public engine::Cloneable<BFUIBlockObject_Gimmick, BFUIBlockObject> {
 public:
  // Takes the parts of the template's tree it stands on: the picture, and those of the kinds
  // that have them (numbered parts, a join background, dust, a goal light, a mouse, a number).
  void Bind(int32_t type);
  int32_t GetObjectType() const override { return m_Type; }
  // The ladybug, bee and firefly make their creature model here.
  bool OnInitialize() override;
  void OnResetInfo() override;
  BFUICreatureGroup* Creature() const { return m_Creature.Get(); }
  void OnActiveGrayMode() override;
  void OnDeactiveGrayMode() override;
  bool IsUseAddSpriteDepth() const override;

  void SetSpriteName(std::string_view name);
  // A mushroom's join background; an empty name shows none.
  void SetBGSpriteName(std::string_view name) override;
  engine::Sprite* BGSprite() const { return m_BGSprite.Get(); }
  // The kind's hit-point rule; kinds without one keep their picture.
  void SetHP(int32_t hp);
  // Colour gimmicks (rainbow bomb, line decreaser, balloon) and colour boxes.
  void SetBlockType(BlockColor colour);
  void SetSprite(BlockColor colour, int32_t hp);
  void SetLinkBrickHP(int32_t variant, int32_t hp);
  // The number a rainbow bomb (its hit points) or a clock (its value) carries.
  void SetValueLabel(int32_t value);
  std::string ValueLabelText() const;
  engine::Sprite* MainSprite() const { return m_Sprite.Get(); }
  // Part i shown while i < count (light plates, ice-brick parts, cookie markers); the
  // rabbit-candy box shows slot i while i >= hp.
  int32_t PartCount() const { return static_cast<int32_t>(m_Parts.size()); }
  bool IsPartShown(int32_t i) const;
  // World position of part i; false without it.
  bool PartWorldPosition(int32_t i, engine::Vector2* out) const;
  // The sweater's mouse, in the visual's local units (at rest on the sweater); false on any
  // other visual.
  bool SetMouseLocalPosition(engine::Vector2 local);
  engine::GameObject* Mouse() const { return m_Mouse.Get(); }
  // The dust a frog raises where it lands (a bigger cloud for the extended jump); nothing on
  // other visuals.
  void PlayJumpDust(bool extended);
  engine::GameObject* JumpDust(bool extended) const { return (extended ? m_DustEx : m_Dust).Get(); }
  // The frog goal's light, lit until the train reaches it; every reset lights it again.
  void SetActiveGoal(bool on);
  engine::Sprite* GoalSprite() const { return m_GoalSprite.Get(); }

 private:
  int32_t m_Type = 0;
  engine::Ref<engine::Sprite> m_Sprite;
  std::vector<engine::Ref<engine::GameObject>> m_Parts;
  engine::Ref<BFUICreatureGroup> m_Creature;
  engine::Ref<engine::Label> m_ValueLabel;
  engine::Ref<engine::GameObject> m_Mouse;
  engine::Ref<engine::Sprite> m_BGSprite;
  engine::Ref<engine::GameObject> m_Dust;
  engine::Ref<engine::GameObject> m_DustEx;
  engine::Ref<engine::Sprite> m_GoalSprite;

 public:
  VELMIRA_REFS(m_Sprite, m_Parts, m_Creature, m_ValueLabel, m_Mouse, m_BGSprite, m_Dust, m_DustEx, m_GoalSprite);
};
