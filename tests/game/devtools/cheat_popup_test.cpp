// The developer cheat popup of a development build: its buttons reach the on-device server and
// change the saved account. (That a build without the developer tools has none is checked on the
// build graph by the dev_tools_option test.)
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/online/ad_service.h"
#include "engine/online/analytics_service.h"
#include "engine/online/review_service.h"
#include "engine/ui/text_input.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/core/input_locker.h"
#include "game/core/main.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/data/content_records.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/property/game_property_data.h"
#include "game/data/stage_records.h"
#include "game/player/account_logic.h"
#include "game/player/local_record_store.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/rules/model/stage_start_info.h"
#include "game/screens/popups/ingame_enter_popup.h"
#include "game/screens/popups/language_popups.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_request.h"
#include "game/screens/popups/quest_popup.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/attribution.h"
#include "game/services/local_notification.h"
#include "game/services/online_services.h"
#include "game/services/store_review.h"
#include "tests/game/screens/popups/popup_server_scene.h"
#include "tests/support/stage/content_stage.h"
#if VELMIRA_DEV_TOOLS
#include "game/devtools/cheat/cheat_popup.h"
#include "game/devtools/cheat/editor_ads.h"
#endif

namespace {

#if VELMIRA_DEV_TOOLS

// What is kept of one scheduled notification. The defaulted comparison lets a whole vector of
// these be compared in one expectation, order included. The text and the badge are left out
// because the sender checks them itself.
struct Sent {
  int32_t Channel;
  std::string Title;
  int64_t Delay;
  bool operator==(const Sent&) const = default;
};

// Stands in for the platform's notification sender and writes down what it is asked to schedule.
// The notification centre takes ownership of it, so the test reads the results through a vector of
// its own, to which this class holds a plain pointer.
class RecordingSender final : public BFNotificationSender {
 public:
  explicit RecordingSender(std::vector<Sent>* sent) : m_Sent(sent) {}
  bool Init() override { return true; }
  // Must not touch the vector. The fixture releases the notification centre in its destructor,
  // after the test body and its local vector are gone. The same holds for the two cancel calls.
  void Release() override {}
  void Schedule(int32_t channel, const std::string& title, const std::string& text, int32_t badge,
                int64_t delay) override {
    // Checked on each call because both values are the same for all reminders; a wrong one fails
    // the running test even though it never reaches the recorded list.
    EXPECT_EQ(text, BFCheatTools::NotificationText);
    EXPECT_EQ(badge, 0);
    m_Sent->push_back({channel, title, delay});
  }
  void CancelAllScheduled() override {}
  void CancelAllDisplayed() override {}

 private:
  std::vector<Sent>* m_Sent;
};

// Base of all the popup tests: a popup scene with its server, to which the cheat tools and the
// texts they look up are added. Derived fixtures build on it, so its constructor runs before
// theirs and its destructor after theirs.
class CheatPopup : public velmira_testing::PopupServerScene {
 public:
  // The tools are registered before any test shows the popup. The two texts are entered under the
  // ids the popup uses, which gives the tests known wording to compare with, such as "Not a
  // number".
  CheatPopup() {
    BFRegisterCheatTools();
    m_Texts[BFPopup_Cheat::PromptTitleTextId] = "Input";
    m_Texts[BFPopup_Cheat::NotNumberTextId] = "Not a number";
  }
  // The notification centre and the device overrides are global to the process. Without this
  // cleanup a recording sender or a faked screen size would carry over into the next test.
  ~CheatPopup() override {
    BFNotificationCenter::Release();
    engine::Device::ResetForTests();
  }

  // Shows the popup and runs half a second of frames so that it has finished opening before
  // anything is tapped. Returns null when the popup is not there or is of another class; callers
  // assert on that before using it.
  BFPopup_Cheat* Open(bool thirdTab = false) {
    auto request = std::make_shared<CheatPopupRequest>();
    request->ShowThirdTab = thirdTab;
    EXPECT_TRUE(m_Manager->Show(request));
    Seconds(0.5);
    return dynamic_cast<BFPopup_Cheat*>(m_Manager->GetPopup(BFPopupType::Cheat));
  }
  std::string CommonText() const { return TextAt(m_Manager->GetPopup(BFPopupType::Common), "Context"); }
};

TEST_F(CheatPopup, OpensOnItsFirstOrThirdTabAndOnlyForItsOwnRequest) {
  BFPopup_Cheat* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ActiveTab(), 0);
  // No stage content is published in this fixture, and the upper end is then the general maximum.
  // With three published levels the same label reads "1 ~ 3", as the stage start tests check.
  EXPECT_EQ(TextAt(popup, "Window/Tab3/PossibleStartLevel"), "1 ~ " + std::to_string(GameConstants::MaxStageLevel));
  // The number in the button's name counts from zero, like ActiveTab: TabButton1 selects the
  // second tab.
  Tap(Find(popup, "Window/TabButton1"));
  EXPECT_EQ(popup->ActiveTab(), 1);
  // The first popup has to be closed, with time to finish, before the next request can show which
  // tab it opens on.
  m_Manager->CloseAll();
  Seconds(0.5);
  EXPECT_EQ(Open(true)->ActiveTab(), 2);
  const std::string info = TextAt(popup, "Window/Tab2/DeviceInfo");
  EXPECT_EQ(std::count(info.begin(), info.end(), '\n'), 11) << info;
  EXPECT_EQ(info.rfind("W : ", 0), 0u) << info;
  // The line breaks on both sides make this a match for the whole line: a count of 10 would not
  // pass, and the entry can be neither the first nor the last line.
  EXPECT_NE(info.find("\nChange Count : 0\n"), std::string::npos) << info;
  m_Manager->CloseAll();
  Seconds(0.5);
  // Uses the right popup type but the base request class. Show has to refuse it, since the type
  // alone does not carry the third-tab choice.
  auto other = std::make_shared<BFPopupRequest>(BFPopupType::Cheat);
  EXPECT_FALSE(m_Manager->Show(other)) << "a request of another class";
}

