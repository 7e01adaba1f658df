#include "game/devtools/cheat/cheat_popup.h"

#include <fmt/format.h>
#include <unistd.h>

#include <charconv>
#include <thread>

#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/input/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_setup.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/core/object_util.h"
#include "game/core/resolution_changer.h"
#include "game/core/time_util.h"
#include "game/player/account_logic.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"
#include "game/player/reward_grant.h"
#include "game/popups/language_popups.h"
#include "game/popups/popup_common.h"
#include "game/popups/popup_helper.h"
#include "game/popups/popup_templates.h"
#include "game/popups/popup_widgets.h"
#include "game/services/local_notification.h"

using namespace bf_widgets;

namespace {

constexpr int kTabCount = 3;

template <typename T>
engine::Ref<T> At(engine::GameObject& root, std::string_view path) {
  return engine::Ref<T>(BFComponentUtil::GetComponentInChildNamed<T>(&root, path));
}

void Bind(engine::GameObject& root, std::string_view path, engine::Ref<BFPopup_Cheat> popup,
          void (BFPopup_Cheat::*click)()) {
  engine::Button* button = BFComponentUtil::GetComponentInChildNamed<engine::Button>(&root, path);
  if (button == nullptr) return;
  button->onClick.Add([popup, click] {
    if (BFPopup_Cheat* p = popup.Get()) (p->*click)();
  });
}

engine::TextInput* InputChild(engine::GameObject& parent, const char* name, engine::Vector3 at) {
  engine::GameObject* o = Child(parent, name, at);
  AddSprite(*o, "bar_back", 240, 56, 3, true);
  o->AddComponent<engine::BoxCollider>()->FitToWidget();
  auto* input = o->AddComponent<engine::TextInput>();
  input->SetLabel(LabelChild(*o, "Label", "", 26, 4));
  input->SetValidation(engine::InputValidation::Integer);
  input->SetCharacterLimit(10);
  return input;
}

// The buttons of each tab: name, caption and handler.
struct CheatButton {
  const char* Name;
  const char* Caption;
  void (BFPopup_Cheat::*Click)();
};
const CheatButton kAccountButtons[] = {
    {"OpenStageAll", "Open all", &BFPopup_Cheat::OnClickOpenStageAll},
    {"GetStamina", "Hearts", &BFPopup_Cheat::OnClickGetStamina},
    {"GetPresentStamina", "Present hearts", &BFPopup_Cheat::OnClickGetPresentStamina},
    {"GetConsumeItems", "Items +100", &BFPopup_Cheat::OnClickGetConsumeItems},
    {"GetStaminaInMail", "Heart mail", &BFPopup_Cheat::OnClickGetStaminaInMail},
    {"GetGold", "Gold +10000", &BFPopup_Cheat::OnClickGetGold},
    {"StartFreeHeartTime", "Free hearts +1h", &BFPopup_Cheat::OnClickStartFreeHeartTime},
    {"EndFreeHeartTime", "End free hearts", &BFPopup_Cheat::OnClickEndFreeHeartTime},
    {"ClearAchievements", "Achievements", &BFPopup_Cheat::OnClickClearAchievements},
};
const CheatButton kRewardButtons[] = {
    {"RewardDrop", "Reward test", &BFPopup_Cheat::OnClickRewardDrop},
    {"ClearLocalData", "Reset account", &BFPopup_Cheat::OnClickClearLocalData},
};
const CheatButton kDeviceButtons[] = {
    {"RegisterPush", "Test reminders", &BFPopup_Cheat::OnClickRegisterPush},
    {"ResolutionChange", "Fit resolution", &BFPopup_Cheat::OnClickResolutionChange},
};

void AddButtons(engine::GameObject& tab, const CheatButton* buttons, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const float x = i % 2 == 0 ? -140.0f : 140.0f;
    const float y = 200.0f - 100.0f * static_cast<float>(i / 2);
    ButtonChild(tab, buttons[i].Name, "button_green", 260, 80, 3, {x, y, 0}, buttons[i].Caption);
  }
}

