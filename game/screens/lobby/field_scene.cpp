/*
 * Builds the lobby and runs it. The scene owns a flow, which owns the tab switcher with its
 * controllers and the tutorial manager and refers to the lobby frame. Loading goes through an
 * ordered list of steps: music, frame, tutorial, binding, the tabs' own screens, the goods bar,
 * and last the start on Home. After that the scene passes ticks and messages to the flow, which
 * ticks the tutorial before the shown tab and changes tabs through the switcher and the frame
 * together. Release takes everything down and may run more than once.
 */
#include "game/screens/lobby/field_scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/app_environment.h"
#include "game/core/loading_screen.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/ui_root.h"
#include "game/data/tutorial_records.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/common/scene_names.h"
#include "game/screens/lobby/field_home_controller.h"
#include "game/screens/lobby/field_mail_controller.h"
#include "game/screens/lobby/field_setting_tab.h"
#include "game/screens/lobby/field_shop_tab.h"
#include "game/screens/lobby/field_star_tab.h"
#include "game/screens/lobby/lobby_templates.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/tutorial/tutorial_manager.h"
#include "game/services/reward_ads_helper.h"

namespace {

BFPlayerState* Player() { return BFSingleton<BFPlayerState>::Instance(); }

template <auto Method>
SceneLoadHandler Step(BFFieldFlow* flow, const char* name) {
  // The step holds the flow weakly, so one that is run after the scene dropped the flow returns an
  // empty routine. This needs a flow owned by a shared_ptr, as TakeSceneData makes it; otherwise
  // the weak pointer is empty and no step does anything.
  return SceneLoadHandler(name, [weak = flow->weak_from_this()](SceneLoadArgs args) -> engine::Routine {
    std::shared_ptr<BFFieldFlow> f = weak.lock();
    if (!f) return {};
    return (f.get()->*Method)(std::move(args));
  });
}

}  // namespace

// ---- factory --------------------------------------------------------------------------------

std::unique_ptr<BFFieldContentsController> BFFieldContentsFactory::Create(FieldContentsType tab,
                                                                          BFPlayerState* player) {
  switch (tab) {
    case FieldContentsType::Home:
      return std::make_unique<BFFieldHomeController>();
    case FieldContentsType::Mail:
      // The mail controller needs a player for its tab. Without one a plain controller fills the
      // slot, so Mail can still be switched to but has no mailbox behind it.
      if (player != nullptr) return std::make_unique<BFFieldMailController>(*player);
      return std::make_unique<BFFieldContentsController>(tab);
    case FieldContentsType::Setting:
      return std::make_unique<BFFieldSettingController>();
    case FieldContentsType::Star:
      return std::make_unique<BFFieldStarController>();
    case FieldContentsType::Shop:
      return std::make_unique<BFFieldShopController>();
    default:
      return nullptr;
  }
}

// ---- flow -----------------------------------------------------------------------------------

BFFieldFlow::~BFFieldFlow() { BFInputHelper::RemoveIfAny(this); }

// The controllers are made here, ahead of AddLoadFunctions, because that call collects the load
// steps from them.
bool BFFieldFlow::Initialize() {
  m_Switcher = std::make_unique<BFFieldContentsSwitcher>();
  BFPlayerState* player = Player();
  for (int tab = 0; tab < static_cast<int>(FieldContentsType::MaxCount); ++tab)
    m_Switcher->Add(BFFieldContentsFactory::Create(static_cast<FieldContentsType>(tab), player));
  return true;
}

// The order matters. BindTabs passes on the frame and the tutorial, so both are made before it;
// the tabs' steps follow because a tab's screen, such as Mail's, looks up its parent in the frame.
void BFFieldFlow::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  functions.Add(Step<&BFFieldFlow::LoadMusic>(this, "BFFieldFlow.LoadMusic"));
  functions.Add(Step<&BFFieldFlow::LoadFieldMain>(this, "BFFieldFlow.LoadFieldMain"));
  functions.Add(Step<&BFFieldFlow::LoadTutorial>(this, "BFFieldFlow.LoadTutorial"));
  functions.Add(Step<&BFFieldFlow::BindTabs>(this, "BFFieldFlow.BindTabs"));
  if (m_Switcher) {
    // The tabs' steps run only while the flow that owns their controllers is there.
    BFSceneLoadFunctionList tabs;
    m_Switcher->AddLoadFunctions(tabs);
    for (int i = 0; i < tabs.Count(); ++i) {
      const SceneLoadFunction* step = tabs.Get(i);
      if (step == nullptr) continue;
      // The handler is copied into the new step, as the local list it came from is gone by the
      // time the step runs.
      SceneLoadHandler inner = step->Function;
      functions.Add(SceneLoadHandler(inner.Name(),
                                     [weak = weak_from_this(), inner](SceneLoadArgs args) -> engine::Routine {
                                       if (weak.expired()) return {};
                                       return inner(std::move(args));
                                     }),
                    step->Args);
    }
  }
  functions.Add(Step<&BFFieldFlow::LoadGoodsInfo>(this, "BFFieldFlow.LoadGoodsInfo"));
}