// Each button sends its command; the saved account shows its effect.
TEST_F(CheatPopup, TheAccountButtonsChangeTheSavedAccount) {
  // Starts from a balance other than zero, so that 10050 proves the button adds 10000 and does not
  // set the balance to it. The different rune and booster counts below serve the same end and also
  // expose slots that were mixed up.
  Account().UserData.Gold = 50;
  for (int i = 0; i < 3; ++i) {
    *Account().UserData.RuneCount(i) = i;
    *Account().UserData.BoostCount(i) = 10 + i;
  }
  BFPopup_Cheat* popup = Open();
  ASSERT_NE(popup, nullptr);
  Tap(Find(popup, "Window/Tab0/GetGold"));
  EXPECT_EQ(Saved().UserData.Gold, 10050);
  Tap(Find(popup, "Window/Tab0/GetConsumeItems"));
  // One copy of the saved account is enough for all six counts, as a single press grants them
  // together.
  BFLocalData_Account saved = Saved();
  for (int i = 0; i < 3; ++i) {
    // The starting counts 0, 1 and 2 become 100, 101 and 102; the boosters go from 10, 11 and 12
    // to 110, 111 and 112.
    EXPECT_EQ(*saved.UserData.RuneCount(i), i + 100) << "rune " << i;
    EXPECT_EQ(*saved.UserData.BoostCount(i), 10 + i + 100) << "booster " << i;
  }
  // Without free hearts running, two presses give two hours from now.
  Tap(Find(popup, "Window/Tab0/StartFreeHeartTime"));
  EXPECT_EQ(Saved().OnlyClientData.EndWingFreeTimeSec, kNow + 3600);
  Tap(Find(popup, "Window/Tab0/StartFreeHeartTime"));
  // The second hour is added to the end already stored. Counted from the current time again, the
  // value would have stayed at kNow + 3600.
  EXPECT_EQ(Saved().OnlyClientData.EndWingFreeTimeSec, kNow + 7200);
  Tap(Find(popup, "Window/Tab0/EndFreeHeartTime"));
  // Ending writes zero, the value for no free time, and not the current time.
  EXPECT_EQ(Saved().OnlyClientData.EndWingFreeTimeSec, 0);
  EXPECT_TRUE(popup->IsShow()) << "the popup stays open";
}

TEST_F(CheatPopup, AnUnknownRewardIsNotAvailableAndSavesNothingAndANonNumberIsRefused) {
  Account().UserData.Gold = 50;
  // The gold was written straight into the record and not through a command, so the record is
  // marked as changed by hand. The assertion that follows confirms a saved balance of 50, against
  // which the refused reward is measured.
  m_Store->MarkDirty();
  ASSERT_EQ(Saved().UserData.Gold, 50);
  BFPopup_Cheat* popup = Open();
  ASSERT_NE(popup, nullptr);
  popup->OnClickTabButton(popup->m_Tabs[1].Get());
  // A well-formed number that names no reward, so the refusal comes from the lookup and the
  // message can repeat the id.
  popup->m_LBRewardDrop->SetValue("4242");
  Tap(Find(popup, "Window/Tab1/RewardDrop"));
  // Stops the test if there is no message, because CommonText reads from that very popup.
  ASSERT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::Common));
  EXPECT_EQ(CommonText(), "Not available\nRewardID : 4242");
  EXPECT_EQ(Saved().UserData.Gold, 50);
  EXPECT_TRUE(popup->IsShow());
  // Closes the first message; otherwise the next check could read its text, or the second message
  // could meet one that is still open.
  m_Manager->ClosePopup(BFPopupType::Common);
  Seconds(0.5);
  // All digits, yet larger than 4294967295, the highest value of a 32-bit id. It must be refused
  // as a non-number and not be cut down to some other valid id.
  popup->m_LBRewardDrop->SetValue("99999999999");
  Tap(Find(popup, "Window/Tab1/RewardDrop"));
  EXPECT_EQ(CommonText(), "Not a number") << "beyond an id";
}

