/*
 * Brings the game up, drives it each frame and takes it down. Reset and PrepareLoad create what
 * the loading screen itself needs, AddLoadFunctions queues the remaining steps in order of
 * dependency, and BeginLoad raises IsBootFinished, without which OnTick does nothing. From then on
 * each tick delivers messages, advances the player, flushes the save and reports save errors.
 * State is shared mostly through singletons, which the steps test before creating. OnRelease
 * undoes the start, with popups first and the UI root last.
 */
#include "game/screens/scenes/boot_scene_controller.h"

#include "game/presentation/sound/sound_boot.h"
#include "game/services/device_notification_sender.h"
#include "game/services/notification_facts.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/core/app_environment.h"
#include "game/core/input_helper.h"
#include "game/core/input_locker.h"
#include "game/core/local_flags.h"
#include "game/core/message_bus.h"
#include "game/core/prefs.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/ui_global_error.h"
#include "game/core/ui_root.h"
#include "game/core/util.h"
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"
#include "game/data/property/skill_property_data.h"
#include "game/data/resource_manager.h"
#include "game/data/tag_categories.h"
#include "game/data/tag_data_manager.h"
#include "game/player/account_logic.h"
#include "game/player/account_sync.h"
#include "game/player/local_auth_backend.h"
#include "game/player/local_record_store.h"
#include "game/player/local_save_manager.h"
#include "game/player/option_store.h"
#include "game/player/player_state.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/presentation/sound/sound_manager.h"
#include "game/presentation/sound/sound_options.h"
#include "game/presentation/view/ui_block.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/match_records.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/language_popups.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/screens_boot.h"
#include "game/services/analytics.h"
#include "game/services/local_notification.h"
#include "game/services/reward_ads_helper.h"
#include "game/services/sign_in_providers.h"
#include "game/toolkit/font_switcher.h"
#include "game/toolkit/resource_cache_loader.h"
#include "game/toolkit/screen_layout.h"
#include "game/toolkit/text_helper.h"

// One counter for the whole process, made at the first call. PreloadResourceCache hands this same
// shared pointer to the loader, so both sides look at one number.
const std::shared_ptr<int>& BFResourceCacheInitializer::Current() {
  static const std::shared_ptr<int> current = std::make_shared<int>(0);
  return current;
}

void BFResourceCacheInitializer::RegisterTemplate() {
  engine::Resources::RegisterTemplate(TemplatePath, [](engine::GameObject& root) {
    // The atlases every screen draws from; loading them during the boot keeps the first screens smooth.
    root.AddComponent<BFResourceCacheInitializer>()->m_InitObjectPathList = {
        "Atlas/UI/Common", "Atlas/Ingame/Blocks", "Atlas/Ingame/Board", "Atlas/Ingame/Cells", "Atlas/Effect/Effect"};
  });
}

void BFBootSceneController::RegisterTemplates() {
  // Registers builders only. The objects are made when a template is loaded, as PrepareLoad does
  // for the cache initializer, so this has to run before those steps.
  BFResourceCacheInitializer::RegisterTemplate();
  engine::Resources::RegisterTemplate(BFVersion::ResourcePath, [](engine::GameObject& root) {
    auto* version = root.AddComponent<BFVersion>();
    version->BuildVersion = engine::Device::AppVersion();
    version->PacketVersion = version->BuildVersion;
    // Accounts made by this build are not legacy ones (those before build 79).
    version->AosBuildNumber = BFBootSceneController::BuildNumber;
    version->IosBuildNumber = BFBootSceneController::BuildNumber;
  });
  BFUILetterBox::RegisterTemplate();
}

