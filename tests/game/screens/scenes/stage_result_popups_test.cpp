// A stage's end as the player meets it: entered from the stage-enter popup over a save of its
// own, played by drags on the block widgets, and answered by touches on the result popups'
// buttons through the colliders. The local server decides every revival and every purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/online/analytics_service.h"
#include "engine/render/camera.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/core/input_helper.h"
#include "game/core/input_locker.h"
#include "game/core/loading_screen.h"
#include "game/core/main.h"
#include "game/core/message_bus.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/ui_root.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/reward_drop_records.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/data/tutorial_records.h"
#include "game/player/account_logic.h"
#include "game/player/local_record_store.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/response_applier.h"
#include "game/player/tutorial_progress.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/presentation/sound/sound_player.h"
#include "game/presentation/view/ui_block.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/mission_target.h"
#include "game/rules/model/stage_play_state.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/character_model_object.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/ingame/ingame_top_info.h"
#include "game/screens/ingame/skill_buttons.h"
#include "game/screens/popups/ingame_enter_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/ingame_popup_flow_services.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/screens/scenes/screens_boot.h"
#include "game/screens/scenes/stage_entry_service.h"
#include "game/screens/tutorial/tutorial_step_player.h"
#include "game/services/analytics.h"
#include "game/services/attribution.h"
#include "game/services/online_services.h"
#include "game/stage/ingame_board_util.h"
#include "game/stage/ingame_command_log.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/ingame_player.h"
#include "game/stage/play_snapshot.h"
#include "game/stage/stage_launch_source.h"
#include "game/stage/stage_launcher.h"
#include "game/stage/stage_messages.h"
#include "tests/support/devtools/stage_entry_scene.h"

#include <fstream>
#include <functional>
#include "game/screens/popups/shop_popups.h"
#include "game/toolkit/ui_reuse_grid.h"
#include "tests/support/screens/matching_swap.h"
#include "tests/support/stage/content_stage.h"

namespace {

constexpr uint32_t kStageUid = 1013;
constexpr uint32_t kPotion = 310001;
constexpr int64_t kNow = 1'800'000'000;
constexpr int32_t kRevivalCost = 300;
constexpr int32_t kRevivalMoves = 5;
constexpr int32_t kLevel = 2;
// A skill used at once, on blocks of its own choosing.
constexpr uint32_t kShuffleSkill = 5003;
// The weapon's skill: tapped into use once charged, on blocks of its own choosing.
constexpr uint32_t kWeaponSkill = 5004;
constexpr uint32_t kPotionShopRow = 901;
constexpr int32_t kPotionPrice = 100;
constexpr int32_t kPotionPack = 3;

class StageResultPopupsTest : public ::testing::Test {
 protected:
  StageResultPopupsTest() { SetUpTablesAndAccount(); }
  ~StageResultPopupsTest() override {
    if (!m_AnalyticsFile.empty()) {
      BFAnalytics::Release();
      BFOnlineServices::Install({});
    }
    BFSingleton<BFSkillCategory>::SetInstance(nullptr);
    BFSingleton<BFShopCategory>::SetInstance(nullptr);
    BFSingleton<BFRewardDropCategory>::SetInstance(nullptr);
  }

  void SetUpTablesAndAccount() {
    auto contents = std::make_shared<BFContentsCommonCategory>();
    contents->HeartFillIntervalSec = 1800;
    contents->HeartMaxCount = 5;
    contents->RevivalCost = kRevivalCost;
    contents->RevivalMoveTurn = kRevivalMoves;
    contents->IngameClearStartRewardCountNormal = 2;
    contents->IngameClearRewardGoldNormal = 40;
    BFSingleton<BFContentsCommonCategory>::SetInstance(contents);
    auto items = std::make_shared<BFItemCategory>();
    auto weapon = std::make_shared<BFItemData_Weapon>();
    weapon->UID = GameConstants::DefaultWeaponUID;
    weapon->SkillRefUIDList = {kWeaponSkill};
    weapon->CollectBlockType = BlockColor::Red;
    weapon->CollectBlockCount = 30;
    items->Datas.Add(weapon->UID, weapon);
    auto potion = std::make_shared<BFItemData_Consume>();
    potion->UID = kPotion;
    potion->SkillRefUID = kShuffleSkill;
    items->Datas.Add(kPotion, potion);
    BFSingleton<BFItemCategory>::SetInstance(items);
    GameConstants::WeaponItemUIDList = {GameConstants::DefaultWeaponUID};
    GameConstants::ConsumeItemUIDList = {kPotion};
    PublishContentStageAtLevels(kStageUid, 3);
    auto skills = std::make_shared<BFSkillCategory>();
    auto shuffle = std::make_shared<BFSkillData>();
    shuffle->UID = kShuffleSkill;
    shuffle->ActivateType = BFSkillActivateType::Immediate;
    shuffle->ApplyType = BFSkillApplyType::SelectRandom;
    shuffle->BehaviourType = BFSkillEffectType::BlockDestroyOnce;
    skills->Datas.Add(shuffle->UID, shuffle);
    auto blast = std::make_shared<BFSkillData>(*shuffle);
    blast->UID = kWeaponSkill;
    blast->ActivateType = BFSkillActivateType::Select;
    skills->Datas.Add(blast->UID, blast);
    BFSingleton<BFSkillCategory>::SetInstance(skills);
    // The consumable shop sells the potion in packs of three.
    auto drops = std::make_shared<BFRewardDropCategory>();
    auto pack = std::make_shared<BFRewardDropAssign>();
    pack->UID = 77;
    auto group = std::make_shared<BFRewardDropAssignItemGroup>();
    auto entry = std::make_shared<BFRewardDropAssignItem>();
    entry->ItemRefUID = kPotion;
    entry->Rate = 1;
    entry->MinCount = entry->MaxCount = kPotionPack;
    group->Datas.push_back(entry);
    pack->Datas.push_back(group);
    drops->Datas.Add(pack->UID, pack);
    BFSingleton<BFRewardDropCategory>::SetInstance(drops);
    auto shops = std::make_shared<BFShopCategory>();
    auto shop = std::make_shared<BFShopData>();
    shop->UID = 9;
    shop->ShopType = BFShopType::ConsumeItem;
    auto row = std::make_shared<BFShopItemData>();
    row->UID = kPotionShopRow;
    row->RewardID = pack->UID;
    row->BuyPriceAmount = kPotionPrice;
    shop->ShopItemDatas.push_back(row);
    shops->Datas.Add(shop->UID, shop);
    BFSingleton<BFShopCategory>::SetInstance(shops);

    m_Store = m_Stage.NewAccount();
    BFLocalUserData& u = m_Store->Account().UserData;
    u.WeaponCount01 = 1;
    u.BestClearStageLevel = kLevel - 1;
    u.HeartModifyTimeSec = kNow - 3 * 1800;
    u.Gold = 1000;
    EXPECT_TRUE(BFLocalRecordStore::Init());
    auto player = std::make_shared<BFPlayerState>();
    BFSingleton<BFPlayerState>::SetInstance(player);
    player->Reset();
    player->GetModule<BFItemModule>()->SetItem(GameConstants::DefaultWeaponUID, 1, false);
    player->GetModule<BFHeartWalletModule>()->SetGold(u.Gold);
  }

