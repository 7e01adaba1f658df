#pragma once
// Popups that ask the player to choose and remember the answer: the store-review request (its
// answer updates the review option and, when the player is done with it, the account's flag),
// the choice between the device's account and the one found in the cloud, and the game-service
// panel, which any touch outside its two buttons closes.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/player/option_store.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Label;
}  // namespace engine

class AppEvaluatePopupRequest : public BFPopupRequest {
 public:
  AppEvaluatePopupRequest() : BFPopupRequest(BFPopupType::AppEvaluateRequest) {}
  // The popup writes the player's answer here before it closes.
  AppEvaluateShowType ShowType = AppEvaluateShowType::FirstShow;
};

class DataSyncPopupRequest : public BFPopupRequest {
 public:
  DataSyncPopupRequest() : BFPopupRequest(BFPopupType::DataSync) {}
  int32_t LocalGold = 0;
  int32_t LocalClearStage = 0;
  int32_t ServerGold = 0;
  int32_t ServerClearStage = 0;
};

class GameServiceCenterPopupRequest : public BFPopupRequest {
 public:
  GameServiceCenterPopupRequest() : BFPopupRequest(BFPopupType::GameServiceCenter) {}
};

class BFPopup_AppEvaluateRequest : public BFPopupClass<BFPopup_AppEvaluateRequest> {
 public:
  static constexpr uint32_t TitleTextId = 1314512;
  static constexpr uint32_t MessageTextId = 1314513;
  static constexpr uint32_t RateTextId = 1314514;
  static constexpr uint32_t LaterTextId = 1314515;
  static constexpr uint32_t ExitTextId = 1314516;

  // Opens the review request; its answer is stored and `end` runs once either way.
  static bool Open(std::function<void()> end);

  void OnClickAfterRate();
  void OnClickExit();

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnBackKey() override;
  void OnHide() override { m_Request = nullptr; }

 private:
  std::shared_ptr<AppEvaluatePopupRequest> m_Request;
};

class BFPopup_DataSync : public BFPopupClass<BFPopup_DataSync> {
 public:
  static constexpr uint32_t TitleTextId = 1314517;
  static constexpr uint32_t LocalTextId = 1314518;
  static constexpr uint32_t ServerTextId = 1314519;
  static constexpr uint32_t StageTextId = 1314520;
  static constexpr uint32_t GoldTextId = 1314521;
  static constexpr uint32_t SyncQuestionTextId = 1314522;
  static constexpr uint32_t DontSyncQuestionTextId = 1314523;
  static constexpr uint32_t SyncTextId = 1314524;
  static constexpr uint32_t ShowNotSyncTextId = 1314525;
  static constexpr uint32_t RefuseTextId = 1314526;
  static constexpr uint32_t NotSyncConfirmTextId = 1314527;

  void OnClickSync();
  void OnClickShowNotSync();
  void OnClickNotSyncRefuse();
  void OnClickNotSyncConfirm();
  bool IsSyncQuestionShown() const;

  engine::Ref<engine::Label> m_LocalClearLabel;
  engine::Ref<engine::Label> m_LocalGoldLabel;
  engine::Ref<engine::Label> m_ServerClearLabel;
  engine::Ref<engine::Label> m_ServerGoldLabel;
  engine::Ref<engine::GameObject> m_SyncQuestionGroup;
  engine::Ref<engine::GameObject> m_DontSyncQuestionGroup;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnBackKey() override;
  void OnHide() override { m_Request = nullptr; }
  VELMIRA_REFS(m_LocalClearLabel, m_LocalGoldLabel, m_ServerClearLabel, m_ServerGoldLabel, m_SyncQuestionGroup,
               m_DontSyncQuestionGroup);

 private:
  void ShowSyncQuestion(bool sync);
  std::shared_ptr<DataSyncPopupRequest> m_Request;
};

class BFPopup_GameServiceCenter : public BFPopupClass<BFPopup_GameServiceCenter> {
 public:
  static constexpr uint32_t TitleTextId = 1314528;
  static constexpr uint32_t AchievementTextId = 1314529;
  static constexpr uint32_t LeaderBoardTextId = 1314530;

  engine::Ref<engine::GameObject> m_AchievenemtButton;
  engine::Ref<engine::GameObject> m_LeaderBoardButton;

 protected:
  bool OnInitialize() override { return true; }
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void OnHide() override;
  void Update() override;
  VELMIRA_REFS(m_AchievenemtButton, m_LeaderBoardButton);

 private:
  void OnAnyClick(const engine::GameObject* clicked);

  std::shared_ptr<BFPopupRequest> m_Request;
  int m_ClickListener = 0;
  // The close waits for the frame after the click, outside the click's own delivery.
  bool m_CloseRequested = false;
};

namespace BFChoicePopups {
void RegisterTemplates();
}  // namespace BFChoicePopups
