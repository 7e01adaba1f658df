// The stage-enter popups over the player state and the tables: what they show, what Play hands
// to the caller, the booster and weapon choices touched through their colliders.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/singleton_registry.h"
#include "engine/online/ad_service.h"
#include "engine/ui/grid.h"
#include "game/core/game_constants.h"
#include "game/core/resource_cache.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/resource_manager.h"
#include "game/data/stage_records.h"
#include "game/data/tutorial_records.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/screens/popups/ingame_enter_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/tutorial/tutorial_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/online_services.h"
#include "game/toolkit/resource_cache_loader.h"
#include "popup_server_scene.h"
#include "tests/support/screens/content_texts.h"

namespace {

constexpr uint32_t kHammer = 300001, kBomb = 300002, kRainbow = 300003;
constexpr uint32_t kSword = 216323, kWand = 216579, kBow = 216835;

struct Played {
  uint32_t Weapon = 0;
  std::vector<uint32_t> Boosts;
  uint32_t Free = 0;
};

class IngameEnter : public velmira_testing::PopupServerScene {
 public:
  IngameEnter() {
    // The slots and cells are made through the resource cache, as in the game.
    BFResourceCache::ResetForTests();
    BFResourceManager::Reset();
    BFResourceManager::Init();
    BFResourceCacheLoader::Install();
    auto items = std::make_shared<BFItemCategory>();
    const std::pair<uint32_t, const char*> boosts[] = {
        {kHammer, "boost_hammer"}, {kBomb, "boost_bomb"}, {kRainbow, "boost_rainbow"}};
    for (auto [uid, sprite] : boosts) {
      auto row = std::make_shared<BFItemData_Boost>();
      row->UID = uid;
      row->IconAtlas = "Atlas/UI/IngameEnter";
      row->IconSprite = sprite;
      items->Datas.Add(uid, row);
    }
    const std::pair<uint32_t, const char*> weapons[] = {
        {kSword, "weapon_sword"}, {kWand, "weapon_wand"}, {kBow, "weapon_bow"}};
    for (auto [uid, sprite] : weapons) {
      auto row = std::make_shared<BFItemData_Weapon>();
      row->UID = uid;
      row->IconAtlas = "Atlas/UI/IngameEnter";
      row->IconSprite = sprite;
      items->Datas.Add(uid, row);
    }
    BFSingleton<BFItemCategory>::SetInstance(items);
    GameConstants::BoostItemUIDList = {kHammer, kBomb, kRainbow};
    GameConstants::WeaponItemUIDList = {kSword, kWand, kBow};

    auto stage = std::make_shared<BFStageData>();
    stage->UID = 9100;
    for (auto [colour, count] : {std::pair{BlockColor::Red, 20}, {BlockColor::Green, 15}}) {
      auto mission = std::make_shared<BFStageMissionData>();
      mission->BlockType = colour;
      mission->Count = count;
      stage->MissionDataList.push_back(mission);
    }
    auto stages = std::make_shared<BFStageCategory>();
    stages->Datas.Add(stage->UID, stage);
    BFSingleton<BFStageCategory>::SetInstance(stages);
    auto fields = std::make_shared<BFFieldCategory>();
    auto list = std::make_shared<BFFieldListData>();
    for (int32_t level = 1; level <= 8; ++level) {
      auto field = std::make_shared<BFFieldData>();
      field->Level = level;
      field->StageMapUID = 9100;
      list->FieldList.push_back(field);
    }
    fields->Datas = {list, list};
    BFSingleton<BFFieldCategory>::SetInstance(fields);

    m_Contents->UseBoostStartLevel = 3;
    m_Contents->UseZoveSkillStartLevel = 4;
    Account().UserData.CreateVersionNumber = 50;  // an older account: weapons are offered
    Account().UserData.BestClearStageLevel = 6;
    Account().UserData.HeartModifyTimeSec = kNow - 5 * 1800;  // full hearts

    m_Player = std::make_shared<BFPlayerState>();
    BFSingleton<BFPlayerState>::SetInstance(m_Player);
    m_Player->Reset();
    BFItemModule* module = m_Player->GetModule<BFItemModule>();
    module->SetItem(kHammer, 2, false);
    module->SetItem(kRainbow, 5, false);
    module->SetItem(kSword, 1, false);
    module->SetItem(kBow, 1, false);
    BFProgressQuery::TryEquipWeapon(*m_Player, kBow);

    m_Texts = {{BFIngameEnterPopupBase::LevelTitleTextId, "Level"},
               {BFIngameEnterPopupBase::DailyTitleTextId, "Daily puzzle"},
               {BFIngameEnterPopupBase::InfiniteTitleTextId, "Endless"},
               {BFIngameEnterPopupBase::WeaponLockTextId, "Unlocks at level {0}"}};
    BFRegisterIngameEnterTemplates();
  }
  ~IngameEnter() override {
    m_Manager->ReleaseAll();
    BFIngameEnterPopupBase::SetBoostShopOpener({});
    GameConstants::ResetDerivedIds();
    for (auto* list : {&GameConstants::BoostItemUIDList, &GameConstants::WeaponItemUIDList}) list->clear();
    BFSingleton<BFPlayerState>::SetInstance(nullptr);
    BFSingleton<BFItemCategory>::SetInstance(nullptr);
    BFSingleton<BFStageCategory>::SetInstance(nullptr);
    BFSingleton<BFFieldCategory>::SetInstance(nullptr);
    BFResourceCache::ResetForTests();
    BFResourceManager::Reset();
  }