  template <class P>
  bool FramesUntil(P predicate, int limit = 1200) {
    return m_Stage.Screens().FramesUntil(predicate, limit);
  }
  static engine::Camera* UiCamera() { return velmira_testing::GameScreensEngine::UiCamera(); }
  void Tap(const engine::GameObject* object) { m_Stage.Screens().Tap(object); }
  // A button of a shown popup, once its opening has played.
  void TapPopup(BFPopupType type, std::string_view path) {
    ASSERT_TRUE(FramesUntil([&] { return BFPopupHelper::IsPopupShowing(type); }, 600))
        << "popup " << static_cast<int>(type) << " never showed";
    m_Engine->RunFrames(60);
    const engine::Transform* t = BFPopupManager::Instance()->GetPopup(type)->GetTransform()->Find(path);
    ASSERT_NE(t, nullptr) << path;
    Tap(t->GetGameObject());
  }
  // The consumable shop sells its offer from a cell of its recycling grid.
  void TapConsumeShopOffer() {
    ASSERT_TRUE(FramesUntil([&] { return BFPopupHelper::IsPopupShowing(BFPopupType::ConsumeItemShop); }, 600));
    m_Engine->RunFrames(60);
    auto* shop = BFPopupHelper::GetPopup<BFPopup_ConsumeItemShop>(BFPopupType::ConsumeItemShop);
    ASSERT_NE(shop, nullptr);
    UIReuseGrid* grid = shop->m_ItemListGrid.Get();
    for (int i = 0; grid != nullptr && i < grid->GetCellCount(); ++i)
      if (engine::GameObject* cell = grid->GetCell(i); cell != nullptr && cell->ActiveSelf()) {
        const engine::Transform* buy = cell->GetTransform()->Find("Buy");
        ASSERT_NE(buy, nullptr);
        Tap(buy->GetGameObject());
        return;
      }
    FAIL() << "the consumable shop shows no offer";
  }
  engine::Vector2 CellOnScreen(BoardCoord c) const {
    const engine::Vector2 w = Scene()->Layout().CellToWorld(static_cast<float>(c.X), static_cast<float>(c.Y));
    const engine::Vector3 p = UiCamera()->WorldToScreenPoint({w.x, w.y, 0});
    return {p.x, p.y};
  }
  void Drag(BoardCoord a, BoardCoord b) {
    const engine::Vector2 from = CellOnScreen(a), to = CellOnScreen(b);
    engine::InputSystem& input = engine::InputSystem::Get();
    input.PushPointerDown(engine::InputSystem::kMouseId, from);
    m_Engine->RunFrames(1);
    for (int i = 1; i <= 6; ++i) {
      input.PushPointerMove(engine::InputSystem::kMouseId, from + (to - from) * (static_cast<float>(i) / 6.0f));
      m_Engine->RunFrames(1);
    }
    input.PushPointerUp(engine::InputSystem::kMouseId, to);
    m_Engine->RunFrames(1);
  }
  std::shared_ptr<BFIngameStageScene> Scene() const { return m_Stage.Scene(); }
  BFStagePlayState& Play() const { return Scene()->Logic()->Stage.PlayState; }
  bool InStage() const { return m_Stage.InStage(); }
  bool InLobby() const { return m_Stage.InLobby(); }
  bool WaitsForInput() const {
    auto scene = Scene();
    return InStage() && scene->Logic() && scene->Logic()->Flow &&
           scene->Logic()->Flow->CurrentPhaseType() == BFIngamePhaseType::InputIdle;
  }
  // A swap of two neighbouring blocks with widgets; any swap that matches three.
  std::optional<std::pair<BoardCoord, BoardCoord>> MatchingSwap() const {
    return velmira_testing::FindMatchingSwap(*Scene());
  }
  // Enters the level through the stage-enter popup's Play, with the given moves left.
  void EnterWithMoves(int32_t moves) {
    IBFStageEntry::Get()->OpenEnterPopup(kLevel);
    m_Engine->RunFrames(30);
    auto* popup = BFPopupHelper::GetPopup<BFPopup_IngameEnter_noweapon>(BFPopupType::IngameEnter_noweapon);
    ASSERT_TRUE(popup && popup->IsShow());
    Tap(popup->GetTransform()->Find("Window/Play/Normal")->GetGameObject());
    ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); })) << "the stage never waited for a move";
    Play().MovesLeft = moves;
  }
  // One move by a drag; returns once the stage waits again or shows a result.
  void PlayMove() {
    ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() || ResultShown(); }));
    ASSERT_FALSE(ResultShown());
    const auto swap = MatchingSwap();
    ASSERT_TRUE(swap.has_value()) << "no matching swap on the board";
    const int32_t before = Play().MovesLeft;
    Drag(swap->first, swap->second);
    ASSERT_EQ(Play().MovesLeft, before - 1) << "the drag was not taken as a move";
    FramesUntil([&] { return !WaitsForInput(); }, 120);
    ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() || ResultShown(); }, 1800)) << "the move never settled";
  }
  static bool ResultShown() {
    return BFPopupHelper::IsPopupShowing(BFPopupType::IngameClearNew) ||
           BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed);
  }
  // The last move is spent without clearing: the failed popup shows.
  void FailTheStage() {
    EnterWithMoves(1);
    ASSERT_FALSE(HasFatalFailure());
    PlayMove();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed); }, 1800));
  }
  BFLocalData_Account Saved() { return m_Stage.Saved(); }
  BFUIActorObject* Panel() const {
    BFUIIngameMain* screen = Scene()->Screen();
    return screen != nullptr ? screen->ActorPanel() : nullptr;
  }
  const IngameItemSlot* PotionSlot() const { return Scene()->Logic()->Players.GetLocal()->Items.FindItem(kPotion); }
  // The booster button's count as the player reads it.
  std::string PotionButtonCount() const {
    BFUIItemObject* button = Panel()->GetItemButton(0);
    return button != nullptr && button->m_ItemCountLabel ? button->m_ItemCountLabel->Text() : "";
  }
  static int32_t ClientPotions() {
    const ItemCount* line = BFSingleton<BFPlayerState>::Instance()->GetModule<BFItemModule>()->GetItem(kPotion);
    return line != nullptr ? line->Count : -1;
  }
  // The account and the client hold the potion.
  void HoldPotions(int32_t count) {
    m_Store->Account().UserData.RuneCount01 = count;
    BFSingleton<BFPlayerState>::Instance()->GetModule<BFItemModule>()->SetItem(kPotion, count, false);
  }
  ::testing::AssertionResult Shot(const char* name) { return m_Stage.Screens().Shot(__FILE__, name); }
  int Answers(BFPacketType type) const {
    auto it = m_Answers.find(type);
    return it != m_Answers.end() ? it->second : 0;
  }

  // Every mission met, then the next move clears the stage: the clear popup shows.
  void ClearTheStage() {
    EnterWithMoves(2);
    ASSERT_FALSE(HasFatalFailure());
    for (BFMissionTarget& mission : Play().Missions) mission.Collected = mission.Target;
    PlayMove();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::IngameClearNew); }, 3000));
  }
  // Continue on the clear popup; the first touch may only end the gold count.
  void ContinueFromClear() {
    TapPopup(BFPopupType::IngameClearNew, "Window/Continue");
    m_Engine->RunFrames(5);
    if (BFPopupHelper::IsPopupShowing(BFPopupType::IngameClearNew))
      TapPopup(BFPopupType::IngameClearNew, "Window/Continue");
  }
  BFPopup_IngameEnter_noweapon* EnterPopup() const {
    auto* popup = BFPopupHelper::GetPopup<BFPopup_IngameEnter_noweapon>(BFPopupType::IngameEnter_noweapon);
    return popup != nullptr && popup->IsShow() ? popup : nullptr;
  }
  // Retry on the failed popup, then Play on its stage-enter popup: the stage starts again.
  void RetryFromFailed(int32_t retries) {
    TapPopup(BFPopupType::IngameFailed, "Window/Retry");
    ASSERT_TRUE(FramesUntil([&] { return EnterPopup() != nullptr; }, 600)) << "no stage-enter popup for the retry";
    m_Engine->RunFrames(30);
    Tap(EnterPopup()->GetTransform()->Find("Window/Play/Normal")->GetGameObject());
    ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() && Scene()->Logic()->RetryCount() == retries; }))
        << "the retried stage never started";
  }
  // Analytics and attribution go to a file of the test's own; Lines reads back the lines of an
  // event.
  void WriteAnalyticsToFile() {
    m_AnalyticsFile = engine::DataFolder::Resolve().path / "analytics-test.jsonl";
    BFOnlineServices services;
    auto sink = std::make_shared<engine::JsonLinesAnalyticsSink>(m_AnalyticsFile, "test");
    services.Analytics = sink;
    services.Attribution = sink;
    BFOnlineServices::Install(services);
    BFAnalytics::Init();
    BFAttributionHelper::Initialize();
  }
  std::vector<std::string> Lines(std::string_view name) const {
    std::ifstream in(m_AnalyticsFile);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);)
      if (line.find("\"" + std::string(name) + "\"") != std::string::npos) found.push_back(line);
    return found;
  }
  static bool Has(const std::string& line, std::string_view key, std::string_view value) {
    return line.find("\"" + std::string(key) + "\":\"" + std::string(value) + "\"") != std::string::npos;
  }
  static int32_t Hearts() {
    return BFSingleton<BFPlayerState>::Instance()->GetModule<BFHeartWalletModule>()->HeartCount();
  }
  static LocalPlayerRecord* LoseRecord() {
    return BFLocalRecordStore::GetRecord<LocalPlayerRecord>(LocalRecordKind::Player);
  }

  std::filesystem::path m_AnalyticsFile;
  std::map<BFPacketType, int> m_Answers;
  velmira_testing::StageEntryScene m_Stage{kNow, [this](BFPacket& response) { ++m_Answers[response.PacketType]; }};
  engine::Engine* m_Engine = &m_Stage.Engine();
  std::shared_ptr<BFLocalSaveManager> m_Store;
};