// Calls the static lookup directly, without opening a popup. It needs only the chest and quest
// tables, which the test publishes itself.
TEST_F(CheatPopup, ARewardOfAStarChestOrAQuestOpensAsAChest) {
  auto chests = std::make_shared<BFChestCategory>();
  // Gives two chests with the reward ids 101 to 103 and 201 to 203. Having two shows that the
  // search goes beyond the first entry of the list.
  for (uint32_t base : {100u, 200u}) {
    auto chest = std::make_shared<BFChestData>();
    chest->NormalRewardID = base + 1;
    chest->ReplaceRewardID = base + 2;
    chest->TicketRewardID = base + 3;
    chests->NewStarChestList.push_back(chest);
  }
  // Goes into the old list only. Its id 900 must come back as None, so that list does not count
  // for the lookup.
  auto old = std::make_shared<BFChestData>();
  old->NormalRewardID = 900;
  chests->OldStarChestList.push_back(old);
  BFSingleton<BFChestCategory>::SetInstance(chests);
  auto quests = std::make_shared<BFQuestCategory>();
  // A quest reward can sit in two places: on the category itself (300) and on a single quest in
  // its list (301). Both have to be recognised.
  quests->RewardID = 300;
  auto quest = std::make_shared<BFQuestData>();
  quest->RewardID = 301;
  quests->QuestList.push_back(quest);
  BFSingleton<BFQuestCategory>::SetInstance(quests);
  struct Case {
    uint32_t Id;
    ChestRewardKind Kind;
  };
  // The ids cover each field once: 101 is a normal reward, 202 the second chest's replacement, 203
  // its ticket reward. Zero and the unlisted 5 must give None, so an unset id is not taken for a
  // chest.
  for (const Case& c :
       {Case{101, ChestRewardKind::StarChest}, Case{202, ChestRewardKind::StarChest},
        Case{203, ChestRewardKind::StarChest}, Case{300, ChestRewardKind::Quest}, Case{301, ChestRewardKind::Quest},
        Case{900, ChestRewardKind::None}, Case{0, ChestRewardKind::None}, Case{5, ChestRewardKind::None}})
    EXPECT_EQ(BFPopup_Cheat::GetRewardChestKind(c.Id), c.Kind) << c.Id;
  // The tables are process-wide, so they are withdrawn for the tests that follow. The checks above
  // are expectations, which do not leave the function on failure, so this cleanup is still
  // reached.
  BFSingleton<BFChestCategory>::SetInstance(nullptr);
  BFSingleton<BFQuestCategory>::SetInstance(nullptr);
}

TEST_F(CheatPopup, TheDeviceTestsScheduleFourRemindersAndFitTheResolution) {
  std::vector<Sent> sent;
  // Installed before the button is tapped. Ownership moves to the notification centre, while the
  // vector stays with the test.
  BFNotificationCenter::Init(std::make_unique<RecordingSender>(&sent));
  BFPopup_Cheat* popup = Open(true);
  ASSERT_NE(popup, nullptr);
  Tap(Find(popup, "Window/Tab2/RegisterPush"));
  // Order counts in the comparison. The delays are spaced by 10, from 70000 to 70030, so the four
  // reminders can be told apart by time as well. The channels are taken from ChannelOf, so a
  // renumbering there does not break this test.
  const std::vector<Sent> expected = {
      {BFLocalNotification::ChannelOf(NotificationKind::FullStamina), "heart", 70000},
      {BFLocalNotification::ChannelOf(NotificationKind::ReconnectingInduce), "longtimenosee", 70010},
      {BFLocalNotification::ChannelOf(NotificationKind::DailyReward), "morning", 70020},
      {BFLocalNotification::ChannelOf(NotificationKind::EveryDay), "evening", 70030},
  };
  EXPECT_EQ(sent, expected);

  struct Case {
    int w, h, fitW, fitH;
  };
  // Both results keep the aspect ratio and fill at least 720 by 1280. For 1080x2340 the width
  // decides: 720/1080 is two thirds, and 2340 becomes 1560. For 1536x2048 the height decides:
  // 1280/2048 is 0.625, and 1536 becomes 960.
  for (const Case& c : {Case{1080, 2340, 720, 1560}, Case{1536, 2048, 960, 1280}}) {
    // Drops the size set in the previous pass; otherwise the second case would start from a screen
    // that was already fitted.
    engine::Device::ResetForTests();
    engine::DeviceOverrides o;
    o.screenWidth = c.w;
    o.screenHeight = c.h;
    engine::Device::SetOverrides(o);
    popup->OnClickResolutionChange();
    EXPECT_EQ(engine::Device::ScreenWidth(), c.fitW) << c.w << "x" << c.h;
    EXPECT_EQ(engine::Device::ScreenHeight(), c.fitH) << c.w << "x" << c.h;
    EXPECT_TRUE(engine::Device::IsFullScreen());
  }
}

// ---- stage starts ---------------------------------------------------------------------------

// The InGame scene as far as a start needs it: it keeps the record it is handed.
class RecordingStageScene final : public BFSceneControllerBase {
 public:
  // The pointer leads to the fixture's m_Started. The scene framework creates and owns the scene,
  // so the test has no other handle on it.
  explicit RecordingStageScene(std::shared_ptr<const StageStartInfo>* taken) : m_Taken(taken) {}

 protected:
  void Reset() override {}
  void TakeSceneData(std::shared_ptr<SceneChangeParam> param) override {
    // A parameter of another class is ignored and the fixture's pointer stays as it was. Sharing
    // ownership keeps the start record readable even after the scene has gone.
    if (auto p = std::dynamic_pointer_cast<InGameSceneParam>(param)) *m_Taken = p->StageStartInfo;
  }
  void AddLoadFunctions(BFSceneLoadFunctionList&) override {}
  // Reports ready at once and ends without waiting, since this scene has no load functions. The
  // co_return is what makes it a coroutine, as the return type requires.
  engine::Routine BeginLoad() override {
    SetReady(true);
    co_return;
  }
  void OnTick() override {}
  void OnLateTick() override {}
  void OnRelease() override {}

 private:
  std::shared_ptr<const StageStartInfo>* m_Taken;
};

