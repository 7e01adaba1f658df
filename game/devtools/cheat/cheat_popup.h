#pragma once
// The developers' debug menu (popup kind Cheat), built only into development builds: direct
// starts of any general or daily stage, grants through cheat requests to the on-device game
// server, the reward test, account reset and re-creation, and the advert, reminder, analytics,
// vsync, resolution and device-information tests. No screen opens it; it shows whenever a
// CheatPopupRequest goes through the popup framework.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/data/daily_field_type.h"
#include "game/player/packets.h"
#include "game/screens/popups/popup_object.h"
#include "game/services/ads_manager.h"

namespace engine {
class Button;
class Label;
class TextInput;
}  // namespace engine
class EnterNormalStageResponse;
enum class ChestRewardKind : int32_t;
struct StageStartInfo;

class CheatPopupRequest : public BFPopupRequest {
 public:
  CheatPopupRequest() : BFPopupRequest(BFPopupType::Cheat) {}
  // Opens on the third tab instead of the first.
  bool ShowThirdTab = false;
};

namespace BFCheatTools {

constexpr int64_t NotificationBaseMilliseconds = 70000;
constexpr const char* NotificationText = "Daily rewards have arrived! Match the blocks with joy!";

std::string LevelRangeText(int32_t last);
// The whole number a level field holds: nullopt for an empty field, 0 (after the number prompt)
// for text that is no whole number.
std::optional<int32_t> ReadLevel(const std::string& text);
// A decimal number; nullopt for empty text or text that is no number.
std::optional<float> ReadDecimal(const std::string& text);
// Switches to the InGame scene with a developer's start record (marked as such), behind the
// loading screen of a stage entry. False when there is no record or no scene framework.
bool StartStage(std::shared_ptr<StageStartInfo> info, int32_t loadingLevel, uint32_t stageMapUid);
// The test event on every analytics backend, then the attribution test event.
void LogAnalyticsTest();
// Marks the account as created by `versionNumber`, writes it at once and restarts at the Intro.
void SetCreateVersion(int32_t versionNumber);
// What the device test shows, one "label : value" line each.
std::string DeviceInfoText();
// The four test reminders, one per channel, 10 ms apart after 70 s.
void ScheduleTestNotifications();

}  // namespace BFCheatTools

class BFPopup_Cheat : public BFPopupClass<BFPopup_Cheat> {
 public:
  static constexpr uint32_t PromptTitleTextId = 504322;
  static constexpr uint32_t ErrorTitleTextId = 510722;
  static constexpr uint32_t NotNumberTextId = 503042;
  static constexpr const char* NotAvailableFormat = "Not available\nRewardID : {0}";
  static constexpr const char* NumberPromptText = "숫자를 입력해 주세요";
  static constexpr const char* LevelRefusedFormat = "입장 불가능한 Level입니다. {0}까지 입장가능합니다.";
  static constexpr const char* ResetQuestionText = "계정을 초기화 하시겠습니까?";
  static constexpr const char* AdsResultFormat = "{0}, Result : {1}";
  static constexpr const char* VolumeFormat = "Volume : {0}";
  static constexpr const char* AnalyticsTestEvent = "chk_TestLog";
  static constexpr const char* AttributionTestEvent = "Test_Log";

  static void RegisterTemplate();

