// Entering a stage as the running game does: the stage-enter popup over the lobby, Play touched
// through the colliders, the enter request to the local server, and the InGame scene loaded with
// the stage the answer names; a refusal and a stored play that no longer fits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/data_folder.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "game/core/game_constants.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/ui_root.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/local_record_store.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/response_applier.h"
#include "game/screens/popups/ingame_enter_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/ingame_popup_flow_services.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/screens/scenes/stage_entry_service.h"
#include "game/stage/ingame_board_util.h"
#include "game/stage/ingame_command_log.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/play_snapshot.h"
#include "tests/support/devtools/stage_entry_scene.h"
#include "tests/support/stage/content_stage.h"

namespace {

// These values tie the tables, the account and the expectations together: the stage UID is
// published and then looked for in the start info, the two boosters fill both the item table and
// the UID list, and heart times are written relative to kNow, which is also the time the stage
// scene is given.
constexpr uint32_t kStageUid = 1013;
constexpr uint32_t kHammer = 300001, kBomb = 300002;
constexpr int64_t kNow = 1'800'000'000;

// Fixture for entering a stage against a local account. The tables and the player are filled
// first, then a test opens an enter popup through IBFStageEntry, taps its Play and runs frames
// until the stage scene is up. Results are read from three places: the start info of the scene,
// the account in memory and the account as saved.
class StageEntryTest : public ::testing::Test {
 protected:
  StageEntryTest() { SetUpTablesAndAccount(); }

  // Kept apart from the constructor because ASSERT_TRUE returns from its function, which a
  // constructor does not allow. It runs after the member initialisers, so m_Stage is already
  // usable here.
  void SetUpTablesAndAccount() {
    auto contents = std::make_shared<BFContentsCommonCategory>();
    contents->HeartFillIntervalSec = 1800;
    contents->HeartMaxCount = 5;
    contents->UseBoostStartLevel = 1;
    BFSingleton<BFContentsCommonCategory>::SetInstance(contents);
    auto items = std::make_shared<BFItemCategory>();
    auto weapon = std::make_shared<BFItemData_Weapon>();
    weapon->UID = GameConstants::DefaultWeaponUID;
    items->Datas.Add(weapon->UID, weapon);
    for (uint32_t uid : {kHammer, kBomb}) {
      auto boost = std::make_shared<BFItemData_Boost>();
      boost->UID = uid;
      boost->IconSprite = "icon_star";
      items->Datas.Add(uid, boost);
    }
    BFSingleton<BFItemCategory>::SetInstance(items);
    // Only the default weapon is listed; the older-account test widens this list and adds the
    // matching item and table row itself.
    GameConstants::WeaponItemUIDList = {GameConstants::DefaultWeaponUID};
    GameConstants::BoostItemUIDList = {kHammer, kBomb};
    PublishContentStageAtLevels(kStageUid, 3);

    m_Store = m_Stage.NewAccount();  // a newer account: the popup without weapons
    // A reference into the live account, so these writes change what the store holds without a
    // separate set call.
    BFLocalUserData& u = m_Store->Account().UserData;
    u.WeaponCount01 = 1;
    u.BoostCount01 = 2;
    u.BestClearStageLevel = 2;
    // The heart count follows from this time: 5400 s have passed at 1800 s a heart, which gives 3,
    // under the cap of 5. One entry therefore leaves 2.
    u.HeartModifyTimeSec = kNow - 3 * 1800;  // 3 hearts
    ASSERT_TRUE(BFLocalRecordStore::Init());
    auto player = std::make_shared<BFPlayerState>();
    BFSingleton<BFPlayerState>::SetInstance(player);
    player->Reset();
    // The player's modules are filled by hand to agree with the account above: two hammers and one
    // default weapon.
    player->GetModule<BFItemModule>()->SetItem(kHammer, 2, false);
    player->GetModule<BFItemModule>()->SetItem(GameConstants::DefaultWeaponUID, 1, false);
  }

