#pragma once
// The gimmick visuals made of parts that appear, fade or animate one by one: the 3 x 3 light
// (one plate stack per direction), the big candy (targets that go as they are collected) and
// the ruler (one animated part per direction).
#include "game/presentation/view/ui_block_object.h"

#include <string>
#include <vector>

namespace engine {
class TweenAlpha;
}

class BFUIBlockObject_Light3x3Item final : public engine::Cloneable<BFUIBlockObject_Light3x3Item> {
 public:
  void SetHpActive(int32_t hp);
  // Plate hp - 1; plate 0 when that is outside the list; null without plates.
  engine::Sprite* GetHPSprite(int32_t hp) const;
  void SetDepth(int32_t depth);
  void SetGrayMode(bool grey);
  void SetActive(bool active) { GetGameObject()->SetActive(active); }
  void PlayHideTween();
  void ResetAlpha();
  bool IsFading() const;
  int32_t Depth() const;

  std::vector<engine::Ref<engine::Sprite>> m_SpriteList;
  engine::Ref<engine::TweenAlpha> m_twAlpha;
  VELMIRA_REFS(m_SpriteList, m_twAlpha);
};

class BFUIBlockObject_Light3x3 final : public engine::Cloneable<BFUIBlockObject_Light3x3, BFUIBlockObject_Gimmick> {
 public:
  static constexpr int32_t kPlates = 3;
  // One item per numbered stack of the template, its plates and its fade.
  void BindItems();
  void OnResetInfo() override;
  void OnActiveGrayMode() override;
  void OnDeactiveGrayMode() override;
  BFUIBlockObject_Light3x3Item* GetItem(int32_t value) const;
  void SetHp(int32_t hp);
  void InitValue(int32_t hp, int32_t value);
  void SetValue01WithTween(int32_t fromValue, int32_t toValue);
  engine::Sprite* GetCurrPlateSprite(int32_t value, int32_t hp) const;
  int32_t ItemIndex(const BFUIBlockObject_Light3x3Item* item) const;
  const std::vector<engine::Ref<BFUIBlockObject_Light3x3Item>>& Items() const { return m_ItemList; }

 private:
  std::vector<engine::Ref<BFUIBlockObject_Light3x3Item>> m_ItemList;

 public:
  VELMIRA_REFS(m_ItemList);
};

enum class BigCandyValueType : int32_t { Color_4 = 0, Color_5 = 1, Color_6 = 2 };

class BFUIBlockObject_BigCandy2x2 final
    : public engine::Cloneable<BFUIBlockObject_BigCandy2x2, BFUIBlockObject_Gimmick> {
 public:
  void BindTargets();
  void OnResetInfo() override;
  void SetBigCandyValueType(BigCandyValueType valueType, int32_t collectedMask);
  bool IsTargetShown(BigCandyValueType list, int32_t i) const;

 private:
  std::vector<engine::Ref<engine::GameObject>> m_BigCandyTargetParentList;
  std::vector<engine::Ref<engine::GameObject>> m_BigCandyTargetList04;
  std::vector<engine::Ref<engine::GameObject>> m_BigCandyTargetList05;

 public:
  VELMIRA_REFS(m_BigCandyTargetParentList, m_BigCandyTargetList04, m_BigCandyTargetList05);
};

class BFBlockRulerAnimObject final : public engine::Cloneable<BFBlockRulerAnimObject> {
 public:
  // The part's clips come from its template; the stand-in part remembers what it was asked.
  void PlayAnimation(std::string_view clip) { LastClip = std::string(clip); }
  void PlayHitTween();
  void StopHitTween();
  void HideHitTween() {}
  void SetActive(bool active) { GetGameObject()->SetActive(active); }
  bool IsActive() const { return GetGameObject()->ActiveSelf(); }
  int32_t HitFlashStarts() const { return m_HitFlashStarts; }

  std::string LastClip;
  engine::Ref<engine::TweenAlpha> m_HitAlpha;
  VELMIRA_REFS(m_HitAlpha);

 private:
  int32_t m_HitFlashStarts = 0;
};

class BFUIBlockObject_Ruler final : public engine::Cloneable<BFUIBlockObject_Ruler, BFUIBlockObject_Gimmick> {
 public:
  void BindParts();
  void OnResetInfo() override;
  static std::string_view GetStartClipName(int32_t target);
  void InitInfo(int32_t target, int32_t direction);
  void PlayMovingAnimation(int32_t target);
  void PlayHitTween();
  BFBlockRulerAnimObject* Part(int32_t i) const;

 private:
  void PlayPartAnimation(std::string_view clip);
  std::vector<engine::Ref<BFBlockRulerAnimObject>> m_ObjectContainer;

 public:
  VELMIRA_REFS(m_ObjectContainer);
};