namespace {

// A component made from a template and held by the singleton holder under the given name.
template <class T>
void HoldOnObject(engine::GameObject* object, const char* name) {
  // An instance already held wins: the object passed in is destroyed, so that no unheld duplicate
  // stays behind. Otherwise the object becomes the holder's under the given name.
  if (BFSingleton<T>::IsValid(BFSingleton<T>::Instance())) {
    if (object) engine::Object::Destroy(object);
    return;
  }
  BFSingleton<T>::CreateOnObject(object, name);
}

// The enumeration's own names, as the quit event reports the scene.
const char* SceneTypeName(BFSceneType type) {
  switch (type) {
    case BFSceneType::None:
      return "None";
    case BFSceneType::Intro:
      return "Intro";
    case BFSceneType::Login:
      return "Login";
    case BFSceneType::InField:
      return "InField";
    case BFSceneType::InGame:
      return "InGame";
    case BFSceneType::InPVP:
      return "InPVP";
    case BFSceneType::InGameData:
      return "InGameData";
    case BFSceneType::Tool:
      return "Tool";
    case BFSceneType::TestSandbox:
      return "TestSandbox";
    case BFSceneType::StageEditor:
      return "StageEditor";
    case BFSceneType::FieldEditor:
      return "FieldEditor";
    case BFSceneType::KitchenEditor:
      return "KitchenEditor";
    case BFSceneType::KitchenTester:
      return "KitchenTester";
    case BFSceneType::LoadingEditor:
      return "LoadingEditor";
    case BFSceneType::ShopEditor:
      return "ShopEditor";
    case BFSceneType::EffectEditor:
      return "EffectEditor";
    case BFSceneType::ServerLogViewer:
      return "ServerLogViewer";
  }
  // Reached only by a value that matches no case, such as a number cast to the enumeration.
  return "None";
}

}  // namespace

void BFBootSceneController::Reset() {
  BFResourceManager::Init();
  BFResourceCacheLoader::Install();
  BFBootMessageBus();
  // Here and below, an existing instance is kept, so running Reset again does not make a second
  // one.
  if (BFInputHelper::Instance() == nullptr) BFSingleton<BFInputHelper>::CreateNamed(BFInputHelper::ObjectName, true);
  // On a desktop reminders are logged by a recording service, never shown.
  BFNotificationCenter::Init(BFDeviceNotificationSender::ForDesktop());
  BFNotificationCenter::CancelAllDisplayed();
  if (BFSingleton<BFTagDataManager>::Instance() == nullptr) BFSingleton<BFTagDataManager>::Create();
  if (!BFSingleton<BFGamePropertyData>::IsValid(BFSingleton<BFGamePropertyData>::Instance())) {
    HoldOnObject<BFGamePropertyData>(BFGamePropertyData::Create(), "GamePropertyData");
    // Runs only on the path that has just set up the property data, not when valid data was
    // already there.
    if (BFGamePropertyData* data = BFSingleton<BFGamePropertyData>::Instance()) data->InitDebugInfo();
  }
  BFFontSwitcher::ApplyCurrentLanguage();
  // Texts asked for by id below the UI layer (popup titles, labels of counts) read the table.
  BFUtil::SetTextLookup([](uint32_t id) { return BFTextHelper::GetText(id).value_or(std::string()); });
  // The root's camera draws the loading screen, so the root is there before the first load step.
  BFBootUIRoot();
  if (BFUILetterBox* letterBox = BFUILetterBox::Create())
    HoldOnObject<BFUILetterBox>(letterBox->GetGameObject(), "LetterBox");
}

void BFBootSceneController::PrepareLoad() {
  // Starts the count of finished table steps from zero, so a repeated start does not carry over
  // progress from the one before.
  if (BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance()) tables->SetDoneSteps(0);
  if (BFSingleton<BFLocalSaveManager>::Instance() == nullptr) BFSingleton<BFLocalSaveManager>::Create();
  // Init runs on every call, also on a manager that already existed.
  BFSingleton<BFLocalSaveManager>::Instance()->Init();
  // A missing template is an empty preload.
  engine::GameObject* initializer = engine::Resources::Load(BFResourceCacheInitializer::TemplatePath);
  CacheInitializer = initializer ? initializer->GetComponent<BFResourceCacheInitializer>() : nullptr;
  // With the template registered above this is 5, one for each atlas path; without an initializer
  // it is 0. The count is fixed here because PreloadResourceCache later sets the finished count to
  // this same total.
  const int32_t total =
      CacheInitializer ? static_cast<int32_t>(CacheInitializer.Get()->m_InitObjectPathList.size()) : 0;
  BFResourceCacheInitializer::SetTotalResourceInitCount(total);
  BFResourceCacheInitializer::SetCurrResourceInitCount(0);
}