  template <class Request>
  std::shared_ptr<Request> Make(int32_t level = 7) {
    auto r = std::make_shared<Request>();
    r->ShowCloseButton = true;
    r->ShowLockBackground = true;
    r->StageLevel = level;
    r->OnPlay = [this](uint32_t weapon, std::vector<uint32_t> boosts, uint32_t free) {
      m_Played.push_back({weapon, std::move(boosts), free});
    };
    return r;
  }
  template <class Popup>
  Popup* Open(std::shared_ptr<BFPopupRequest> request, BFPopupType type) {
    EXPECT_TRUE(BFPopupHelper::RequestPopup(std::move(request)));
    Seconds(0.4);
    return BFPopupHelper::GetPopup<Popup>(type);
  }
  BFPopup_IngameEnter* OpenWeapons(std::shared_ptr<IngameEnterPopupRequest> request = nullptr) {
    return Open<BFPopup_IngameEnter>(request ? request : Make<IngameEnterPopupRequest>(), BFPopupType::IngameEnter);
  }
  static BFPopup_IngameEnterBoostInfo* Slot(BFIngameEnterPopupBase* popup, size_t i) {
    return popup->BoostSlots().at(i).Get();
  }

  std::shared_ptr<BFPlayerState> m_Player;
  std::vector<Played> m_Played;
};

TEST_F(IngameEnter, TheWeaponPopupShowsTheStageTheBoostersAndTheWeaponsAsThePlayerHasThem) {
  BFPopup_IngameEnter* popup = OpenWeapons();
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_EQ(TextAt(popup, "Window/Title"), "Level 7");
  EXPECT_TRUE(Active(popup, "Window/Missions"));
  EXPECT_FALSE(Active(popup, "Window/InfiniteMission"));
  // Owned counts, "+" for none; boosters are unlocked at level 3 (the player is past 6).
  EXPECT_EQ(TextAt(popup, "Window/Boosts/0000/UnLock/Count"), "2");
  EXPECT_EQ(TextAt(popup, "Window/Boosts/0001/UnLock/Count"), "+");
  EXPECT_FALSE(Active(popup, "Window/Boosts/0000/Lock"));
  EXPECT_FALSE(Active(popup, "Window/Boosts/0000/Check"));
  // Owned weapons first (equipped bow, then sword by slot), the unowned wand last with a price.
  ASSERT_EQ(popup->WeaponItems().size(), 3u);
  EXPECT_EQ(popup->WeaponItems()[0]->WeaponID(), kSword);
  EXPECT_EQ(popup->WeaponItems()[1]->WeaponID(), kBow);
  EXPECT_EQ(popup->WeaponItems()[2]->WeaponID(), kWand);
  EXPECT_EQ(popup->WeaponItems()[2]->GetGameObject()->Name(), "0002");
  EXPECT_TRUE(popup->WeaponItems()[1]->IsSelected());
  EXPECT_FALSE(popup->WeaponItems()[0]->IsSelected());
  EXPECT_TRUE(popup->WeaponItems()[2]->IsGreyed());
  EXPECT_TRUE(Active(popup->WeaponItems()[2].Get(), "Price"));
  EXPECT_FALSE(Active(popup, "Window/Weapons/Lock"));
  EXPECT_FALSE(Active(popup, "Window/Weapons/Daily"));
  EXPECT_TRUE(Active(popup, "Window/Play/Normal"));
  EXPECT_FALSE(Active(popup, "Window/Play/Hard"));
  EXPECT_FALSE(Active(popup, "Window/FreeBoost")) << "the lobby offers no free booster";
  EXPECT_TRUE(Active(popup, "Window/NotFreeBoost"));
  EXPECT_TRUE(Shot(__FILE__, "ingame_enter_weapons"));
}

TEST_F(IngameEnter, PlayHandsOverTheChosenBoostersAndWeaponOnceUntilTheCallerReopensIt) {
  BFPopup_IngameEnter* popup = OpenWeapons();
  ASSERT_TRUE(popup);
  Tap(Find(popup, "Window/Boosts/0000"));  // hammer, owned: chosen
  Tap(Find(popup, "Window/Boosts/0002"));  // rainbow: chosen ...
  Tap(Find(popup, "Window/Boosts/0002"));  // ... and dropped again
  EXPECT_TRUE(Slot(popup, 0)->IsUse());
  EXPECT_TRUE(Active(popup, "Window/Boosts/0000/Check"));
  EXPECT_FALSE(Slot(popup, 2)->IsUse());
  // Another owned weapon is equipped at once.
  Tap(popup->WeaponItems()[0]->GetGameObject());
  EXPECT_EQ(popup->GetEquipWeaponUID(), kSword);
  EXPECT_TRUE(popup->WeaponItems()[0]->IsSelected());
  EXPECT_FALSE(popup->WeaponItems()[1]->IsSelected());

  Tap(Find(popup, "Window/Play/Normal"));
  Tap(Find(popup, "Window/Play/Normal"));
  ASSERT_EQ(m_Played.size(), 1u) << "a second Play waits for the first entry's answer";
  EXPECT_EQ(m_Played[0].Weapon, kSword);
  EXPECT_EQ(m_Played[0].Boosts, std::vector<uint32_t>{kHammer});
  EXPECT_EQ(m_Played[0].Free, 0u);
  EXPECT_TRUE(popup->IsShow()) << "Play leaves closing to the caller";

  popup->EndPlayPending();  // the entry was refused
  Tap(Find(popup, "Window/Play/Normal"));
  EXPECT_EQ(m_Played.size(), 2u);
}

TEST_F(IngameEnter, ABoosterThatCannotBeChosenOffersTheShopOrTheUnlockLevel) {
  std::vector<uint32_t> shop;
  BFIngameEnterPopupBase::SetBoostShopOpener([&](uint32_t uid, std::function<void()> done) {
    shop.push_back(uid);
    m_Player->GetModule<BFItemModule>()->SetItem(uid, 3, false);  // bought
    done();
  });
  BFPopup_IngameEnter* popup = OpenWeapons();
  ASSERT_TRUE(popup);
  Tap(Find(popup, "Window/Boosts/0001"));
  EXPECT_EQ(shop, std::vector<uint32_t>{kBomb});
  EXPECT_FALSE(Slot(popup, 1)->IsUse()) << "the shop opens in place of a choice";
  EXPECT_EQ(TextAt(popup, "Window/Boosts/0001/UnLock/Count"), "3") << "its answer refreshes the slot";
  m_Manager->CloseAll();
  Seconds(0.5);

  Account().UserData.BestClearStageLevel = 2;  // boosters unlock at 3
  popup = OpenWeapons();
  EXPECT_TRUE(Active(popup, "Window/Boosts/0000/Lock"));
  EXPECT_FALSE(Active(popup, "Window/Boosts/0000/UnLock"));
  Tap(Find(popup, "Window/Boosts/0000"));
  EXPECT_FALSE(Slot(popup, 0)->IsUse());
  EXPECT_EQ(shop.size(), 1u);
  EXPECT_TRUE(Active(popup, "Window/Weapons/Lock")) << "skills unlock at level 4";
  Tap(popup->WeaponItems()[0]->GetGameObject());
  EXPECT_EQ(popup->GetEquipWeaponUID(), kBow) << "no weapon choice while skills are locked";
}

TEST_F(IngameEnter, TheFreeBoosterOfferNeedsTheCallerTheLevelAndAHeart) {
  struct Case {
    bool offered;
    int32_t best;
    int64_t heartsEmptyFor;  // seconds since the hearts were last at 0
    bool shown;
  };
  const Case cases[] = {
      {true, 6, 5 * 1800, true}, {false, 6, 5 * 1800, false}, {true, 2, 5 * 1800, false}, {true, 6, 0, false}};
  for (const Case& c : cases) {
    Account().UserData.BestClearStageLevel = c.best;
    Account().UserData.HeartModifyTimeSec = kNow - c.heartsEmptyFor;
    auto request = Make<IngameEnterNoWeaponPopupRequest>();
    request->OfferFreeBoost = c.offered;
    auto* popup = Open<BFPopup_IngameEnter_noweapon>(request, BFPopupType::IngameEnter_noweapon);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->IsFreeBoostOffered(), c.shown) << c.offered << c.best << c.heartsEmptyFor;
    EXPECT_EQ(Active(popup, "Window/FreeBoost"), c.shown);
    EXPECT_EQ(Active(popup, "Window/NotFreeBoost"), !c.shown);
    m_Manager->CloseAll();
    Seconds(0.5);
  }
}