void Build(engine::GameObject& root) {
  root.AddComponent<BFPopup_Cheat>();
  Layer(root, BFPopupTemplates::PopupDepth);
  Blocker(root, 0);
  engine::GameObject* window = Child(root, "Window");
  AddSprite(*window, "panel_frame", 640, 900, 1, true);
  LabelChild(*window, "Title", "Cheat", 36, 3, {0, 400, 0});
  PopupButton(*window, "Close", "icon_close", BFPopupEvAction::Close, 4, {290, 420, 0});
  for (int i = 0; i < kTabCount; ++i)
    ButtonChild(*window, fmt::format("TabButton{}", i).c_str(), "button_grey", 180, 64, 3,
                {-200.0f + 200.0f * static_cast<float>(i), 320, 0}, fmt::format("{}", i + 1));
  engine::GameObject* account = Child(*window, "Tab0", {0, -40, 0});
  AddButtons(*account, kAccountButtons, std::size(kAccountButtons));
  LabelChild(*account, "PossibleStartLevel", "", 24, 3, {0, -300, 0});
  engine::GameObject* reward = Child(*window, "Tab1", {0, -40, 0});
  AddButtons(*reward, kRewardButtons, std::size(kRewardButtons));
  InputChild(*reward, "RewardDropId", {0, 60, 0});
  engine::GameObject* device = Child(*window, "Tab2", {0, -40, 0});
  AddButtons(*device, kDeviceButtons, std::size(kDeviceButtons));
  LabelChild(*device, "DeviceInfo", "", 20, 3, {0, -120, 0});
}

}  // namespace

// ---- helpers --------------------------------------------------------------------------------

std::string BFCheatTools::LevelRangeText(int32_t last) { return fmt::format("1 ~ {}", last); }

std::string BFCheatTools::DeviceInfoText() {
  const BFResolution fit =
      BFResolutionChanger::FitToDesign(engine::Device::ScreenWidth(), engine::Device::ScreenHeight());
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  const long long systemMB = pages > 0 && pageSize > 0 ? static_cast<long long>(pages) * pageSize / (1024 * 1024) : 0;
  std::vector<std::string> lines = {
      fmt::format("W : {}, H : {}", engine::Device::ScreenWidth(), engine::Device::ScreenHeight()),
      fmt::format("CW : {}, CH : {}", fit.Width, fit.Height),
      fmt::format("Proc : {}, DPI : {}", std::thread::hardware_concurrency(), engine::Device::ScreenDpi()),
      fmt::format("GCMem : {}", engine::Device::GraphicsMemoryMB()),
      fmt::format("sysMem : {}", systemMB),
      fmt::format("BuildVersion : {}", BFAppEnvironment::BuildVersion),
      fmt::format("BuildNnumber : {}", BFAppEnvironment::BuildNumber),
      fmt::format("LTsec : {}", BFTimeUtil::LocalNowSeconds()),
      fmt::format("Hour : {}", BFTimeUtil::UtcOffsetHours()),
  };
  return fmt::format("{}", fmt::join(lines, "\n"));
}

void BFCheatTools::ScheduleTestNotifications() {
  for (int32_t i = 0; i < static_cast<int32_t>(NotificationKind::MaxCount); ++i) {
    const auto kind = static_cast<NotificationKind>(i);
    BFNotificationCenter::Schedule(BFLocalNotification::ChannelOf(kind), BFLocalNotification::ChannelName(kind),
                                   NotificationText, 0, NotificationBaseMilliseconds + 10 * i);
  }
}

// ---- popup ----------------------------------------------------------------------------------