void BFBootSceneController::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  // Each step is a member routine: the controller lives as long as the process, and a routine's
  // frame holds its own copy of `this`.
  auto add = [&](const char* name, engine::Routine (BFBootSceneController::*step)()) {
    functions.Add(SceneLoadHandler(name, [this, step](SceneLoadArgs) { return (this->*step)(); }));
  };
  // The order carries the dependencies. The tables and their check come before all that reads
  // them, the player's data before the popups, and the UI root before the popup manager and the
  // goods bar that is placed under it. A new step belongs after everything it uses.
  add("LoadVersionInfo", &BFBootSceneController::LoadVersionInfo);
  AddTableLoad(functions);
  add("LoadPropertyData", &BFBootSceneController::LoadPropertyData);
  add("LoadInputLocker", &BFBootSceneController::LoadInputLocker);
  add("LoadOptionsAndSound", &BFBootSceneController::LoadOptionsAndSound);
  add("LoadPlayerData", &BFBootSceneController::LoadPlayerData);
  add("LoadUIRoot", &BFBootSceneController::LoadUIRoot);
  add("LoadPopupManager", &BFBootSceneController::LoadPopupManager);
  add("LoadGoodsInfo", &BFBootSceneController::LoadGoodsInfo);
  add("LoadEffectPool", &BFBootSceneController::LoadEffectPool);
  add("FillBlockEventPool", &BFBootSceneController::FillBlockEventPool);
  add("FillMatchGroupPool", &BFBootSceneController::FillMatchGroupPool);
  add("PreloadResourceCache", &BFBootSceneController::PreloadResourceCache);
}

void BFBootSceneController::AddTableLoad(BFSceneLoadFunctionList& functions) {
  BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
  if (tables == nullptr) return;
  const BFLanguageType language = BFAppEnvironment::CurrentLanguage();
  // The two modes differ in when they work. The release mode prepares the binary root now and
  // passes the step list on to the asynchronous load; the other mode reads the text tables right
  // here, while the list is still being built.
  if (BFAppEnvironment::TagLoadType == BFTagLoadType::Release) {
    tables->PrepareBinaryTagRoot(BFTagDataManager::BinaryRootPath, language, false, 0);
    tables->LoadTagRootAsync(BFTagDataManager::BinaryRootPath, language, 0, functions);
  } else {
    tables->LoadTextTagRoot(language, BFAppEnvironment::IsEditor(), 0, true, true);
  }
  // Added after the table load, so it judges the result of whichever mode ran.
  functions.Add(SceneLoadHandler("CheckTables", [this](SceneLoadArgs) { return CheckTables(); }));
}

engine::Routine BFBootSceneController::CheckTables() {
  const BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
  // An empty text means the tables are usable; any other text is the reason the start stops, and a
  // missing table manager counts as a failure as well.
  const std::string problem = tables != nullptr ? tables->LoadProblem() : "no table set is loaded";
  if (problem.empty()) co_return;
  // Everything after this step stands on the tables, the login's repairs of the account among
  // them: the start goes no further, and the account on disk is neither read nor written.
  engine::LogError("start-up stopped: the game cannot run on its tables: {}", problem);
  BFGameRun::StartUpFailure = problem;
  // Without a screen nobody could answer a popup, so the game quits directly.
  if (BFGameRun::Headless) {
    BFAppEnvironment::QuitApplication();
  } else {
    // The steps that set up the UI root and the popup manager come later in the list and will not
    // be reached, so both are set up here for the error popup.
    BFBootUIRoot();
    BFBootPopupManager();
    const bool shown = BFPopupHelper::ShowErrorPopup(std::string(StartUpFailureTitle), std::string(StartUpFailureText),
                                                     [](BFPopupRequest&) { BFAppEnvironment::QuitApplication(); });
    // Without a popup to answer there is nothing to wait for.
    if (!shown) BFAppEnvironment::QuitApplication();
  }
  // Never returns, so the load process cannot move on to the next step while the quit is pending
  // or the popup waits for its answer.
  for (;;) co_await engine::EndOfFrame{};
}

