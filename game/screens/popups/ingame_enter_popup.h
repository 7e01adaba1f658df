#pragma once
// The stage-enter popups: the stage's title and missions, the boosters to take along, a
// free-booster offer paid by an advert, for older accounts the weapon to play with, and Play.
// Play hands the choice to the caller, which sends the enter request; the popup stays open and
// takes no second Play until the caller says the entry did not go ahead.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/data/board_types.h"
#include "game/data/daily_field_type.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Grid;
class Label;
class ScrollView;
class Sprite;
class Transform;
}  // namespace engine
class BFUIMissionIconGroup;
class BFWeaponItemObject;
class ItemCount;

using BFIngameEnterPlay =
    std::function<void(uint32_t weaponUID, std::vector<uint32_t> boostIDList, uint32_t freeBoostID)>;

class IngameEnterNoWeaponPopupRequest : public BFPopupRequest {
 public:
  IngameEnterNoWeaponPopupRequest() : BFPopupRequest(BFPopupType::IngameEnter_noweapon) {}
  bool ShowCloseButton = false;
  bool IsGiveUp = false;  // analytics only
  bool OfferFreeBoost = false;
  ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
  int32_t StageLevel = 0;  // the infinite stage's current level, 0 when none
  bool IsInfinite = false;
  bool ShowLockBackground = false;
  BFIngameEnterPlay OnPlay;
};

class IngameEnterPopupRequest : public BFPopupRequest {
 public:
  IngameEnterPopupRequest() : BFPopupRequest(BFPopupType::IngameEnter) {}
  uint32_t PresetWeaponUID = 0;  // 0: keep the equipped one
  bool ShowCloseButton = false;
  bool IsGiveUp = false;
  bool OfferFreeBoost = false;
  ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
  ::DailyFieldType DailyFieldType = ::DailyFieldType::MaxCount;  // MaxCount: not a daily stage
  int32_t StageLevel = 0;
  bool IsInfinite = false;
  bool ShowLockBackground = false;
  BFIngameEnterPlay OnPlay;
};

// One booster of the row.
class BFPopup_IngameEnterBoostInfo : public engine::Cloneable<BFPopup_IngameEnterBoostInfo> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Popup/IngameEnter/BFPopup_IngameEnterBoostInfo";

  static BFPopup_IngameEnterBoostInfo* Create();
  static void RegisterTemplate();

  bool Initialize(uint32_t boostUid);
  void SetParent(engine::Transform* parent);
  void SetFocusObjectName(std::string name) { m_FocusObjectName = std::move(name); }
  const std::string& FocusObjectName() const { return m_FocusObjectName; }
  void ResetInfo();
  void SetFree();
  void UpdateUIState();
  void Release() {}
  void OnClickEnter();

  uint32_t BoostUID() const { return m_BoostUID; }
  bool IsUse() const { return m_IsUse; }
  bool IsFree() const { return m_IsFree; }
  // Held by the player; 0 without a line.
  int32_t OwnedCount() const;

  engine::Ref<engine::Sprite> m_BoostIconSprite;
  engine::Ref<engine::Label> m_CountLabel;
  engine::Ref<engine::GameObject> m_CheckSprite;
  engine::Ref<engine::GameObject> m_FreeSpriteGroup;
  engine::Ref<engine::GameObject> m_LockObject;
  engine::Ref<engine::GameObject> m_UnLockObject;
  std::vector<engine::Ref<engine::Sprite>> m_GraySpriteList;

 protected:
  VELMIRA_REFS(m_BoostIconSprite, m_CountLabel, m_CheckSprite, m_FreeSpriteGroup, m_LockObject, m_UnLockObject,
               m_GraySpriteList);

 private:
  uint32_t m_BoostUID = 0;
  bool m_IsUse = false;
  bool m_IsFree = false;
  std::string m_FocusObjectName;
};