  void OnClickTabButton(engine::GameObject* tab);
  void OnClickStartLevel();
  void OnClickDailyNormal();
  void OnClickDailyRandom();
  // The answer of a developer's normal-stage entry: the stage it names, or nothing after the
  // popup of a refusal.
  static void OnEnterNormalStageResult(const EnterNormalStageResponse& response);
  void OnClickOpenStageAll() { Send(CheatCommand::OpenAllStage, 0); }
  void OnClickGetStamina() { Send(CheatCommand::GetFullHeart, 0); }
  void OnClickGetPresentStamina() { Send(CheatCommand::GetFullPresentHeart, 0); }
  void OnClickGetConsumeItems() { Send(CheatCommand::GetConsumeItemAll, 100); }
  void OnClickGetStaminaInMail() { Send(CheatCommand::GetHeartMail, 0); }
  void OnClickGetGold() { Send(CheatCommand::AddGold, 10000); }
  void OnClickStartFreeHeartTime() { Send(CheatCommand::StartFreeHeartTime, 0); }
  void OnClickEndFreeHeartTime() { Send(CheatCommand::EndFreeHeartTime, 0); }
  void OnClickClearAchievements() { Send(CheatCommand::ClearAchievement, 0); }
  void OnClickRewardDrop();
  // StarChest for a reward of a star chest, Quest for the quest table's or a quest's, else None.
  static ChestRewardKind GetRewardChestKind(uint32_t rewardId);
  void OnClickClearLocalData();
  void OnClickLogOut();
  void OnClickUseSkill() { BFCheatTools::SetCreateVersion(0); }
  void OnClickNoSkill();
  void OnClickDiskFull();
  void OnClickRequestPermission();
  void OnClickAdsReward();
  void OnClickAdsRewardLoad();
  void OnClickMediation();
  void OnClickAdsLoaindPopup();
  void OnClickChangeAdsVolume();
  void OnClickRegisterPush() { BFCheatTools::ScheduleTestNotifications(); }
  void OnClickClearPushAll();
  void OnClickPluginTest() { BFCheatTools::LogAnalyticsTest(); }
  void OnClickVSync00();
  void OnClickVSync01();
  void OnClickVSync02();
  void OnClickIOSReviewController();
  void OnClickChangeFrameRate();
  // The screen fitted to the design size (the resolution changer's fit), full screen.
  void OnClickResolutionChange();

  int32_t ActiveTab() const;

  std::vector<engine::Ref<engine::GameObject>> m_Tabs;
  engine::Ref<engine::TextInput> m_lbSelectStage;
  engine::Ref<engine::Label> m_PossibleStartLevelLabel;
  engine::Ref<engine::TextInput> m_lbSelectStageDailyNormal;
  engine::Ref<engine::Label> m_PossibleStartLevelDailyNormalLabel;
  engine::Ref<engine::TextInput> m_lbSelectStageDailyRandom;
  engine::Ref<engine::Label> m_PossibleStartLevelDailyRandomLabel;
  engine::Ref<engine::TextInput> m_LBRewardDrop;
  engine::Ref<engine::TextInput> m_FrameRateLabel;
  engine::Ref<engine::TextInput> m_AdsVolumeLabel;
  engine::Ref<engine::Label> m_GameServiceIDLabel;
  engine::Ref<engine::Label> m_PermissionLabel;
  engine::Ref<engine::Label> m_ScreenSizeLabel;
  engine::Ref<engine::Button> m_AdsRewardButton;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void Update() override;
  VELMIRA_REFS(m_Tabs, m_lbSelectStage, m_PossibleStartLevelLabel, m_lbSelectStageDailyNormal,
               m_PossibleStartLevelDailyNormalLabel, m_lbSelectStageDailyRandom, m_PossibleStartLevelDailyRandomLabel,
               m_LBRewardDrop, m_FrameRateLabel, m_AdsVolumeLabel, m_GameServiceIDLabel, m_PermissionLabel,
               m_ScreenSizeLabel, m_AdsRewardButton);

 private:
  static void Send(CheatCommand command, uint32_t value);
  void UpdateUIState();
  void StartDaily(DailyFieldType type, engine::TextInput* input, int32_t lastLevel);
  void ShowRewardedAdTest(AdsKind kind);

  int32_t m_LastDailyNormalLevel = 0;
  int32_t m_LastDailyRandomLevel = 0;
};

// Registers the developer tools with the running engine (the cheat popup's template).
void BFRegisterCheatTools();
