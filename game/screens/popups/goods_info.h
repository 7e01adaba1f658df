#pragma once
// The bar at the top of the screen with the player's gold, hearts (refill countdown, infinite
// time, raised maximum) and spendable stars. One for the whole program; each screen picks which
// groups show, popups push and pop their own choice. Gold decreases show at the next refresh,
// increases only when their coin flight arrives.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/presentation/effects/effect_system.h"

namespace engine {
class Button;
class Label;
}  // namespace engine
class BFUISound;

enum class GoodsInfoType : int32_t {
  None = 0,
  AllHide = 1,
  ShowStaminaAndGold = 2,
  ShowOnlyGold = 3,
  ShowOnlyKitchenStar = 4
};

class BFUIGoodsInfo : public engine::Cloneable<BFUIGoodsInfo> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Common/UIGoodsInfo";
  static constexpr const char* TemplateFile = "ui/popups/goods_info.json";
  static constexpr float RefreshSeconds = 0.1f;
  static constexpr float InstantClipSpeed = 100.0f;
  static constexpr uint32_t MaxUpDaysTextId = 650498;

  static BFUIGoodsInfo* Create();
  static BFUIGoodsInfo* Get();
  static void RegisterTemplate();
  // "{minutes:D2}:{seconds:D2}", the minutes not wrapped at 60.
  static std::string FormatMinutesSeconds(int64_t seconds);

  static void SetGoodsInfoType(GoodsInfoType mode);
  static void PushCurrGoodsInfoType();
  static void PopLastGoodsInfoType();
  static void ClearPushGoodsInfoTypes();
  static void UpdateGoodsUIValues();
  static void InitGoldUI(int32_t gold);
  static void SyncCurrGold();
  // Coin pieces fly to the gold icon (`seconds` is not used: the tuning times the pieces); each
  // adds to the shown gold as it lands. The end action runs after the last piece (at once
  // without a bar or for less than 1 gold).
  static void PlayGoldDirect(engine::Vector3 start, int32_t amount, float seconds, std::function<void()> end = {});
  // The item's icon flies from `start` to `target` (world positions) and the end action runs on
  // its arrival; at once without a bar or without the item in the table.
  static void PlayCommonIconDirect(uint32_t itemUid, engine::Vector3 start, engine::Vector3 target, int32_t count,
                                   std::function<void()> end = {});
  // A kitchen star flies from the bar's star icon to `target`; the end action runs as it lands
  // (at once without a bar or while it is hidden).
  static void PlayKitchenStaruseDirect(engine::Vector3 target, std::function<void()> end);
  // The bar's effect system, which the goods flights play on (the Home tab's stars too); none
  // without a bar.
  static BFIngameEffectSystem* GetEffectFactory();
  static void Clear();

  bool Initialize();
  bool InitGoodsInfoType(GoodsInfoType mode);
  void SetParent(engine::Transform* parent);
  void Release();
  void SetCurrGold(int32_t gold);
  // Opens the gold shop, or refreshes it when it is open.
  void OnClickAddGold();
  // Opens the heart-shortage popup, only while no heart is left and hearts are not infinite.
  void OnClickAddStamina();

  GoodsInfoType CurrentType() const { return m_Type; }
  int32_t ShownGold() const { return m_ShownGold; }
  int32_t ShownHearts() const { return m_ShownHearts; }
  bool IsStaminaButtonEnabled() const;
  // Each group clip asked for, as "<clip>@<speed>" (the clips themselves come with the art).
  std::vector<std::string> PlayedClips;

  engine::Ref<engine::GameObject> m_RootObject;
  engine::Ref<engine::GameObject> m_VisibleObject;
  engine::Ref<engine::GameObject> m_GoldUIGroup;
  engine::Ref<engine::Label> m_GoldLabel;
  engine::Ref<engine::GameObject> m_GoldIconTransform;
  engine::Ref<engine::GameObject> m_StaminaUIGroup;
  engine::Ref<engine::Label> m_StaminaLabel;
  engine::Ref<engine::Label> m_StaminaTimeLabel;
  engine::Ref<engine::Label> m_StaminaTimeFullLabel;
  engine::Ref<engine::Button> m_StaminaAddButton;
  engine::Ref<engine::Button> m_GoldAddButton;
  engine::Ref<engine::GameObject> m_StaminaFreeGroup;
  engine::Ref<engine::GameObject> m_StaminaNotFreeGroup;
  engine::Ref<engine::GameObject> m_StaminaMaxUpHeartGroup;
  engine::Ref<engine::Label> m_StaminaMaxUpTimeLabel;
  engine::Ref<engine::GameObject> m_KitchenDecoStarUIGroup;
  engine::Ref<engine::GameObject> m_KitchenDecoStarSprite;
  // Where the flights hang while they fly (over the bar's own widgets).
  engine::Ref<engine::GameObject> m_GoldEffectParent;
  // Played as each gold piece of a flight lands.
  engine::Ref<BFUISound> m_GoldIncSound;
  // The gold group's x beside the hearts (the file's); shown alone it is centred.
  float m_GoldBesideHeartsX = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;
  VELMIRA_REFS(m_RootObject, m_VisibleObject, m_GoldUIGroup, m_GoldLabel, m_GoldIconTransform, m_StaminaUIGroup,
               m_StaminaLabel, m_StaminaTimeLabel, m_StaminaTimeFullLabel, m_StaminaAddButton, m_GoldAddButton,
               m_StaminaFreeGroup, m_StaminaNotFreeGroup, m_StaminaMaxUpHeartGroup, m_StaminaMaxUpTimeLabel,
               m_KitchenDecoStarUIGroup, m_KitchenDecoStarSprite, m_GoldEffectParent, m_GoldIncSound);

 private:
  void Apply(GoodsInfoType mode);
  void Refresh();
  void ShowGroup(int group, bool visible);
  void RefreshStaminaButton();
  void WriteGold(int32_t gold);
  engine::Routine RefreshLoop();

  bool m_Instant = false;
  bool m_Bound = false;
  bool m_Visible[3] = {true, true, true};
  int32_t m_ShownGold = -1;
  int32_t m_ShownHearts = -1;
  GoodsInfoType m_Type = GoodsInfoType::None;
  std::vector<GoodsInfoType> m_Stack;
  engine::RoutineHandle m_RefreshRoutine;
  // Made on first need; its routines run on the bar. A copy of the bar makes its own.
  struct EffectsSlot {
    std::unique_ptr<BFIngameEffectSystem> System;
    EffectsSlot() = default;
    EffectsSlot(const EffectsSlot&) {}
    EffectsSlot& operator=(const EffectsSlot&) { return *this; }
  };
  EffectsSlot m_Effects;
};