// All the general and daily fields point at this one stage, so the stage alone cannot tell which
// level was started. The tests look at the level or the field id for that.
constexpr uint32_t kStageUid = 1013;

// Three general levels and two daily levels of each kind, all on one stage of the content; a
// player with no level cleared and no heart left.
class CheatStageStart : public CheatPopup {
 public:
  // Builds what a start needs from the bottom up: content tables, the saved account, the player
  // state on top of it, and finally a running scene framework that can switch to the recording
  // scene.
  CheatStageStart() {
    BFRegisterIngameEnterTemplates();
    // Has to come first, because the next line dereferences the field category and adds the daily
    // lists to it.
    PublishContentStageAtLevels(kStageUid, 3);
    auto& fields = *BFSingleton<BFFieldCategory>::Instance();
    // The loop index is the daily kind, and the list's position in DailyDatas carries it. Kind 0
    // gets levels 1 and 2 with the ids 801 and 802; kind 1 gets only level 1, with id 811. The
    // different lengths show which list a limit was read from.
    for (int type = 0; type < 2; ++type) {
      auto list = std::make_shared<BFFieldListData>();
      for (int32_t level = 1; level <= 2 - type; ++level) {
        auto field = std::make_shared<BFFieldData>();
        field->UID = 800 + 10 * static_cast<uint32_t>(type) + static_cast<uint32_t>(level);
        field->Level = level;
        field->StageMapUID = kStageUid;
        list->FieldList.push_back(field);
      }
      fields.DailyDatas.push_back(list);
    }
    auto items = std::make_shared<BFItemCategory>();
    auto weapon = std::make_shared<BFItemData_Weapon>();
    // The weapon must be known in several places at once: in the item table, in the list of weapon
    // ids, in the account's count and in the player's item module.
    weapon->UID = GameConstants::DefaultWeaponUID;
    items->Datas.Add(weapon->UID, weapon);
    BFSingleton<BFItemCategory>::SetInstance(items);
    GameConstants::WeaponItemUIDList = {GameConstants::DefaultWeaponUID};
    BFLocalUserData& u = Account().UserData;
    // High enough to make this a weapon-free account, so its starts use the enter popup without a
    // weapon choice unless a test lowers the number.
    u.CreateVersionNumber = 100;
    u.WeaponCount01 = 1;
    u.BestClearStageLevel = 0;
    // Also serves as a marker: a start that took a heart would be expected to move this time, and
    // the general start test compares it afterwards.
    u.HeartModifyTimeSec = kNow;
    EXPECT_TRUE(BFLocalRecordStore::Init());
    m_Player = std::make_shared<BFPlayerState>();
    BFSingleton<BFPlayerState>::SetInstance(m_Player);
    m_Player->Reset();
    m_Player->GetModule<BFItemModule>()->SetItem(GameConstants::DefaultWeaponUID, 1, false);

    // Replaces the real stage scene in the global catalogue. The function captures this fixture,
    // so the destructor has to remove the entry before the fixture is gone.
    BFSceneCatalog::Get().SceneControllers[BFSceneType::InGame] = [this] {
      return std::static_pointer_cast<BFSceneControllerBase>(std::make_shared<RecordingStageScene>(&m_Started));
    };
    engine::GameObject* framework = engine::GameObject::Create(BFMain::FrameworkObjectName);
    BFSingleton<BFSceneFrameworkManager>::AdoptObject(framework);
    // Starts with no scene at all, so the first real switch is the one to InGame that a test
    // triggers. The frames after it let the framework settle.
    BFSingleton<BFSceneFrameworkManager>::Instance()->Initialize<BFSceneLoadProcess>(BFSceneType::None);
    Frame(10);
  }
  // Takes back all the global state the constructor set. The catalogue entry goes first because it
  // points into this object; ResetDerivedIds undoes the changed list of weapon ids.
  ~CheatStageStart() override {
    BFSceneCatalog::Get().SceneControllers.erase(BFSceneType::InGame);
    BFSingleton<BFPlayerState>::SetInstance(nullptr);
    BFSingleton<BFItemCategory>::SetInstance(nullptr);
    BFSingleton<BFFieldCategory>::SetInstance(nullptr);
    BFSingleton<BFStageCategory>::SetInstance(nullptr);
    BFLocalRecordStore::Release();
    GameConstants::ResetDerivedIds();
  }

  // Selects the stage tab through the click handler, at index 3. Returns null unchanged if the
  // popup did not open, for the caller to assert on.
  BFPopup_Cheat* OpenStageTab() {
    BFPopup_Cheat* popup = Open();
    if (popup != nullptr) popup->OnClickTabButton(popup->m_Tabs[3].Get());
    return popup;
  }
  // Runs frame by frame at 60 to the second and stops as soon as a stage has been handed over, so
  // 5 means at most 300 frames. m_Started is not cleared here; a record from an earlier start
  // would count at once.
  bool StartedWithin(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && m_Started == nullptr; ++i) Frame();
    return m_Started != nullptr;
  }
  std::string ErrorText() const { return TextAt(m_Manager->GetPopup(BFPopupType::Error), "Context"); }

  std::shared_ptr<BFPlayerState> m_Player;
  // Null until the recording scene receives a start. The refusal test relies on it staying null.
  std::shared_ptr<const StageStartInfo> m_Started;
};