TEST_F(IngameEnter, AWatchedAdvertMakesOneBoosterFreeAndPlayListsItOnce) {
  auto ads = std::make_shared<engine::LocalAdService>();
  ads->SetPlaySeconds(0.2);
  BFOnlineServices services;
  services.Ads = ads;
  BFOnlineServices::Install(services);
  BFAdsManager::CreateInstance();
  Frame(5);  // started, the first advert loaded

  auto request = Make<IngameEnterNoWeaponPopupRequest>();
  request->OfferFreeBoost = true;
  auto* popup = Open<BFPopup_IngameEnter_noweapon>(request, BFPopupType::IngameEnter_noweapon);
  ASSERT_TRUE(popup && popup->IsFreeBoostOffered());
  Tap(Find(popup, "Window/FreeBoost/Button"));
  Seconds(1.5);
  int freeSlots = 0;
  size_t freeIndex = 0;
  for (size_t i = 0; i < popup->BoostSlots().size(); ++i)
    if (Slot(popup, i)->IsFree()) ++freeSlots, freeIndex = i;
  ASSERT_EQ(freeSlots, 1);
  EXPECT_FALSE(popup->IsFreeBoostOffered());
  EXPECT_FALSE(Active(popup, "Window/FreeBoost"));
  EXPECT_TRUE(Active(popup, "Window/NotFreeBoost"));

  // A touch never takes the free booster back; a stocked one beside it is chosen as usual.
  BFPopup_IngameEnterBoostInfo* free = Slot(popup, freeIndex);
  Tap(Find(free, "Back"));
  EXPECT_TRUE(free->IsFree());
  EXPECT_FALSE(free->IsUse());
  const size_t other = freeIndex == 0 ? 2 : 0;  // hammer or rainbow, both owned
  Tap(Find(Slot(popup, other), "Back"));
  Tap(Find(popup, "Window/Play/Normal"));
  ASSERT_EQ(m_Played.size(), 1u);
  const uint32_t freeUid = free->BoostUID();
  EXPECT_EQ(m_Played[0].Free, freeUid);
  EXPECT_EQ(std::count(m_Played[0].Boosts.begin(), m_Played[0].Boosts.end(), freeUid), 1);
  EXPECT_EQ(m_Played[0].Boosts.size(), 2u);
  m_Manager->CloseAll();
  Seconds(0.5);
  BFOnlineServices::Install({});
}

