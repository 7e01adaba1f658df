/*
 * Gives developers a popup with four tabs of test actions, together with the helper functions
 * behind them. Registering the template attaches the popup component and its text inputs to a tree
 * built from a JSON file; OnInitialize then finds tabs, labels and fields by path and binds the
 * buttons from four tables. Showing the popup picks a tab and refreshes the level ranges, and the
 * daily limits stored at that moment are what the daily starts check later. Stage starts read a
 * level, refuse it or build start info, and meet in StartStage, which requests the scene change.
 * Callbacks that need the popup hold a Ref and test it, because replies and routines can finish
 * after it has gone.
 */
#include "game/devtools/cheat/cheat_popup.h"

#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

#include "engine/core/device.h"
#include "engine/core/log.h"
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
#include "game/core/scene_controller.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/content_records.h"
#include "game/data/other_categories.h"
#include "game/data/property/game_property_data.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/account_sync.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/reward_grant.h"
#include "game/screens/popups/chest_reward_popup.h"
#include "game/screens/popups/language_popups.h"
#include "game/screens/popups/popup_common.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/screens/scenes/stage_entry_service.h"
#include "game/services/analytics.h"
#include "game/services/attribution.h"
#include "game/services/local_notification.h"
#include "game/services/online_hub.h"
#include "game/services/online_services.h"
#include "game/services/reward_ads_helper.h"
#include "game/services/social_platform.h"
#include "game/services/store_review.h"
#include "game/stage/stage_launch_source.h"
#include "game/stage/stage_launcher.h"
#include "game/toolkit/ui_loading.h"
#include "game/toolkit/ui_template_file.h"

using namespace bf_widgets;