TEST_F(StageResultPopupsTest, AClearAtTheLastLevelIsCountedAndItsPopupLeadsBackToTheLobby) {
  // The highest level has no next stage.
  GameConstants::MaxStageLevel = kLevel;
  EnterWithMoves(2);
  ASSERT_FALSE(HasFatalFailure());
  // Every mission is already met: the end of the next move clears the stage. The finish time's
  // bonus keeps the stage's generator, so the golden below shows the same bonus every run.
  m_Stage.Scene()->Logic()->ReseedFinishTime = false;
  for (BFMissionTarget& mission : Play().Missions) mission.Collected = mission.Target;
  PlayMove();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::IngameClearNew); }, 3000));
  EXPECT_EQ(Answers(BFPacketType::ClearNormalStage), 1);
  EXPECT_EQ(Saved().UserData.BestClearStageLevel, kLevel) << "the clear is on disk before its popup";
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->CharacterState(), static_cast<int32_t>(CharacterState::Victory)) << "the clear's pose";
  m_Engine->RunFrames(180);  // the gold has counted up
  // The popup counts what the server granted.
  const BFPopupObject* popup = BFPopupManager::Instance()->GetPopup(BFPopupType::IngameClearNew);
  auto label = [&](const char* path) {
    const engine::Transform* t = popup->GetTransform()->Find(path);
    const auto* l = t != nullptr ? t->GetGameObject()->GetComponent<engine::Label>() : nullptr;
    return l != nullptr ? l->Text() : std::string("?");
  };
  EXPECT_EQ(label("Window/Stars/Count"), "2");
  const int32_t granted = Saved().UserData.Gold - 1000;
  EXPECT_GE(granted, 40) << "the clear's gold, with any finish-time gold";
  EXPECT_EQ(label("Window/Gold/Count"), std::to_string(granted));
  EXPECT_TRUE(Shot("stage_clear_popup"));
  // The first touch may only finish the gold count; the stage is left once.
  TapPopup(BFPopupType::IngameClearNew, "Window/Continue");
  if (BFPopupHelper::IsPopupShowing(BFPopupType::IngameClearNew))
    TapPopup(BFPopupType::IngameClearNew, "Window/Continue");
  EXPECT_TRUE(FramesUntil([&] { return InLobby(); })) << "the clear popup did not lead back";
}

TEST_F(StageResultPopupsTest, APaidRevivalTakesTheGoldSavesItAndPlayGoesOnWithTheMoves) {
  FailTheStage();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->CharacterState(), static_cast<int32_t>(CharacterState::Lose)) << "the failure's pose";
  TapPopup(BFPopupType::IngameFailed, "Window/Continue");
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); })) << "play did not go on";
  EXPECT_EQ(Panel()->CharacterState(), static_cast<int32_t>(CharacterState::Idle_Ingame)) << "revived, idle again";
  EXPECT_EQ(Answers(BFPacketType::RevivalNormalStage), 1);
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed));
  EXPECT_EQ(Play().MovesLeft, kRevivalMoves);
  EXPECT_EQ(m_Store->Account().UserData.Gold, 1000 - kRevivalCost);
  EXPECT_EQ(Saved().UserData.Gold, 1000 - kRevivalCost) << "the paid gold is on disk";
  EXPECT_EQ(BFSingleton<BFPlayerState>::Instance()->GetModule<BFHeartWalletModule>()->Gold, 1000 - kRevivalCost);
  // The revived stage takes moves again.
  PlayMove();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Play().MovesLeft, kRevivalMoves - 1);
}

TEST_F(StageResultPopupsTest, ARevivalTheServerRefusesForGoldRevivesNothingAndLeavesAfterItsPopup) {
  FailTheStage();
  ASSERT_FALSE(HasFatalFailure());
  // The screen still shows the gold another purchase has since spent.
  m_Store->Account().UserData.Gold = kRevivalCost - 1;
  TapPopup(BFPopupType::IngameFailed, "Window/Continue");
  EXPECT_EQ(Answers(BFPacketType::RevivalNormalStage), 0) << "a refusal never reaches the applier";
  TapPopup(BFPopupType::Common, "Buttons/Confirm/OK");
  EXPECT_TRUE(FramesUntil([&] { return InLobby(); })) << "the stage was not left";
  EXPECT_EQ(Saved().UserData.Gold, kRevivalCost - 1) << "nothing was taken";
  EXPECT_EQ(Saved().OnlyClientData.LastTryStageLevel, 0) << "the failure was reported";
}

TEST_F(StageResultPopupsTest, ARevivalRequestThatFailsOtherwiseShowsTheErrorThenTheFailedPopupAgain) {
  FailTheStage();
  ASSERT_FALSE(HasFatalFailure());
  const int32_t gold = m_Store->Account().UserData.Gold;
  // No account to pay from: the server cannot answer.
  BFSingleton<BFLocalSaveManager>::SetInstance(nullptr);
  TapPopup(BFPopupType::IngameFailed, "Window/Continue");
  TapPopup(BFPopupType::Error, "OK");
  BFSingleton<BFLocalSaveManager>::SetInstance(m_Store);
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed); }, 600))
      << "the player was not offered the choice again";
  EXPECT_EQ(Play().MovesLeft, 0) << "no moves without a counted revival";
  EXPECT_EQ(m_Store->Account().UserData.Gold, gold);
  // The offer is a real one: this time it is paid.
  TapPopup(BFPopupType::IngameFailed, "Window/Continue");
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }));
  EXPECT_EQ(Play().MovesLeft, kRevivalMoves);
}

TEST_F(StageResultPopupsTest, GivingUpReportsTheFailureAndLeaves) {
  FailTheStage();
  ASSERT_FALSE(HasFatalFailure());
  m_Engine->RunFrames(60);
  EXPECT_TRUE(Shot("stage_failed_popup"));
  TapPopup(BFPopupType::IngameFailed, "Window/GiveUp");
  EXPECT_TRUE(FramesUntil([&] { return InLobby(); }));
  EXPECT_EQ(Answers(BFPacketType::FailedNormalStage), 1);
  EXPECT_EQ(Answers(BFPacketType::RevivalNormalStage), 0);
  const BFLocalData_Account saved = Saved();
  EXPECT_EQ(saved.OnlyClientData.LastTryStageLevel, 0);
  EXPECT_EQ(saved.UserData.Gold, 1000);
}