// The free-booster tutorial about to start on this level makes the first slot free, whatever the
// caller offered; the weapon popup asks its own kind of tutorial, the other popup its own.
TEST_F(IngameEnter, TheFreeBoosterTutorialGivesTheFirstSlotFree) {
  auto tutorial = [](uint32_t uid, TutorialStartConditionType type) {
    auto t = std::make_shared<BFTutorialData>();
    t->UID = uid;
    t->StartConditionData->TutorialStartConditionType = type;
    t->StartConditionData->Value1 = 6;  // the best cleared level
    return t;
  };
  auto table = std::make_shared<BFTutorialCategory>();
  table->Datas = {tutorial(1, TutorialStartConditionType::EnterIngameUIForFreeBoostNoSkil)};
  BFSingleton<BFTutorialCategory>::SetInstance(table);
  m_Player->RebuildFromTables();
  BFTutorialManager manager;
  manager.Initialize([]() -> std::unique_ptr<IBFTutorialOverlay> { return nullptr; });

  auto* noWeapon =
      Open<BFPopup_IngameEnter_noweapon>(Make<IngameEnterNoWeaponPopupRequest>(), BFPopupType::IngameEnter_noweapon);
  ASSERT_TRUE(noWeapon);
  EXPECT_TRUE(Slot(noWeapon, 0)->IsFree());
  EXPECT_TRUE(Active(noWeapon, "Window/Boosts/0000/Free"));
  EXPECT_FALSE(noWeapon->IsFreeBoostOffered());
  Tap(Find(noWeapon, "Window/Play/Normal"));
  ASSERT_EQ(m_Played.size(), 1u);
  EXPECT_EQ(m_Played[0].Boosts, std::vector<uint32_t>{kHammer});
  EXPECT_EQ(m_Played[0].Free, kHammer);
  // The weapon popup's tutorial is of another kind: no free slot there.
  BFPopup_IngameEnter* weapons = OpenWeapons();
  ASSERT_TRUE(weapons);
  EXPECT_FALSE(Slot(weapons, 0)->IsFree());
  m_Manager->CloseAll();
  Seconds(0.5);

  table->Datas = {tutorial(2, TutorialStartConditionType::EnterIngameUIForFreeBoost)};
  m_Player->RebuildFromTables();
  weapons = OpenWeapons();
  EXPECT_TRUE(Slot(weapons, 0)->IsFree());
  // A daily stage raises no tutorial.
  m_Manager->CloseAll();
  Seconds(0.5);
  auto daily = Make<IngameEnterPopupRequest>();
  daily->DailyFieldType = ::DailyFieldType::Normal;
  weapons = OpenWeapons(daily);
  EXPECT_FALSE(Slot(weapons, 0)->IsFree());
  m_Manager->CloseAll();
  Seconds(0.5);
  manager.Release();
  BFSingleton<BFTutorialCategory>::SetInstance(nullptr);
}

