#pragma once
// The developers' debug menu (popup kind Cheat), built only into development builds: grants
// through cheat requests to the on-device game server, the reward test, account reset, and the
// notification, resolution and device-information tests. No screen opens it; it shows
// whenever a CheatPopupRequest goes through the popup framework.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/player/packets.h"
#include "game/popups/popup_object.h"

namespace engine {
class Label;
class TextInput;
}  // namespace engine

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

  static void RegisterTemplate();

  void OnClickTabButton(engine::GameObject* tab);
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
  void OnClickClearLocalData();
  void OnClickRegisterPush() { BFCheatTools::ScheduleTestNotifications(); }
  // The screen fitted to the design size (the resolution changer's fit), full screen.
  void OnClickResolutionChange();

  int32_t ActiveTab() const;

  std::vector<engine::Ref<engine::GameObject>> m_Tabs;
  engine::Ref<engine::Label> m_PossibleStartLevelLabel;
  engine::Ref<engine::TextInput> m_LBRewardDrop;
  engine::Ref<engine::Label> m_ScreenSizeLabel;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void Update() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;

 private:
  static void Send(CheatCommand command, uint32_t value);
  void UpdateUIState();
};

// Registers the developer tools with the running engine (the cheat popup's template).
void BFRegisterCheatTools();