namespace {

// Sets how many Window/TabN and Window/TabButtonN pairs OnInitialize looks for, numbered from 0,
// so the template has to number its tabs the same way.
constexpr int kTabCount = 4;

// Refusals of a developer's entry: it takes no heart, so every one is a failed request.
class CheatLaunchPopups final : public IBFStageLaunchPopups {
 public:
  void ShowStaminaShort() override { BFPopupHelper::ShowRequestFailedPopup(); }
  void ShowRequestFailed() override { BFPopupHelper::ShowRequestFailedPopup(); }
};

// Shared by the normal and daily starts; the message carries the highest level that would have
// been accepted.
void ShowLevelRefused(int32_t last) {
  BFPopupHelper::ShowErrorPopup(BFPopupHelper::Text(BFPopup_Cheat::ErrorTitleTextId),
                                BFPopupHelper::Format(BFPopup_Cheat::LevelRefusedFormat, {std::to_string(last)}));
}

// A missing field reads as empty text, which ReadLevel and ReadDecimal turn into nullopt, so the
// button then does nothing.
std::string ValueOf(const engine::Ref<engine::TextInput>& input) {
  const engine::TextInput* i = input.Get();
  return i ? i->Value() : std::string();
}

// Takes the level of the last entry, which is the highest only while the list is ordered by level.
// A missing category, a missing or empty list and a null last entry all give 0, so the range label
// reads "1 ~ 0" and StartDaily refuses every level above 0.
int32_t LastDailyLevel(DailyFieldType type) {
  const BFFieldCategory* fields = BFSingleton<BFFieldCategory>::Instance();
  const auto* list = fields ? fields->GetDailyFieldList(static_cast<int32_t>(type)) : nullptr;
  return list && !list->empty() && list->back() ? list->back()->Level : 0;
}

using bf_ref::At;

// A name without a button in the tree is skipped with no log, so a misspelt table entry shows up
// only as a dead button. The handler resolves the popup through the Ref at each click and does
// nothing once that yields null.
void Bind(engine::GameObject& root, std::string_view path, engine::Ref<BFPopup_Cheat> popup,
          void (BFPopup_Cheat::*click)()) {
  engine::Button* button = BFComponentUtil::GetComponentInChildNamed<engine::Button>(&root, path);
  if (button == nullptr) return;
  button->onClick.Add([popup, click] {
    if (BFPopup_Cheat* p = popup.Get()) (p->*click)();
  });
}

constexpr const char* kTemplateFile = "ui/devtools/cheat_popup.json";

// The number fields: a sprite (the touch area) whose "Label" child shows the value.
struct CheatInput {
  const char* Path;
  engine::InputValidation Validation;
};
// The paths are repeated in OnInitialize, which looks up the TextInput added here; a path changed
// in one place has to change in the other and in the template.
const CheatInput kInputs[] = {
    {"Window/Tab1/RewardDropId", engine::InputValidation::Integer},
    {"Window/Tab1/AdsVolume", engine::InputValidation::Float},
    {"Window/Tab2/ZoomFactor", engine::InputValidation::Float},
    {"Window/Tab3/SelectStage", engine::InputValidation::Integer},
    {"Window/Tab3/SelectStageDailyNormal", engine::InputValidation::Integer},
    {"Window/Tab3/SelectStageDailyRandom", engine::InputValidation::Integer},
};

// Runs on the template root, so the inputs exist before OnInitialize searches for them. The label
// is looked up first: a field without one is logged and gets neither collider nor input, and the
// remaining fields are still set up.
void AddInputs(engine::GameObject& root) {
  for (const CheatInput& field : kInputs) {
    engine::Transform* at = root.GetTransform()->Find(field.Path);
    engine::Transform* label = at ? at->Find("Label") : nullptr;
    if (label == nullptr) {
      engine::LogError("{}: \"{}\" with its \"Label\" is missing", kTemplateFile, field.Path);
      continue;
    }
    at->GetGameObject()->AddComponent<engine::BoxCollider>()->FitToWidget();
    auto* input = at->GetGameObject()->AddComponent<engine::TextInput>();
    input->SetLabel(label->GetGameObject()->GetComponent<engine::Label>());
    input->SetValidation(field.Validation);
    // Ten characters hold the largest int32_t, 2147483647, and the largest uint32_t, 4294967295.
    // They also hold 9999999999, which fits neither, so the parsers still have to handle overflow.
    input->SetCharacterLimit(10);
  }
}

// The buttons of each tab: name and handler.
struct CheatButton {
  const char* Name;
  void (BFPopup_Cheat::*Click)();
};
// These four tables hold names relative to a tab; OnInitialize adds the prefix, Tab3 for this one,
// so moving a button to another tab means moving its row to another table. The handlers have to be
// public members, since their addresses are taken outside the class.
const CheatButton kStageButtons[] = {
    {"StartLevel", &BFPopup_Cheat::OnClickStartLevel},   {"DailyNormal", &BFPopup_Cheat::OnClickDailyNormal},
    {"DailyRandom", &BFPopup_Cheat::OnClickDailyRandom}, {"LogOut", &BFPopup_Cheat::OnClickLogOut},
    {"UseSkill", &BFPopup_Cheat::OnClickUseSkill},       {"NoSkill", &BFPopup_Cheat::OnClickNoSkill},
};
const CheatButton kAccountButtons[] = {
    {"OpenStageAll", &BFPopup_Cheat::OnClickOpenStageAll},
    {"GetStamina", &BFPopup_Cheat::OnClickGetStamina},
    {"GetPresentStamina", &BFPopup_Cheat::OnClickGetPresentStamina},
    {"GetConsumeItems", &BFPopup_Cheat::OnClickGetConsumeItems},
    {"GetStaminaInMail", &BFPopup_Cheat::OnClickGetStaminaInMail},
    {"GetGold", &BFPopup_Cheat::OnClickGetGold},
    {"StartFreeHeartTime", &BFPopup_Cheat::OnClickStartFreeHeartTime},
    {"EndFreeHeartTime", &BFPopup_Cheat::OnClickEndFreeHeartTime},
    {"ClearAchievements", &BFPopup_Cheat::OnClickClearAchievements},
};
const CheatButton kRewardButtons[] = {
    {"RewardDrop", &BFPopup_Cheat::OnClickRewardDrop},
    {"ClearLocalData", &BFPopup_Cheat::OnClickClearLocalData},
    {"DiskFull", &BFPopup_Cheat::OnClickDiskFull},
    {"RequestPermission", &BFPopup_Cheat::OnClickRequestPermission},
    {"AdsReward", &BFPopup_Cheat::OnClickAdsReward},
    {"AdsRewardLoad", &BFPopup_Cheat::OnClickAdsRewardLoad},
    {"Mediation", &BFPopup_Cheat::OnClickMediation},
    {"AdsLoadingPopup", &BFPopup_Cheat::OnClickAdsLoaindPopup},
    {"ChangeAdsVolume", &BFPopup_Cheat::OnClickChangeAdsVolume},
};
const CheatButton kDeviceButtons[] = {
    {"RegisterPush", &BFPopup_Cheat::OnClickRegisterPush},
    {"ResolutionChange", &BFPopup_Cheat::OnClickResolutionChange},
    {"ClearPushAll", &BFPopup_Cheat::OnClickClearPushAll},
    {"PluginTest", &BFPopup_Cheat::OnClickPluginTest},
    {"VSync00", &BFPopup_Cheat::OnClickVSync00},
    {"VSync01", &BFPopup_Cheat::OnClickVSync01},
    {"VSync02", &BFPopup_Cheat::OnClickVSync02},
    {"ChangeFrameRate", &BFPopup_Cheat::OnClickChangeFrameRate},
    {"IOSReviewController", &BFPopup_Cheat::OnClickIOSReviewController},
};

}  // namespace

