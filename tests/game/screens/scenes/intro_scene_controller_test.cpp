// The Intro scene driven by the scene framework over a saved account on disk: which way each
// kind of player leaves it, the start-up agreements, a damaged save and a failing login.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/core/app_environment.h"
#include "game/core/input_helper.h"
#include "game/core/loading_screen.h"
#include "game/core/local_flags.h"
#include "game/core/main.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_catalog.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/tag_data_manager.h"
#include "game/player/local_record_store.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/screens/common/scene_names.h"
#include "game/screens/common/stage_entry.h"
#include "game/screens/popups/popup_common.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/terms_popups.h"
#include "game/screens/scenes/boot_scene_controller.h"
#include "game/screens/scenes/game_start.h"
#include "game/screens/scenes/intro_scene_controller.h"
#include "game/screens/scenes/screens_boot.h"
#include "tests/game/player/server_fixture.h"

namespace {

// Records how the Intro asks to enter a stage and answers as told.
class FakeStageEntry : public IBFStageEntry {
 public:
  // Does nothing: the tests here look only at what is entered or resumed.
  void OpenEnterPopup(int32_t /*level*/) override {}
  void OpenInfiniteEnterPopup() override {}
  void EnterStage(const BFStageLaunchRequest& request, bool delayedLoading, std::function<void(bool)> done) override {
    Entered = request;
    EnteredDelayed = delayedLoading;
    // Answers before returning, so the Intro learns the outcome within its own call and no frame
    // passes in between.
    done(EnterBegins);
  }
  bool ResumeStage(std::span<const uint8_t> snapshot) override {
    // Copied, because a span only views the caller's bytes and the test compares them frames
    // later.
    Resumed = std::vector<uint8_t>(snapshot.begin(), snapshot.end());
    return ResumeAccepted;
  }

  bool EnterBegins = true;
  bool ResumeAccepted = true;
  // Empty until the Intro asks, which is how a test tells "never asked" from "asked and refused".
  // Resumed works the same way, so even an empty snapshot would count as asked.
  std::optional<BFStageLaunchRequest> Entered;
  bool EnteredDelayed = false;
  std::optional<std::vector<uint8_t>> Resumed;
};

// The lobby: ready at once, so the switch into it ends.
class LobbyProbe : public BFSceneControllerBase {
 protected:
  void Reset() override {}
  void TakeSceneData(std::shared_ptr<SceneChangeParam> /*param*/) override { SetSceneNames(kFieldSceneName); }
  void AddLoadFunctions(BFSceneLoadFunctionList& /*functions*/) override {}
  engine::Routine BeginLoad() override {
    SetReady(true);
    co_return;
  }
  void OnTick() override {}
  void OnLateTick() override {}
  void OnRelease() override {}
};

// The constructor prepares everything but doesn't start the Intro. A test first shapes the region,
// the account or the save file, then calls Start once, and Restart for each further run in the
// same process. Decided tells that the Intro has made its choice, through the lobby probe or the
// fake stage entry.
class IntroTest : public player_test::StageServerTest {
 protected:
  IntroTest() {
    // The environment and the resource cache outlive a single test, so both are reset before
    // anything reads them and again in the destructor.
    BFAppEnvironment::ResetForTests();
    // With this region and English the Intro asks for neither consent nor terms. Tests that want
    // those popups change one of the two before the start that should show them.
    BFAppEnvironment::RegionCode = "us";
    BFAppEnvironment::SetLanguage(BFLanguageType::ENG);
    BFResourceCache::ResetForTests();
    engine::EngineSettings settings;
    // A fixed step for each tick, so waits are counted in frames and not by the machine's speed:
    // 600 ticks are 10 seconds of game time.
    settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    settings.contentRoot = VELMIRA_TEST_CONTENT_DIR;
    m_Engine = std::make_unique<engine::Engine>(std::move(settings));
    BFRegisterGame(*m_Engine);
    // These settings come after the game's registration, so they replace what it put in place.
    BFLoadingScreen::SetMaker({});
    BFSceneCatalog& catalog = BFSceneCatalog::Get();
    catalog.BootController = {};
    catalog.SceneControllers[BFSceneType::InField] = BFSceneCatalog::ClassOf<LobbyProbe>();
    catalog.SceneControllers[BFSceneType::Intro] = [this] {
      auto intro = std::make_shared<BFIntroSceneController>();
      // Weak, and overwritten each time the framework makes an Intro. After a restart it names the
      // newest one, and it expires when the framework lets go.
      m_Intro = intro;
      return std::static_pointer_cast<BFSceneControllerBase>(intro);
    };
    m_Engine->RegisterScene("start", [](engine::Scene&) { BFBootScreens(); });
    m_Engine->LoadScene("start", engine::LoadSceneMode::Single);
    BFSingleton<BFInputHelper>::CreateNamed(BFInputHelper::ObjectName, true);
    BFLocalRecordStore::Init();
    // Only the address is handed over, so the destructor takes it back before m_Entry goes.
    IBFStageEntry::Set(&m_Entry);
  }
  ~IntroTest() override {
    // The order matters: first the pointer to the fake is withdrawn, then the popups are released
    // while the engine still lives, then the engine goes, and the process-wide state is reset
    // last.
    IBFStageEntry::Set(nullptr);
    if (BFPopupManager* popups = BFPopupManager::Instance()) popups->ReleaseAll();
    m_Engine.reset();
    BFEffectPool::ReleaseEffectPool();
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
  }