TEST_F(StageResultPopupsTest, AResumedPlayWhoseCommandCannotBeReplayedLeavesWhenItsErrorCloses) {
  BFStageLaunchSource source;
  BFStageLaunchRequest request;
  request.StageMapUID = kStageUid;
  request.WeaponUID = GameConstants::DefaultWeaponUID;
  const auto fresh = BFStageLauncher::Build(source, source.GetLevelField(kLevel).get(), request);
  ASSERT_NE(fresh, nullptr);
  IngameCommandLog log;
  // A swap of blocks the board never had.
  log.Record(IngameCommandType::SwapBlock, 990001, 990002, 0);
  auto snapshot = BFBoardUtil::BuildPlaySnapshot(fresh.get(), &log, 4321, 12);
  snapshot->Version = BFAppEnvironment::BuildNumber;
  WriteAnalyticsToFile();
  ASSERT_TRUE(IBFStageEntry::Get()->ResumeStage(PlaySnapshotCodec::Encode(*snapshot)));
  TapPopup(BFPopupType::Error, "OK");
  EXPECT_TRUE(FramesUntil([&] { return InLobby(); })) << "the player was left on a stopped stage";
  // The failed replay is reported with the command that failed.
  const auto failed = Lines("dev_FailedLoadLastStage");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_TRUE(Has(failed[0], "CommandType", "SwapBlock")) << failed[0];
  EXPECT_TRUE(Has(failed[0], "Value01", "990001")) << failed[0];
  EXPECT_TRUE(Has(failed[0], "FieldLevel", "0002")) << failed[0];
  EXPECT_EQ(Lines("dev_StartLoadLastStage").size(), 1u);
}

// Each mode's revival goes to its own request and is paid from the save.
TEST_F(StageResultPopupsTest, EachModesRevivalIsItsOwnRequestAndIsPaid) {
  EnterWithMoves(3);
  ASSERT_FALSE(HasFatalFailure());
  BFIngameLogicManager* logic = Scene()->Logic();
  struct Case {
    const char* Name;
    bool Infinite;
    StageKind Kind;
    BFPacketType Expected;
  };
  const Case cases[] = {
      {"normal", false, StageKind::Normal, BFPacketType::RevivalNormalStage},
      {"daily", false, StageKind::Daily, BFPacketType::RevivalDailyStage},
      {"infinite", true, StageKind::Normal, BFPacketType::RevivalInfiniteStage},
  };
  const std::shared_ptr<const StageStartInfo> entered = logic->StartInfo;
  BFIngamePopupFlowServices services;
  services.SetPlayState(&Play());
  services.SetLogic(logic);
  int32_t gold = m_Store->Account().UserData.Gold;
  for (const Case& c : cases) {
    auto info = std::make_shared<StageStartInfo>(*entered);
    info->IsInfinite = c.Infinite;
    info->StageKind = c.Kind;
    logic->StartInfo = info;
    m_Answers.clear();
    std::optional<BFRequestOutcome> outcome;
    services.RequestRevival(false, [&](BFRequestOutcome o) { outcome = o; });
    EXPECT_EQ(outcome, BFRequestOutcome::Succeeded) << c.Name;
    EXPECT_EQ(Answers(c.Expected), 1) << c.Name;
    EXPECT_EQ(m_Answers.size(), 1u) << c.Name << ": one request";
    gold -= kRevivalCost;
    EXPECT_EQ(Saved().UserData.Gold, gold) << c.Name;
  }
  logic->StartInfo = entered;
}

// An item used in the stage comes off the save, or is refused when the save has none.
TEST_F(StageResultPopupsTest, AnInStageItemSpendIsTheServersToGrant) {
  EnterWithMoves(3);
  ASSERT_FALSE(HasFatalFailure());
  m_Store->Account().UserData.RuneCount01 = 1;
  BFIngamePopupFlowServices services;
  services.SetPlayState(&Play());
  services.SetLogic(Scene()->Logic());
  std::vector<bool> answers;
  services.RequestUseConsumeItem(kPotion, [&](bool bought) { answers.push_back(bought); });
  services.RequestUseConsumeItem(kPotion, [&](bool bought) { answers.push_back(bought); });
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(Saved().UserData.RuneCount01, 0);

  BFIngamePopupFlowServices detached;
  bool bought = true;
  detached.RequestUseConsumeItem(kPotion, [&](bool ok) { bought = ok; });
  EXPECT_FALSE(bought) << "with no stage there is nothing to spend for";
}

// The character panel stands on the stage's screen with a button per consumable. A tap on one
// the player holds uses it in the stage and takes it off the account; with none left the consumable shop opens, sells
// for gold on the player's confirm only, and the bought pack joins the stage without spending a move.
TEST_F(StageResultPopupsTest, BoosterButtonsUseAHeldBoosterAndSellOneThroughTheConsumableShop) {
  HoldPotions(1);
  EnterWithMoves(5);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(Panel(), nullptr) << "no character panel on the stage's screen";
  ASSERT_EQ(Panel()->ShownItemButtonCount(), 1);
  ASSERT_NE(PotionSlot(), nullptr);
  EXPECT_EQ(PotionSlot()->TotalCount(), 1);
  EXPECT_EQ(PotionButtonCount(), "1");

  // Held: the tap uses it (the shuffle needs no target), no shop, no move spent, and it comes
  // off the save and the client's items.
  Tap(Panel()->GetItemButton(0)->GetGameObject());
  ASSERT_TRUE(FramesUntil([&] { return PotionSlot()->TotalCount() == 0; }, 120)) << "the held booster was not used";
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }, 1800));
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::ConsumeItemShop));
  EXPECT_EQ(Play().MovesLeft, 5);
  EXPECT_EQ(PotionButtonCount(), "0");
  EXPECT_EQ(Answers(BFPacketType::UseConsumeItem), 1);
  EXPECT_EQ(Saved().UserData.RuneCount01, 0) << "the used booster is still on the account";
  EXPECT_EQ(ClientPotions(), 0);

  // None left: the shop opens, nothing is spent, and a cancel buys nothing.
  Tap(Panel()->GetItemButton(0)->GetGameObject());
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::ConsumeItemShop); }, 120));
  EXPECT_EQ(Answers(BFPacketType::UseConsumeItem), 1) << "an item none is held of was spent";
  TapPopup(BFPopupType::ConsumeItemShop, "Window/Close");
  ASSERT_TRUE(FramesUntil([] { return !BFPopupHelper::IsPopupShowing(BFPopupType::ConsumeItemShop); }, 120));
  EXPECT_EQ(Answers(BFPacketType::BuyShopItem), 0);
  EXPECT_EQ(m_Store->Account().UserData.Gold, 1000);
  EXPECT_TRUE(InStage()) << "a booster tap never leaves the stage";

  // Bought: the gold is taken once, the pack is saved and joins the stage's slot.
  Tap(Panel()->GetItemButton(0)->GetGameObject());
  TapConsumeShopOffer();
  TapPopup(BFPopupType::ItemGetResult, "Window/OK");
  ASSERT_TRUE(FramesUntil([&] { return PotionSlot()->TotalCount() == kPotionPack; }, 120));
  EXPECT_EQ(Answers(BFPacketType::BuyShopItem), 1);
  EXPECT_EQ(Saved().UserData.Gold, 1000 - kPotionPrice);
  EXPECT_EQ(Saved().UserData.RuneCount01, kPotionPack);
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }, 1800));
  EXPECT_EQ(Play().MovesLeft, 5) << "a purchase spends no move";
  EXPECT_EQ(PotionButtonCount(), std::to_string(kPotionPack));
}

