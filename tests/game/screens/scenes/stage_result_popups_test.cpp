// A stage's end as the player meets it: entered from the stage-enter popup over a save of its
// own, played by drags on the block widgets, and answered by touches on the result popups'
// buttons through the colliders. The local server decides every revival and every purchase.
#include <gtest/gtest.h>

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
#include "game/player/account_logic.h"
#include "game/player/local_record_store.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/response_applier.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/view/ui_block.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/mission_target.h"
#include "game/rules/model/stage_play_state.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/ingame/skill_buttons.h"
#include "game/screens/popups/ingame_enter_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/ingame_popup_flow_services.h"
#include "game/screens/scenes/ingame_stage_scene.h"
#include "game/screens/scenes/screens_boot.h"
#include "game/screens/scenes/stage_entry_service.h"
#include "game/stage/ingame_board_util.h"
#include "game/stage/ingame_command_log.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/ingame_player.h"
#include "game/stage/play_snapshot.h"
#include "game/stage/stage_launch_source.h"
#include "game/stage/stage_launcher.h"
#include "game/stage/stage_messages.h"
#include "tests/support/devtools/stage_entry_scene.h"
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

  std::map<BFPacketType, int> m_Answers;
  velmira_testing::StageEntryScene m_Stage{kNow, [this](BFPacket& response) { ++m_Answers[response.PacketType]; }};
  engine::Engine* m_Engine = &m_Stage.Engine();
  std::shared_ptr<BFLocalSaveManager> m_Store;
};

TEST_F(StageResultPopupsTest, AClearIsCountedAndItsPopupLeadsBackToTheLobby) {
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
  TapPopup(BFPopupType::IngameFailed, "Window/Continue");
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput(); })) << "play did not go on";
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
  ASSERT_TRUE(IBFStageEntry::Get()->ResumeStage(PlaySnapshotCodec::Encode(*snapshot)));
  TapPopup(BFPopupType::Error, "OK");
  EXPECT_TRUE(FramesUntil([&] { return InLobby(); })) << "the player was left on a stopped stage";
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
  TapPopup(BFPopupType::ConsumeItemShop, "Window/Buy");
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
  const int32_t moves = Play().MovesLeft;
  Tap(button);
  ASSERT_TRUE(FramesUntil([&] { return !skill->IsCharged(); }, 120)) << "the charged skill was not fired";
  ASSERT_TRUE(FramesUntil([&] { return WaitsForInput() || ResultShown(); }, 1800));
  EXPECT_EQ(Play().MovesLeft, moves) << "a skill spends no move";
  auto* gauge = button->GetComponentInChildren<BFUISkillObjectCollectInfo>(true);
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->m_CountLabel->Text(), std::to_string(skill->Collected()) + " / 30");
}

}  // namespace