  // The account as the file holds it when the game starts.
  void SaveAccount() { ASSERT_TRUE(m_Store->SaveNow()); }
  void SetInterruptedStage(int32_t fieldType, int32_t level, std::vector<uint8_t> bytes) {
    // The interrupted stage is a record apart from the account, which holds the last tried level.
    // A test can therefore make the two disagree.
    auto* record = BFLocalRecordStore::GetRecord<LocalStageInfoRecord>(LocalRecordKind::StageInfo);
    ASSERT_NE(record, nullptr);
    record->SetStageInfo(fieldType, level, std::move(bytes));
    record->Save();
  }

  void Start() {
    // For the first run only. It makes the framework's object and manager; m_Manager stays null
    // until then, which tests with several rows use to choose between Start and Restart.
    engine::GameObject* framework = engine::GameObject::Create(BFMain::FrameworkObjectName);
    BFSingleton<BFSceneFrameworkManager>::AdoptObject(framework);
    m_Manager = BFSingleton<BFSceneFrameworkManager>::Instance();
    m_Manager->Initialize<BFSceneLoadProcess>(BFSceneType::Intro);
  }
  // The game's restart: back to the Intro, which is current once its switch has begun.
  void Restart() {
    // Wipes what the last run recorded, or Decided would hold at once. The answers go back to
    // accepting as well, so a test that wants a refusal must set it after this call.
    m_Entry = FakeStageEntry{};
    m_Manager->NextScene(BFSceneType::Intro, std::make_shared<RestartSceneParam>(), false, LoadingShowType::OnlyShow,
                         true);
    ASSERT_TRUE(FramesUntil([&] { return m_Manager->CurrentSceneType() == BFSceneType::Intro; }));
  }
  template <class P>
  bool FramesUntil(P predicate, int limit = 600) {
    // The condition is tested before each tick, so one that already holds runs no frame, and once
    // more after the last tick.
    for (int i = 0; i < limit; ++i) {
      if (predicate()) return true;
      m_Engine->Tick();
    }
    return predicate();
  }
  // The lobby is current before its switch has ended, hence the second condition.
  bool InLobby() const { return m_Manager->CurrentSceneType() == BFSceneType::InField && !m_Manager->IsLoading(); }
  // The Intro has gone on: into the lobby, or the stage entry was asked.
  bool Decided() const { return InLobby() || m_Entry.Entered || m_Entry.Resumed; }
  template <class Request>
  std::shared_ptr<Request> OpenRequest(BFPopupType type) const {
    // Null for a popup that was not made, is hidden or carries another kind of request, so tests
    // can poll it each frame until the right one is up.
    BFPopupObject* popup = BFPopupHelper::GetPopup<BFPopupObject>(type);
    if (popup == nullptr || !popup->IsShow()) return nullptr;
    return std::dynamic_pointer_cast<Request>(popup->Request());
  }
  void Answer(BFPopupType type, bool confirm) {
    BFPopupObject* popup = BFPopupHelper::GetPopup<BFPopupObject>(type);
    ASSERT_NE(popup, nullptr);
    if (confirm)
      popup->Confirm();
    else
      popup->Close(true);
  }

