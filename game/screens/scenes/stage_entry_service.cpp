/*
 * Turns the choice of a stage into a running InGame scene. The enter popups collect weapon and
 * boosts, their Play fills a launch request, the request API is asked by mode, and BFStageLauncher
 * makes a launch record from the answer. From the lobby that record switches scenes through
 * EnterStage; from inside a stage it is posted as a restart message instead. A null record means a
 * refused entry on both paths. m_Entering guards EnterStage alone, so the in-place path neither
 * sets nor checks it.
 */
#include "game/screens/scenes/stage_entry_service.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "game/core/game_constants.h"
#include "game/core/message_bus.h"
#include "game/core/scene_controller.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/local_record_store.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"
#include "game/player/packets.h"
#include "game/screens/popups/ingame_enter_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/shop_popups.h"
#include "game/screens/popups/stamina_short_popup.h"
#include "game/screens/popups/weapon_info_popup.h"
#include "game/stage/stage_launch_source.h"
#include "game/stage/stage_messages.h"
#include "game/toolkit/ui_loading.h"

namespace {

// The level of the account's road whose row plays the stage; 0 when none does.
int32_t LevelOfStage(uint32_t stageMapUid) {
  // Scans upward from 1, so the lowest level wins when several rows play the same map, and 0 stays
  // free to mean no match.
  for (int32_t level = 1; level <= GameConstants::MaxStageLevel; ++level) {
    const std::shared_ptr<BFFieldData> field = BFAccountLogic::GetLevelField(level);
    if (field != nullptr && field->StageMapUID == stageMapUid) return level;
  }
  return 0;
}

// Overwrites the stored play with zeros and an empty snapshot and saves at once. ResumeStage uses
// it when a snapshot yields no launch record, so that the same snapshot is not tried again.
void ClearStoredPlay() {
  if (auto* record = BFLocalRecordStore::GetRecord<LocalStageInfoRecord>(LocalRecordKind::StageInfo)) {
    record->SetStageInfo(0, 0, {});
    record->Save();
  }
}

// Owns the installed service; IBFStageEntry is handed just a raw pointer to it, so whoever
// replaces the object here must also update that pointer.
std::unique_ptr<BFStageEntryService>& Installed() {
  static std::unique_ptr<BFStageEntryService> service;
  return service;
}

}  // namespace

// Both callbacks are empty because nothing waits on this popup: the refusal itself reaches the
// caller as a null launch record.
void BFStageEntryService::ShowStaminaShort() {
  auto request = std::make_shared<StaminaShortPopupRequest>();
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  BFPopupHelper::RequestPopup(std::move(request));
}

void BFStageEntryService::ShowRequestFailed() { BFPopupHelper::ShowRequestFailedPopup(); }

void BFStageEntryService::OpenInfiniteEnterPopup() { BFOpenInfiniteEnterPopup(); }

void BFStageEntryService::OpenEnterPopup(int32_t level) {
  BFOpenStageEnterPopup(level, [level](uint32_t weapon, std::vector<uint32_t> boosts, uint32_t freeBoost) {
    // The entry is looked up when Play is pressed rather than captured when the popup opens,
    // because BFInstallStageEntry may have replaced the service in between. With no entry, the
    // popup just gets its Play back.
    IBFStageEntry* entry = IBFStageEntry::Get();
    if (entry == nullptr) return BFEndStageEnterPopup(false);
    BFStageLaunchRequest request;
    request.Level = level;
    request.WeaponUID = weapon;
    request.BoostItemUIDs = std::move(boosts);
    request.FreeBoostUID = freeBoost;
    entry->EnterStage(request, false, BFEndStageEnterPopup);
  });
}