// ---- helpers --------------------------------------------------------------------------------

std::string BFCheatTools::LevelRangeText(int32_t last) { return fmt::format("1 ~ {}", last); }

// Update calls this every frame while the device label is visible, so everything here is read
// afresh. A missing resolution changer shows as zeros and a missing hub as "False".
std::string BFCheatTools::DeviceInfoText() {
  const BFResolutionChanger* changer = BFSingleton<BFResolutionChanger>::Instance();
  const BFAnalytics_OnlineHub* hub = BFAnalytics_OnlineHub::Get();
  // SDL can list display modes only once its video subsystem is running, and it reports failure as
  // a negative number, which the max turns into 0. Only display 0 is counted.
  const int modes = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? std::max(0, SDL_GetNumDisplayModes(0)) : 0;
  // sysconf gives -1 for a value it cannot determine, so both results are tested before they are
  // multiplied.
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  // The cast comes before the multiplication because long may have 32 bits: 1048576 pages of 4096
  // bytes are 4294967296 bytes, too many for it, and come out here as 4096 MB.
  const long long systemMB = pages > 0 && pageSize > 0 ? static_cast<long long>(pages) * pageSize / (1024 * 1024) : 0;
  std::vector<std::string> lines = {
      fmt::format("W : {}, H : {}", engine::Device::ScreenWidth(), engine::Device::ScreenHeight()),
      fmt::format("CW : {}, CH : {}", changer ? changer->CurrWidth() : 0, changer ? changer->CurrHeight() : 0),
      fmt::format("Change Count : {}", changer ? changer->ChangeCount() : 0),
      fmt::format("Res Count : {}", modes),
      fmt::format("Proc : {}, DPI : {}", std::thread::hardware_concurrency(), engine::Device::ScreenDpi()),
      fmt::format("GCMem : {}", engine::Device::GraphicsMemoryMB()),
      fmt::format("sysMem : {}", systemMB),
      fmt::format("BuildVersion : {}", BFAppEnvironment::BuildVersion),
      fmt::format("BuildNnumber : {}", BFAppEnvironment::BuildNumber),
      fmt::format("ChV : {}", hub != nullptr && hub->CheckVersion() ? "True" : "False"),
      fmt::format("LTsec : {}", BFTimeUtil::LocalNowSeconds()),
      fmt::format("Hour : {}", BFTimeUtil::UtcOffsetHours()),
  };
  return fmt::format("{}", fmt::join(lines, "\n"));
}

void BFCheatTools::ScheduleTestNotifications() {
  // Walks the enum by number, so its kinds have to run without gaps from 0 up to MaxCount. Each
  // one is scheduled 10 ms after the one before: index 0 at the base time, index 2 at the base
  // plus 20.
  for (int32_t i = 0; i < static_cast<int32_t>(NotificationKind::MaxCount); ++i) {
    const auto kind = static_cast<NotificationKind>(i);
    BFNotificationCenter::Schedule(BFLocalNotification::ChannelOf(kind), BFLocalNotification::ChannelName(kind),
                                   NotificationText, 0, NotificationBaseMilliseconds + 10 * i);
  }
}

// ---- popup ----------------------------------------------------------------------------------

void BFPopup_Cheat::RegisterTemplate() {
  RegisterPopupComponents();
  RegisterUiTemplateFile(kTemplateFile, BFPopupPrefabRegistry().PathOf(BFPopupType::Cheat),
                         [](engine::GameObject& root) {
                           // The popup component and the inputs are attached in code, not by the
                           // JSON tree, and have to be there before OnInitialize runs and looks
                           // the inputs up by type and path.
                           root.AddComponent<BFPopup_Cheat>();
                           AddInputs(root);
                           engine::SetLayerRecursive(&root, engine::kUiLayer);
                         });
}

void BFRegisterCheatTools() { BFPopup_Cheat::RegisterTemplate(); }