void BFPopup_Cheat::RegisterTemplate() {
  engine::Resources::RegisterTemplate(BFPopupPrefabRegistry().PathOf(BFPopupType::Cheat), [](engine::GameObject& root) {
    Build(root);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

void BFRegisterCheatTools() { BFPopup_Cheat::RegisterTemplate(); }

void BFPopup_Cheat::RemapReferences(const engine::ObjectRemap& remap) {
  BFPopupObject::RemapReferences(remap);
  for (auto& tab : m_Tabs) remap.Remap(tab);
  remap.Remap(m_PossibleStartLevelLabel);
  remap.Remap(m_LBRewardDrop);
  remap.Remap(m_ScreenSizeLabel);
}

bool BFPopup_Cheat::OnInitialize() {
  engine::GameObject& root = *GetGameObject();
  m_Tabs.clear();
  engine::Ref<BFPopup_Cheat> self(this);
  for (int i = 0; i < kTabCount; ++i) {
    engine::Transform* tab = root.GetTransform()->Find(fmt::format("Window/Tab{}", i));
    m_Tabs.emplace_back(tab ? tab->GetGameObject() : nullptr);
    if (auto* button =
            BFComponentUtil::GetComponentInChildNamed<engine::Button>(&root, fmt::format("Window/TabButton{}", i)))
      button->onClick.Add([self, i] {
        if (BFPopup_Cheat* p = self.Get()) p->OnClickTabButton(p->m_Tabs[static_cast<std::size_t>(i)].Get());
      });
  }
  m_PossibleStartLevelLabel = At<engine::Label>(root, "Window/Tab0/PossibleStartLevel");
  m_LBRewardDrop = At<engine::TextInput>(root, "Window/Tab1/RewardDropId");
  m_ScreenSizeLabel = At<engine::Label>(root, "Window/Tab2/DeviceInfo");
  for (const CheatButton& b : kAccountButtons) Bind(root, fmt::format("Window/Tab0/{}", b.Name), self, b.Click);
  for (const CheatButton& b : kRewardButtons) Bind(root, fmt::format("Window/Tab1/{}", b.Name), self, b.Click);
  for (const CheatButton& b : kDeviceButtons) Bind(root, fmt::format("Window/Tab2/{}", b.Name), self, b.Click);
  return true;
}

bool BFPopup_Cheat::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return std::dynamic_pointer_cast<CheatPopupRequest>(request) != nullptr;
}

bool BFPopup_Cheat::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  const auto cheat = std::dynamic_pointer_cast<CheatPopupRequest>(request);
  const std::size_t tab = cheat && cheat->ShowThirdTab ? 2 : 0;
  if (tab < m_Tabs.size()) OnClickTabButton(m_Tabs[tab].Get());
  UpdateUIState();
  return true;
}

void BFPopup_Cheat::Update() {
  if (engine::Label* info = m_ScreenSizeLabel.Get(); info && info->GetGameObject()->ActiveInHierarchy())
    info->SetText(BFCheatTools::DeviceInfoText());
}

void BFPopup_Cheat::UpdateUIState() {
  if (engine::Label* range = m_PossibleStartLevelLabel.Get())
    range->SetText(BFCheatTools::LevelRangeText(GameConstants::MaxStageLevel));
}

void BFPopup_Cheat::OnClickTabButton(engine::GameObject* tab) {
  for (auto& t : m_Tabs) BFObjectUtil::SetActive(t.Get(), false);
  BFObjectUtil::SetActive(tab, true);
}

int32_t BFPopup_Cheat::ActiveTab() const {
  for (std::size_t i = 0; i < m_Tabs.size(); ++i)
    if (const engine::GameObject* t = m_Tabs[i].Get(); t && t->ActiveSelf()) return static_cast<int32_t>(i);
  return -1;
}

void BFPopup_Cheat::Send(CheatCommand command, uint32_t value) { BFRequestApi::CheatKey(command, value, 0); }

void BFPopup_Cheat::OnClickRewardDrop() {
  engine::TextInput* input = m_LBRewardDrop.Get();
  if (input == nullptr || input->Value().empty()) return;
  const std::string& text = input->Value();
  uint32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size()) {
    BFPopupHelper::ShowCommonPopup(BFPopupHelper::Text(PromptTitleTextId), BFPopupHelper::Text(NotNumberTextId),
                                   BFPopupButtonType::Confirm);
    return;
  }
  engine::Ref<BFPopup_Cheat> self(this);
  BFRequestApi::CheatKey(CheatCommand::GetReward, id, 0, [self, id](BFPacket& packet) {
    const auto* response = dynamic_cast<const CheatKeyResponse*>(&packet);
    // An unknown reward is refused and nothing is saved; this popup stays.
    if (response == nullptr || !response->IsSuccess) {
      BFPopupHelper::ShowCommonPopup(BFPopupHelper::Text(PromptTitleTextId),
                                     BFPopupHelper::Format(NotAvailableFormat, {std::to_string(id)}),
                                     BFPopupButtonType::Confirm);
      return;
    }
    std::vector<RewardEntry> entries = BFGameUtil::ToRewardEntries(response->CheatReward);
    BFPopupHelper::ShowFirstItemGetResult(entries);
    if (BFPopup_Cheat* p = self.Get()) p->Close(true);
  });
}

void BFPopup_Cheat::OnClickClearLocalData() {
  BFPopupHelper::ShowCommonPopup(BFPopupHelper::Text(ErrorTitleTextId), ResetQuestionText, BFPopupButtonType::YesNo,
                                 [](BFPopupRequest&) {
                                   BFLocalSaveManager* store = BFAccountLogic::Store();
                                   if (store == nullptr) return;
                                   const std::string userId = store->Account().UserData.UserID;
                                   BFAccountLogic::CreateLocalAccount(userId);
                                   if (const auto& restart = BFPopup_SelectLanguageList::RestartToIntroAction())
                                     restart();
                                 });
}

void BFPopup_Cheat::OnClickResolutionChange() {
  const BFResolution fit =
      BFResolutionChanger::FitToDesign(engine::Device::ScreenWidth(), engine::Device::ScreenHeight());
  BFAppEnvironment::SetResolution(fit.Width, fit.Height, true);
}
