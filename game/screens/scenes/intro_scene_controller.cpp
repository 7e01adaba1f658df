/*
 * Takes the player from the scene switch to a stage or the lobby. While the switch loads, a
 * registered load function reads the saved account and the frame tick feeds the loading bar. The
 * start checks then run one after another, and only when the last has ended does the login begin;
 * its answer picks the way on. The load has to come first, because the damage notice and the login
 * both read the account it left in the store. Requests answer through callbacks, so those that use
 * the controller test the shared alive flag, which the release clears.
 */
#include "game/screens/scenes/intro_scene_controller.h"

#include <span>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/core/app_environment.h"
#include "game/core/loading_screen.h"
#include "game/core/local_flags.h"
#include "game/core/prefs.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/other_categories.h"
#include "game/data/tag_data_manager.h"
#include "game/player/account_logic.h"
#include "game/player/local_record_store.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"
#include "game/player/option_store.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/screens/common/scene_names.h"
#include "game/screens/common/stage_entry.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/terms_popups.h"
#include "game/screens/scenes/boot_scene_controller.h"
#include "game/services/purchase_helper.h"
#include "game/stage/stage_launcher.h"

namespace {

BFLocalSaveManager* Store() { return BFSingleton<BFLocalSaveManager>::Instance(); }

// Waits a frame at a time until the flag is set. A popup that could not open sets nothing, so
// the wait ends at once then (logged) rather than never.
engine::Routine WaitForAnswer(bool opened, std::shared_ptr<bool> done, const char* what) {
  if (!opened) {
    engine::LogError("intro: the {} popup could not open; going on without its answer", what);
    co_return;
  }
  while (!*done) co_await engine::EndOfFrame{};
}

// A new player's first play starts from clean local progress.
void ResetLocalProgressFlags() {
  BFLocalFlags::ResetAll();
  BFLocalRecordStore::ResetAll();
  BFPrefs::Save();
  if (BFOptionManager* options = BFSingleton<BFOptionManager>::Instance())
    options->SetAppEvaluateOption({AppEvaluateShowType::FirstShow, "0"});
}

}  // namespace

// The time scale is static state: a value set by an earlier scene would still apply here.
BFIntroSceneController::BFIntroSceneController() { BFTimeUtil::SetTimeScale(1.0f); }

void BFIntroSceneController::TakeSceneData(std::shared_ptr<SceneChangeParam> param) {
  // The cast gives null for any other parameter, so a non-null RestartParam also serves as the
  // restart flag: it hides the progress bar and skips the store product request after the login.
  RestartParam = std::dynamic_pointer_cast<RestartSceneParam>(param);
  BFPopupHelper::CloseAllPopups();
  SetSceneNames(kIntroSceneName);
}

void BFIntroSceneController::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  // The load process holds the controller while its functions run.
  functions.Add(SceneLoadHandler("LoadAccountStep", [this](SceneLoadArgs) { return LoadAccountStep(); }));
}

engine::Routine BFIntroSceneController::LoadAccountStep() {
  // On a restart the store and the player state may still hold the previous run's data, so both
  // are reset, the store before it reads the file.
  if (BFLocalSaveManager* store = Store()) {
    store->ResetAccount();
    // A file that does not read is moved aside there and a new account starts; the notice
    // comes with the start checks.
    store->LoadAccount();
  }
  if (BFPlayerState* player = BFSingleton<BFPlayerState>::Instance()) player->Reset();
  co_await engine::EndOfFrame{};
}

void BFIntroSceneController::OnLoadProgress(int total, int done) {
  LoadTotal = total;
  LoadDone = done;
}

float BFIntroSceneController::LoadingProgress() const {
  const BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
  const int32_t tableDone = tables ? tables->DoneSteps : 0;
  const int32_t tableTotal = tables ? tables->TotalSteps : 0;
  // The counts are added up before dividing, so a part weighs by its number of steps: 2 of 4
  // switch steps, 30 of 60 table steps and 8 of 16 preload steps give 40 / 80 = 0.5. A total that
  // grows during the load can move the bar back.
  const float done = static_cast<float>(LoadDone + tableDone + BFResourceCacheInitializer::GetCurrResourceInitCount());
  const float total =
      static_cast<float>(LoadTotal + tableTotal + BFResourceCacheInitializer::GetTotalResourceInitCount());
  // Before any part has reported its steps the total is 0, and the bar stays empty instead of
  // dividing by zero.
  return total > 0.0f ? done / total : 0.0f;
}

void BFIntroSceneController::OnPreTick() {
  BFSceneFrameworkBaseManager* manager = Owner();
  // Without a manager, with a load process of another type or with no loading screen, the frame is
  // skipped and the next one tries again.
  auto* process = manager ? dynamic_cast<BFSceneLoadProcess*>(manager->LoadProcess()) : nullptr;
  BFLoadingScreen* screen = process ? process->LoadingScreen() : nullptr;
  if (screen == nullptr) return;
  if (RestartParam)
    screen->HideLoadingProgress();
  else
    screen->SetLoadingProgress(LoadingProgress());
}