// A resumed play replays the booster's use from the counts the stage started with; the account
// paid for it when it was used, so the replay spends nothing.
TEST_F(StageResultPopupsTest, AReplayedBoosterUseIsNotSpentAgain) {
  HoldPotions(2);
  EnterWithMoves(5);
  ASSERT_FALSE(HasFatalFailure());
  Tap(Panel()->GetItemButton(0)->GetGameObject());
  ASSERT_TRUE(FramesUntil([&] { return PotionSlot()->TotalCount() == 1; }, 120)) << "the held booster was not used";
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }, 1800));
  EXPECT_EQ(Saved().UserData.RuneCount01, 1);
  BFIngameLogicManager* logic = Scene()->Logic();
  auto snapshot =
      BFBoardUtil::BuildPlaySnapshot(logic->StartInfo.get(), &logic->CommandLog, logic->Stage.Random.Seed(), 3);
  ASSERT_NE(snapshot, nullptr);
  snapshot->Version = BFAppEnvironment::BuildNumber;
  const std::vector<uint8_t> bytes = PlaySnapshotCodec::Encode(*snapshot);

  // The play stops (as when the app is closed) and is resumed from the lobby.
  BFMessageHelper::Post(std::make_shared<StageLeaveMessage>(false));
  ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
  ASSERT_TRUE(IBFStageEntry::Get()->ResumeStage(bytes));
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() && !Scene()->Logic()->IsReplaying(); }, 1800))
      << "the resumed play never waited for a move";
  EXPECT_EQ(PotionSlot()->TotalCount(), 1) << "the replay did not use the booster again";
  EXPECT_EQ(Answers(BFPacketType::UseConsumeItem), 1) << "the replay asked the server again";
  EXPECT_EQ(Saved().UserData.RuneCount01, 1);
  EXPECT_EQ(ClientPotions(), 1);
}

// The stage holds a booster the account no longer has (spent elsewhere since the stage began):
// the server refuses, nothing is used, and the stage is left once the error is closed.
TEST_F(StageResultPopupsTest, ABoosterTheAccountNoLongerHoldsIsNotUsedAndTheStageIsLeft) {
  HoldPotions(1);
  EnterWithMoves(5);
  ASSERT_FALSE(HasFatalFailure());
  m_Store->Account().UserData.RuneCount01 = 0;
  Tap(Panel()->GetItemButton(0)->GetGameObject());
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::Error); }, 120));
  EXPECT_EQ(PotionSlot()->TotalCount(), 1) << "a refused booster was used";
  EXPECT_EQ(Answers(BFPacketType::UseConsumeItem), 0) << "a refusal never reaches the applier";
  TapPopup(BFPopupType::Error, "OK");
  EXPECT_TRUE(FramesUntil([&] { return InLobby(); })) << "the stage was not left";
  EXPECT_EQ(ClientPotions(), 1);
}

// The character warns once a stage, when the moves left fall to the table's warning count.
TEST_F(StageResultPopupsTest, TheCharacterWarnsOnceWhenTheMovesFallToTheWarningCount) {
  BFSingleton<BFContentsCommonCategory>::Instance()->RemainTurnWarningTurn = 3;
  EnterWithMoves(5);
  ASSERT_FALSE(HasFatalFailure());
  const auto warned = [&] { return Panel()->IsRemainTurnBalloonShown(); };
  EXPECT_FALSE(warned());
  PlayMove();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(warned()) << "warned with 4 moves left";
  PlayMove();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(warned()) << "no warning with 3 moves left";
  ASSERT_TRUE(FramesUntil([&] { return !warned(); }, 600)) << "the warning never hid";
  PlayMove();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(warned()) << "warned twice in one stage";
}

// Continue with too little gold opens the gold shop over the failed popup; back from it with the
// gold, Continue revives.
TEST_F(StageResultPopupsTest, ContinueShortOfGoldOpensTheGoldShopAndWorksOnceTheGoldIsThere) {
  m_Store->Account().UserData.Gold = kRevivalCost - 1;
  BFSingleton<BFPlayerState>::Instance()->GetModule<BFHeartWalletModule>()->SetGold(kRevivalCost - 1);
  FailTheStage();
  ASSERT_FALSE(HasFatalFailure());
  TapPopup(BFPopupType::IngameFailed, "Window/Continue");
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::GoldShop); }, 120))
      << "the gold shop did not open";
  EXPECT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed)) << "the failed popup waits below";
  EXPECT_EQ(Answers(BFPacketType::RevivalNormalStage), 0);

  // Gold bought meanwhile (as a purchase's answer brings it), then back.
  m_Store->Account().UserData.Gold = 1000;
  BFSingleton<BFPlayerState>::Instance()->GetModule<BFHeartWalletModule>()->SetGold(1000);
  BFPopupHelper::ClosePopup(BFPopupType::GoldShop);
  ASSERT_TRUE(FramesUntil([] { return !BFPopupHelper::IsPopupShowing(BFPopupType::GoldShop); }, 120));
  TapPopup(BFPopupType::IngameFailed, "Window/Continue");
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); })) << "play did not go on";
  EXPECT_EQ(Answers(BFPacketType::RevivalNormalStage), 1);
  EXPECT_EQ(Play().MovesLeft, kRevivalMoves);
  EXPECT_EQ(Saved().UserData.Gold, 1000 - kRevivalCost);
}

// The weapon's skill button on the stage's screen: a tap before the gauge is full does nothing;
// once charged, a tap fires the skill without spending a move and empties the gauge.
TEST_F(StageResultPopupsTest, TheSkillButtonFiresTheChargedSkillByATap) {
  EnterWithMoves(5);
  ASSERT_FALSE(HasFatalFailure());
  Play().IsSkillEnabled = true;  // the level of a player past the skills' start level
  IngameActor& actor = Scene()->Logic()->Players.GetLocal()->Actor;
  BFSkillSlot* skill = actor.SkillAt(0);
  ASSERT_NE(skill, nullptr);
  ASSERT_EQ(Panel()->ShownSkillButtonCount(), 1);
  engine::GameObject* button = Panel()->GetSkillButton(0);
  Tap(button);
  m_Engine->RunFrames(10);
  EXPECT_TRUE(WaitsForInput()) << "an empty gauge fires nothing";
  EXPECT_EQ(skill->Collected(), 0);

  skill->FillCharge();
  // The charge shows first: its ready look flies to the button, and the button answers after.
  ASSERT_TRUE(
      FramesUntil([&] { return !Panel()->IsNeedActiveSkillDirect() && !Scene()->Logic()->Director.IsBusy(); }, 300))
      << "the charged look never came";
  const int32_t moves = Play().MovesLeft;
  Tap(button);
  ASSERT_TRUE(FramesUntil([&] { return !skill->IsCharged(); }, 120)) << "the charged skill was not fired";
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() || ResultShown(); }, 1800));
  EXPECT_EQ(Play().MovesLeft, moves) << "a skill spends no move";
  auto* gauge = button->GetComponentInChildren<BFUISkillObjectCollectInfo>(true);
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->m_CountLabel->Text(), std::to_string(skill->Collected()) + " / 30");
}

// The character panel's explanation asks the stage, which shows the weapon's info over it; the
// info's OK closes it and the stage goes on waiting for a move.
TEST_F(StageResultPopupsTest, TheWeaponExplanationOpensFromTheCharacterPanel) {
  EnterWithMoves(5);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(Panel(), nullptr);
  // Weapons and their skills are a legacy account's, from one level before the skills start.
  m_Store->Account().UserData.CreateVersionNumber = GameConstants::LegacyAccountVersion - 1;
  m_Store->Account().UserData.BestClearStageLevel = 60;
  Panel()->OnClickSelectSkill();
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::WeaponInfo); }, 120))
      << "the weapon's info did not open";
  TapPopup(BFPopupType::WeaponInfo, "Window/Info/Exist/OK");
  ASSERT_TRUE(FramesUntil([] { return !BFPopupHelper::IsPopupShowing(BFPopupType::WeaponInfo); }, 120));
  EXPECT_TRUE(FramesUntil([&] { return WaitsForInput(); }));
}