// The enter popup is the account's kind: the weapon choice only for an account older than the
// weapon-free one.
struct AccountKind {
  // Becomes the suffix of the test's name, for which googletest accepts only letters, digits and
  // underscores.
  const char* name;
  int32_t createVersion;
  BFPopupType popup;
  uint32_t ownWeapon;  // the account's first weapon, which the start plays with
};

// Joins the prepared stage content with a parameter, so that the same start runs once for each
// kind of account.
class CheatGeneralStart : public CheatStageStart, public ::testing::WithParamInterface<AccountKind> {};

TEST_P(CheatGeneralStart, ALevelBeyondTheUnlockedOnesStartsThroughTheEnterPopupWithoutAHeart) {
  // Set before the popup opens, because the start later picks the enter popup by this number.
  Account().UserData.CreateVersionNumber = GetParam().createVersion;
  // Only the legacy account gets here, as the fixture already provides the default weapon. The
  // older weapon is put first in the id list, which is what makes it the account's first weapon;
  // the default one stays behind it.
  if (GetParam().ownWeapon != GameConstants::DefaultWeaponUID) {
    auto weapon = std::make_shared<BFItemData_Weapon>();
    weapon->UID = GetParam().ownWeapon;
    BFSingleton<BFItemCategory>::Instance()->Datas.Add(weapon->UID, weapon);
    GameConstants::WeaponItemUIDList = {GetParam().ownWeapon, GameConstants::DefaultWeaponUID};
    m_Player->GetModule<BFItemModule>()->SetItem(GetParam().ownWeapon, 1, false);
  }
  BFPopup_Cheat* popup = OpenStageTab();
  ASSERT_NE(popup, nullptr);
  // The limit is the number of published levels, not the player's progress: no level is cleared in
  // this account, and level 3 is still offered.
  EXPECT_EQ(TextAt(popup, "Window/Tab3/PossibleStartLevel"), "1 ~ 3");
  popup->m_lbSelectStage->SetValue("3");
  Tap(Find(popup, "Window/Tab3/StartLevel"));
  Seconds(0.5);
  auto* enter = BFPopupHelper::GetPopup<BFIngameEnterPopupBase>(GetParam().popup);
  ASSERT_TRUE(enter && enter->IsShow());
  // The enter popup of the other account kind. Checking that it is absent matters because both
  // share a base class and a Play button, so a wrong choice would otherwise go unnoticed.
  const BFPopupType other =
      GetParam().popup == BFPopupType::IngameEnter ? BFPopupType::IngameEnter_noweapon : BFPopupType::IngameEnter;
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(other));
  Tap(Find(enter, "Window/Play/Normal"));
  ASSERT_TRUE(StartedWithin(5));
  EXPECT_EQ(m_Started->Level, 3);
  EXPECT_EQ(m_Started->StageKind, StageKind::Normal);
  EXPECT_EQ(m_Started->StageMap.StageUid, kStageUid);
  // Marks the record as a start from the cheat popup, which tells it apart from one the player
  // could have made.
  EXPECT_TRUE(m_Started->IsDebugStart);
  // Asserted before the first element is read. The list must hold just the one weapon, even for
  // the legacy account, which owns two.
  ASSERT_EQ(m_Started->PlayerSetup.WeaponList.size(), 1u);
  EXPECT_EQ(m_Started->PlayerSetup.WeaponList[0].UID, GetParam().ownWeapon);
  EXPECT_EQ(Saved().UserData.HeartModifyTimeSec, kNow) << "no heart was taken";
  // Gives the closing popup a few frames, since the stage record arrives before the popup has
  // gone.
  Frame(5);
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(GetParam().popup)) << "the popup closes once the stage switch began";
}