// The load process starts each step on a frame of its own; a step that has done its work ends
// there rather than holding the start for one more frame.
engine::Routine BFBootSceneController::LoadVersionInfo() {
  // Without a version object the values in the application environment stay as they are.
  if (const BFVersion* version = BFVersion::GetVersion()) {
    BFAppEnvironment::BuildVersion = version->BuildVersion;
    BFAppEnvironment::PacketVersion = version->PacketVersion;
    BFAppEnvironment::BuildNumber = version->AosBuildNumber;
    BFAppEnvironment::IosBuildNumber = version->IosBuildNumber;
  }
  co_return;
}

engine::Routine BFBootSceneController::LoadPropertyData() {
  // Tested with IsValid rather than against null, the same test HoldOnObject makes, so Create is
  // called only when there is nothing usable to keep.
  if (!BFSingleton<BFSkillPropertyData>::IsValid(BFSingleton<BFSkillPropertyData>::Instance()))
    HoldOnObject<BFSkillPropertyData>(BFSkillPropertyData::Create(), "SkillPropertyData");
  if (!BFSingleton<BFBlockPropertyData>::IsValid(BFSingleton<BFBlockPropertyData>::Instance()))
    HoldOnObject<BFBlockPropertyData>(BFBlockPropertyData::Create(), "BlockPropertyData");
  co_return;
}

engine::Routine BFBootSceneController::LoadInputLocker() {
  if (BFInputLocker::Instance() == nullptr)
    HoldOnObject<BFInputLocker>(BFInputLocker::Create(), BFInputLocker::ObjectName);
  co_return;
}

engine::Routine BFBootSceneController::LoadOptionsAndSound() {
  // The sound manager, the stored options applied to it, and the music player.
  BFSetUpSound();
  co_return;
}

engine::Routine BFBootSceneController::LoadPlayerData() {
  // The record store is opened before the player state is initialised, and the account sync is
  // attached after both. The save manager it attaches to was created in PrepareLoad.
  BFLocalRecordStore::Init();
  if (BFSingleton<BFPlayerState>::Instance() == nullptr) BFSingleton<BFPlayerState>::Create();
  BFSingleton<BFPlayerState>::Instance()->Init();
  InstallAccountSync();
  InstallRewardAdsHooks();
  co_return;
}

void BFBootSceneController::InstallRewardAdsHooks() {
  // The advert flow's toasts and its retry question are the popups' own.
  BFRewardAdsHelper::Hooks hooks;
  hooks.ShowToast = [](int32_t textId) { BFPopupHelper::ShowToast(BFUtil::Text(static_cast<uint32_t>(textId))); };
  hooks.ShowRetryPopup = [](const std::string& failure, std::function<void(bool)> answer) {
    // If the question cannot be shown, the advert flow is told no at once; it would otherwise wait
    // for an answer that nobody can give.
    if (!BFPopupHelper::ShowRetryErrorPopup(failure, answer)) answer(false);
  };
  BFRewardAdsHelper::SetHooks(std::move(hooks));
}

void BFBootSceneController::InstallAccountSync() {
  // The provider exists once per start: a second call changes nothing until ReleaseManagers has
  // reset it.
  if (m_Auth != nullptr) return;
  BFDeviceAuth device;
  device.Init();
  const std::filesystem::path database = engine::DataFolder::Ensure().path / "Cloud" / "online.sqlite";
  // The online account is kept in a local database, Cloud/online.sqlite below the data folder, and
  // the backend is opened with this device's id.
  m_Auth = std::make_unique<BFAuthProvider>(std::make_unique<BFLocalAuthBackend>(database, device.DeviceId()));
  // The sync gets plain pointers and m_Auth stays the owner, so the sync has to be detached before
  // m_Auth is destroyed.
  BFAccountSync::Attach(BFSingleton<BFLocalSaveManager>::Instance(), m_Auth.get());
  BFAccountSync::Hooks hooks;
  hooks.IsIdle = [] { return IsInputFree(); };
  hooks.RestartAtIntro = [] {
    // The restart action may be empty, in which case the request does nothing.
    if (const std::function<void()>& restart = BFPopup_SelectLanguageList::RestartToIntroAction()) restart();
  };
  BFAccountSync::SetHooks(std::move(hooks));
}

