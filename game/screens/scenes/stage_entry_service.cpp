#include "game/screens/scenes/stage_entry_service.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "game/core/game_constants.h"
#include "game/core/scene_controller.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/player/account_logic.h"
#include "game/player/local_record_store.h"
#include "game/player/local_server.h"
#include "game/player/packets.h"
#include "game/screens/popups/ingame_enter_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/shop_popups.h"
#include "game/screens/popups/stamina_short_popup.h"
#include "game/screens/popups/weapon_info_popup.h"

namespace {

// The level of the account's road whose row plays the stage; 0 when none does.
int32_t LevelOfStage(uint32_t stageMapUid) {
  for (int32_t level = 1; level <= GameConstants::MaxStageLevel; ++level) {
    const std::shared_ptr<BFFieldData> field = BFAccountLogic::GetLevelField(level);
    if (field != nullptr && field->StageMapUID == stageMapUid) return level;
  }
  return 0;
}

void ClearStoredPlay() {
  if (auto* record = BFLocalRecordStore::GetRecord<LocalStageInfoRecord>(LocalRecordKind::StageInfo)) {
    record->SetStageInfo(0, 0, {});
    record->Save();
  }
}

std::unique_ptr<BFStageEntryService>& Installed() {
  static std::unique_ptr<BFStageEntryService> service;
  return service;
}

}  // namespace

void BFStageEntryService::ShowStaminaShort() {
  auto request = std::make_shared<StaminaShortPopupRequest>();
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  BFPopupHelper::RequestPopup(std::move(request));
}

void BFStageEntryService::ShowRequestFailed() { BFPopupHelper::ShowRequestFailedPopup(); }

void BFStageEntryService::OpenEnterPopup(int32_t level) {
  BFOpenStageEnterPopup(level, [level](uint32_t weapon, std::vector<uint32_t> boosts, uint32_t freeBoost) {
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

bool BFOpenStageEnterPopup(int32_t level, BFIngameEnterPlay play) {
  std::shared_ptr<BFPopupRequest> request;
  auto fill = [&](auto r) {
    r->ShowCloseButton = true;
    r->ShowLockBackground = true;
    r->StageLevel = level;
    r->OnPlay = std::move(play);
    request = std::move(r);
  };
  if (BFAccountLogic::IsLegacyAccount())
    fill(std::make_shared<IngameEnterPopupRequest>());
  else
    fill(std::make_shared<IngameEnterNoWeaponPopupRequest>());
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  if (BFPopupHelper::RequestPopup(std::move(request))) return true;
  engine::LogWarning("the stage-enter popup of level {} did not open", level);
  return false;
}

void BFEndStageEnterPopup(bool switched) {
  for (const BFPopupType type : {BFPopupType::IngameEnter, BFPopupType::IngameEnter_noweapon}) {
    if (switched)
      BFPopupHelper::ClosePopup(type);
    else if (auto* popup = BFPopupHelper::GetPopup<BFIngameEnterPopupBase>(type))
      popup->EndPlayPending();
  }
}

bool BFStageEntryService::SwitchToStage(std::shared_ptr<StageStartInfo> info, bool delayedLoading) {
  BFSceneFrameworkManager* manager = BFSingleton<BFSceneFrameworkManager>::Instance();
  if (info == nullptr || manager == nullptr) return false;
  return manager->NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(std::move(info)), delayedLoading,
                            LoadingShowType::All);
}

void BFStageEntryService::EnterStage(const BFStageLaunchRequest& request, bool delayedLoading,
                                     std::function<void(bool)> done) {
  if (m_Entering) {
    engine::LogWarning("BFStageEntryService: a stage entry is already waiting for its answer");
    if (done) done(false);
    return;
  }
  m_Entering = true;
  // Answers at most once whatever the sender does; a missing answer leaves the entry waiting.
  auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
  auto answer = [this, finish, delayedLoading](std::shared_ptr<StageStartInfo> info) {
    m_Entering = false;
    const bool switched = SwitchToStage(std::move(info), delayedLoading);
    if (std::function<void(bool)> f = std::exchange(*finish, {})) f(switched);
  };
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
  if (IBFStageEntry::Get() == service.get()) IBFStageEntry::Set(nullptr);
  service = std::make_unique<BFStageEntryService>();
  IBFStageEntry::Set(service.get());
  BFRegisterIngameEnterTemplates();
  BFIngameEnterPopupBase::SetBoostShopOpener(&BFPopup_BoostShop::Open);
  BFIngameEnterPopupBase::SetWeaponInfoOpener(&BFPopup_WeaponInfo::Open);
}