namespace {
struct EnterPopupOptions {
  bool IsInfinite = false;
  bool IsGiveUp = false;
  ::StageDifficulty Difficulty = ::StageDifficulty::Normal;
  std::function<void()> OnClose;
};

// Shared opener of the plain, in-place and infinite popups. False means that no popup opened and
// that neither play nor OnClose will be called from it.
bool OpenEnterPopup(int32_t level, BFIngameEnterPlay play, EnterPopupOptions options) {
  std::shared_ptr<BFPopupRequest> request;
  // Generic because the two request types are filled through their concrete type and kept
  // afterwards by base pointer. It moves play out, so it may run just once per call.
  auto fill = [&](auto r) {
    r->ShowCloseButton = true;
    r->ShowLockBackground = true;
    r->StageLevel = level;
    r->IsInfinite = options.IsInfinite;
    r->IsGiveUp = options.IsGiveUp;
    r->StageDifficulty = options.Difficulty;
    r->OnPlay = std::move(play);
    request = std::move(r);
  };
  if (BFAccountLogic::IsLegacyAccount())
    fill(std::make_shared<IngameEnterPopupRequest>());
  else
    fill(std::make_shared<IngameEnterNoWeaponPopupRequest>());
  // OnClose is copied into the callback because options is gone once this function returns, long
  // before the popup closes.
  request->SetCallbacks([](BFPopupRequest&) {},
                        [close = options.OnClose](BFPopupRequest&) {
                          // Plain and infinite popups set no OnClose, and calling an empty
                          // std::function throws.
                          if (close) close();
                        });
  if (BFPopupHelper::RequestPopup(std::move(request))) return true;
  engine::LogWarning("the stage-enter popup of level {} did not open", level);
  return false;
}

::StageDifficulty DifficultyOfLevel(int32_t level) {
  // Falls back to Normal when the level has no field row, the stage table does not exist or the
  // table lacks the map.
  const std::shared_ptr<BFFieldData> field = BFAccountLogic::GetLevelField(level);
  BFStageCategory* stages = BFSingleton<BFStageCategory>::Instance();
  const auto stage = field != nullptr && stages != nullptr ? stages->GetStageByUID(field->StageMapUID) : nullptr;
  return stage != nullptr ? stage->StageType : ::StageDifficulty::Normal;
}

void LeaveStage() { BFMessageHelper::Post(std::make_shared<StageLeaveMessage>(false)); }

// The enter request of the mode; `answer` gets the launch record, or none after the refusal's
// popup.
void SendEnterRequest(const BFStageLaunchRequest& request, IBFStageLaunchPopups* popups,
                      std::function<void(std::shared_ptr<StageStartInfo>)> answer) {
  // Each request gets its own source, kept alive by the answer callback until the answer has been
  // handled.
  auto source = std::make_shared<BFStageLaunchSource>();
  if (request.StageKind == StageKind::Daily) {
    BFRequestApi::EnterDailyStage(
        request.IsRetry, request.BoostItemUIDs, request.FreeBoostUID, [source, popups, answer](BFPacket& r) {
          answer(BFStageLauncher::FromDailyStageResponse(*source, popups, static_cast<EnterDailyStageResponse&>(r)));
        });
  } else if (request.IsInfinite) {
    BFRequestApi::EnterInfiniteStage(request.IsRetry, request.WeaponUID, request.BoostItemUIDs, request.FreeBoostUID,
                                     [source, popups, answer](BFPacket& r) {
                                       answer(BFStageLauncher::FromInfiniteStageResponse(
                                           *source, popups, static_cast<EnterInfiniteStageResponse&>(r)));
                                     });
  } else {
    // A level in the request wins over its map. Level 12 is sent as it is, while level 0 with the
    // map of level 7 sends 7.
    const int32_t level = request.Level != 0 ? request.Level : LevelOfStage(request.StageMapUID);
    BFRequestApi::EnterNormalStage(
        level, request.WeaponUID, true, request.IsRetry, false, request.BoostItemUIDs, request.FreeBoostUID,
        [source, popups, answer](BFPacket& r) {
          answer(BFStageLauncher::FromNormalStageResponse(*source, popups, static_cast<EnterNormalStageResponse&>(r)));
        });
  }
}
}  // namespace

bool BFOpenStageEnterPopup(int32_t level, BFIngameEnterPlay play) { return OpenEnterPopup(level, std::move(play), {}); }