engine::Routine BFIntroSceneController::OnScenesLoaded() {
  if (BFInputHelper* input = BFInputHelper::Instance(); input && input->Count() > 1) input->Clear();
  co_await engine::EndOfFrame{};
}

engine::Routine BFIntroSceneController::BeginLoad() {
  // Registered before the checks, so back keys that reach the Intro are swallowed while their
  // popups wait; OnRelease takes the handler out again.
  BFInputHelper::AddLastIfAny(this);
  SetReady(false);
  // Run inside the load routine: when a later switch stops that routine, the checks go with it.
  co_await RunStartChecks();
  // Not awaited: the login goes on through callbacks, and the goods values are updated without
  // waiting for its answer.
  StartLogin();
  BFUIGoodsInfo::UpdateGoodsUIValues();
}

// Each step is awaited to its end, so two of these popups are never open together. A step that
// does not apply returns before it opens anything.
engine::Routine BFIntroSceneController::RunStartChecks() {
  co_await ConsentStep();
  co_await TermsStep();
  co_await SaveIntegrityStep();
}

engine::Routine BFIntroSceneController::ConsentStep() {
  if (!BFAppEnvironment::IsGdprRegion() || BFTermsAgreementFlag::HasAgreed()) co_return;
  // Shared between this routine and the popup's callback, so the flag stays valid for whichever of
  // the two outlives the other.
  auto done = std::make_shared<bool>(false);
  auto request = std::make_shared<GdprPopupRequest>();
  request->ButtonType = BFConsentButtonType::AppStart;
  request->ShowCloseButton = false;
  request->SetCallbacks(
      [done](BFPopupRequest&) {
        BFTermsAgreementFlag::SetAgreed(true);
        *done = true;
      },
      [](BFPopupRequest&) { BFAppEnvironment::QuitApplication(); });
  // A refusal quits the application and leaves the flag unset, so the login is never reached on
  // that path.
  co_await WaitForAnswer(BFPopupHelper::RequestPopup(std::move(request)), done, "consent");
}

engine::Routine BFIntroSceneController::TermsStep() {
  if (BFAppEnvironment::CurrentLanguage() != BFLanguageType::KOR) co_return;
  TermsDataRecord record;
  record.Load();
  if (record.Agreed) co_return;
  auto done = std::make_shared<bool>(false);
  auto request = std::make_shared<TermsPopupRequest>();
  request->SetCallbacks(
      [done](BFPopupRequest&) {
        // A fresh record, because the one loaded above lives in the routine's frame and goes with
        // it if the routine is stopped while the popup is open.
        TermsDataRecord agreed;
        agreed.Agreed = true;
        agreed.Save();
        *done = true;
      },
      // Refused: asked again at the next start.
      [done](BFPopupRequest&) { *done = true; });
  co_await WaitForAnswer(BFPopupHelper::RequestPopup(std::move(request)), done, "terms");
}

engine::Routine BFIntroSceneController::SaveIntegrityStep() {
  const BFLocalSaveManager* store = Store();
  if (store == nullptr || !store->DamagedSave()) co_return;
  // Taken once as text, so the log and the notice tell the same thing.
  const std::string what = store->DamagedSave()->Describe();
  engine::LogWarning("intro: the saved account could not be read. {}", what);
  auto done = std::make_shared<bool>(false);
  const bool opened = BFPopupHelper::ShowErrorPopup(
      BFPopupHelper::Text(NoticeTitleTextId), fmt::format("{}\n\n{}", BFPopupHelper::Text(DamagedAccountTextId), what),
      [done](BFPopupRequest&) { *done = true; });
  co_await WaitForAnswer(opened, done, "damaged account");
}

// Entered from BeginLoad, from a restart and from the retry after a failed login. The account is
// tested anew each time, so a retry creates one only while there is still no valid user data.
void BFIntroSceneController::StartLogin() {
  const BFLocalSaveManager* store = Store();
  if (store != nullptr && store->Account().IsValidUserData()) return SendLogin();
  std::weak_ptr<bool> alive = m_Alive;
  // Whatever the creation answers, the login follows and reports.
  BFRequestApi::CreateAccount([this, alive](BFPacket&) {
    // The lock fails once the controller is destroyed, and the flag reads false once it is
    // released but still held somewhere. In both cases the captured this is not touched.
    if (auto a = alive.lock(); a && *a) SendLogin();
  });
}

void BFIntroSceneController::SendLogin() {
  std::weak_ptr<bool> alive = m_Alive;
  BFRequestApi::Login([this, alive](BFPacket& response) {
    if (auto a = alive.lock(); a && *a) OnLoginResult(static_cast<const LoginResponse&>(response));
  });
}