// Version 100 leads to the popup without weapons and version 1 to the older one. The function at
// the end turns the row's name into the test's name, so a failure reads Current or Legacy and not
// a number.
INSTANTIATE_TEST_SUITE_P(
    Accounts, CheatGeneralStart,
    ::testing::Values(AccountKind{"Current", 100, BFPopupType::IngameEnter_noweapon, GameConstants::DefaultWeaponUID},
                      AccountKind{"Legacy", 1, BFPopupType::IngameEnter, GameConstants::LegacyDefaultWeaponUID}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CheatStageStart, ADailyLevelUpToTheLastOfItsListStartsWithoutTheServer) {
  BFPopup_Cheat* popup = OpenStageTab();
  ASSERT_NE(popup, nullptr);
  // The limits come from the lengths of the two lists: two levels of the first kind, one of the
  // second.
  EXPECT_EQ(TextAt(popup, "Window/Tab3/PossibleStartLevelDailyNormal"), "1 ~ 2");
  EXPECT_EQ(TextAt(popup, "Window/Tab3/PossibleStartLevelDailyRandom"), "1 ~ 1");
  popup->m_lbSelectStageDailyRandom->SetValue("1");
  // Nothing else is tapped after this. Unlike a general level, a daily one starts straight from
  // the button, without an enter popup in between.
  Tap(Find(popup, "Window/Tab3/DailyRandom"));
  ASSERT_TRUE(StartedWithin(5));
  EXPECT_EQ(m_Started->StageKind, StageKind::Daily);
  EXPECT_EQ(m_Started->DailyFieldType, DailyFieldType::Random);
  // 800 + 10 * 1 + 1. Level 1 of the other daily kind would have given 801, so this proves which
  // list was used.
  EXPECT_EQ(m_Started->FieldUID, 811u);
  EXPECT_TRUE(m_Started->IsDebugStart);
}

// What a refused level shows; nothing starts and nothing is sent.
TEST_F(CheatStageStart, ALevelWithoutAFieldOrBeyondTheLastIsRefusedWithTheLastLevel) {
  // One row: the button to press, the text typed, whether the number prompt appears, and the last
  // level the error must name.
  struct Case {
    const char* Button;
    const char* Text;
    bool NumberPrompt;
    const char* Last;  // nullptr: no error either
  };
  // The bounds are tested from both sides: 4 and 0 for three levels, 3 for two, 2 for one. "-1"
  // does parse, so it gets the error without the prompt. A lone "-" does not parse and gets both,
  // while an empty field is ignored without any message.
  const Case cases[] = {
      {"StartLevel", "4", false, "3"},    {"StartLevel", "0", false, "3"},  {"StartLevel", "-", true, "3"},
      {"StartLevel", "", false, nullptr}, {"DailyNormal", "3", false, "2"}, {"DailyRandom", "2", false, "1"},
      {"DailyNormal", "-1", false, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Button) + " '" + c.Text + "'");
    BFPopup_Cheat* popup = OpenStageTab();
    ASSERT_NE(popup, nullptr);
    // All three fields get the same text, so only the button decides the outcome. A "3" under
    // DailyNormal would be valid as a general level, but has to be refused with that list's own
    // limit of 2.
    for (auto* input : {popup->m_lbSelectStage.Get(), popup->m_lbSelectStageDailyNormal.Get(),
                        popup->m_lbSelectStageDailyRandom.Get()})
      input->SetValue(c.Text);
    Tap(Find(popup, (std::string("Window/Tab3/") + c.Button).c_str()));
    Seconds(0.5);
    EXPECT_EQ(BFPopupHelper::IsPopupShowing(BFPopupType::Common), c.NumberPrompt);
    if (c.NumberPrompt) {
      EXPECT_EQ(CommonText(), BFPopup_Cheat::NumberPromptText);
    }
    // Both directions are covered: the error has to be there when a last level is given and must
    // be absent when it is null. Asserted because ErrorText reads from that popup.
    ASSERT_EQ(BFPopupHelper::IsPopupShowing(BFPopupType::Error), c.Last != nullptr);
    if (c.Last) {
      // Looks for the number directly followed by the Korean suffix for "up to", so that a digit
      // elsewhere in the message does not count.
      EXPECT_NE(ErrorText().find(std::string(c.Last) + "까지"), std::string::npos) << ErrorText();
    }
    EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::IngameEnter_noweapon));
    // Waits longer than the messages need, so that a start that was only delayed would still show
    // up in the next check.
    Seconds(1);
    EXPECT_EQ(m_Started, nullptr);
    // Clears the cheat popup and its messages, so that the next row begins with a popup of its
    // own.
    m_Manager->CloseAll();
    Seconds(0.5);
  }
}

// ---- the other tests ------------------------------------------------------------------------

class CheatServices : public CheatPopup {
 public:
  // Puts recording or local services in place of the online ones. They are installed before
  // analytics, attribution and the advert manager start up on top of them.
  explicit CheatServices(bool editorAdverts = false) {
    // The manager makes its advert as it starts, so the imitation goes in first.
    if (editorAdverts) BFAds_Editor::Install();
    BFOnlineServices services;
    services.Analytics = m_Analytics;
    services.Attribution = m_Attribution;
    services.Ads = m_Ads;
    services.Review = m_Review;
    BFOnlineServices::Install(services);
    BFAnalytics::Init();
    BFAttributionHelper::Initialize();
    // Shortens the local advert to half a second, which the waiting time in the advert test is
    // based on.
    m_Ads->SetPlaySeconds(0.5);
    BFAdsManager::CreateInstance();
    Frame(5);
    // The action is handed out by reference, so it can be swapped. The earlier one is kept for the
    // destructor, and the replacement only counts, because a real restart would tear down the
    // scene in the middle of a test.
    m_Restart = BFPopup_SelectLanguageList::RestartToIntroAction();
    BFPopup_SelectLanguageList::RestartToIntroAction() = [this] { ++m_Restarts; };
  }
  // Puts the restart action back first, as the counting one captures this fixture. The users of
  // the services are released next, and only then are the services themselves replaced by an empty
  // set.
  ~CheatServices() override {
    BFPopup_SelectLanguageList::RestartToIntroAction() = m_Restart;
    if (BFAdsManager* ads = BFAdsManager::Instance()) ads->Release();
    BFAttributionHelper::Release();
    BFAnalytics::Release();
    BFOnlineServices::Install({});
    // Some tests set the global build number, which must not reach the tests that follow.
    BFAppEnvironment::ResetForTests();
  }
  std::string ToastText() const { return TextAt(m_Manager->GetPopup(BFPopupType::CommonAutoHide), "Position/Context"); }

  std::shared_ptr<engine::LocalAdService> m_Ads = std::make_shared<engine::LocalAdService>();
  std::shared_ptr<engine::LocalReviewService> m_Review = std::make_shared<engine::LocalReviewService>();
  // Analytics and attribution use the same sink class but separate objects, so an event sent to
  // the wrong one shows up in the counts.
  std::shared_ptr<engine::RecordingAnalyticsSink> m_Analytics = std::make_shared<engine::RecordingAnalyticsSink>();
  std::shared_ptr<engine::RecordingAnalyticsSink> m_Attribution = std::make_shared<engine::RecordingAnalyticsSink>();
  std::function<void()> m_Restart;
  int m_Restarts = 0;
};