TEST_F(IngameEnter, TitlesAndPlayButtonsFollowTheStageKind) {
  struct Case {
    ::StageDifficulty difficulty;
    bool infinite;
    int32_t level;
    const char* title;
    const char* play;
  };
  const Case cases[] = {{::StageDifficulty::Normal, false, 7, "Level 7", "Normal"},
                        {::StageDifficulty::Hard, false, 5, "Level 5", "Hard"},
                        {::StageDifficulty::Normal, true, 0, "Endless", "Infinite"},
                        {::StageDifficulty::Daily, false, 3, "Daily puzzle", "Normal"}};
  for (const Case& c : cases) {
    auto request = Make<IngameEnterNoWeaponPopupRequest>(c.level);
    request->StageDifficulty = c.difficulty;
    request->IsInfinite = c.infinite;
    auto* popup = Open<BFPopup_IngameEnter_noweapon>(request, BFPopupType::IngameEnter_noweapon);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextAt(popup, "Window/Title"), c.title);
    for (const char* play : {"Normal", "Hard", "Infinite"}) {
      EXPECT_EQ(Active(popup, (std::string("Window/Play/") + play).c_str()), std::string(play) == c.play)
          << c.title << " " << play;
    }
    // The infinite stage before its first level shows its own panel in place of missions.
    EXPECT_EQ(Active(popup, "Window/InfiniteMission"), c.infinite);
    EXPECT_EQ(Active(popup, "Window/Missions"), !c.infinite);
    if (c.difficulty == ::StageDifficulty::Hard) {
      EXPECT_TRUE(Shot(__FILE__, "ingame_enter_noweapon_hard"));
    }
    m_Manager->CloseAll();
    Seconds(0.5);
  }
}

TEST_F(IngameEnter, WithoutACloseButtonTheBackKeyIsSwallowedAndARequestOfAnotherKindIsRefused) {
  auto request = Make<IngameEnterPopupRequest>();
  request->ShowCloseButton = false;
  int cancelled = 0;
  request->SetCallbacks({}, [&](BFPopupRequest&) { ++cancelled; });
  BFAnalyticsRecorder analytics;
  BFPopup_IngameEnter* popup = OpenWeapons(request);
  ASSERT_TRUE(popup);
  EXPECT_EQ(analytics.Count(BFIngameEnterPopupBase::ShowEventName), 1);
  EXPECT_FALSE(Active(popup, "Window/CloseGroup"));
  PressBack();
  Seconds(0.5);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(analytics.Count(BFIngameEnterPopupBase::CloseEventName), 0);
  m_Manager->CloseAll();
  Seconds(0.5);

  request->ShowCloseButton = true;
  popup = OpenWeapons(request);
  PressBack();
  Seconds(0.5);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(analytics.Count(BFIngameEnterPopupBase::CloseEventName), 1);

  // A weapon popup is not shown with the request of the other kind.
  auto other = Make<IngameEnterNoWeaponPopupRequest>();
  BFPopupObject* weapons = BFPopupHelper::GetPopup<BFPopupObject>(BFPopupType::IngameEnter);
  ASSERT_TRUE(weapons);
  weapons->SetData(other);
  EXPECT_FALSE(weapons->Show());
}