engine::Routine BFFieldFlow::LoadMusic(SceneLoadArgs /*args*/) {
  BFBGMPlayerSet::Play(IngameSoundTable::LobbyBGMId);
  co_return;
}

engine::Routine BFFieldFlow::LoadFieldMain(SceneLoadArgs /*args*/) {
  BFUIFieldMain* frame = BFUIFieldMain::Create();
  if (frame != nullptr) {
    BFUIRoot* root = BFUIRoot::Get();
    frame->SetParent(root ? root->FieldUIParent() : nullptr);
    // The frame's callback enters through SwitchContents, the same way in as the open-contents
    // message. It holds a plain `this`, so the frame has to be released while the flow still
    // exists, as Release does.
    frame->Initialize([this](FieldContentsType tab) { SwitchContents(tab); });
    m_FieldMain = frame;
  } else {
    engine::LogError("lobby: the lobby frame could not be made");
  }
  co_return;
}

engine::Routine BFFieldFlow::LoadTutorial(SceneLoadArgs /*args*/) {
  m_Tutorial = std::make_unique<BFTutorialManager>();
  // The overlay widget is not part of the game yet: a tutorial that would show one waits ready.
  m_Tutorial->Initialize({});
  co_return;
}

engine::Routine BFFieldFlow::BindTabs(SceneLoadArgs /*args*/) {
  if (m_Switcher) m_Switcher->Bind(m_FieldMain.Get(), m_Tutorial.get());
  co_return;
}

// The wallet already includes the reward, so the gold still to fly is taken off the number shown.
// With 500 in the wallet and 120 pending it shows 380. Pending gold above the wallet is cut down
// in the reward itself: 700 pending against 500 becomes 500 and shows 0, so the number never goes
// negative and the flight adds up to the wallet.
int32_t BFFieldFlow::ShownGoldBeforeFlight(int32_t walletGold, StageClearRewardDirect* reward) {
  if (reward == nullptr || reward->PendingGold <= 0) return walletGold;
  reward->PendingGold = std::min(walletGold, reward->PendingGold);
  return walletGold - reward->PendingGold;
}

engine::Routine BFFieldFlow::LoadGoodsInfo(SceneLoadArgs /*args*/) {
  BFUIGoodsInfo* bar = BFUIGoodsInfo::Get();
  // An existing goods bar is reused; only a new one needs a parent. Its type and gold are set
  // either way.
  if (bar == nullptr) {
    bar = BFUIGoodsInfo::Create();
    BFUIRoot* root = BFUIRoot::Get();
    if (bar != nullptr && root != nullptr) bar->SetParent(root->UIParent());
  }
  if (bar != nullptr) {
    bar->InitGoodsInfoType(GoodsInfoType::ShowStaminaAndGold);
    BFPlayerState* player = Player();
    const BFHeartWalletModule* wallet = player ? player->GetModule<BFHeartWalletModule>() : nullptr;
    BFLobbyDirectModule* directs = player ? player->GetModule<BFLobbyDirectModule>() : nullptr;
    auto* reward =
        directs ? directs->GetDirect<StageClearRewardDirect>(static_cast<int32_t>(LobbyDirectType::StageClearReward))
                : nullptr;
    BFUIGoodsInfo::InitGoldUI(ShownGoldBeforeFlight(wallet ? wallet->Gold : 0, reward));
  }
  co_return;
}

// All controllers are started before the first switch. The frame gets InitShow in place of
// SetFieldContents, since there is no earlier tab to change from.
void BFFieldFlow::StartLobby() {
  if (BFInputHelper* input = BFInputHelper::Instance()) input->AddLast(this);
  if (!m_Switcher) return;
  m_Switcher->StartAll();
  m_Switcher->Switch(FieldContentsType::Home);
  if (BFUIFieldMain* frame = m_FieldMain.Get()) frame->InitShow(FieldContentsType::Home);
}

// The tutorial ticks first and is asked afterwards whether it is playing, so one that starts in
// this tick already holds back the tab in the same frame. Meanwhile the shown tab gets no updates,
// and work driven by them, such as Mail's sweep, stands still.
void BFFieldFlow::UpdateFrame() {
  if (m_Tutorial) m_Tutorial->Tick();
  if (!m_Switcher || (m_Tutorial && m_Tutorial->IsPlaying())) return;
  m_Switcher->UpdateCurrent();
}

void BFFieldFlow::SwitchContents(FieldContentsType tab) {
  if (!m_Switcher) return;
  // Read before Switch, which changes the current tab. When the switch is refused the frame is
  // left alone, so frame and switcher keep showing the same tab.
  const FieldContentsType previous = m_Switcher->GetCurrentType();
  if (!m_Switcher->Switch(tab)) return;
  if (BFUIFieldMain* frame = m_FieldMain.Get()) frame->SetFieldContents(previous, tab);
}

void BFFieldFlow::RaiseTutorialTrigger(TutorialStartConditionType kind, uint32_t v1, uint32_t v2, uint32_t v3,
                                       uint32_t v4) {
  // A trigger raised before LoadTutorial has made the manager, or after Release, is dropped and
  // not kept for later.
  if (m_Tutorial) m_Tutorial->RaiseTrigger(kind, v1, v2, v3, v4);
}