// Succeeds even when parts of the tree are missing. The references found here are tested for null
// wherever they are used, so an absent node costs its own function and not the whole popup.
bool BFPopup_Cheat::OnInitialize() {
  engine::GameObject& root = *GetGameObject();
  // Position in m_Tabs is the tab number, so entries left from an earlier call would shift the new
  // ones.
  m_Tabs.clear();
  engine::Ref<BFPopup_Cheat> self(this);
  for (int i = 0; i < kTabCount; ++i) {
    engine::Transform* tab = root.GetTransform()->Find(fmt::format("Window/Tab{}", i));
    // A missing tab still takes a slot. Without the null entry, losing Tab1 would put Tab2 at
    // index 1, and the buttons and OnShow would open the wrong tab.
    m_Tabs.emplace_back(tab ? tab->GetGameObject() : nullptr);
    if (auto* button =
            BFComponentUtil::GetComponentInChildNamed<engine::Button>(&root, fmt::format("Window/TabButton{}", i)))
      button->onClick.Add([self, i] {
        // Keeps the tab's number and fetches the object at click time. The index is in range
        // because the slot was added before the button was bound.
        if (BFPopup_Cheat* p = self.Get()) p->OnClickTabButton(p->m_Tabs[static_cast<std::size_t>(i)].Get());
      });
  }
  m_lbSelectStage = At<engine::TextInput>(root, "Window/Tab3/SelectStage");
  m_PossibleStartLevelLabel = At<engine::Label>(root, "Window/Tab3/PossibleStartLevel");
  m_lbSelectStageDailyNormal = At<engine::TextInput>(root, "Window/Tab3/SelectStageDailyNormal");
  m_PossibleStartLevelDailyNormalLabel = At<engine::Label>(root, "Window/Tab3/PossibleStartLevelDailyNormal");
  m_lbSelectStageDailyRandom = At<engine::TextInput>(root, "Window/Tab3/SelectStageDailyRandom");
  m_PossibleStartLevelDailyRandomLabel = At<engine::Label>(root, "Window/Tab3/PossibleStartLevelDailyRandom");
  m_LBRewardDrop = At<engine::TextInput>(root, "Window/Tab1/RewardDropId");
  m_AdsVolumeLabel = At<engine::TextInput>(root, "Window/Tab1/AdsVolume");
  m_AdsRewardButton = At<engine::Button>(root, "Window/Tab1/AdsReward");
  // Despite its name this member holds the zoom factor field: UpdateUIState fills it from
  // m_FieldKitchenZoomInOutFactor and OnClickChangeFrameRate writes it back there.
  m_FrameRateLabel = At<engine::TextInput>(root, "Window/Tab2/ZoomFactor");
  m_GameServiceIDLabel = At<engine::Label>(root, "Window/Tab2/GameServiceId");
  m_PermissionLabel = At<engine::Label>(root, "Window/Tab2/Permission");
  m_ScreenSizeLabel = At<engine::Label>(root, "Window/Tab2/DeviceInfo");
  // The table order does not follow the tab numbers: stage buttons go to Tab3, account to Tab0,
  // reward to Tab1 and device to Tab2. A name listed under the wrong prefix would not be found,
  // and Bind would skip it.
  for (const CheatButton& b : kStageButtons) Bind(root, fmt::format("Window/Tab3/{}", b.Name), self, b.Click);
  for (const CheatButton& b : kAccountButtons) Bind(root, fmt::format("Window/Tab0/{}", b.Name), self, b.Click);
  for (const CheatButton& b : kRewardButtons) Bind(root, fmt::format("Window/Tab1/{}", b.Name), self, b.Click);
  for (const CheatButton& b : kDeviceButtons) Bind(root, fmt::format("Window/Tab2/{}", b.Name), self, b.Click);
  return true;
}

bool BFPopup_Cheat::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  // The cast gives null both for a null request and for a request of another type, so either is
  // refused.
  return std::dynamic_pointer_cast<CheatPopupRequest>(request) != nullptr;
}

bool BFPopup_Cheat::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  const auto cheat = std::dynamic_pointer_cast<CheatPopupRequest>(request);
  // The third tab is index 2, the one with the device information; otherwise the popup opens on
  // tab 0. OnShow casts again and tolerates null instead of relying on CanShow having run.
  const std::size_t tab = cheat && cheat->ShowThirdTab ? 2 : 0;
  if (tab < m_Tabs.size()) OnClickTabButton(m_Tabs[tab].Get());
  UpdateUIState();
  return true;
}

void BFPopup_Cheat::Update() {
  if (BFPlatform::Exists()) {
    if (engine::Label* id = m_GameServiceIDLabel.Get()) id->SetText(BFPlatform::UID());
    if (engine::Label* permission = m_PermissionLabel.Get())
      permission->SetText(BFAppEnvironment::HasStoragePermission ? "True" : "False");
    // Enabled on every frame whether or not an advert is ready, since OnClickAdsReward does the
    // waiting itself.
    if (engine::Button* ads = m_AdsRewardButton.Get()) ads->SetIsEnabled(true);
  }
  // Building the text queries the system and formats a dozen lines, so it is done only while the
  // label's tab is the open one.
  if (engine::Label* info = m_ScreenSizeLabel.Get(); info && info->GetGameObject()->ActiveInHierarchy())
    info->SetText(BFCheatTools::DeviceInfoText());
}

