#pragma once
// The opening of a star chest or a quest chest: the chest shows, bursts open, up to three reward
// icons fly from it to their places and a button appears. Closing flies the gold to the goods
// bar, runs the caller's end action once and asks the lobby to refresh. An optional advert
// button asks the local server for the rolled reward once more.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/player/packets.h"
#include "game/player/reward_entry.h"
#include "game/screens/popups/popup_object.h"
#include "game/screens/popups/quest_popup.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class BFUIRewardItemIcon;

class ItemChestRewardPopupRequest : public BFPopupRequest {
 public:
  ItemChestRewardPopupRequest() : BFPopupRequest(BFPopupType::ItemChestReward) {}
  ChestRewardKind ChestKind = ChestRewardKind::StarChest;
  bool OfferAdsBonus = false;
  std::vector<RewardEntry> RewardLines;
  // The rolled reward, asked for again when the advert bonus is claimed.
  std::optional<RewardBundle> Bundle;
  std::function<void()> EndAction;
};

// One reward icon of the chest, with its flight to its place.
class BFUIChestRewardItemIcon : public engine::Cloneable<BFUIChestRewardItemIcon> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Popup/ChestReward/ChestRewardItemIcon";
  static constexpr int32_t DivideGoldCount = 3;
  static constexpr float GoldDirectInterval = 0.1f;
  static BFUIChestRewardItemIcon* Create();
  static void RegisterTemplate();

  void SetParent(engine::Transform* parent);
  void SetActive(bool active);
  bool GetActive() const;
  void Set(const std::string& atlas, const std::string& sprite, uint32_t itemUid, int32_t count, bool isMail);
  void FitIcon(bool weapon);
  void SetActiveCountLabel(bool active);
  void SetItemCount(int32_t count, bool updateText = true);
  void UpdateItemCountText();
  void Clear();
  void ClearInfoAll();
  uint32_t ItemUID() const;
  int32_t ItemCount() const { return m_Count; }
  bool IsMailItem() const;
  std::string CountText() const;
  BFUIRewardItemIcon* Icon() const { return m_Icon.Get(); }
  // Slides in world space from `from` to `to` over the duration.
  void PlayMoveToEndTween(float duration, engine::Vector3 from, engine::Vector3 to);
  void PlayMoveToEndCompelteAnim() { m_PlayedClips.emplace_back("ItemMoveToEndComplete"); }
  void PlayShowAnimation() { m_PlayedClips.emplace_back("ItemShow"); }
  // The count label rises from `current` by `added` in whole steps, one every interval.
  void StartGoldIncDirect(int32_t current, int32_t added);
  // The clips asked for, in order (they come with the art).
  const std::vector<std::string>& PlayedClips() const { return m_PlayedClips; }
  void SetIgnorePieceDirect(bool ignore) { IgnorePieceDirect = ignore; }

  engine::Ref<engine::GameObject> m_ItemParent;
  // The item these pieces complete, and how many of it; 0 when the line makes nothing.
  bool IgnorePieceDirect = false;
  uint32_t MakeItemLinkUID = 0;
  int32_t MakeItemCount = 0;

 protected:
  VELMIRA_REFS(m_ItemParent, m_Icon);

 private:
  engine::Routine Move(float duration, engine::Vector3 from, engine::Vector3 to);
  engine::Routine GoldIncrease(int32_t current, int32_t added);

  engine::Ref<BFUIRewardItemIcon> m_Icon;
  int32_t m_Count = 0;
  std::vector<std::string> m_PlayedClips;
  engine::RoutineHandle m_Move;
  engine::RoutineHandle m_GoldIncrease;
};

class BFPopup_ItemChestReward : public BFPopupClass<BFPopup_ItemChestReward> {
 public:
  static constexpr uint32_t StarChestTitleTextId = 626690;
  static constexpr uint32_t QuestChestTitleTextId = 629250;
  static constexpr uint32_t OpenTextId = 734007;
  static constexpr uint32_t AdsTextId = 734008;
  static constexpr uint32_t ExitTextId = 734009;
  static constexpr int IconCount = 3;
  static constexpr float GoldFlightSeconds = 1.46f;

  // "rboxp_0n" for a star chest, "rboxm_0n" for a quest chest, empty for any other kind.
  static std::string BoxSpriteName(ChestRewardKind kind, int index);
  static void RegisterTemplate();
  // The one way in: no advert bonus. False when nothing could be shown.
  static bool Open(ChestRewardKind kind, std::vector<RewardEntry> lines, std::optional<RewardBundle> bundle,
                   std::function<void()> end = {});
  static bool Open(std::shared_ptr<ItemChestRewardPopupRequest> request);

  float m_ChestOpenDelayTime = 0.0f;
  float m_ChestPlayBoomEffectDelayTime = 1.0f;
  float m_FirstItemOpenDelayTime = 1.2f;
  float m_ItemMoveToEndDuration = 0.5f;
  // The pause between the results of the items the pieces made.
  float m_PieceItemGetRewardShowDelay = 0.2f;
  // The close clip's length (the clip comes with the art).
  float m_ChestCloseClipSeconds = 0.3f;

  engine::Ref<engine::Label> m_TitleLabel;
  engine::Ref<engine::GameObject> m_ExitButtonGroup;
  engine::Ref<engine::GameObject> m_RewardItemIconParent;
  std::array<engine::Ref<engine::Sprite>, 3> m_BoxSpriteContainer;
  engine::Ref<engine::GameObject> m_BoomEffect;
  engine::Ref<engine::GameObject> m_LockerGroup;
  engine::Ref<engine::GameObject> m_AdsButtonGroup;
  engine::Ref<engine::GameObject> m_NoneAdsButtonGroup;
  engine::Ref<engine::GameObject> m_MoveToEndPosition1;
  std::array<engine::Ref<engine::GameObject>, 2> m_MoveToEndPositionContainer2;
  std::array<engine::Ref<engine::GameObject>, 3> m_MoveToEndPositionContainer3;

  void OnClickOpenReward();
  void OnClickAdsReward();
  void OnClickClose();

  const std::shared_ptr<ItemChestRewardPopupRequest>& ChestRequest() const { return m_Request; }
  BFUIChestRewardItemIcon* IconAt(int i) const { return m_Icons[static_cast<size_t>(i)].Get(); }
  // The chest clips asked for ("Show", "Open", "Close", and "Boom" for the burst), in order.
  const std::vector<std::string>& PlayedClips() const { return m_PlayedClips; }

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnBackKey() override;
  void OnHide() override;
  VELMIRA_REFS(m_TitleLabel, m_ExitButtonGroup, m_RewardItemIconParent, m_BoxSpriteContainer, m_BoomEffect,
               m_LockerGroup, m_AdsButtonGroup, m_NoneAdsButtonGroup, m_MoveToEndPosition1,
               m_MoveToEndPositionContainer2, m_MoveToEndPositionContainer3, m_Icons);

 private:
  engine::GameObject* PlaceOf(int index, int count) const;
  void EndStep(bool firstOpening);
  void OnAdsReward(BFPacket& response);
  engine::Routine Burst();
  engine::Routine Opening();
  engine::Routine Closing();
  engine::Routine ShowMadeItems(std::vector<RewardEntry> made);

  std::shared_ptr<ItemChestRewardPopupRequest> m_Request;
  std::array<engine::Ref<BFUIChestRewardItemIcon>, IconCount> m_Icons;
  std::vector<std::string> m_PlayedClips;
  bool m_AdsPending = false;
  bool m_Closing = false;
  bool m_ShowingMadeItems = false;
};