TEST_F(CheatServices, TheRewardedAdvertTestShowsTheAdvertToastsItsResultReloadsAndCloses) {
  ASSERT_TRUE(BFAdsManager::Instance()->IsLoaded(AdsKind::RewardedVideo));
  // The manager has already loaded adverts while starting, so the test compares with this number
  // and not with zero.
  const int loads = m_Ads->LoadCount();
  BFPopup_Cheat* popup = Open();
  ASSERT_NE(popup, nullptr);
  popup->OnClickTabButton(popup->m_Tabs[1].Get());
  Tap(Find(popup, "Window/Tab1/AdsReward"));
  // Covers the half second of playing plus the time for the toast to open and the cheat popup to
  // close.
  Seconds(1.5);
  EXPECT_EQ(ToastText(), "RewardedVideo, Result : Finished");
  EXPECT_GT(m_Ads->LoadCount(), loads) << "a fresh advert is loaded";
  EXPECT_FALSE(popup->IsShow());
}

// The development build's adverts: the imitation covers the game for half a second under the
// input lock, then rewards, through the same rewarded-advert flow.
class EditorAdverts : public CheatServices {
 public:
  // Asks the base class to install the imitation before the advert manager is created; afterwards
  // the manager would already hold an advert of the ordinary kind.
  EditorAdverts() : CheatServices(true) {}
  // Clears the global factory hook, so that later fixtures get ordinary adverts again. This runs
  // before the base destructor releases the manager.
  ~EditorAdverts() override { BFAdsObjectFactory::SetMaker({}); }
};

TEST_F(EditorAdverts, TheImitationCoversTheGameUnderTheLockThenRewards) {
  BFAdsManager* manager = BFAdsManager::Instance();
  ASSERT_NE(manager, nullptr);
  // The cast succeeds only if the manager's advert is the imitation, and it gives access to the
  // panel state checked below.
  auto* ad = dynamic_cast<BFAds_Editor*>(manager->Find(AdsKind::RewardedVideo));
  ASSERT_NE(ad, nullptr) << "the factory hands out the imitation";
  ASSERT_TRUE(manager->IsLoaded(AdsKind::RewardedVideo));
  const int serviceLoads = m_Ads->LoadCount();

  std::vector<AdsResult> results;
  // Results are collected in a list, so that the later comparison proves the callback came once
  // and not merely that it came.
  manager->ShowAds(AdsKind::RewardedVideo, [&results](AdsResult r) { results.push_back(r); });
  // Two frames are enough to start the show but far from its half second, so the panel is up,
  // input is locked and no result has arrived.
  Frame(2);
  EXPECT_TRUE(ad->IsPanelShown());
  EXPECT_TRUE(BFInputLocker::Instance()->IsDirectLocking());
  EXPECT_TRUE(results.empty());
  // Just over the half second the imitation takes.
  Seconds(0.6);
  EXPECT_FALSE(ad->IsPanelShown());
  EXPECT_FALSE(BFInputLocker::Instance()->IsLocking());
  EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Finished});
  EXPECT_FALSE(manager->IsLoaded(AdsKind::RewardedVideo)) << "shown once, it must be loaded again";
  EXPECT_EQ(m_Ads->LoadCount(), serviceLoads) << "the service is not asked";

  // A release during the show leaves no lock behind.
  manager->Load(AdsKind::RewardedVideo);
  // The result does not matter here, since this part is only about the lock. Two frames later the
  // show is still running when the manager is released.
  manager->ShowAds(AdsKind::RewardedVideo, [](AdsResult) {});
  Frame(2);
  manager->Release();
  EXPECT_FALSE(BFInputLocker::Instance()->IsLocking());
}

TEST_F(CheatServices, TheAdvertVolumeIsClampedAndWrittenBackAndNonNumbersAreIgnored) {
  BFPopup_Cheat* popup = Open();
  ASSERT_NE(popup, nullptr);
  popup->OnClickTabButton(popup->m_Tabs[1].Get());
  struct Case {
    const char* Text;
    float Volume;
    const char* Shown;
  };
  // The rows build on one another, as popup and service stay the same. After "-1" has been clamped
  // to 0, the empty text and the "-" leave that 0 in place, so moving those rows would change the
  // volume they expect. The shown text tells the cases apart: a number is rewritten in its clamped
  // form, so "2.5" turns into "1", while a non-number stays as typed.
  for (const Case& c : {Case{"0.5", 0.5f, "0.5"}, Case{"2.5", 1.0f, "1"}, Case{"-1", 0.0f, "0"}, Case{"", 0.0f, ""},
                        Case{"-", 0.0f, "-"}}) {
    popup->m_AdsVolumeLabel->SetValue(c.Text);
    Tap(Find(popup, "Window/Tab1/ChangeAdsVolume"));
    EXPECT_FLOAT_EQ(m_Ads->AppVolume(), c.Volume) << "'" << c.Text << "'";
    EXPECT_EQ(popup->m_AdsVolumeLabel->Value(), c.Shown);
  }
}