// Runs on each show, so edits typed into the zoom field but never applied are replaced by the
// current value.
void BFPopup_Cheat::UpdateUIState() {
  if (engine::TextInput* zoom = m_FrameRateLabel.Get()) {
    const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
    zoom->SetValue(p ? fmt::format("{}", p->m_FieldKitchenZoomInOutFactor) : std::string());
  }
  if (engine::Label* range = m_PossibleStartLevelLabel.Get())
    range->SetText(BFCheatTools::LevelRangeText(GameConstants::MaxStageLevel));
  // Both limits are stored before their labels are set, and StartDaily compares with these stored
  // values, so the range on screen and the range enforced stay the same.
  m_LastDailyNormalLevel = LastDailyLevel(DailyFieldType::Normal);
  m_LastDailyRandomLevel = LastDailyLevel(DailyFieldType::Random);
  if (engine::Label* range = m_PossibleStartLevelDailyNormalLabel.Get())
    range->SetText(BFCheatTools::LevelRangeText(m_LastDailyNormalLevel));
  if (engine::Label* range = m_PossibleStartLevelDailyRandomLabel.Get())
    range->SetText(BFCheatTools::LevelRangeText(m_LastDailyRandomLevel));
}

void BFPopup_Cheat::OnClickTabButton(engine::GameObject* tab) {
  // Hiding every tab first leaves at most one open, whichever was open before; clicking the open
  // tab's own button turns it off and straight on again.
  for (auto& t : m_Tabs) BFObjectUtil::SetActive(t.Get(), false);
  BFObjectUtil::SetActive(tab, true);
}

// Tests each tab's own flag and not its parents', so the answer holds even while the popup itself
// is hidden. Gives -1 when no tab is on.
int32_t BFPopup_Cheat::ActiveTab() const {
  for (std::size_t i = 0; i < m_Tabs.size(); ++i)
    if (const engine::GameObject* t = m_Tabs[i].Get(); t && t->ActiveSelf()) return static_cast<int32_t>(i);
  return -1;
}

void BFPopup_Cheat::Send(CheatCommand command, uint32_t value) { BFRequestApi::CheatKey(command, value, 0); }

void BFPopup_Cheat::OnClickRewardDrop() {
  engine::TextInput* input = m_LBRewardDrop.Get();
  // An empty field is treated as no request and passes without a message; only text that cannot be
  // read brings up the prompt below.
  if (input == nullptr || input->Value().empty()) return;
  const std::string& text = input->Value();
  uint32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole text has to be consumed: "12a" stops early, "-5" fails because the target is
  // unsigned, and 4294967296 is out of range. All three get the same prompt.
  if (error != std::errc() || end != text.data() + text.size()) {
    BFPopupHelper::ShowCommonPopup(BFPopupHelper::Text(PromptTitleTextId), BFPopupHelper::Text(NotNumberTextId),
                                   BFPopupButtonType::Confirm);
    return;
  }
  // The reply may arrive after this popup has closed. The result popups below do not need it, so
  // the Ref is resolved only at the end, for closing.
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
    // The request names just a reward id, so the chest to show is worked out from the tables; an
    // id that belongs to no chest or quest is shown as a plain item result.
    const ChestRewardKind kind = GetRewardChestKind(id);
    if (kind != ChestRewardKind::None)
      BFPopup_ItemChestReward::Open(kind, std::move(entries), response->RewardBundle, {});
    else
      BFPopupHelper::ShowFirstItemGetResult(entries);
    if (BFPopup_Cheat* p = self.Get()) p->Close(true);
  });
}

// Star chests are searched before quests, so an id used by both shows as a star chest. A chest
// matches on any of its normal, replacement and ticket rewards; quests match on the category's own
// reward or on that of a single quest.
ChestRewardKind BFPopup_Cheat::GetRewardChestKind(uint32_t rewardId) {
  if (const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance())
    for (const auto& chest : chests->NewStarChestList)
      if (chest && (chest->NormalRewardID == rewardId || chest->ReplaceRewardID == rewardId ||
                    chest->TicketRewardID == rewardId))
        return ChestRewardKind::StarChest;
  if (const BFQuestCategory* quests = BFSingleton<BFQuestCategory>::Instance()) {
    if (quests->RewardID == rewardId) return ChestRewardKind::Quest;
    for (const auto& quest : quests->QuestList)
      if (quest && quest->RewardID == rewardId) return ChestRewardKind::Quest;
  }
  return ChestRewardKind::None;
}