// One weapon of the weapon list (or the daily stage's forced weapon).
class BFPopup_IngameEnterWeaponItem : public engine::Cloneable<BFPopup_IngameEnterWeaponItem> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Popup/IngameEnter/BFPopup_IngameEnterWeaponItem";
  using ClickCallback = std::function<void(BFPopup_IngameEnterWeaponItem*)>;

  static BFPopup_IngameEnterWeaponItem* Create();
  static void RegisterTemplate();

  void Initialize(ClickCallback click) { m_Click = std::move(click); }
  void SetParent(engine::Transform* parent);
  void SetWeapon(uint32_t uid);
  void SetSelect(bool selected);
  void UpdateData(uint32_t forcedWeaponUid);
  void UpdateUIState();
  // Drops the item line until the next UpdateData.
  void Clear() { m_HasData = false; }
  int32_t GetSortPoint(uint32_t freeWeaponUid) const;
  void OnClickItem();
  void OnClickExplain();

  uint32_t WeaponID() const { return m_WeaponID; }
  bool IsDailyFreeWeapon() const { return m_IsDailyFreeWeapon; }
  bool IsItemHas() const;
  bool IsCanSelect() const;
  int32_t BuyPrice() const;
  uint32_t GetterShopItemUID() const;
  std::string Name() const;
  bool IsSelected() const;
  bool IsGreyed() const;
  bool HasVisual() const { return static_cast<bool>(m_Visual); }

  engine::Ref<engine::GameObject> m_ModelTransform;
  // The weapon picture's depth, between the slot and its selection ring (the file's
  // "IngameEnterWeaponCell" component).
  int32_t m_ModelDepth = 0;
  engine::Ref<engine::GameObject> m_SelectUIGroup;
  engine::Ref<engine::GameObject> m_DailyFreeGroup;
  engine::Ref<engine::GameObject> m_PriceGroup;
  engine::Ref<engine::Label> m_PriceLabel;
  engine::Ref<engine::GameObject> m_SaleGroup;

 protected:
  VELMIRA_REFS(m_ModelTransform, m_SelectUIGroup, m_DailyFreeGroup, m_PriceGroup, m_PriceLabel, m_SaleGroup, m_Visual);

 private:
  void RebuildVisual();

  uint32_t m_WeaponID = 0;
  bool m_IsDailyFreeWeapon = false;
  uint32_t m_ForcedWeaponUID = 0;
  // The line is looked up again on each use: the module's list may have grown since.
  bool m_HasData = false;
  const ItemCount* Entry() const;
  engine::Ref<BFWeaponItemObject> m_Visual;
  ClickCallback m_Click;
};

// What both variants share: title, missions, boosters, the free-booster offer, close and Play.
class BFIngameEnterPopupBase : public BFPopupObject {
 public:
  static constexpr uint32_t DailyTitleTextId = 645378;
  static constexpr uint32_t InfiniteTitleTextId = 646146;
  static constexpr uint32_t LevelTitleTextId = 539906;
  static constexpr uint32_t WeaponLockTextId = 646402;
  static constexpr const char* ShowEventName = "chk_ShowEnterPopup";
  static constexpr const char* CloseEventName = "chk_CloseEnterPopup";

  void OnClickPlay();
  void OnClick_Close();
  void OnClickFreeBoost();
  // The caller's entry did not go ahead (refused, or no stage): Play takes a touch again.
  void EndPlayPending() { m_PlayPending = false; }
  bool IsPlayPending() const { return m_PlayPending; }
  bool IsFreeBoostOffered() const { return m_OfferFreeBoost; }
  const std::vector<engine::Ref<BFPopup_IngameEnterBoostInfo>>& BoostSlots() const { return m_BoostSlots; }

  // The booster shop and the weapon info popups open through these; without one the click only
  // logs. `done` runs on either answer of the opened popup.
  using BoostShopOpener = std::function<void(uint32_t boostUid, std::function<void()> done)>;
  using WeaponInfoOpener = std::function<void(uint32_t weaponUid, std::function<void()> done)>;
  static void SetBoostShopOpener(BoostShopOpener opener);
  static void SetWeaponInfoOpener(WeaponInfoOpener opener);
  static void OpenBoostShop(uint32_t boostUid, std::function<void()> done);
  static void OpenWeaponInfo(uint32_t weaponUid, std::function<void()> done);

  engine::Ref<engine::Label> m_LevelNameLabel;
  engine::Ref<engine::GameObject> m_InfiniteMissionGroup;
  engine::Ref<BFUIMissionIconGroup> m_MissionIconGroup;
  engine::Ref<engine::Grid> m_BoostItemGrid;
  engine::Ref<engine::GameObject> m_CloseBtnGroup;
  engine::Ref<engine::GameObject> m_FreeBoostBtnGroup;
  engine::Ref<engine::GameObject> m_NotFreeBoostBtnGroup;
  engine::Ref<engine::GameObject> m_PopupLockBGSprite;
  std::vector<engine::Ref<engine::GameObject>> m_PlayBtn_NormalContainer;
  std::vector<engine::Ref<engine::GameObject>> m_PlayBtn_HardContainer;
  std::vector<engine::Ref<engine::GameObject>> m_PlayBtn_InfiniteContainer;

 protected:
  // The request's fields both records have.
  struct Shown {
    bool ShowCloseButton = false;
    bool IsGiveUp = false;
    bool OfferFreeBoost = false;
    ::StageDifficulty StageDifficulty = ::StageDifficulty::Normal;
    ::DailyFieldType DailyFieldType = ::DailyFieldType::MaxCount;
    int32_t StageLevel = 0;
    bool IsInfinite = false;
    bool ShowLockBackground = false;
    BFIngameEnterPlay OnPlay;
  };