TEST_F(CheatServices, TheAnalyticsTestReachesEveryBackendAndTheAttribution) {
  Account().UserData.CreateVersion = "1.2.0";
  Account().UserData.CreateVersionNumber = 12;
  // Differs from the account's version number 12, so that a mix-up of the two in the event's
  // parameters would be noticed.
  BFAppEnvironment::BuildNumber = 34;
  BFPopup_Cheat* popup = Open(true);
  ASSERT_NE(popup, nullptr);
  Tap(Find(popup, "Window/Tab2/PluginTest"));
  // Asserted before the loop, which would otherwise pass without checking anything if the event
  // had not been sent.
  ASSERT_EQ(m_Analytics->Count(BFPopup_Cheat::AnalyticsTestEvent), 1);
  for (const auto& e : m_Analytics->Entries()) {
    if (e.Name != BFPopup_Cheat::AnalyticsTestEvent) continue;
    EXPECT_EQ(e.Params.at("UserID"), "n1");
    EXPECT_EQ(e.Params.at("CreatedVersion"), "1.2.0");
    EXPECT_EQ(e.Params.at("CreatedVNumber"), "12");
    EXPECT_EQ(e.Params.at("BuildNumber"), "34");
    // Four parameters are compared by value; the count fixes the whole set, so adding or dropping
    // one has to be reflected here.
    EXPECT_EQ(e.Params.size(), 7u);
  }
  EXPECT_EQ(m_Attribution->Count(BFPopup_Cheat::AttributionTestEvent), 1);
}

TEST_F(CheatServices, TheStoreReviewButtonAsksTheReviewServiceOnce) {
  BFPopup_Cheat* popup = Open(true);
  ASSERT_NE(popup, nullptr);
  Tap(Find(popup, "Window/Tab2/IOSReviewController"));
  // Makes sure of one opened page before it is read, and rules out a second request from a single
  // tap.
  ASSERT_EQ(m_Review->OpenedPages().size(), 1u);
  EXPECT_EQ(m_Review->OpenedPages()[0], BFStoreReview::StorePageUrl());
}

TEST_F(CheatServices, VsyncAndTheCreateVersionReachTheWindowAndTheSavedAccount) {
  BFPopup_Cheat* popup = Open(true);
  ASSERT_NE(popup, nullptr);
  Tap(Find(popup, "Window/Tab2/VSync02"));
  // The digits at the end of the button's name are the count it sets: 2 here and 0 for VSync00.
  // Going to 2 first makes the later 0 a real change.
  EXPECT_EQ(engine::Device::VSyncCount(), 2);
  Tap(Find(popup, "Window/Tab2/VSync00"));
  EXPECT_EQ(engine::Device::VSyncCount(), 0);

  // The account starts at 9, so the 57 saved after NoSkill can only have come from the build
  // number. UseSkill then writes 0, which makes the account older than any build.
  BFAppEnvironment::BuildNumber = 57;
  Account().UserData.CreateVersionNumber = 9;
  popup->OnClickTabButton(popup->m_Tabs[3].Get());
  Tap(Find(popup, "Window/Tab3/NoSkill"));
  EXPECT_EQ(Saved().UserData.CreateVersionNumber, 57) << "written at once";
  Tap(Find(popup, "Window/Tab3/UseSkill"));
  EXPECT_EQ(Saved().UserData.CreateVersionNumber, 0);
  // Counted by the action the fixture put in place of the real restart, one for each of the two
  // buttons.
  EXPECT_EQ(m_Restarts, 2) << "each goes back to the Intro";
}

TEST_F(CheatServices, TheSaveFailuresAndTheZoomFactorReachTheStoreAndTheTuning) {
  // The engine object owns the component; the test only keeps a plain pointer to it. It is
  // published before the popup opens, because the popup fills its field from the current factor.
  auto* tuning = engine::GameObject::Create("Tuning")->AddComponent<BFGamePropertyData>();
  tuning->m_FieldKitchenZoomInOutFactor = 0.03f;
  BFSingleton<BFGamePropertyData>::SetInstance(tuning);
  BFPopup_Cheat* popup = Open(true);
  ASSERT_NE(popup, nullptr);
  // Despite its name, this field holds the kitchen zoom factor, and so does the ChangeFrameRate
  // button below.
  EXPECT_EQ(popup->m_FrameRateLabel->Value(), "0.03") << "the field shows the factor";
  // Only the first row changes the factor. The empty text and the "-" must leave 0.05 standing and
  // not turn it into zero.
  for (const auto& [text, factor] : {std::pair{"0.05", 0.05f}, std::pair{"", 0.05f}, std::pair{"-", 0.05f}}) {
    popup->m_FrameRateLabel->SetValue(text);
    Tap(Find(popup, "Window/Tab2/ChangeFrameRate"));
    EXPECT_FLOAT_EQ(tuning->m_FieldKitchenZoomInOutFactor, factor) << "'" << text << "'";
  }
  // Withdraws the global reference as soon as the zoom part is done.
  BFSingleton<BFGamePropertyData>::SetInstance(nullptr);

  popup->OnClickTabButton(popup->m_Tabs[1].Get());
  EXPECT_FALSE(m_Store->IsDiskFull());
  Tap(Find(popup, "Window/Tab1/DiskFull"));
  EXPECT_TRUE(m_Store->IsDiskFull());
  // The two failures are separate switches: a full disk must not set the general save error, which
  // only the next button turns on.
  EXPECT_FALSE(m_Store->IsSaveError());
  Tap(Find(popup, "Window/Tab1/RequestPermission"));
  EXPECT_TRUE(m_Store->IsSaveError());
}

#endif

}  // namespace