void BFIntroSceneController::OnLoginResult(const LoginResponse& response) {
  if (!RestartParam) BFPurchaseHelper::RequestStoreProductsIfNeeded();
  if (!response.IsSuccess) {
    // An account that cannot be written cannot be made or logged in either: the save error's own
    // notice tells the player, and a retry here would only fail the same way.
    if (const BFLocalSaveManager* store = Store(); store != nullptr && store->IsSaveError()) return;
    const uint32_t message =
        response.ResultCode == NetworkLoginFailedCode ? NetworkLoginFailedTextId : LongtimeNoSeeTextId;
    std::weak_ptr<bool> alive = m_Alive;
    BFPopupHelper::ShowErrorPopup(BFPopupHelper::Text(NoticeTitleTextId), BFPopupHelper::Text(message),
                                  [this, alive](BFPopupRequest&) {
                                    // Closing the notice starts the login again, so the player
                                    // stays in this loop until a login succeeds or a save error
                                    // ends it.
                                    if (auto a = alive.lock(); a && *a) StartLogin();
                                  });
    return;
  }
  // Tested before the interrupted stage: a player with no cleared stage starts the first stage
  // anew even when a record of an interrupted one exists.
  if (BFProgressQuery::BestClearStageLevel() == 0) return EnterFirstStage();
  const BFLocalSaveManager* store = Store();
  // Resuming needs a last tried level other than 0, a record that matches it and a non-empty
  // command list. If one is lacking, the player goes to the lobby.
  if (store != nullptr && store->Account().OnlyClientData.LastTryStageLevel != 0) {
    const auto* record = BFLocalRecordStore::GetRecord<LocalStageInfoRecord>(LocalRecordKind::StageInfo);
    if (record != nullptr && CanResumeStage(*record) && !record->GetData().ExecuteCommandBytes.empty())
      return ResumeStage(*record);
  }
  GoToLobby();
}

// Checks only that the record is current; the caller tests for level 0 and for empty command
// bytes.
bool BFIntroSceneController::CanResumeStage(const LocalStageInfoRecord& record) {
  const BFLocalSaveManager* store = Store();
  if (store == nullptr) return false;
  const LocalStageInfoRecord::Data& data = record.GetData();
  // A record left from another stage is refused: with a last tried level of 57, a record of level
  // 56 is not resumed.
  if (store->Account().OnlyClientData.LastTryStageLevel != data.StageLevel) return false;
  // An interrupted daily stage whose day has passed is not played again.
  return !(data.FieldType == 1 && BFAccountLogic::IsDailyPuzzleReady());
}

void BFIntroSceneController::EnterFirstStage() {
  ResetLocalProgressFlags();
  IBFStageEntry* entry = IBFStageEntry::Get();
  if (entry == nullptr) {
    engine::LogError("intro: no stage entry is installed; the first stage cannot start");
    return GoToLobby();
  }
  BFStageLaunchRequest request;
  request.Variant = StageVariant::Normal;
  request.Level = BFProgressQuery::NextStageLevel();
  // When the table has no field for the level, the request keeps its default map id and is still
  // sent.
  if (const BFFieldCategory* fields = BFSingleton<BFFieldCategory>::Instance())
    if (const BFFieldData* field = fields->GetLevelFieldByLevel(0, request.Level))
      request.StageMapUID = field->StageMapUID;
  if (const BFPlayerState* player = BFSingleton<BFPlayerState>::Instance())
    request.WeaponUID = BFProgressQuery::EquipWeaponUid(*player);
  std::weak_ptr<bool> alive = m_Alive;
  entry->EnterStage(request, true, [this, alive](bool began) {
    // A refusal has shown its own notice; the player goes on in the lobby.
    if (auto a = alive.lock(); a && *a && !began) GoToLobby();
  });
}

void BFIntroSceneController::ResumeStage(const LocalStageInfoRecord& record) {
  IBFStageEntry* entry = IBFStageEntry::Get();
  // Copied: a refusal clears the record the bytes live in.
  const std::vector<uint8_t> bytes = record.GetData().ExecuteCommandBytes;
  // The answer comes back at once as a bool, not through a callback as with EnterStage. The record
  // must not be read after this call.
  if (entry == nullptr || !entry->ResumeStage(std::span<const uint8_t>(bytes))) GoToLobby();
}

void BFIntroSceneController::GoToLobby() {
  // The loading screen is still up from the switch into the Intro, so this switch only has to hide
  // it.
  ChangeScene(BFSceneType::InField, std::make_shared<DefaultSceneParam>(), false, LoadingShowType::OnlyHide);
}

void BFIntroSceneController::OnRelease() {
  *m_Alive = false;
  BFInputHelper::RemoveIfAny(this);
}