  template <class P>
  bool FramesUntil(P predicate, int limit = 900) {
    return m_Stage.Screens().FramesUntil(predicate, limit);
  }
  void Tap(const engine::GameObject* object) { m_Stage.Screens().Tap(object); }
  // Gives null both for a null popup and for a path that is not there, so a caller can look up a
  // child without checking the popup first.
  static engine::GameObject* Find(const engine::Component* popup, std::string_view path) {
    const engine::Transform* t = popup != nullptr ? popup->GetTransform()->Find(path) : nullptr;
    return t != nullptr ? t->GetGameObject() : nullptr;
  }
  BFPopup_IngameEnter_noweapon* OpenPopup(int32_t level) {
    IBFStageEntry* entry = IBFStageEntry::Get();
    EXPECT_NE(entry, nullptr);
    entry->OpenEnterPopup(level);
    // The popup is looked up only after 30 frames, which gives it time to load and show.
    m_Engine->RunFrames(30);
    return BFPopupHelper::GetPopup<BFPopup_IngameEnter_noweapon>(BFPopupType::IngameEnter_noweapon);
  }
  bool InStage() const { return m_Stage.InStage(); }
  BFLocalData_Account Saved() { return m_Stage.Saved(); }

  // Declared before m_Stage because the callback below writes to it; members are initialised in
  // the order they are declared.
  int m_EnterAnswers = 0;
  // The callback sees the local server's responses and counts only those to an enter request, so
  // other traffic does not disturb the tests' count of one.
  velmira_testing::StageEntryScene m_Stage{kNow, [this](BFPacket& response) {
                                             if (response.PacketType == BFPacketType::EnterNormalStage)
                                               ++m_EnterAnswers;
                                           }};
  // Taken from m_Stage, so it has to stay below it in the class.
  engine::Engine* m_Engine = &m_Stage.Engine();
  std::shared_ptr<BFLocalSaveManager> m_Store;
};

TEST_F(StageEntryTest, PlayOnTheEnterPopupSpendsOneHeartOnceAndStartsTheStageItNames) {
  BFPopup_IngameEnter_noweapon* popup = OpenPopup(2);
  ASSERT_TRUE(popup && popup->IsShow());
  // Slot 0000 is the hammer, first in BoostItemUIDList, which is why the start info is expected to
  // carry kHammer.
  Tap(Find(popup, "Window/Boosts/0000/Back"));
  ASSERT_TRUE(popup->BoostSlots()[0]->IsUse());
  engine::GameObject* play = Find(popup, "Window/Play/Normal");
  Tap(play);
  Tap(play);  // a second touch while the stage loads
  // Checked before waiting for the stage and again after it, so a late second request would show
  // up as well.
  EXPECT_EQ(m_EnterAnswers, 1) << "one enter request";
  ASSERT_TRUE(FramesUntil([&] { return InStage(); }));
  EXPECT_EQ(m_EnterAnswers, 1);
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::IngameEnter_noweapon));

  std::shared_ptr<const StageStartInfo> info = m_Stage.Scene()->StartInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Level, 2);
  EXPECT_EQ(info->FieldUID, 702u);
  EXPECT_EQ(info->StageMap.StageUid, kStageUid);
  // Marks a stage begun afresh, in contrast to the stored play resumed in a later test.
  EXPECT_EQ(info->IsNewStart, 1);
  ASSERT_EQ(info->PlayerSetup.BoostItemList.size(), 1u);
  EXPECT_EQ(info->PlayerSetup.BoostItemList[0].UID, kHammer);
  EXPECT_EQ(info->PlayerSetup.WeaponList[0].UID, GameConstants::DefaultWeaponUID);

  // Spent once, and on disk.
  EXPECT_EQ(BFAccountLogic::HeartCount(), 2);
  // Read back from the save, not from memory. The heart time is compared with the live account,
  // and the booster count has gone from 2 to 1.
  const BFLocalData_Account saved = Saved();
  EXPECT_EQ(saved.UserData.HeartModifyTimeSec, m_Store->Account().UserData.HeartModifyTimeSec);
  EXPECT_EQ(saved.UserData.BoostCount01, 1);
  EXPECT_EQ(saved.OnlyClientData.LastTryStageLevel, 2);
  // The device keeps the entered level for the losses in a row.
  EXPECT_EQ(BFLocalRecordStore::GetRecord<LocalPlayerRecord>(LocalRecordKind::Player)->GetLastStageEnterLevel(), 2);
}