  std::unique_ptr<engine::Engine> m_Engine;
  BFSceneFrameworkManager* m_Manager = nullptr;
  FakeStageEntry m_Entry;
  std::weak_ptr<BFIntroSceneController> m_Intro;
};

TEST_F(IntroTest, ANewPlayerIsCreatedLoggedInAndSentIntoTheFirstStageWithDelayedLoading) {
  // Left on the device by an earlier account.
  BFLocalFlags::MarkFirstWeaponChange();
  // Makes sure the flag really is in its used state, or the last check of this test would prove
  // nothing.
  ASSERT_FALSE(BFLocalFlags::IsFirstWeaponChange());
  Start();  // no save file
  ASSERT_TRUE(FramesUntil([&] { return Decided(); }));
  ASSERT_TRUE(m_Entry.Entered.has_value());
  EXPECT_TRUE(m_Entry.EnteredDelayed);
  EXPECT_EQ(m_Entry.Entered->StageMapUID, 5001u) << "the first stage is level 1's";
  EXPECT_EQ(m_Entry.Entered->Variant, StageVariant::Normal);
  EXPECT_FALSE(m_Store->Account().UserData.UserID.empty()) << "the account was created before the login";
  EXPECT_FALSE(m_Entry.Resumed.has_value());
  EXPECT_TRUE(BFLocalFlags::IsFirstWeaponChange()) << "the first play starts from clean local progress";
}

TEST_F(IntroTest, AFirstStageThatDoesNotBeginLeavesThePlayerInTheLobby) {
  // Set before Start, which leaves m_Entry alone, unlike Restart.
  m_Entry.EnterBegins = false;
  Start();
  ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
  EXPECT_TRUE(m_Entry.Entered.has_value());
}

// A returning player with cleared stages: each row is an account and its interrupted stage.
TEST_F(IntroTest, AReturningPlayerResumesOnlyAResumableInterruptedStage) {
  // A resume is asked for only when the last tried level equals the record's level, the bytes are
  // not empty, and a daily stage (field type 1 in these rows) is still on its own day. A refused
  // snapshot is the one row that expects both the question and the lobby.
  struct Case {
    const char* name;
    int32_t lastTry;
    int32_t fieldType;
    int32_t recordLevel;
    std::vector<uint8_t> bytes;
    bool dailyReady;
    bool resumeAccepted;
    bool expectResumeAsked;
    bool expectLobby;
  };
  const std::vector<Case> cases = {
      {"nothing interrupted", 0, 0, 0, {1, 2}, false, true, false, true},
      {"interrupted with snapshot", 5, 0, 5, {7, 8, 9}, false, true, true, false},
      {"empty snapshot bytes", 5, 0, 5, {}, false, true, false, true},
      {"record of another stage", 5, 0, 6, {7, 8, 9}, false, true, false, true},
      {"daily stage after the daily reset", 5, 1, 5, {7, 8, 9}, true, true, false, true},
      {"daily stage on its own day", 5, 1, 5, {7, 8, 9}, false, true, true, false},
      {"snapshot refused by the stage entry", 5, 0, 5, {7, 8, 9}, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Account().OnlyClientData.LastTryStageLevel = c.lastTry;
    // A minute ago means the daily reset has passed; an hour ahead means it has not. The margins
    // keep the result from hanging on the second at which the test runs.
    Account().OnlyClientData.NextDailyPuzzleTimeSec =
        c.dailyReady ? BFTimeUtil::LocalNowSeconds() - 60 : BFTimeUtil::LocalNowSeconds() + 3600;
    // Written to disk along with the record before the start, as the account is meant to be found
    // the way a saved game holds it.
    SaveAccount();
    SetInterruptedStage(c.fieldType, c.recordLevel, c.bytes);
    if (m_Manager == nullptr)
      Start();
    else
      Restart();
    // After Restart, which has just put the accepting default back, and before the frames in which
    // the Intro asks.
    m_Entry.ResumeAccepted = c.resumeAccepted;
    // Rows that end in the lobby wait for the lobby itself. With a refused snapshot, Decided
    // already holds once the question is recorded, while the switch to the lobby is still to come.
    ASSERT_TRUE(FramesUntil([&] { return Decided() && (!c.expectLobby || InLobby()); }));
    EXPECT_FALSE(m_Entry.Entered.has_value()) << "a player with cleared stages is not sent into the first stage";
    EXPECT_EQ(m_Entry.Resumed.has_value(), c.expectResumeAsked);
    if (c.expectResumeAsked && m_Entry.Resumed) {
      EXPECT_EQ(*m_Entry.Resumed, c.bytes);
    }
    EXPECT_EQ(InLobby(), c.expectLobby);
  }
}

TEST_F(IntroTest, AFailedLoginShowsItsNoticeAndTheNoticeRetriesTheLogin) {
  // Without the save store the server refuses both the creation and the login.
  auto store = BFSingleton<BFLocalSaveManager>::Shared();
  // The shared pointer above keeps the store alive while it is withdrawn, so the very same store,
  // with its account, can be put back later.
  BFSingleton<BFLocalSaveManager>::SetInstance(nullptr);
  Start();
  ASSERT_TRUE(FramesUntil([&] { return OpenRequest<ErrorPopupRequest>(BFPopupType::Error) != nullptr; }));
  auto notice = OpenRequest<ErrorPopupRequest>(BFPopupType::Error);
  EXPECT_EQ(notice->Title, BFPopupHelper::Text(BFIntroSceneController::NoticeTitleTextId));
  EXPECT_EQ(notice->Message, BFPopupHelper::Text(BFIntroSceneController::LongtimeNoSeeTextId));
  // Ten frames in which a login that did not wait for the notice would show itself.
  for (int i = 0; i < 10; ++i) m_Engine->Tick();
  EXPECT_FALSE(Decided()) << "nothing goes on while the notice waits";

  // A second failure shows the notice again; then the store is back and the retry gets through.
  Answer(BFPopupType::Error, true);
  ASSERT_TRUE(FramesUntil([&] { return OpenRequest<ErrorPopupRequest>(BFPopupType::Error) != nullptr; }));
  // Put back before the answer, so that the retry the answer sets off already finds it.
  BFSingleton<BFLocalSaveManager>::SetInstance(store);
  Answer(BFPopupType::Error, true);
  ASSERT_TRUE(FramesUntil([&] { return Decided(); }));
  EXPECT_TRUE(InLobby()) << "the store's account has cleared stages";
}

// A damaged save (an empty one too) is told with what became of it. Nothing is written while the
// notice waits; after it the new player is made and saved, beside the kept file. A file that
// must stay where it is is told so, and no new account is written over it.
TEST_F(IntroTest, ADamagedSaveIsToldAndTheNewAccountIsWrittenOnlyAfterTheNotice) {
  const std::string garbage = "\x01\x7fnot json";
  struct Case {
    const char* name;
    std::string bytes;
    bool everyPlaceTaken;
  } cases[] = {
      {"garbage", garbage, false},
      {"empty file", "", false},
      {"every place beside it taken", garbage, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Overwrites whatever account the row before has left in the file.
    player_test::WriteBytes(AccountFile(), c.bytes);
    // Fills each name the store could move the damaged file to, from ".1.bad" up to the last slot.
    // Nothing here removes these files again, so a row after this one would find no free place
    // either: it has to stay last.
    if (c.everyPlaceTaken)
      for (int n = 1; n <= BFLocalSaveManager::KeptAsideSlots; ++n)
        player_test::WriteBytes(AccountFile().string() + "." + std::to_string(n) + ".bad", "kept");
    // Forgets the events of earlier rows, so the tampering count below speaks for this start
    // alone.
    m_Events.clear();
    if (m_Manager == nullptr)
      Start();
    else
      Restart();
    ASSERT_TRUE(FramesUntil([&] { return OpenRequest<ErrorPopupRequest>(BFPopupType::Error) != nullptr; }));
    ASSERT_TRUE(m_Store->DamagedSave().has_value());
    // Taken while the notice is still up. The popup must show this same text under its heading,
    // and the checks below search it for the path.
    const std::string told = m_Store->DamagedSave()->Describe();
    EXPECT_EQ(OpenRequest<ErrorPopupRequest>(BFPopupType::Error)->Message,
              BFPopupHelper::Text(BFIntroSceneController::DamagedAccountTextId) + "\n\n" + told);
    EXPECT_EQ(Count("dev_HackingLocalData"), 0) << "damage is no tampering";
    const std::filesystem::path kept = m_Store->KeptAsidePath();
    if (c.everyPlaceTaken) {
      EXPECT_TRUE(kept.empty());
      EXPECT_NE(told.find("left where it is, at " + AccountFile().string()), std::string::npos) << told;
      EXPECT_NE(told.find("all 999 places"), std::string::npos) << told;
    } else {
      ASSERT_FALSE(kept.empty());
      EXPECT_EQ(kept.parent_path(), AccountFile().parent_path()) << "kept next to the account file";
      EXPECT_EQ(player_test::ReadBytes(kept), c.bytes) << "the damaged file is kept byte for byte";
      EXPECT_NE(told.find(kept.string()), std::string::npos) << told;
    }
    for (int i = 0; i < 10; ++i) m_Engine->Tick();
    EXPECT_FALSE(Decided()) << "the login waits for the notice";
    EXPECT_TRUE(m_Store->Account().UserData.UserID.empty());
    // The two outcomes leave different traces: a file that could not be moved still holds its
    // bytes, while a moved one leaves its old place empty until the new account is saved.
    if (c.everyPlaceTaken) {
      EXPECT_EQ(player_test::ReadBytes(AccountFile()), c.bytes) << "nothing is written while the notice waits";
    } else {
      EXPECT_FALSE(std::filesystem::exists(AccountFile())) << "nothing is written while the notice waits";
    }

    // Cleared before the answer, so whatever is recorded from here on comes from what the answer
    // sets off.
    m_Entry = FakeStageEntry{};
    Answer(BFPopupType::Error, true);
    if (c.everyPlaceTaken) {
      // There is no event to wait for here, as the game is expected to stay put; a few frames give
      // a wrong write or a login retry time to appear.
      for (int i = 0; i < 10; ++i) m_Engine->Tick();
      EXPECT_EQ(player_test::ReadBytes(AccountFile()), c.bytes) << "the damaged file is never written over";
      EXPECT_TRUE(m_Store->IsSaveError());
      EXPECT_EQ(OpenRequest<ErrorPopupRequest>(BFPopupType::Error), nullptr) << "no login retry over a refused save";
      EXPECT_FALSE(Decided());
    } else {
      ASSERT_TRUE(FramesUntil([&] { return Decided(); }));
      EXPECT_TRUE(m_Entry.Entered.has_value()) << "the new account starts as a new player";
      // Read from disk again and not from the store in memory, so the next two checks show that
      // the new player was really written and is the one now being played.
      const BFLocalData_Account onDisk = Reloaded();
      EXPECT_TRUE(onDisk.IsValidUserData()) << "the account written is the new player";
      EXPECT_EQ(onDisk.UserData.UserID, m_Store->Account().UserData.UserID);
      EXPECT_EQ(player_test::ReadBytes(kept), c.bytes) << "writing the new account leaves the kept file alone";
    }
  }
}

TEST_F(IntroTest, ConsentIsAskedInADataProtectionRegionAndKeptOnceGiven) {
  BFAppEnvironment::RegionCode = "de";
  Start();
  ASSERT_TRUE(FramesUntil([&] { return OpenRequest<GdprPopupRequest>(BFPopupType::GDPR) != nullptr; }));
  auto request = OpenRequest<GdprPopupRequest>(BFPopupType::GDPR);
  // The start-up form of the consent popup comes without a close button: the player has to answer.
  EXPECT_EQ(request->ButtonType, BFConsentButtonType::AppStart);
  EXPECT_FALSE(request->ShowCloseButton);
  for (int i = 0; i < 10; ++i) m_Engine->Tick();
  EXPECT_FALSE(Decided()) << "nothing goes on before the answer";
  Answer(BFPopupType::GDPR, true);
  EXPECT_TRUE(BFTermsAgreementFlag::HasAgreed());
  ASSERT_TRUE(FramesUntil([&] { return Decided(); }));

  // The next start does not ask again.
  Restart();
  // The region is still "de", so only the stored consent can explain why no popup turned up by the
  // time the Intro has decided.
  ASSERT_TRUE(FramesUntil([&] { return m_Entry.Entered.has_value() || InLobby(); }));
  EXPECT_EQ(OpenRequest<GdprPopupRequest>(BFPopupType::GDPR), nullptr);
}

TEST_F(IntroTest, RefusedConsentQuitsTheGame) {
  BFAppEnvironment::RegionCode = "de";
  Start();
  ASSERT_TRUE(FramesUntil([&] { return OpenRequest<GdprPopupRequest>(BFPopupType::GDPR) != nullptr; }));
  // Closing the popup counts as refusal. The quit is requested within the call, so no frame is run
  // before the check.
  Answer(BFPopupType::GDPR, false);
  EXPECT_TRUE(m_Engine->IsQuitRequested());
  EXPECT_FALSE(BFTermsAgreementFlag::HasAgreed());
}

TEST_F(IntroTest, TermsAreAskedOnlyInKoreanAndARefusalAsksAgainNextStart) {
  // English: no terms popup, whatever the record holds.
  Start();
  ASSERT_TRUE(FramesUntil([&] { return Decided(); }));
  EXPECT_EQ(OpenRequest<TermsPopupRequest>(BFPopupType::Terms), nullptr);

  // Takes effect at the next start; the run above has already passed its terms check.
  BFAppEnvironment::SetLanguage(BFLanguageType::KOR);
  // Refusal comes first on purpose. If it were remembered as an answer, the second pass would wait
  // in vain for its popup; agreeing first would hide that.
  for (bool agree : {false, true}) {
    SCOPED_TRACE(agree ? "agreed" : "refused");
    Restart();
    ASSERT_TRUE(FramesUntil([&] { return OpenRequest<TermsPopupRequest>(BFPopupType::Terms) != nullptr; }));
    Answer(BFPopupType::Terms, agree);
    ASSERT_TRUE(FramesUntil([&] { return Decided(); })) << "either answer goes on";
    // A fresh record loaded from storage, so the check covers what was saved and not what the
    // popup holds.
    TermsDataRecord record;
    record.Load();
    EXPECT_EQ(record.Agreed, agree);
  }
  Restart();
  ASSERT_TRUE(FramesUntil([&] { return Decided(); }));
  EXPECT_EQ(OpenRequest<TermsPopupRequest>(BFPopupType::Terms), nullptr) << "agreed once, never asked again";
}

TEST_F(IntroTest, TheBackKeyDuringTheIntroIsSwallowed) {
  BFAppEnvironment::RegionCode = "de";  // holds the Intro at its first check
  Start();
  ASSERT_TRUE(FramesUntil([&] { return OpenRequest<GdprPopupRequest>(BFPopupType::GDPR) != nullptr; }));
  // The lock keeps the controller alive for the checks, which call it directly.
  auto intro = m_Intro.lock();
  ASSERT_TRUE(intro);
  EXPECT_TRUE(BFInputHelper::Instance()->Contains(intro.get()));
  // A true return marks the event as taken. Both kinds are claimed, so neither gets past the
  // Intro.
  EXPECT_TRUE(intro->OnInputEvent(BFInputEvent::Escape));
  EXPECT_TRUE(intro->OnInputEvent(BFInputEvent::Pause));
}

TEST_F(IntroTest, TheReleasedIntroIsFreedOnceTheNextSceneHasLoaded) {
  // A cleared stage makes this a returning player, who goes to the lobby; a new one would be sent
  // into the first stage, and the lobby would not be reached while the fake accepts the entry.
  Account().UserData.BestClearStageLevel = 4;
  SaveAccount();
  Start();
  ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
  // The Intro's own switch never ends; the lobby's switch stopped it, so nothing keeps the
  // released controller alive or polls it.
  ASSERT_TRUE(FramesUntil([&] { return m_Intro.expired(); }, 10));
}

TEST_F(IntroTest, TheLoadingBarCountsTheSwitchTheTablesAndThePreload) {
  // No preload counted yet: a boot in an earlier test of the process leaves its counters.
  BFResourceCacheInitializer::SetTotalResourceInitCount(0);
  BFResourceCacheInitializer::SetCurrResourceInitCount(0);
  // Used on its own, without the framework: only the three pairs of counters matter here.
  auto intro = std::make_shared<BFIntroSceneController>();
  // Total first, then done: 4 of 10 steps. The bar adds up all steps done and divides by all steps
  // there are, giving 13/29, about 0.448. Averaging 4/10 and 9/19 would give about 0.437 and fail.
  intro->OnLoadProgress(10, 4);
  BFSingleton<BFTagDataManager>::Create();
  BFSingleton<BFTagDataManager>::Instance()->SetDoneSteps(9);
  // (4 + 9 + 0) / (10 + 19 + 0)
  EXPECT_FLOAT_EQ(intro->LoadingProgress(), 13.0f / 29.0f);
}

}  // namespace
