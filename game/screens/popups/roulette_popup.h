#pragma once
// The lobby's prize wheel: one slot per roulette row, spun for free once a period and then for
// rewarded adverts. The local server picks and grants the prize; the popup turns the wheel so
// that it stops on the server's slot, flies the won item to the prize area and shows the result.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/label_style.h"
#include "game/player/packets.h"
#include "game/player/reward_entry.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine
class BFRouletteCategory;

class RoulettePopupRequest : public BFPopupRequest {
 public:
  RoulettePopupRequest() : BFPopupRequest(BFPopupType::Roulette) {}
};

// One slot of the wheel.
class BFUIRouletteItem : public engine::Cloneable<BFUIRouletteItem> {
 public:
  static constexpr const char* TemplatePathS = "Prefab/UI/Popup/Roulette/RouletteItemObject_S";
  static constexpr const char* TemplatePathA = "Prefab/UI/Popup/Roulette/RouletteItemObject_A";
  static constexpr const char* TemplatePathB = "Prefab/UI/Popup/Roulette/RouletteItemObject_B";
  static BFUIRouletteItem* CreateS();
  static BFUIRouletteItem* CreateA();
  static BFUIRouletteItem* CreateB();
  static void RegisterTemplates();

  void SetParent(engine::Transform* parent);
  void SetItemData(uint32_t itemUid, uint32_t rewardDropId, int32_t count, int32_t slotIndex);
  void SetCount(int32_t count);
  // The slot's start edge at index × angle; its content sits in the middle of the slot.
  void SetRotation(int32_t slotIndex, float slotAngle);
  void ResetRotation();
  void SetActive(bool active);
  void SetActiveItemIconGroup(bool active);
  engine::Sprite* GetItemIcon() const { return m_ItemIcon.Get(); }
  engine::Label* GetCountLabel() const { return m_Count.Get(); }
  engine::Transform* GetItemTransform() const;

  engine::Color m_BGColor1 = engine::Color::White();
  engine::Color m_BGColor2 = engine::Color::White();
  engine::Ref<engine::Sprite> m_ItemIcon;
  engine::Ref<engine::Label> m_Count;
  engine::Ref<engine::Sprite> m_BGSprite;
  engine::Ref<engine::GameObject> m_TweenScale;
  engine::Ref<engine::GameObject> m_Content;

 protected:
  VELMIRA_REFS(m_ItemIcon, m_Count, m_BGSprite, m_TweenScale, m_Content);
};

// The won item's flight from its slot to the prize area.
class BFMoveRotationDirect : public engine::Cloneable<BFMoveRotationDirect> {
 public:
  float m_Duration = 2.0f;
  engine::Ref<engine::GameObject> m_ScaleTransform;
  engine::Ref<engine::Sprite> m_Sprite;
  engine::Ref<engine::Label> m_Label;
  engine::Ref<engine::GameObject> m_Root;

  void SetActive(bool active);
  // The height is not used: the icon scales uniformly by width; a width of 0 starts it at its own
  // size.
  engine::Routine StartDirect(float startDelay, float endDelay, engine::Vector3 startPosition,
                              engine::Quaternion startRotation, float scaleFactor, std::string atlas,
                              std::string spriteName, float width, float height, int32_t count, BFLabelStyle style);

 protected:
  VELMIRA_REFS(m_ScaleTransform, m_Sprite, m_Label, m_Root);
};

class BFPopup_Roulette : public BFPopupClass<BFPopup_Roulette> {
 public:
  static constexpr uint32_t TitleTextId = 734001;
  static constexpr uint32_t SpinTextId = 734002;
  static constexpr uint32_t DescriptionTextId = 642050;
  static constexpr uint32_t FreeDescriptionTextId = 647938;
  static constexpr uint32_t TickSoundId = 9474;
  static constexpr uint32_t ResultSoundId = 25603;
  static constexpr const char* SpinLockKey = "StartRoulette";
  static constexpr float ButtonRefreshSeconds = 0.1f;
  // How long the pointer takes to swing out as a pin passes it.
  static constexpr float ArrowKickSeconds = 0.02f;
  // Pins the template carries: the most slots a wheel can have.
  static constexpr int PinCount = 12;