TEST_F(StageEntryTest, AnEntryRefusedForWantOfHeartsOffersHeartsAndPlayWorksAgain) {
  // With no time passed since kNow, 0 s at 1800 s a heart gives 0 hearts.
  m_Store->Account().UserData.HeartModifyTimeSec = kNow;  // none left
  BFPopup_IngameEnter_noweapon* popup = OpenPopup(2);
  ASSERT_TRUE(popup);
  Tap(Find(popup, "Window/Play/Normal"));
  m_Engine->RunFrames(30);
  EXPECT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::StaminaShort));
  // The refusal must leave the run outside the stage as well as raise the hearts popup.
  EXPECT_NE(m_Stage.Manager()->CurrentSceneType(), BFSceneType::InGame);
  EXPECT_FALSE(popup->IsPlayPending()) << "the next Play may try again";
  // A refused entry leaves the boosters at the 2 the fixture gave.
  EXPECT_EQ(m_Store->Account().UserData.BoostCount01, 2);
}

TEST_F(StageEntryTest, AnOlderAccountIsOfferedTheWeaponPopup) {
  // One below the limit is the newest account that still counts as older, so this tests the edge
  // of the choice between the two popups.
  m_Store->Account().UserData.CreateVersionNumber = GameConstants::LegacyAccountVersion - 1;
  auto legacyWeapon = std::make_shared<BFItemData_Weapon>();
  legacyWeapon->UID = GameConstants::LegacyDefaultWeaponUID;
  // The older weapon has to be known in three places: the item table, the weapon UID list and the
  // player's own items.
  BFSingleton<BFItemCategory>::Instance()->Datas.Add(legacyWeapon->UID, legacyWeapon);
  GameConstants::WeaponItemUIDList = {GameConstants::LegacyDefaultWeaponUID, GameConstants::DefaultWeaponUID};
  BFSingleton<BFPlayerState>::Instance()->GetModule<BFItemModule>()->SetItem(GameConstants::LegacyDefaultWeaponUID, 1,
                                                                             false);
  IBFStageEntry::Get()->OpenEnterPopup(3);
  m_Engine->RunFrames(30);
  EXPECT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::IngameEnter));
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::IngameEnter_noweapon));
  auto* popup = BFPopupHelper::GetPopup<BFPopup_IngameEnter>(BFPopupType::IngameEnter);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->m_CloseBtnGroup.Get()->ActiveSelf()) << "opened from the lobby, it can be closed";

  // Its Play enters the stage with the equipped weapon (an older account's own first weapon) and
  // the chosen booster.
  Tap(Find(popup, "Window/Boosts/0000"));
  ASSERT_TRUE(popup->BoostSlots()[0]->IsUse());
  Tap(Find(popup, "Window/Play/Normal"));
  EXPECT_EQ(m_EnterAnswers, 1) << "one enter request";
  ASSERT_TRUE(FramesUntil([&] { return InStage(); }));
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::IngameEnter));
  std::shared_ptr<const StageStartInfo> info = m_Stage.Scene()->StartInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Level, 3);
  // The player owns two weapons here, but the stage is given just the equipped one.
  ASSERT_EQ(info->PlayerSetup.WeaponList.size(), 1u);
  EXPECT_EQ(info->PlayerSetup.WeaponList[0].UID, GameConstants::LegacyDefaultWeaponUID);
  ASSERT_EQ(info->PlayerSetup.BoostItemList.size(), 1u);
  EXPECT_EQ(info->PlayerSetup.BoostItemList[0].UID, kHammer);
  EXPECT_EQ(Saved().UserData.BoostCount01, 1);
}