void BFPopup_Cheat::OnClickClearLocalData() {
  BFPopupHelper::ShowCommonPopup(BFPopupHelper::Text(ErrorTitleTextId), ResetQuestionText, BFPopupButtonType::YesNo,
                                 [](BFPopupRequest&) {
                                   // The store is fetched when the question is answered, not when
                                   // the button is clicked, and without one nothing is reset or
                                   // restarted.
                                   BFLocalSaveManager* store = BFAccountLogic::Store();
                                   if (store == nullptr) return;
                                   // Copied, not referenced, because the id lives inside the
                                   // account that the next call sets up anew. Passing it on keeps
                                   // the same user id for the new account.
                                   const std::string userId = store->Account().UserData.UserID;
                                   BFAccountLogic::CreateLocalAccount(userId);
                                   // The restart action may be unset, and calling an empty
                                   // std::function throws, hence the test here and at the other
                                   // restarts.
                                   if (const auto& restart = BFPopup_SelectLanguageList::RestartToIntroAction())
                                     restart();
                                 });
}

void BFPopup_Cheat::OnClickResolutionChange() {
  const BFResolution fit =
      BFResolutionChanger::FitToDesign(engine::Device::ScreenWidth(), engine::Device::ScreenHeight());
  BFAppEnvironment::SetResolution(fit.Width, fit.Height, true);
}

// ---- stage starts ---------------------------------------------------------------------------

std::optional<int32_t> BFCheatTools::ReadLevel(const std::string& text) {
  // Callers see three outcomes: nullopt for empty text, with no message; 0 after the prompt for
  // text that is not a whole int32_t, such as "12a" or 9999999999; otherwise the number. Range is
  // not judged here, the callers compare it with their own limits.
  if (text.empty()) return std::nullopt;
  int32_t level = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  if (error != std::errc() || end != text.data() + text.size()) {
    BFPopupHelper::ShowCommonPopup(BFPopupHelper::Text(BFPopup_Cheat::PromptTitleTextId),
                                   BFPopup_Cheat::NumberPromptText, BFPopupButtonType::Confirm);
    return 0;
  }
  return level;
}

std::optional<float> BFCheatTools::ReadDecimal(const std::string& text) {
  if (text.empty()) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Unlike ReadLevel this shows no popup and gives nullopt for bad text too. The finite test is
  // needed because from_chars accepts "inf" and "nan" as numbers.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool BFCheatTools::StartStage(std::shared_ptr<StageStartInfo> info, int32_t loadingLevel, uint32_t stageMapUid) {
  BFSceneFrameworkManager* manager = BFSingleton<BFSceneFrameworkManager>::Instance();
  // Callers pass the launcher's result on without testing it, so a null start info ends here as
  // false.
  if (info == nullptr || manager == nullptr) return false;
  // Has to be set before info is moved into the scene parameter below, after which this pointer is
  // empty.
  info->IsDebugStart = true;
  // The loading screen is told its type, level and map before the scene change is requested;
  // without a loading screen the change still goes ahead.
  if (BFUILoading* loading = BFUILoading::Get())
    loading->SetLoadingType(BFLoadingType::FieldToSingle, loadingLevel, stageMapUid);
  return manager->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), false,
                            LoadingShowType::All);
}

void BFPopup_Cheat::OnClickStartLevel() {
  const std::optional<int32_t> level = BFCheatTools::ReadLevel(ValueOf(m_lbSelectStage));
  if (!level) return;
  const std::shared_ptr<BFFieldData> field = BFAccountLogic::GetLevelField(*level);
  // Two cases share one refusal: no field for the number typed, and a field beyond the highest
  // stage level.
  if (field == nullptr || field->Level > GameConstants::MaxStageLevel)
    return ShowLevelRefused(GameConstants::MaxStageLevel);
  // The callbacks below can run after this function has returned, so they capture the plain number
  // and nothing from this frame.
  const int32_t fieldLevel = field->Level;
  // No heart is taken and any level opens, unlocked or not.
  BFOpenStageEnterPopup(fieldLevel, [fieldLevel](uint32_t weapon, std::vector<uint32_t> boosts, uint32_t freeBoost) {
    BFRequestApi::EnterNormalStage(fieldLevel, weapon, false, false, true, std::move(boosts), freeBoost,
                                   [](BFPacket& packet) {
                                     // Each way out of the reply ends in BFEndStageEnterPopup:
                                     // here with false for an unexpected packet, otherwise in
                                     // OnEnterNormalStageResult with the outcome of the scene
                                     // change.
                                     if (const auto* r = dynamic_cast<const EnterNormalStageResponse*>(&packet))
                                       OnEnterNormalStageResult(*r);
                                     else
                                       BFEndStageEnterPopup(false);
                                   });
  });
}