  // Why the table cannot make a wheel (more rows than pins, or a row of no known grade, which
  // would build no slot item); empty when it can.
  static std::string CheckTable(const BFRouletteCategory* table);
  // The angle the wheel stops at, uniform inside the slot without its outer tenths; 0 when the
  // slot count gives no angle.
  static float PickTargetAngle(int32_t slotIndex, int32_t slotCount);
  // The turn from the start angle so that the wheel ends at -target after the whole turns.
  static float SpinDelta(float target, float startAngle, int32_t rotationCount) {
    return -target - startAngle - static_cast<float>(rotationCount) * 360.0f;
  }
  static void RegisterTemplate();
  // The lobby's way in: a bare request, refused (logged) when the table cannot make a wheel.
  static bool Open();

  float m_GetItemMoveDirectStartDelay = 0.5f;
  float m_GetItemMoveDirectEndDelay = 0.0f;
  float m_ArrowMaxAngle = 50.0f;
  float m_ArrowMinFactor = 0.1f;
  int32_t m_testindex = -1;
  // From the file's "Roulette" component: the pins' distance from the hub, and the advert icon's
  // x while the wait shows beside it.
  float m_RoullettePinLength = 0.0f;
  float m_AdIconWaitingX = 0.0f;
  // The advert icon's x otherwise: where the file places it.
  float m_AdIconX = 0.0f;
  int32_t m_RotationCount = 4;
  float m_RotationTime = 12.0f;
  float m_RotationPow = 3.4f;

  engine::Ref<engine::GameObject> m_ArrowRoot;
  engine::Ref<engine::GameObject> m_RouletteObjectParent;
  engine::Ref<engine::GameObject> m_PinParent;
  engine::Ref<BFMoveRotationDirect> m_GainItemMoveDirect;
  // What the prize area shows while nothing has landed in it.
  engine::Ref<engine::GameObject> m_PrizeHint;
  std::vector<engine::Ref<engine::Sprite>> m_RoullettePinList;
  engine::Ref<engine::Button> m_AdsButton;
  engine::Ref<engine::Label> m_TimeOrCountLabel;
  engine::Ref<engine::Label> m_DescriptionLabel;
  std::vector<engine::Ref<engine::GameObject>> m_ActiveDeactiveContainer;
  engine::Ref<engine::GameObject> m_FreeGroup;
  engine::Ref<engine::Sprite> m_AdIconSprite;

  void OnClickClose() { Close(false); }
  void OnClickAdsFree();

  const std::vector<engine::Ref<BFUIRouletteItem>>& SlotItems() const { return m_SlotItems; }
  bool IsSpinning() const { return m_IsSpinning; }
  int32_t ResultIndex() const { return m_ResultIndex; }
  int32_t SlotCount() const { return m_SlotCount; }
  float WheelAngle() const;
  // The UI sounds asked for, in order (the sound rows come with the sound table).
  const std::vector<uint32_t>& PlayedSounds() const { return m_PlayedSounds; }

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void OnHide() override;
  void Update() override;
  VELMIRA_REFS(m_ArrowRoot, m_RouletteObjectParent, m_PinParent, m_GainItemMoveDirect, m_RoullettePinList, m_AdsButton,
               m_TimeOrCountLabel, m_DescriptionLabel, m_ActiveDeactiveContainer, m_FreeGroup, m_AdIconSprite,
               m_SlotItems, m_PrizeHint);

 private:
  void RefreshAndRequestInfo();
  void OnRouletteInfo(BFPacket& response);
  void ResetWheel();
  void Layout();
  void PlacePins(int32_t count);
  void UpdateButton();
  void RequestSpin();
  void OnSpinResponse(BFPacket& response);
  void StartSpin();
  void TickPointer(float remaining);
  void ShowResult();
  void PlaySound(uint32_t id);
  engine::Routine ButtonRefresh();
  engine::Routine FlyResult(int32_t slotIndex, uint32_t itemUid, uint32_t rewardDropId, int32_t count);

  std::vector<engine::Ref<BFUIRouletteItem>> m_SlotItems;
  std::vector<RouletteSlotInfo> m_Slots;
  bool m_HasSlots = false;
  int32_t m_SlotCount = 8;
  float m_SlotAngle = 45.0f;
  int32_t m_ResultIndex = 0;
  std::vector<RewardEntry> m_RewardEntries;
  bool m_HasRewardEntries = false;
  bool m_IsSpinning = false;
  bool m_SpinLocked = false;
  float m_SpinElapsed = 0.0f;
  float m_SpinStartAngle = 0.0f;
  float m_SpinDelta = 0.0f;
  float m_LastWheelAngle = 0.0f;
  int32_t m_LastTickIndex = 0;
  std::vector<uint32_t> m_PlayedSounds;
  engine::RoutineHandle m_ButtonRefresh;
};