bool BFFieldFlow::OnInputEvent(BFInputEvent inputEvent) {
  if (inputEvent == BFInputEvent::Escape) OnBackKey();
  return true;
}

// The key is ignored while a tutorial plays and also while there is no tutorial manager, as during
// early loading. Otherwise the current tab may use it first, and only a key it leaves unused asks
// about quitting.
void BFFieldFlow::OnBackKey() {
  if (!m_Tutorial || m_Tutorial->IsPlaying()) return;
  if (m_Switcher && m_Switcher->OnBackKey()) return;
  BFPopupHelper::ShowQuitConfirmPopup();
}

// The controllers go first, while the frame that holds their screens is still there. Each owner is
// reset after its release, so a second call finds nothing left to release there.
void BFFieldFlow::Release() {
  if (m_Switcher) {
    m_Switcher->Release();
    m_Switcher.reset();
  }
  if (m_Tutorial) {
    m_Tutorial->Release();
    m_Tutorial.reset();
  }
  if (BFUIFieldMain* frame = m_FieldMain.Get()) frame->Release();
  m_FieldMain = nullptr;
  BFUIGoodsInfo::Clear();
  BFInputHelper::RemoveIfAny(this);
}

// ---- scene ----------------------------------------------------------------------------------

BFFieldScene::BFFieldScene() { BFTimeUtil::SetTimeScale(1.0f); }

// Covers a scene destroyed without OnRelease; after OnRelease the flow is already null.
BFFieldScene::~BFFieldScene() {
  if (m_Flow) m_Flow->Release();
}

void BFFieldScene::TakeSceneData(std::shared_ptr<SceneChangeParam> /*param*/) {
  SetSceneNames(kFieldSceneName);
  // The templates have to be registered before the load steps run, because the screens are created
  // by loading them by path.
  BFLobbyTemplates::EnsureRegistered();
  BFPopupHelper::CloseAllPopups();
  m_Flow = std::make_shared<BFFieldFlow>();
  m_Flow->Initialize();
  RegistReceiver(OpenFieldContentsMessage::Id);
  RegistReceiver(TutorialTriggerMessage::Id);
  BFAppEnvironment::EnsureInitialized();
  BFRewardAdsHelper::PreloadRewardAds();
  // The lobby does not wait for the daily contents' answer.
  BFRequestApi::UpdateDailyContents([](BFPacket&) {});
  if (BFPlayerState* player = Player())
    if (BFSessionModule* session = player->GetModule<BFSessionModule>()) session->SetLastEnter(PlayPlace::Lobby, 0);
}

void BFFieldScene::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  if (!m_Flow) return;
  m_Flow->AddLoadFunctions(functions);
  // Added after all the flow's steps, so the first tab opens when the frame, the tab screens and
  // the goods bar have had their turn.
  functions.Add(Step<&BFFieldFlow::StartLobbyStep>(m_Flow.get(), "BFFieldFlow.StartLobby"));
}

engine::Routine BFFieldFlow::StartLobbyStep(SceneLoadArgs /*args*/) {
  StartLobby();
  co_return;
}

engine::Routine BFFieldScene::OnScenesLoaded() { co_await engine::NextFrame{}; }

engine::Routine BFFieldScene::BeginLoad() {
  SetReady(true);
  co_await engine::NextFrame{};
}

void BFFieldScene::OnTick() {
  // While the loading screen is shown the tick ends here, so neither tabs nor tutorial advance and
  // Home's entry sequence cannot begin behind it.
  if (BFSceneFrameworkBaseManager* owner = Owner())
    if (auto* process = dynamic_cast<BFSceneLoadProcess*>(owner->LoadProcess()))
      if (BFLoadingScreen* loading = process->LoadingScreen(); loading && loading->IsShown()) return;
  if (m_Flow) m_Flow->UpdateFrame();
  if (IsReady()) BFBGMPlayerSet::ResumeIfStopped();
}

// The id picks the branch and the cast confirms the type, so a message whose type does not match
// its id is ignored.
void BFFieldScene::OnMessageProc(const BFUIMessagePtr& message) {
  if (message == nullptr || !m_Flow) return;
  if (message->MessageId() == OpenFieldContentsMessage::Id) {
    if (const auto* open = dynamic_cast<const OpenFieldContentsMessage*>(message.get()))
      m_Flow->SwitchContents(open->Contents);
  } else if (message->MessageId() == TutorialTriggerMessage::Id) {
    if (const auto* trigger = dynamic_cast<const TutorialTriggerMessage*>(message.get()))
      m_Flow->RaiseTutorialTrigger(trigger->TriggerKind, trigger->Values[0], trigger->Values[1], trigger->Values[2],
                                   trigger->Values[3]);
  }
}

void BFFieldScene::OnRelease() {
  // Messages are cut off before the flow is released, so none arrives while it is being taken
  // down.
  UnregistReceiver(TutorialTriggerMessage::Id);
  UnregistReceiver(OpenFieldContentsMessage::Id);
  if (m_Flow) {
    m_Flow->Release();
    m_Flow.reset();
  }
}