// The clear popup's extra panel, by what the clear's answer holds.
TEST(ClearRewardKindTest, TheStarChestComesFirstThenTheDailyRewardThenACompletedQuest) {
  PacketQuestState done;
  done.IsComplete = true;
  PacketQuestState going;
  struct Case {
    bool StarChest;
    bool Daily;
    std::vector<PacketQuestState> Quests;
    ClearRewardKind Expected;
  };
  const Case cases[] = {
      {true, true, {done}, ClearRewardKind::StarChest},
      {false, true, {done}, ClearRewardKind::Daily},
      {false, false, {done, going}, ClearRewardKind::Quest},
      {false, false, {going, done}, ClearRewardKind::None},
      {false, false, {}, ClearRewardKind::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BFIngamePopupFlowServices::ChooseRewardKind(c.StarChest, c.Daily, c.Quests), c.Expected)
        << c.StarChest << c.Daily << c.Quests.size();
}

// After a clear below the highest level the popup's Continue opens the stage-enter popup of the
// next level; its Play spends a heart and starts that stage in place, in the same scene.
TEST_F(StageResultPopupsTest, AClearGoesOnToTheNextStageThroughItsEnterPopup) {
  ASSERT_GT(GameConstants::MaxStageLevel, kLevel);
  ClearTheStage();
  ASSERT_FALSE(HasFatalFailure());
  const auto scene = Scene();
  const int32_t hearts = Hearts();
  ContinueFromClear();
  ASSERT_TRUE(FramesUntil([&] { return EnterPopup() != nullptr; }, 600)) << "no stage-enter popup after the clear";
  EXPECT_TRUE(InStage()) << "the stage was left before the next one was chosen";
  m_Engine->RunFrames(30);
  Tap(EnterPopup()->GetTransform()->Find("Window/Play/Normal")->GetGameObject());
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() && Scene()->StartInfo()->Level == kLevel + 1; }))
      << "the next stage never started";
  EXPECT_EQ(Scene(), scene) << "the next stage is a restart in place";
  EXPECT_EQ(Answers(BFPacketType::EnterNormalStage), 2);
  EXPECT_EQ(Hearts(), hearts - 1) << "the next stage costs its heart";
  EXPECT_FALSE(Scene()->Logic()->IsRetryAllowed()) << "a next stage is a first attempt";
  const BFSessionModule* session = BFSingleton<BFPlayerState>::Instance()->GetModule<BFSessionModule>();
  EXPECT_EQ(session->LastEnterPlace, PlayPlace::NormalStage);
  EXPECT_EQ(Scene()->StartInfo()->ContinueLoseCount, 0);
}

// The finish-time bonus of a clear with moves left offers its skip once its delay has run; the
// skip brings the clear popup at once.
TEST_F(StageResultPopupsTest, TheFinishTimeSkipButtonShowsAfterItsDelayAndSkipsTheBonus) {
  EnterWithMoves(15);
  ASSERT_FALSE(HasFatalFailure());
  for (BFMissionTarget& mission : Play().Missions) mission.Collected = mission.Target;
  const auto swap = MatchingSwap();
  ASSERT_TRUE(swap.has_value());
  Drag(swap->first, swap->second);
  BFUIIngameMain* screen = Scene()->Screen();
  const auto skipShown = [&] { return screen->m_FinishTimeSkipBtn->GetGameObject()->ActiveInHierarchy(); };
  ASSERT_TRUE(FramesUntil(
      [&] { return Scene()->Logic()->Flow->CurrentPhaseType() == BFIngamePhaseType::FinishTimeDirect; }, 1800))
      << "the clear never reached its bonus";
  EXPECT_FALSE(skipShown()) << "the skip is offered only after its delay";
  ASSERT_TRUE(FramesUntil(skipShown, 600)) << "no skip button during the bonus";
  const engine::Transform* button = screen->m_FinishTimeSkipBtn->GetTransform()->Find("Button");
  ASSERT_NE(button, nullptr);
  Tap(button->GetGameObject());
  EXPECT_TRUE(Play().IsFinishTimeSkipped);
  EXPECT_FALSE(skipShown()) << "the pressed skip stays up";
  EXPECT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::IngameClearNew); }, 400))
      << "the skipped bonus did not end";
}

// A spent move counts down on the top bar at once and plays its alarm, the warning alarm once
// few moves are left.
TEST_F(StageResultPopupsTest, ASpentMoveCountsDownAndPlaysTheMovesAlarm) {
  EnterWithMoves(3);
  ASSERT_FALSE(HasFatalFailure());
  BFUIIngameTopInfo* top = Scene()->Screen()->TopInfo();
  ASSERT_NE(top, nullptr);
  top->LastClip.clear();
  const auto swap = MatchingSwap();
  ASSERT_TRUE(swap.has_value());
  Drag(swap->first, swap->second);
  m_Engine->RunFrames(2);
  EXPECT_EQ(top->RemainMoveTurn, 2) << "the top bar did not count the move";
  EXPECT_EQ(top->LastClip, "MoveTurnClockWarning");
}

// Closing the next stage's enter popup leaves for the lobby.
TEST_F(StageResultPopupsTest, ClosingTheNextStagesEnterPopupLeavesTheStage) {
  ClearTheStage();
  ASSERT_FALSE(HasFatalFailure());
  ContinueFromClear();
  ASSERT_TRUE(FramesUntil([&] { return EnterPopup() != nullptr; }, 600));
  TapPopup(BFPopupType::IngameEnter_noweapon, "Window/CloseGroup/Close");
  EXPECT_TRUE(FramesUntil([&] { return InLobby(); })) << "the closed popup left the player on a finished stage";
  EXPECT_EQ(Answers(BFPacketType::EnterNormalStage), 1);
}

// Retry on the failed popup is a new entry of the same level: the stage-enter popup with its
// booster choice, a heart, and a restart in place that counts as a retry.
TEST_F(StageResultPopupsTest, ARetryGoesThroughTheEnterPopupAndSpendsAHeart) {
  FailTheStage();
  ASSERT_FALSE(HasFatalFailure());
  const auto scene = Scene();
  const int32_t hearts = Hearts();
  TapPopup(BFPopupType::IngameFailed, "Window/Retry");
  ASSERT_TRUE(FramesUntil([&] { return EnterPopup() != nullptr; }, 600)) << "no stage-enter popup for the retry";
  EXPECT_EQ(Answers(BFPacketType::FailedNormalStage), 1) << "the failure is counted before the retry";
  EXPECT_EQ(Answers(BFPacketType::EnterNormalStage), 1) << "no heart before the player chose";
  EXPECT_NE(EnterPopup()->GetTransform()->Find("Window/Play/Normal"), nullptr);
  m_Engine->RunFrames(30);
  EXPECT_TRUE(Shot("retry_enter_popup"));
  Tap(EnterPopup()->GetTransform()->Find("Window/Play/Normal")->GetGameObject());
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() && Scene()->Logic()->RetryCount() == 1; }))
      << "the retried stage never started";
  EXPECT_EQ(Scene(), scene);
  EXPECT_EQ(Answers(BFPacketType::EnterNormalStage), 2);
  EXPECT_EQ(Hearts(), hearts - 1) << "a retry costs a heart";
  EXPECT_EQ(Scene()->StartInfo()->Level, kLevel);
  EXPECT_EQ(Scene()->StartInfo()->ContinueLoseCount, 1) << "the retry carries the lose streak";
  EXPECT_GT(Play().MovesLeft, 0);
}

// The device keeps the lose streak of a level: 1 after the first failure, raised on each one
// after (the retries carry it), kept across a restart of the game, and back to 0 after a clear.
TEST_F(StageResultPopupsTest, TheLoseStreakGrowsWithEachFailureSurvivesARestartAndAClearEndsIt) {
  FailTheStage();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(LoseRecord(), nullptr);
  RetryFromFailed(1);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(LoseRecord()->GetLastStageEnterLevel(), kLevel);
  EXPECT_EQ(LoseRecord()->GetStageContinueLoseCount(), 1);
  EXPECT_EQ(Scene()->StartInfo()->ContinueLoseCount, 1);

  Play().MovesLeft = 1;
  PlayMove();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed); }, 1800));
  RetryFromFailed(2);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(LoseRecord()->GetStageContinueLoseCount(), 2);
  EXPECT_EQ(Scene()->StartInfo()->ContinueLoseCount, 2);

  // The game starts again: the records are read back from the preferences.
  BFLocalRecordStore::Release();
  ASSERT_TRUE(BFLocalRecordStore::Init());
  ASSERT_NE(LoseRecord(), nullptr);
  EXPECT_EQ(LoseRecord()->GetLastStageEnterLevel(), kLevel);
  EXPECT_EQ(LoseRecord()->GetStageContinueLoseCount(), 2);

  // The retried stage is cleared.
  GameConstants::MaxStageLevel = kLevel;
  for (BFMissionTarget& mission : Play().Missions) mission.Collected = mission.Target;
  PlayMove();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::IngameClearNew); }, 3000));
  EXPECT_EQ(LoseRecord()->GetStageContinueLoseCount(), 0) << "a clear ends the streak";
  EXPECT_EQ(LoseRecord()->GetLastStageEnterLevel(), 0);
}