void BFPopup_Cheat::OnEnterNormalStageResult(const EnterNormalStageResponse& response) {
  // Source and popups live on this stack frame and are lent to the launcher for the length of the
  // call; neither may be kept beyond it.
  BFStageLaunchSource source;
  CheatLaunchPopups popups;
  std::shared_ptr<StageStartInfo> info = BFStageLauncher::FromNormalStageResponse(source, &popups, response);
  BFEndStageEnterPopup(BFCheatTools::StartStage(std::move(info), response.StageLevel, response.StageMapUID));
}

void BFPopup_Cheat::OnClickDailyNormal() {
  StartDaily(DailyFieldType::Normal, m_lbSelectStageDailyNormal.Get(), m_LastDailyNormalLevel);
}

void BFPopup_Cheat::OnClickDailyRandom() {
  StartDaily(DailyFieldType::Random, m_lbSelectStageDailyRandom.Get(), m_LastDailyRandomLevel);
}

void BFPopup_Cheat::StartDaily(DailyFieldType type, engine::TextInput* input, int32_t lastLevel) {
  const std::optional<int32_t> level = BFCheatTools::ReadLevel(input ? input->Value() : std::string());
  if (!level) return;
  const BFFieldCategory* fields = BFSingleton<BFFieldCategory>::Instance();
  const BFFieldData* field = fields ? fields->GetDailyFieldByLevel(static_cast<int32_t>(type), *level) : nullptr;
  // lastLevel is the limit stored by UpdateUIState. With a limit of 20, typing 21 is refused with
  // 20 in the message, whether or not a field for 21 exists.
  if (field == nullptr || field->Level > lastLevel) return ShowLevelRefused(lastLevel);
  // The device server is not asked: the answer it would give is made here.
  EnterDailyStageResponse response;
  response.DailyFieldType = type;
  response.FieldLevel = *level;
  response.StageMapUID = field->StageMapUID;
  // Without a player state or weapon module the response keeps its default weapon id and the start
  // goes on.
  if (const BFPlayerState* player = BFSingleton<BFPlayerState>::Instance())
    if (const auto* weapons = player->GetModule<BFEquipWeaponModule>())
      response.WeaponUID = weapons->GetEquipWeaponUID();
  BFStageLaunchSource source;
  CheatLaunchPopups popups;
  // The result is dropped because, unlike a normal start, no stage enter popup is waiting to be
  // told of it. The loading screen gets level 0 with the field's map.
  BFCheatTools::StartStage(BFStageLauncher::FromDailyStageResponse(source, &popups, response), 0, field->StageMapUID);
}

// ---- account and save -----------------------------------------------------------------------

void BFPopup_Cheat::OnClickLogOut() {
  // Nothing in the account or save is changed here; the button just runs the restart to the intro.
  if (const auto& restart = BFPopup_SelectLanguageList::RestartToIntroAction()) restart();
}

void BFCheatTools::SetCreateVersion(int32_t versionNumber) {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  if (store == nullptr) return;
  store->Account().UserData.CreateVersionNumber = versionNumber;
  // The change is marked and flushed before the restart, so the new number is written out first
  // and not left to a later save. Without a store the function returns early and does not restart
  // either.
  store->MarkDirty();
  store->Flush();
  if (const auto& restart = BFPopup_SelectLanguageList::RestartToIntroAction()) restart();
}

// Stamps the account with the running build's number, as if it had been created by this build,
// then restarts.
void BFPopup_Cheat::OnClickNoSkill() { BFCheatTools::SetCreateVersion(BFAppEnvironment::BuildNumber); }

void BFPopup_Cheat::OnClickDiskFull() {
  if (BFLocalSaveManager* store = BFAccountLogic::Store()) store->SetDiskFull();
}

void BFPopup_Cheat::OnClickRequestPermission() {
  // Asks for no permission, despite the button's name: it calls SetSaveError on the save store, as
  // the button before it calls SetDiskFull.
  if (BFLocalSaveManager* store = BFAccountLogic::Store()) store->SetSaveError();
}

// ---- adverts, reminders, analytics, display -------------------------------------------------

void BFPopup_Cheat::OnClickAdsReward() {
  BFAdsManager* manager = BFAdsManager::Instance();
  if (manager == nullptr) return;
  engine::Ref<BFPopup_Cheat> self(this);
  // The routine runs on the adverts manager and not on this popup, so it can outlast it; the
  // advert is shown only if one is ready and the popup still exists.
  manager->StartRoutine(BFRewardAdsHelper::LoopCheckRewardAds(AdsKind::RewardedVideo, [self](bool ready) {
    if (BFPopup_Cheat* p = self.Get(); p && ready) p->ShowRewardedAdTest(AdsKind::RewardedVideo);
  }));
}

