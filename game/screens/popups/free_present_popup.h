#pragma once
// The free presents of the gold shop as a shell game: one card per free-present offer, one of
// them marked as the bonus card while face up, then turned and shuffled. The first pick of a
// period is free, each further pick costs a rewarded advert, until every card is open; the local
// server grants each pick.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine
class BFPacket;

class FreePresentPopupRequest : public BFPopupRequest {
 public:
  FreePresentPopupRequest() : BFPopupRequest(BFPopupType::FreePresent) {}
  // The bonus card's place in the free-present offers, before any shuffle.
  int32_t BonusIndex = 0;
};

// One card. Its moves and turns stand in for the art's animator states: each state asked for is
// recorded and its end pose applied (a move slides over the state's time).
class BFUIFreePresentItem : public engine::Cloneable<BFUIFreePresentItem> {
 public:
  using PickCallback = std::function<void(BFUIFreePresentItem* card, uint32_t shopItemUid, bool isBonus)>;

  // "CardInit0".."CardInit2"; empty outside the table.
  static std::string InitStateName(int32_t position);
  // "CardShuffle<from><to>" for two different positions 0..2; empty otherwise.
  static std::string ShuffleStateName(int32_t from, int32_t to);

  void Initialize(PickCallback pick) { m_Pick = std::move(pick); }
  void Set(uint32_t shopItemUid, bool isBonus);
  void SetIndex(int32_t index) { m_Index = index; }
  // Where each table position in play lies (index = position).
  void SetSlots(std::vector<engine::Vector3> slots) { m_Slots = std::move(slots); }
  bool IsSameIndex(int32_t index) const { return m_Index == index; }
  int32_t Index() const { return m_Index; }
  uint32_t ShopItemUID() const { return m_ShopItemUID; }
  bool IsBonus() const { return m_IsBonus; }
  bool IsFaceUp() const { return m_FaceUp; }
  void PlayInitAnimation();
  void PlayShowAnimation();
  void PlayHideAnimation();
  void PlayShuffleAnimation(int32_t position, float speed, float seconds);
  void SetEnableBoxCollider(bool enabled);
  bool IsColliderEnabled() const;
  void OnClickEnter();
  // The states asked of the position and the card animators, in order.
  const std::vector<std::string>& PlayedStates() const { return m_PlayedStates; }

  engine::Ref<engine::Sprite> m_ItemIcon;
  engine::Ref<engine::Button> m_Button;
  engine::Ref<engine::GameObject> m_BonusGroup;
  engine::Ref<engine::GameObject> m_FaceGroup;
  engine::Ref<engine::GameObject> m_BackGroup;

 protected:
  VELMIRA_REFS(m_ItemIcon, m_Button, m_BonusGroup, m_FaceGroup, m_BackGroup);

 private:
  void ShowFace(bool up);
  engine::Vector3 SlotPosition(int32_t position) const;
  engine::Routine Slide(engine::Vector3 from, engine::Vector3 to, float seconds);

  int32_t m_Index = 0;
  std::vector<engine::Vector3> m_Slots;
  uint32_t m_ShopItemUID = 0;
  bool m_IsBonus = false;
  bool m_FaceUp = true;
  PickCallback m_Pick;
  std::vector<std::string> m_PlayedStates;
  engine::RoutineHandle m_Slide;
};

class BFPopup_FreePresent : public BFPopupClass<BFPopup_FreePresent> {
 public:
  static constexpr uint32_t TitleTextId = 734003;
  static constexpr uint32_t ChooseTextId = 734004;
  static constexpr uint32_t AdsTextId = 734005;
  static constexpr uint32_t StartTextId = 734006;
  static constexpr int CardCount = 3;

  // One swap of the shuffle: two different positions below `count` that are not the last pair
  // in either order. With exactly two cards that pair is the only one, so it may repeat; with
  // fewer there is no swap (false).
  static bool PickSwap(int32_t count, int32_t lastA, int32_t lastB, int32_t& a, int32_t& b);
  // The table positions of `count` cards: the first `count` of the template's, moved together so
  // that the row keeps the table's middle (two offers sit about the centre, not left of it).
  static std::vector<engine::Vector3> CentredSlots(const std::vector<engine::Vector3>& table, int32_t count);

  static void RegisterTemplate();
  // The gold shop's way in: a uniformly random bonus card; refused (logged) without offers.
  static bool Open();

  bool m_UseStartButton = false;
  float m_StartAnimationDelayTimeDirectly = 2.0f;
  float m_StartAnimationDelayTimeForStartButton = 0.2f;
  float m_HideAnimationTime = 1.0f;
  float m_ShowAnimationTime = 1.0f;
  int32_t m_ShuffleCount = 20;
  float m_StartShuffleSpeed = 1.0f;
  float m_ShuffleTotalTime = 1.0f;
  float m_SpeedInterval = 0.4f;
  engine::Ref<engine::GameObject> m_StartButtonGroup;
  engine::Ref<engine::GameObject> m_ChoieceCardGroup;
  std::vector<engine::Ref<BFUIFreePresentItem>> m_UIFreePresentItemList;
  engine::Ref<engine::GameObject> m_AdsButtonGroup;

  void OnClickStart();
  void OnClickShowAds();

  bool IsBusy() const { return m_IsBusy; }
  const std::vector<BFUIFreePresentItem*>& OpenedItems() const { return m_OpenedItemList; }
  // The cards in play, by table position.
  std::vector<BFUIFreePresentItem*> Cards() const;
  // The template's table positions, one per card, as the file lays them out.
  const std::vector<engine::Vector3>& TablePositions() const { return m_TablePositions; }
  // Every swap of the last shuffle, in order.
  const std::vector<std::pair<int32_t, int32_t>>& Swaps() const { return m_Swaps; }

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnBackKey() override;
  VELMIRA_REFS(m_StartButtonGroup, m_ChoieceCardGroup, m_UIFreePresentItemList, m_AdsButtonGroup);

 private:
  int32_t ActiveCount() const { return m_ActiveCount; }
  void EnableUnopened();
  void DisableAll();
  void OnPick(BFUIFreePresentItem* card, uint32_t shopItemUid, bool isBonus);
  void OnPickResponse(BFPacket& response);
  engine::Routine Intro();
  engine::Routine Shuffle();
  engine::Routine OpenCard(BFUIFreePresentItem* card, uint32_t shopItemUid, bool isBonus);

  std::shared_ptr<FreePresentPopupRequest> m_Request;
  bool m_IsBusy = false;
  bool m_Picking = false;
  int32_t m_LastSwapA = -1;
  int32_t m_LastSwapB = -1;
  int32_t m_ActiveCount = 0;
  std::vector<BFUIFreePresentItem*> m_OpenedItemList;
  std::vector<std::pair<int32_t, int32_t>> m_Swaps;
  std::vector<engine::Vector3> m_TablePositions;
  engine::RoutineHandle m_Sequence;
};