  bool OnInitialize() override;
  bool OnBackKey() override;
  void OnHide() override;
  VELMIRA_REFS_AFTER(BFPopupObject, m_LevelNameLabel, m_InfiniteMissionGroup, m_MissionIconGroup, m_BoostItemGrid,
                     m_CloseBtnGroup, m_FreeBoostBtnGroup, m_NotFreeBoostBtnGroup, m_PopupLockBGSprite,
                     m_PlayBtn_NormalContainer, m_PlayBtn_HardContainer, m_PlayBtn_InfiniteContainer,
                     m_PlayBtn_DailyContainer, m_BoostSlots);

  // The weapon the stage is played with.
  virtual uint32_t PlayWeaponUID() const = 0;
  bool IsDaily() const { return m_Shown.DailyFieldType != ::DailyFieldType::MaxCount; }
  // Steps 1 and 4 of a show: the offer as the caller and the player allow it; the goods bar.
  void BeginShow(Shown shown);
  void EndShow();
  // The free-booster tutorial is about to start: the first slot is free and the offer is off.
  void GiveTutorialFreeBoost();
  void UpdateTitle();
  void UpdateMissions(bool dailyLookup);
  void ResetBoostSlots();
  void UpdateFreeBoostButtons();
  void UpdatePlayButtons(bool hasDaily);
  void LogPopupEvent(const char* eventName) const;
  static void Bind(engine::GameObject& root, const char* path, std::function<void(BFIngameEnterPopupBase&)> click,
                   engine::Ref<BFIngameEnterPopupBase> self);

  Shown m_Shown;
  bool m_OfferFreeBoost = false;
  bool m_PlayPending = false;
  std::vector<engine::Ref<BFPopup_IngameEnterBoostInfo>> m_BoostSlots;
  std::vector<engine::Ref<engine::GameObject>> m_PlayBtn_DailyContainer;  // the weapon variant's
};

class BFPopup_IngameEnter : public engine::Cloneable<BFPopup_IngameEnter, BFIngameEnterPopupBase> {
 public:
  static void RegisterTemplate();

  // True when the free-weapon tutorial is about to start.
  void UpdateUIState(bool freeWeaponTutorial);
  uint32_t GetEquipWeaponUID() const;
  void OnClickWeapon(BFPopup_IngameEnterWeaponItem* cell);
  // Display order after sorting.
  const std::vector<engine::Ref<BFPopup_IngameEnterWeaponItem>>& WeaponItems() const { return m_WeaponItems; }
  BFPopup_IngameEnterWeaponItem* DailyWeaponItem() const { return m_DailyWeaponItem.Get(); }

  // The row of the sorted list that holds the index, and how far a scroll to it moves.
  static float ScrollDistance(int32_t index, int32_t itemsPerLine, float cellHeight);

  engine::Ref<engine::ScrollView> m_WeaponScrollView;
  engine::Ref<engine::Grid> m_WeaponItemGrid;
  engine::Ref<engine::GameObject> m_DailyWeaponGroup;
  engine::Ref<engine::GameObject> m_NotDailyWeaponGroup;
  engine::Ref<engine::GameObject> m_WeaponLockGroup;
  engine::Ref<engine::Label> m_WeaponLockLabel;
  engine::Ref<engine::GameObject> m_DailyPuzzleWeaponParent;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void OnHide() override;
  VELMIRA_REFS(m_WeaponScrollView, m_WeaponItemGrid, m_DailyWeaponGroup, m_NotDailyWeaponGroup, m_WeaponLockGroup,
               m_WeaponLockLabel, m_DailyPuzzleWeaponParent, m_WeaponItems, m_DailyWeaponItem);
  uint32_t PlayWeaponUID() const override { return GetEquipWeaponUID(); }

 private:
  void ApplyPresetWeapon(uint32_t preset);
  void RefreshWeaponList();
  void SortWeapons(bool freeWeaponTutorial);
  void ScrollToEquippedWeapon();

  std::vector<engine::Ref<BFPopup_IngameEnterWeaponItem>> m_WeaponItems;
  engine::Ref<BFPopup_IngameEnterWeaponItem> m_DailyWeaponItem;
};

class BFPopup_IngameEnter_noweapon : public engine::Cloneable<BFPopup_IngameEnter_noweapon, BFIngameEnterPopupBase> {
 public:
  static void RegisterTemplate();
  void UpdateUIState();

 protected:
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  uint32_t PlayWeaponUID() const override;
};

// Both popups' templates, their booster slot and weapon cell.
void BFRegisterIngameEnterTemplates();