void BFPopup_Cheat::ShowRewardedAdTest(AdsKind kind) {
  engine::Ref<BFPopup_Cheat> self(this);
  BFRewardAdsHelper::ShowRewardedAd(kind, [self, kind](AdsResult result) {
    BFPopupHelper::ShowToast(
        BFPopupHelper::Format(AdsResultFormat, {std::string(AdsKindName(kind)), std::string(AdsResultName(result))}),
        {}, false);
    // After a finished or cancelled advert the old one is destroyed before the next is preloaded;
    // the other way round, the fresh one could be destroyed. Other results leave the current
    // advert alone.
    if (result == AdsResult::UserCanceld || result == AdsResult::Finished) {
      if (BFAdsManager* manager = BFAdsManager::Instance()) manager->ClearAndDestroyAd(kind);
      BFRewardAdsHelper::Preload(kind);
    }
    // Closes the popup whatever the result was; the toast above has already reported it.
    if (BFPopup_Cheat* p = self.Get()) p->Close(true);
  });
}

// Starts the same routine as OnClickAdsReward but ignores its answer, so no advert is shown from
// here.
void BFPopup_Cheat::OnClickAdsRewardLoad() {
  if (BFAdsManager* manager = BFAdsManager::Instance())
    manager->StartRoutine(BFRewardAdsHelper::LoopCheckRewardAds(AdsKind::RewardedVideo, [](bool) {}));
}

void BFPopup_Cheat::OnClickMediation() { BFRewardAdsHelper::ShowMediationSuite(); }

void BFPopup_Cheat::OnClickAdsLoaindPopup() { BFPopupHelper::ShowAdLoadingToast(); }

void BFPopup_Cheat::OnClickChangeAdsVolume() {
  const std::optional<float> read = BFCheatTools::ReadDecimal(ValueOf(m_AdsVolumeLabel));
  if (!read) return;
  // Out of range input is pulled in, not refused: 1.7 becomes 1 and -0.5 becomes 0. The clamp
  // would let a NaN through, but ReadDecimal has already turned that away.
  const float volume = std::clamp(*read, 0.0f, 1.0f);
  if (const auto& ads = BFOnlineServices::Current().Ads) ads->SetAppVolume(volume);
  const std::string text = fmt::format("{}", volume);
  BFPopupHelper::ShowToast(BFPopupHelper::Format(VolumeFormat, {text}));
  // Writes back the clamped value, so the field shows what was applied and not what was typed.
  // This and the toast happen even when no adverts service is present.
  if (engine::TextInput* input = m_AdsVolumeLabel.Get()) input->SetValue(text);
}

void BFPopup_Cheat::OnClickClearPushAll() { BFNotificationCenter::CancelAllDisplayed(); }

void BFCheatTools::LogAnalyticsTest() {
  BFLocalSaveManager* store = BFAccountLogic::Store();
  // Stands in when there is no save store, so the event is still sent, with default user fields.
  // The reference below may bind to it, so it has to live as long as that reference.
  const BFLocalUserData empty;
  const BFLocalUserData& user = store ? store->Account().UserData : empty;
  BFAnalytics::LogEvent(BFPopup_Cheat::AnalyticsTestEvent,
                        {{"UserID", user.UserID},
                         {"AuthID", BFAccountSync::AuthUserId()},
                         {"AppVersion", BFAppEnvironment::AppVersion},
                         {"BuildVersion", BFAppEnvironment::BuildVersion},
                         {"BuildNumber", std::to_string(BFAppEnvironment::BuildNumber)},
                         {"CreatedVersion", user.CreateVersion},
                         {"CreatedVNumber", std::to_string(user.CreateVersionNumber)}});
  BFAttributionHelper::LogEvent(BFPopup_Cheat::AttributionTestEvent);
}

void BFPopup_Cheat::OnClickVSync00() { engine::Device::SetVSyncCount(0); }
void BFPopup_Cheat::OnClickVSync01() { engine::Device::SetVSyncCount(1); }
void BFPopup_Cheat::OnClickVSync02() { engine::Device::SetVSyncCount(2); }
void BFPopup_Cheat::OnClickIOSReviewController() { BFStoreReview::RequestInAppReview(); }

// Changes the field zoom factor, not a frame rate. The new value goes into the shared property
// data, where UpdateUIState reads it the next time the popup is shown.
void BFPopup_Cheat::OnClickChangeFrameRate() {
  const std::optional<float> factor = BFCheatTools::ReadDecimal(ValueOf(m_FrameRateLabel));
  BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  // Empty or unreadable text leaves the old factor in place; any finite number is taken as typed,
  // with no clamp like the one on the volume.
  if (factor && p != nullptr) p->m_FieldKitchenZoomInOutFactor = *factor;
}