engine::Routine BFBootSceneController::LoadUIRoot() {
  BFBootUIRoot();
  co_return;
}

engine::Routine BFBootSceneController::LoadPopupManager() {
  BFBootPopupManager();
  co_return;
}

engine::Routine BFBootSceneController::LoadGoodsInfo() {
  BFUIRoot* root = BFUIRoot::Get();
  // The bar needs the UI root as its parent. Without a root none is created, and an existing one
  // is left alone.
  if (BFUIGoodsInfo::Get() == nullptr && root != nullptr)
    if (BFUIGoodsInfo* bar = BFUIGoodsInfo::Create()) {
      bar->Initialize();
      bar->SetParent(root->UIParent());
    }
  co_return;
}

engine::Routine BFBootSceneController::LoadEffectPool() {
  BFBootEffectPool();
  co_return;
}

engine::Routine BFBootSceneController::FillBlockEventPool() {
  // Taken and handed back, so the first takes of a board need no allocation.
  std::vector<BFBlockEvent*> events;
  events.reserve(BlockEventPoolSize);
  // All events are taken before the first is handed back. Taking and releasing in one loop could
  // reuse the same object each time: for a size of 3, three takes in a row need three objects,
  // while take and release in turn can get by with one.
  for (int32_t i = 0; i < BlockEventPoolSize; ++i) events.push_back(BFBlockEvent::Take());
  for (BFBlockEvent* event : events) BFBlockEvent::Release(event);
  co_return;
}

engine::Routine BFBootSceneController::FillMatchGroupPool() {
  std::vector<MatchGroup*> groups;
  groups.reserve(MatchGroupPoolSize);
  // Filled in two passes for the same reason as the block events.
  for (int32_t i = 0; i < MatchGroupPoolSize; ++i) groups.push_back(MatchGroup::Take());
  for (MatchGroup* group : groups) MatchGroup::Release(group);
  co_return;
}

engine::Routine BFBootSceneController::PreloadResourceCache() {
  std::vector<std::string> paths;
  // The list is copied, so the initializer keeps its own while the copy moves into the preload.
  // Without an initializer the preload gets an empty list.
  if (BFResourceCacheInitializer* initializer = CacheInitializer.Get()) paths = initializer->m_InitObjectPathList;
  co_await BFResourceCacheLoader::Preload(std::move(paths), BFResourceCacheInitializer::Current());
  // Skipped paths count as done, so the loading bar reaches its end.
  BFResourceCacheInitializer::SetCurrResourceInitCount(BFResourceCacheInitializer::GetTotalResourceInitCount());
  // Dropped once the preload is over; nothing after this step reads the list.
  CacheInitializer = nullptr;
  co_await engine::EndOfFrame{};
}

engine::Routine BFBootSceneController::BeginLoad() {
  // Opens OnTick, which until now returned at once, so no message, player tick or flush ran during
  // the load steps.
  BFAppEnvironment::IsBootFinished = true;
  BFPrefs::SetString(BFLocalFlags::LaunchMinutesKey, std::to_string(BFTimeUtil::UtcNowMinutes()));
  BFPrefs::Save();
  co_await engine::EndOfFrame{};
}