TEST_F(IngameEnter, ADailyStageForcesItsWeapon) {
  auto fields = BFSingleton<BFFieldCategory>::Shared();
  auto dailyList = std::make_shared<BFFieldListData>();
  auto dailyField = std::make_shared<BFFieldData>();
  dailyField->Level = 1;
  dailyField->StageMapUID = 9200;
  dailyList->FieldList.push_back(dailyField);
  fields->DailyDatas = {dailyList, dailyList};
  auto daily = std::make_shared<BFStageData>();
  daily->UID = 9200;
  daily->ForceWeaponUID = kWand;
  BFSingleton<BFStageCategory>::Shared()->Datas.Add(daily->UID, daily);

  auto request = Make<IngameEnterPopupRequest>(1);
  request->StageDifficulty = ::StageDifficulty::Daily;
  request->DailyFieldType = ::DailyFieldType::Normal;
  BFPopup_IngameEnter* popup = OpenWeapons(request);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->GetEquipWeaponUID(), kWand) << "not owned, but the stage's";
  EXPECT_TRUE(Active(popup, "Window/Weapons/Daily"));
  EXPECT_FALSE(Active(popup, "Window/Weapons/NotDaily"));
  EXPECT_TRUE(Active(popup, "Window/Play/Daily"));
  ASSERT_TRUE(popup->DailyWeaponItem());
  EXPECT_EQ(popup->DailyWeaponItem()->WeaponID(), kWand);
  EXPECT_FALSE(popup->DailyWeaponItem()->IsGreyed());
  // The forced weapon sorts first; the others are greyed and choosing one changes nothing.
  EXPECT_EQ(popup->WeaponItems()[0]->WeaponID(), kWand);
  EXPECT_EQ(popup->WeaponItems()[0]->GetSortPoint(0), 400);
  EXPECT_EQ(popup->WeaponItems()[0]->GetSortPoint(kBow), 400);
  BFPopup_IngameEnterWeaponItem* bow = popup->WeaponItems()[2].Get();
  ASSERT_EQ(bow->WeaponID(), kBow) << "owned ones after the forced one, by slot";
  EXPECT_EQ(bow->GetSortPoint(kBow), 500) << "the free weapon of the tutorial comes before all";
  EXPECT_TRUE(bow->IsGreyed());
  popup->OnClickWeapon(bow);
  EXPECT_EQ(popup->GetEquipWeaponUID(), kWand);
  Tap(Find(popup, "Window/Play/Daily"));
  ASSERT_EQ(m_Played.size(), 1u);
  EXPECT_EQ(m_Played[0].Weapon, kWand);
}

TEST(IngameEnterScroll, TheViewMovesByRowsWithTheSecondRowHalfACell) {
  struct Case {
    int32_t index, perLine;
    float moved;
  };
  const Case cases[] = {{0, 4, 0}, {3, 4, 0}, {5, 4, 50}, {9, 4, 200}, {13, 4, 300}, {9, 0, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(BFPopup_IngameEnter::ScrollDistance(c.index, c.perLine, 100), c.moved) << c.index;
}

// The title comes from the game's own table in the player's language, never a marker or the id.
TEST_F(IngameEnter, InJapaneseTheTitleIsTheTablesJapaneseText) {
  velmira_testing::ContentTexts texts;
  texts.Use(BFLanguageType::JPN);
  auto* popup =
      Open<BFPopup_IngameEnter_noweapon>(Make<IngameEnterNoWeaponPopupRequest>(2), BFPopupType::IngameEnter_noweapon);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextAt(popup, "Window/Title"), "レベル 2");
  EXPECT_TRUE(Shot(__FILE__, "ingame_enter_jpn"));
}

}  // namespace