bool BFOpenInPlaceEnterPopup(const BFStageLaunchRequest& base, bool isRetry, bool isGiveUp) {
  // Play and close both end the popup; whichever comes first decides, once.
  auto decided = std::make_shared<bool>(false);
  // The close callback and Play share the decided flag through a shared_ptr, since both outlive
  // this function. Once Play has set it, a close that follows no longer leaves the stage, even
  // while the server's answer is awaited.
  EnterPopupOptions options;
  options.IsInfinite = base.IsInfinite;
  options.IsGiveUp = isGiveUp;
  // Infinite play is shown as Normal without looking its level up among the road's rows.
  options.Difficulty = base.IsInfinite ? ::StageDifficulty::Normal : DifficultyOfLevel(base.Level);
  options.OnClose = [decided] {
    if (*decided) return;
    *decided = true;
    LeaveStage();
  };
  BFStageLaunchRequest request = base;
  request.IsRetry = isRetry;
  auto play = [decided, request, isRetry](uint32_t weapon, std::vector<uint32_t> boosts, uint32_t freeBoost) {
    if (*decided) return;
    *decided = true;
    BFStageLaunchRequest chosen = request;
    chosen.WeaponUID = weapon;
    chosen.BoostItemUIDs = std::move(boosts);
    chosen.FreeBoostUID = freeBoost;
    // The service doubles as the launcher's popup interface. The cast gives null when no entry is
    // installed or when it is of another class.
    auto* service = dynamic_cast<BFStageEntryService*>(IBFStageEntry::Get());
    SendEnterRequest(chosen, service, [isRetry](std::shared_ptr<StageStartInfo> info) {
      if (info == nullptr) {
        LeaveStage();
      } else {
        BFMessageHelper::Post(std::make_shared<StageRestartMessage>(isRetry, isRetry, std::move(info)));
      }
      // Passes true after a refusal as well: the stage is restarting or being left by now, so the
      // popup has to go and its Play is not given back.
      BFEndStageEnterPopup(true);
    });
  };
  if (OpenEnterPopup(request.Level, std::move(play), std::move(options))) return true;
  // With no popup there is no Play or close to decide the outcome, so the stage is left from here.
  LeaveStage();
  return false;
}

bool BFOpenInfiniteEnterPopup() {
  IBFStageEntry* entry = IBFStageEntry::Get();
  const BFLocalSaveManager* store = BFAccountLogic::Store();
  // Without a save store the popup is still requested, with level 0.
  const int32_t level = store != nullptr ? store->Account().OnlyClientData.InfiniteStageLevel : 0;
  EnterPopupOptions options;
  options.IsInfinite = true;
  return OpenEnterPopup(
      level,
      [entry](uint32_t weapon, std::vector<uint32_t> boosts, uint32_t freeBoost) {
        // The captured pointer is used only while it is still the installed entry. The comparison
        // never dereferences it, so an entry replaced in the meantime is not touched.
        if (entry == nullptr || IBFStageEntry::Get() != entry) return BFEndStageEnterPopup(false);
        BFStageLaunchRequest request;
        request.IsInfinite = true;
        request.WeaponUID = weapon;
        request.BoostItemUIDs = std::move(boosts);
        request.FreeBoostUID = freeBoost;
        entry->EnterStage(request, false, BFEndStageEnterPopup);
      },
      std::move(options));
}

void BFEndStageEnterPopup(bool switched) {
  // Handles both kinds of popup because the caller does not know which one the account got. On
  // failure, a kind that is not open is passed over.
  for (const BFPopupType type : {BFPopupType::IngameEnter, BFPopupType::IngameEnter_noweapon}) {
    if (switched)
      BFPopupHelper::ClosePopup(type);
    else if (auto* popup = BFPopupHelper::GetPopup<BFIngameEnterPopupBase>(type))
      popup->EndPlayPending();
  }
}