void BFBootSceneController::OnTick() {
  if (!BFAppEnvironment::IsBootFinished) return;
  // Messages and the player's tick come before the flush, so what they change is written in the
  // same frame. CheckSaveError comes after it and can report a failure of this very flush.
  if (BFMessageDispatcher* bus = BFSingleton<BFMessageDispatcher>::Instance()) bus->DispatchDue();
  if (BFPlayerState* player = BFSingleton<BFPlayerState>::Instance()) player->Tick();
  if (BFLocalSaveManager* store = BFSingleton<BFLocalSaveManager>::Instance()) store->Flush();
  BFResourceCache::Tick();
  BFAccountSync::Tick();
  CheckSaveError();
  if (BFSceneFrameworkManager* manager = BFSingleton<BFSceneFrameworkManager>::Instance()) {
    const BFSceneType scene = manager->CurrentSceneType();
    // A full disk is reported only in these two scenes, while a save error is reported in any
    // scene.
    if (scene == BFSceneType::InField || scene == BFSceneType::InGame) CheckDiskFull();
  }
}

bool BFBootSceneController::IsInputFree() {
  // Input counts as free when no locker holds it, no popup is open and no global error shows. The
  // account sync uses the same answer as its sign of idleness.
  if (BFInputLocker* locker = BFInputLocker::Instance(); locker != nullptr && locker->IsLocking()) return false;
  return !BFPopupHelper::IsAnyPopupOpen() && !BFUIGlobalError::IsActive();
}

void BFBootSceneController::CheckDiskFull() {
  BFLocalSaveManager* store = BFSingleton<BFLocalSaveManager>::Instance();
  // Called every frame, yet asks once: while the notice is up, IsGlobalError's active state makes
  // IsInputFree false.
  if (store == nullptr || !store->IsDiskFull() || !IsInputFree()) return;
  BFAnalytics::LogEvent("dev_DiskFullRequest", {{"UserID", store->Account().UserData.UserID},
                                                {"AuthID", BFAccountSync::AuthUserId()},
                                                {"Version", BFAppEnvironment::AppVersion}});
  BFUIGlobalError::ShowError(BFPopupHelper::Text(BFPopupHelper::ErrorTitleTextId), BFPopupHelper::Text(DiskFullTextId),
                             false, [](bool) {
                               // Looked up again because the answer comes later, when the manager
                               // may be gone. The flag is cleared and the account marked as
                               // changed before the flush, so the retry does not wait for another
                               // change. If the disk is reported full again, a later tick shows
                               // the notice again.
                               BFLocalSaveManager* saves = BFSingleton<BFLocalSaveManager>::Instance();
                               if (saves == nullptr) return;
                               saves->ClearDiskFull();
                               saves->MarkDirty();
                               saves->Flush();
                             });
}

void BFBootSceneController::CheckSaveError() {
  BFLocalSaveManager* store = BFSingleton<BFLocalSaveManager>::Instance();
  // A full disk is left to CheckDiskFull, which offers a retry; this path ends the game.
  if (store == nullptr || !store->IsSaveError() || store->IsDiskFull()) return;
  // The flag stays up: nothing is written again into a folder that refused, and the notice's
  // answer closes the game.
  if (m_SaveErrorShown) return;
  m_SaveErrorShown = true;
  // A sub-controller has no owner of its own: the notice waits its frame on the framework's object.
  engine::Component* host = Owner();
  if (host == nullptr) host = BFSingleton<BFSceneFrameworkManager>::Instance();
  if (host != nullptr) host->StartRoutine(ShowSaveError());
}

engine::Routine BFBootSceneController::ShowSaveError() {
  co_await engine::NextFrame{};
  BFAnalytics::LogEvent("dev_RequestPermission", {{"Version", BFAppEnvironment::AppVersion}});
  std::string message = BFPopupHelper::Text(SaveErrorTextId);
  // When the store knows the cause, its description follows the message after a blank line;
  // otherwise the message stands alone.
  if (const BFLocalSaveManager* store = BFSingleton<BFLocalSaveManager>::Instance(); store && store->SaveFailure())
    message = fmt::format("{}\n\n{}", message, store->SaveFailure()->Describe());
  const std::string title = BFPopupHelper::Text(BFPopupHelper::ErrorTitleTextId);
  // The popup is what a player sees; the bare dialog serves where no popup can open.
  if (BFPopupHelper::ShowErrorPopup(title, message, [](BFPopupRequest&) { BFAppEnvironment::QuitApplication(); }))
    co_return;
  // Reached only when no popup could be opened. Either way, the answer quits the game.
  BFUIGlobalError::Show(true, title, message, GlobalErrorButtons::Confirm,
                        [](bool) { BFAppEnvironment::QuitApplication(); });
}