TEST_F(StageEntryTest, AStoredPlayResumesItsStageAndOneThatNoLongerFitsIsCleared) {
  IBFStageEntry* entry = IBFStageEntry::Get();
  // Holds the record itself, so the check after ResumeStage sees what the call did to it.
  auto* stored = BFLocalRecordStore::GetRecord<LocalStageInfoRecord>(LocalRecordKind::StageInfo);
  const std::vector<uint8_t> junk = {1, 2, 3};
  stored->SetStageInfo(0, 2, junk);
  // Three bytes are no valid snapshot: the call reports false and also empties the stored
  // commands, so the same bytes are not offered again.
  EXPECT_FALSE(entry->ResumeStage(junk));
  EXPECT_TRUE(stored->GetData().ExecuteCommandBytes.empty());

  BFStageLaunchSource source;
  BFStageLaunchRequest request;
  request.StageMapUID = kStageUid;
  request.WeaponUID = GameConstants::DefaultWeaponUID;
  // A real start of level 3 is built first, since the snapshot is made from it.
  const auto fresh = BFStageLauncher::Build(source, source.GetLevelField(3).get(), request);
  ASSERT_NE(fresh, nullptr);
  IngameCommandLog log;
  // The log is empty, so the play has no commands to repeat. The seed 4321 is an arbitrary marker
  // that has to come out again as RandomSeed in the resumed start info.
  auto snapshot = BFBoardUtil::BuildPlaySnapshot(fresh.get(), &log, 4321, 12);
  // Set before encoding, so that the bytes carry the running build's number.
  snapshot->Version = BFAppEnvironment::BuildNumber;
  ASSERT_TRUE(entry->ResumeStage(PlaySnapshotCodec::Encode(*snapshot)));
  ASSERT_TRUE(FramesUntil([&] { return InStage(); }));
  const auto info = m_Stage.Scene()->StartInfo();
  EXPECT_EQ(info->StartMode, StageStartMode::LoadLastStage);
  EXPECT_EQ(info->Level, 3);
  EXPECT_EQ(info->RandomSeed, 4321);
}

}  // namespace

// The stage's result reaches the game server through the scene's services: a clear counts the
// level and a failure clears the entered level, both on disk before anything else happens.
TEST_F(StageEntryTest, AClearOrAFailureOfTheEnteredStageIsCountedAndSaved) {
  // Lowered from the fixture's 2 so that clearing level 2 has something to change: the saved best
  // level must go from 1 to 2.
  m_Store->Account().UserData.BestClearStageLevel = 1;
  BFPopup_IngameEnter_noweapon* popup = OpenPopup(2);
  ASSERT_TRUE(popup && popup->IsShow());
  Tap(Find(popup, "Window/Play/Normal"));
  ASSERT_TRUE(FramesUntil([&] { return InStage(); }));
  BFIngameLogicManager* logic = m_Stage.Scene()->Logic();
  ASSERT_NE(logic, nullptr);
  // Entering alone must not count as a clear; this fixes the starting point for the check further
  // down.
  ASSERT_EQ(Saved().UserData.BestClearStageLevel, 1);

  BFIngamePopupFlowServices services;
  // The services are handed pointers into the running stage's logic, so the scene has to stay
  // loaded while they are in use.
  services.SetPlayState(&logic->Stage.PlayState);
  services.SetLogic(logic);
  // Entering had saved 2 as the last tried level, and reporting the failure brings it back to 0.
  services.ReportStageFailure();
  EXPECT_EQ(Saved().OnlyClientData.LastTryStageLevel, 0) << "the failure is on disk";

  int answers = 0;
  bool counted = false;
  // No frame is run between the request and the checks, so the answer has to arrive within the
  // call, and exactly once.
  services.RequestClearStage([&](bool ok) {
    ++answers;
    counted = ok;
  });
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(counted);
  EXPECT_EQ(Saved().UserData.BestClearStageLevel, 2) << "the clear is on disk when it answers";
  EXPECT_EQ(BFLocalRecordStore::GetRecord<LocalPlayerRecord>(LocalRecordKind::Player)->GetLastStageEnterLevel(), 0);

  // Neither a play state nor a logic is set on this one.
  BFIngamePopupFlowServices detached;
  bool refused = true;
  detached.RequestClearStage([&](bool ok) { refused = !ok; });
  EXPECT_TRUE(refused) << "with no stage there is nothing to count";
}