// Once every stage is cleared the lobby's Play leads to the infinite stage at its saved level; its
// clear offers no next stage and leads back to the lobby.
TEST_F(StageResultPopupsTest, PastTheLastLevelTheInfiniteStageIsEnteredAndItsClearLeadsBack) {
  m_Store->Account().UserData.BestClearStageLevel = GameConstants::MaxStageLevel;
  m_Store->Account().OnlyClientData.InfiniteStageLevel = kLevel;
  ASSERT_TRUE(BFOpenInfiniteEnterPopup());
  m_Engine->RunFrames(30);
  ASSERT_NE(EnterPopup(), nullptr);
  const engine::Transform* play = EnterPopup()->GetTransform()->Find("Window/Play/Infinite");
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(play->GetGameObject()->ActiveInHierarchy()) << "the popup does not offer the infinite stage";
  EXPECT_TRUE(Shot("infinite_stage_enter"));
  Tap(play->GetGameObject());
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); })) << "the infinite stage never started";
  EXPECT_EQ(Answers(BFPacketType::EnterInfiniteStage), 1);
  ASSERT_TRUE(Scene()->StartInfo()->IsInfinite);
  EXPECT_EQ(Scene()->StartInfo()->Level, kLevel);

  Play().MovesLeft = 2;
  for (BFMissionTarget& mission : Play().Missions) mission.Collected = mission.Target;
  PlayMove();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::IngameClearNew); }, 3000));
  EXPECT_EQ(Answers(BFPacketType::ClearInfiniteStage), 1);
  ContinueFromClear();
  EXPECT_TRUE(FramesUntil([&] { return InLobby(); })) << "an infinite clear offers no next stage";
  EXPECT_EQ(EnterPopup(), nullptr);
}

// A tutorial that starts with the stage hands out its tools: the item count it names, and the
// stage is not stored for resume.
TEST_F(StageResultPopupsTest, ATutorialStartingWithTheStageHandsOutItsStartRewards) {
  auto tutorials = std::make_shared<BFTutorialCategory>();
  auto tutorial = std::make_shared<BFTutorialData>();
  tutorial->UID = 9001;
  tutorial->StartConditionData->TutorialStartConditionType = TutorialStartConditionType::IngameStageStart;
  tutorial->StartConditionData->Value1 = kStageUid;
  auto reward = std::make_shared<BFTutorialStartRewardData>();
  reward->TutorialStartRewardType = TutorialStartRewardType::ConsumeItem;
  reward->Value1 = kPotion;
  reward->Value2 = 3;
  tutorial->StartRewardDataList = {reward};
  tutorials->Datas.push_back(tutorial);
  BFSingleton<BFTutorialCategory>::SetInstance(tutorials);
  BFSingleton<BFPlayerState>::Instance()->GetModule<BFTutorialProgressModule>()->AddTutorial(9001);
  IBFStageEntry::Get()->OpenEnterPopup(kLevel);
  m_Engine->RunFrames(30);
  ASSERT_NE(EnterPopup(), nullptr);
  Tap(EnterPopup()->GetTransform()->Find("Window/Play/Normal")->GetGameObject());
  ASSERT_TRUE(FramesUntil([&] {
    return InStage() && Scene()->Logic()->Flow->CurrentPhaseType() != BFIngamePhaseType::StartGame &&
           Scene()->Logic()->Flow->CurrentPhaseType() != BFIngamePhaseType::None;
  }));
  ASSERT_NE(PotionSlot(), nullptr);
  EXPECT_EQ(PotionSlot()->TotalCount(), 3) << "the tutorial's items were not handed out";
  EXPECT_FALSE(Play().IsSnapshotEnabled) << "a stage with tutorial tools would be stored for resume";
  BFSingleton<BFTutorialCategory>::SetInstance(nullptr);
}

// A resumed stage raises the stage-start triggers too once its start is done, so a tutorial
// waiting for the stage is not skipped by a resume.
TEST_F(StageResultPopupsTest, AResumedStageRaisesItsStageStartTriggers) {
  auto tutorials = std::make_shared<BFTutorialCategory>();
  auto tutorial = std::make_shared<BFTutorialData>();
  tutorial->UID = 9002;
  tutorial->StartConditionData->TutorialStartConditionType = TutorialStartConditionType::IngameStageStart;
  tutorial->StartConditionData->Value1 = kStageUid;
  tutorials->Datas.push_back(tutorial);
  BFSingleton<BFTutorialCategory>::SetInstance(tutorials);
  auto* progress = BFSingleton<BFPlayerState>::Instance()->GetModule<BFTutorialProgressModule>();
  progress->AddTutorial(9002);
  ASSERT_NE(progress->Find(9002), nullptr);
  BFStageLaunchSource source;
  BFStageLaunchRequest request;
  request.StageMapUID = kStageUid;
  request.WeaponUID = GameConstants::DefaultWeaponUID;
  const auto fresh = BFStageLauncher::Build(source, source.GetLevelField(kLevel).get(), request);
  ASSERT_NE(fresh, nullptr);
  IngameCommandLog log;
  auto snapshot = BFBoardUtil::BuildPlaySnapshot(fresh.get(), &log, 4321, 12);
  snapshot->Version = BFAppEnvironment::BuildNumber;
  ASSERT_TRUE(IBFStageEntry::Get()->ResumeStage(PlaySnapshotCodec::Encode(*snapshot)));
  ASSERT_TRUE(FramesUntil([&] { return InStage() && !Scene()->Logic()->IsReplaying(); }));
  m_Engine->RunFrames(10);
  EXPECT_NE(progress->Find(9002)->GetState(), TutorialState::Ing) << "the resumed stage raised no stage-start trigger";
  BFSingleton<BFTutorialCategory>::SetInstance(nullptr);
}

// The failure's analytics are written when the failed popup comes: the general stage's event,
// the one-time first failure once, and none after a revival.
TEST_F(StageResultPopupsTest, AFailureWritesItsAnalyticsToTheAnalyticsFile) {
  WriteAnalyticsToFile();
  FailTheStage();
  ASSERT_FALSE(HasFatalFailure());
  const auto failed = Lines("lvlg_FailedGeneralStageExcludeRevival");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_TRUE(Has(failed[0], "FieldLevel", "0002")) << failed[0];
  EXPECT_TRUE(Has(failed[0], "DailyFieldType", "Normal")) << failed[0];
  EXPECT_TRUE(Has(failed[0], "WeaponID", std::to_string(GameConstants::DefaultWeaponUID))) << failed[0];
  EXPECT_EQ(Lines("chk_FirstFail1edGeneralStage").size(), 1u);
  EXPECT_TRUE(Lines("lvld_FailedDailyStageExcludeRevival").empty());

  // Revived, failed again: no "exclude revival" event, and the first failure was long ago.
  TapPopup(BFPopupType::IngameFailed, "Window/Continue");
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }));
  Play().MovesLeft = 1;
  PlayMove();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::IngameFailed); }, 1800));
  EXPECT_EQ(Lines("lvlg_FailedGeneralStageExcludeRevival").size(), 1u);
  EXPECT_EQ(Lines("chk_FirstFail1edGeneralStage").size(), 1u);
}