void BFBootSceneController::OnPause(bool paused) {
  // Reminders are planned for the time the player is away, so leaving schedules them and returning
  // cancels them.
  if (paused)
    BFRescheduleNotificationsFromGame();
  else
    BFCancelNotificationsOnReturn();
}

// Pads to at least six characters: 42 becomes 000042, while 1234567 keeps its seven digits.
std::string BFBootSceneController::ExecuteTimeText(int64_t minutes) { return fmt::format("{:06d}", minutes); }

void BFBootSceneController::OnQuit() {
  // What changed since the last frame's flush reaches the disk before the process ends.
  if (BFLocalSaveManager* store = BFSingleton<BFLocalSaveManager>::Instance()) store->Flush();
  BFRescheduleNotificationsFromGame();
  BFSceneFrameworkManager* manager = BFSingleton<BFSceneFrameworkManager>::Instance();
  // Without a scene manager the event reports None, the same text as for a scene of that type.
  const std::string scene = manager ? std::string(SceneTypeName(manager->CurrentSceneType())) : "None";
  BFAnalytics::LogEvent("dev_AppQuit", {{"AppVersion", BFAppEnvironment::AppVersion},
                                        {"ExecuteTimeMin", ExecuteTimeText(BFTimeUtil::RealtimeMinutes())},
                                        {"SceneType", scene}});
}

void BFBootSceneController::OnRelease() {
  // Popups go first, while the managers and the UI root they may use still exist. The pools are
  // cleared after that, and the goods bar is released before the root it was placed under is
  // freed.
  if (BFPopupManager* popups = BFPopupManager::Instance()) popups->ReleaseAll();
  ReleaseManagers();
  MatchGroup::ClearPool();
  BFBlockEvent::ClearPool();
  BFUIBlockPool::Clear();
  if (BFUIIngameMain* screen = BFUIIngameMain::Get()) screen->Release();
  BFEffectPool::ReleaseEffectPool();
  if (BFUIGoodsInfo* bar = BFUIGoodsInfo::Get()) bar->Release();
  BFUIRoot::FreeInstance();
}

void BFBootSceneController::ReleaseManagers() {
  BFResourceCache::Clear();
  // Detached before m_Auth is reset and before the save manager is destroyed below, because the
  // sync was given plain pointers to both.
  BFAccountSync::Attach(nullptr, nullptr);
  m_Auth.reset();
  BFNotificationCenter::Release();
  BFLocalRecordStore::Release();
  BFSingleton<BFInputHelper>::DestroyInstance();
  // The sound is shut down while its manager still exists; destroying the manager first would turn
  // the order round.
  BFShutDownSound();
  BFSingleton<BFSoundManager>::DestroyInstance();
  BFSingleton<BFInputLocker>::DestroyInstance();
  BFSingleton<BFBlockPropertyData>::DestroyInstance();
  BFSingleton<BFSkillPropertyData>::DestroyInstance();
  BFSingleton<BFGamePropertyData>::DestroyInstance();
  BFSingleton<BFMessageDispatcher>::DestroyInstance();
  // The player state goes before the save manager, so a change made to the account while it is
  // released is still covered by the flush below.
  if (BFPlayerState* player = BFSingleton<BFPlayerState>::Instance()) player->Release();
  BFSingleton<BFPlayerState>::DestroyInstance();
  if (BFLocalSaveManager* store = BFSingleton<BFLocalSaveManager>::Instance()) {
    // Release empties the account: whatever is still unwritten goes to the disk first.
    store->Flush();
    store->Release();
  }
  BFSingleton<BFLocalSaveManager>::DestroyInstance();
  BFSingleton<BFOptionManager>::DestroyInstance();
  // The tables are released last, after the player state and the save manager, so that neither
  // loses them during its own release.
  if (BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance()) tables->Release();
  BFSingleton<BFTagDataManager>::DestroyInstance();
}