bool BFStageEntryService::SwitchToStage(std::shared_ptr<StageStartInfo> info, bool delayedLoading) {
  BFSceneFrameworkManager* manager = BFSingleton<BFSceneFrameworkManager>::Instance();
  // Checked before the loading screen is touched, so a refused entry leaves its loading type as it
  // was.
  if (info == nullptr || manager == nullptr) return false;
  // The picture the loading screen shows until the stage draws whole (else it shows nothing).
  if (BFUILoading* loading = BFUILoading::Get()) loading->SetLoadingType(BFLoadingType::FieldToSingle, info->Level, 0u);
  // The record is moved away here, so anything read from it, such as the level for the loading
  // picture, must be read before.
  return manager->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), delayedLoading,
                            LoadingShowType::All);
}

void BFStageEntryService::EnterStage(const BFStageLaunchRequest& request, bool delayedLoading,
                                     std::function<void(bool)> done) {
  // The second caller gets its false at once, while the first caller's done stays in place for the
  // pending answer.
  if (m_Entering) {
    engine::LogWarning("BFStageEntryService: a stage entry is already waiting for its answer");
    if (done) done(false);
    return;
  }
  // Set before sending, so that an answer delivered inside the request call itself can clear it
  // again.
  m_Entering = true;
  // Answers at most once whatever the sender does; a missing answer leaves the entry waiting.
  auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
  auto answer = [this, finish, delayedLoading](std::shared_ptr<StageStartInfo> info) {
    // Cleared before done is called, so that done may start another entry straight away.
    m_Entering = false;
    const bool switched = SwitchToStage(std::move(info), delayedLoading);
    // The shared function is emptied before it is called. Copies of answer all see the same
    // holder, so done cannot be called twice.
    if (std::function<void(bool)> f = std::exchange(*finish, {})) f(switched);
  };
  // Daily is tested first and so wins over IsInfinite. Its request sends neither weapon nor level.
  if (request.StageKind == StageKind::Daily) {
    BFRequestApi::EnterDailyStage(
        request.IsRetry, request.BoostItemUIDs, request.FreeBoostUID, [this, answer](BFPacket& r) {
          answer(BFStageLauncher::FromDailyStageResponse(m_Source, this, static_cast<EnterDailyStageResponse&>(r)));
        });
  } else if (request.IsInfinite) {
    BFRequestApi::EnterInfiniteStage(
        request.IsRetry, request.WeaponUID, request.BoostItemUIDs, request.FreeBoostUID, [this, answer](BFPacket& r) {
          answer(
              BFStageLauncher::FromInfiniteStageResponse(m_Source, this, static_cast<EnterInfiniteStageResponse&>(r)));
        });
  } else {
    const int32_t level = request.Level != 0 ? request.Level : LevelOfStage(request.StageMapUID);
    BFRequestApi::EnterNormalStage(
        level, request.WeaponUID, true, request.IsRetry, false, request.BoostItemUIDs, request.FreeBoostUID,
        [this, answer](BFPacket& r) {
          answer(BFStageLauncher::FromNormalStageResponse(m_Source, this, static_cast<EnterNormalStageResponse&>(r)));
        });
  }
}

// Starts from the stored snapshot without asking the server and without setting m_Entering. A
// snapshot that gives no record is wiped; if just the scene switch fails, the stored play is kept
// and false is returned.
bool BFStageEntryService::ResumeStage(std::span<const uint8_t> snapshot) {
  std::shared_ptr<StageStartInfo> info =
      BFStageLauncher::FromPlaySnapshot(m_Source, StageStartMode::LoadLastStage, snapshot);
  if (info == nullptr) {
    ClearStoredPlay();
    return false;
  }
  return SwitchToStage(std::move(info), false);
}

void BFInstallStageEntry() {
  std::unique_ptr<BFStageEntryService>& service = Installed();
  // Detached first because the assignment below destroys the old service, and IBFStageEntry::Get
  // must not return a freed object in between.
  if (IBFStageEntry::Get() == service.get()) IBFStageEntry::Set(nullptr);
  service = std::make_unique<BFStageEntryService>();
  IBFStageEntry::Set(service.get());
  BFRegisterIngameEnterTemplates();
  BFIngameEnterPopupBase::SetBoostShopOpener(&BFPopup_BoostShop::Open);
  BFIngameEnterPopupBase::SetWeaponInfoOpener(&BFPopup_WeaponInfo::Open);
}