// The first move of stage 1 is reported once per installation, to analytics and attribution.
TEST_F(StageResultPopupsTest, TheFirstMoveOfTheFirstStageIsReportedOnce) {
  WriteAnalyticsToFile();
  IBFStageEntry::Get()->OpenEnterPopup(1);
  m_Engine->RunFrames(30);
  ASSERT_NE(EnterPopup(), nullptr);
  Tap(EnterPopup()->GetTransform()->Find("Window/Play/Normal")->GetGameObject());
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); }));
  ASSERT_EQ(Play().FieldLevel, 1);
  Play().MovesLeft = 5;
  EXPECT_TRUE(Lines("chk_FirstStageFirstMove").empty());
  PlayMove();
  ASSERT_FALSE(HasFatalFailure());
  PlayMove();
  ASSERT_FALSE(HasFatalFailure());
  const auto first = Lines("chk_FirstStageFirstMove");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(Has(first[0], "UID", "n1")) << first[0];
  EXPECT_EQ(Lines("satge_0001_first_move").size(), 1u);
}

// The back key in a stage opens the pause menu; giving up there after a move asks first.
TEST_F(StageResultPopupsTest, EscapeOpensThePauseMenuWhoseGiveUpAsksAfterAMove) {
  EnterWithMoves(5);
  ASSERT_FALSE(HasFatalFailure());
  BFInputHelper::Instance()->Dispatch(BFInputEvent::Escape);
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::IngamePause); }, 120))
      << "Escape did not open the pause menu";
  // The stage stands still under the menu.
  const float played = Scene()->Logic()->Flow->GetPlayTime();
  m_Engine->RunFrames(30);
  EXPECT_EQ(Scene()->Logic()->Flow->GetPlayTime(), played);
  EXPECT_TRUE(Shot("pause_menu_by_escape"));
  auto* pause = BFPopupHelper::GetPopup<BFPopup_IngamePause>(BFPopupType::IngamePause);
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->m_GiveUpHeartGroup->ActiveSelf()) << "before a move giving up costs nothing to ask";
  BFInputHelper::Instance()->Dispatch(BFInputEvent::Escape);
  ASSERT_TRUE(FramesUntil([] { return !BFPopupHelper::IsPopupShowing(BFPopupType::IngamePause); }, 120));

  PlayMove();
  ASSERT_FALSE(HasFatalFailure());
  BFInputHelper::Instance()->Dispatch(BFInputEvent::Escape);
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::IngamePause); }, 120));
  ASSERT_TRUE(pause->m_GiveUpHeartGroup->ActiveSelf()) << "after a move the give-up asks";
  TapPopup(BFPopupType::IngamePause, "Window/GiveUpHeart");
  EXPECT_TRUE(pause->IsQuestionShown()) << "the give-up did not ask";
  EXPECT_TRUE(InStage());
}

// A move whose matches earn grade points is praised by the character once the board settles.
TEST_F(StageResultPopupsTest, AMoveThatEarnsGradePointsIsPraisedOnceTheBoardSettles) {
  auto common = std::make_shared<BFIngameCommonCategory>();
  common->GradePointPerAttack = 10;
  common->GradePointPerMatchBlock = 10;
  BFSingleton<BFIngameCommonCategory>::SetInstance(common);
  EnterWithMoves(5);
  ASSERT_FALSE(HasFatalFailure());
  std::vector<int32_t>& grades = Scene()->Logic()->Stage.Properties().m_GradePointDirectValueList;
  const std::vector<int32_t> kept = grades;
  grades = {1, 1000000, 2000000};
  EXPECT_FALSE(Panel()->IsTalkBalloonShown());
  PlayMove();
  grades = kept;
  BFSingleton<BFIngameCommonCategory>::SetInstance(nullptr);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(Play().GradePoint, 0) << "the move earned no grade points";
  EXPECT_TRUE(Panel()->IsTalkBalloonShown()) << "no praise";
}

// The eight messages the stage acts on, each with what it changes.
TEST_F(StageResultPopupsTest, TheStageActsOnEachOfItsMessages) {
  HoldPotions(1);
  EnterWithMoves(5);
  ASSERT_FALSE(HasFatalFailure());
  BFIngameLogicManager* logic = Scene()->Logic();
  BFUIIngameMain* screen = Scene()->Screen();
  struct Case {
    const char* Name;
    std::function<BFUIMessagePtr()> Make;
    std::function<bool()> Changed;
  };
  auto granted = [](auto message) {
    PacketItemCount line;
    line.ItemUID = kPotion;
    line.Count = 2;
    message->Reward.ItemList = std::vector<PacketItemCount>{line};
    return message;
  };
  const Case cases[] = {
      {"10 fade in", [] { return std::make_shared<StageFadeMessage>(true, 0.1f); },
       [&] { return screen->m_FadeBGGroup->ActiveSelf(); }},
      {"11 fade out", [] { return std::make_shared<StageFadeMessage>(false, 0.1f); },
       [&] { return !screen->m_FadeBGGroup->ActiveSelf(); }},
      {"18 tutorial focus",
       [] {
         auto m = std::make_shared<TutorialFocusBlocksMessage>();
         m->IsShow = true;
         m->Cells = {{0, 0}};
         return m;
       },
       [&] { return logic->IsTutorialFocusShown(); }},
      {"21 purchase done",
       [&] {
         BFSingleton<BFPlayerState>::Instance()->GetModule<BFItemModule>()->SetItem(kPotion, 3, false);
         return granted(std::make_shared<PurchaseDoneMessage>());
       },
       [&] { return PotionSlot()->TotalCount() == 3 && PotionButtonCount() == "3"; }},
      {"22 free present",
       [&] {
         BFSingleton<BFPlayerState>::Instance()->GetModule<BFItemModule>()->SetItem(kPotion, 5, false);
         return granted(std::make_shared<FreePresentRewardMessage>());
       },
       [&] { return PotionSlot()->TotalCount() == 5; }},
      {"25 tutorial skipped (not level 13: select mode stays)",
       [&] {
         auto m = std::make_shared<TutorialSkippedMessage>();
         m->TutorialUID = 1;
         return m;
       },
       [&] { return logic->InputQueue.PendingCount() == 0; }},
      {"3 restart",
       [&] {
         return std::make_shared<StageRestartMessage>(false, true, std::make_shared<StageStartInfo>(*logic->StartInfo));
       },
       [&] { return Scene()->RestartCount() == 1; }},
      {"1 leave", [] { return std::make_shared<StageLeaveMessage>(false); }, [&] { return InLobby(); }},
  };
  for (const Case& c : cases) {
    BFMessageHelper::Post(c.Make());
    EXPECT_TRUE(FramesUntil(c.Changed, 600)) << c.Name;
  }
}

// The stage plays its own music from its entry on, and a restart keeps it going.
TEST_F(StageResultPopupsTest, AStagePlaysItsMusicAndARestartKeepsIt) {
  BFBGMPlayerSet::ResetLastStageTrack();
  BFBGMPlayerSet::Create();
  EnterWithMoves(5);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(BFBGMPlayerSet::Player(), nullptr);
  // Without a sound card nothing keeps playing, so the stage goes on from track to track.
  const auto isStageTrack = [](uint32_t id) {
    const auto& ids = IngameSoundTable::StageBGMIds;
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
  };
  EXPECT_TRUE(isStageTrack(BFBGMPlayerSet::LastStageTrack())) << BFBGMPlayerSet::LastStageTrack();
  EXPECT_NE(BFBGMPlayerSet::Player()->SoundID(), IngameSoundTable::LobbyBGMId);
  BFMessageHelper::Post(std::make_shared<StageRestartMessage>(
      false, true, std::make_shared<StageStartInfo>(*Scene()->Logic()->StartInfo)));
  ASSERT_TRUE(FramesUntil([&] { return Scene()->RestartCount() == 1 && WaitsForInput(); }));
  EXPECT_NE(BFBGMPlayerSet::Player()->SoundID(), IngameSoundTable::LobbyBGMId);
  BFBGMPlayerSet::Release();
}

}  // namespace
