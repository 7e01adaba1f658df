#include "game/screens/popups/choice_popups.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/util.h"
#include "game/player/app_evaluate.h"
#include "game/player/local_server.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/services/store_review.h"
#include "game/toolkit/translated_label.h"

using namespace bf_widgets;

namespace {

constexpr const char* ArtAtlas = "Atlas/UI/GoldShop";

// Binds a button under the popup to one of its methods.
template <typename Popup>
void Bind(Popup* popup, std::string_view path, void (Popup::*handler)()) {
  auto* button = BFComponentUtil::GetComponentInChildNamed<engine::Button>(popup->GetGameObject(), path);
  if (button == nullptr) return;
  engine::Ref<Popup> self(popup);
  button->onClick.Add([self, handler] {
    if (Popup* p = self.Get()) (p->*handler)();
  });
}

engine::GameObject* Window(engine::GameObject& root, int width, int height, uint32_t titleTextId, float titleY) {
  Layer(root, BFPopupTemplates::PopupDepth);
  Blocker(root, 0);
  engine::GameObject* window = Child(root, "Window");
  AddSprite(*window, "panel_frame", width, height, 1, true);
  Translated(LabelChild(*window, "Title", "", 36, 3, {0, titleY, 0}, engine::Color(1.0f, 0.9f, 0.55f, 1)), titleTextId);
  return window;
}

engine::Button* Button(engine::GameObject& parent, const char* name, const char* sprite, uint32_t textId,
                       engine::Vector3 at, int width = 220) {
  return TranslatedCaption(ButtonChild(parent, name, sprite, width, 76, 4, at, ""), textId);
}

void ApplyAnswer(BFAppEvaluateAnswer answer) {
  BFOptionManager* options = BFSingleton<BFOptionManager>::Instance();
  const BFAppEvaluateOptionData record =
      options ? options->GetAppEvaluateOption() : BFAppEvaluateOptionData::Defaults();
  const int64_t now = BFTimeUtil::EpochTicks + BFTimeUtil::UnixTimeMilliseconds() * BFTimeUtil::TicksPerMillisecond;
  const BFAppEvaluateOutcome outcome = BFAppEvaluate::Answer(record, answer, now);
  if (options != nullptr)
    options->SetAppEvaluateOption(outcome.Record);
  else
    engine::LogWarning("review: no option manager; the answer is not kept");
  // The account remembers that the player is done with the review; the answer needs no reply.
  if (outcome.SetAccountFlag) BFRequestApi::SaveLocalData(SaveKind::AppEvaluation);
  if (outcome.RequestInAppReview) BFStoreReview::RequestInAppReview();
}

}  // namespace

// ---- review request -------------------------------------------------------------------------

bool BFPopup_AppEvaluateRequest::Open(std::function<void()> end) {
  auto request = std::make_shared<AppEvaluatePopupRequest>();
  auto pending = std::make_shared<std::function<void()>>(std::move(end));
  auto finish = [pending] {
    if (!*pending) return;
    std::function<void()> run = std::move(*pending);
    *pending = nullptr;
    run();
  };
  request->SetCallbacks(
      [finish](BFPopupRequest&) {
        ApplyAnswer(BFAppEvaluateAnswer::Confirm);
        finish();
      },
      [finish](BFPopupRequest& r) {
        const auto& answered = static_cast<const AppEvaluatePopupRequest&>(r);
        ApplyAnswer(answered.ShowType == AppEvaluateShowType::DontShow    ? BFAppEvaluateAnswer::CancelNever
                    : answered.ShowType == AppEvaluateShowType::AfterShow ? BFAppEvaluateAnswer::CancelLater
                                                                          : BFAppEvaluateAnswer::Other);
        finish();
      });
  if (BFPopupHelper::RequestPopup(request)) return true;
  finish();
  return false;
}

bool BFPopup_AppEvaluateRequest::OnInitialize() {
  Bind(this, "Window/Later", &BFPopup_AppEvaluateRequest::OnClickAfterRate);
  Bind(this, "Window/Exit", &BFPopup_AppEvaluateRequest::OnClickExit);
  return true;
}

bool BFPopup_AppEvaluateRequest::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<AppEvaluatePopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_AppEvaluateRequest::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = std::static_pointer_cast<AppEvaluatePopupRequest>(request);
  return true;
}

void BFPopup_AppEvaluateRequest::OnClickAfterRate() {
  if (m_Request) m_Request->ShowType = AppEvaluateShowType::AfterShow;
  Close(false);
}

void BFPopup_AppEvaluateRequest::OnClickExit() {
  if (m_Request) m_Request->ShowType = AppEvaluateShowType::DontShow;
  Close(false);
}

bool BFPopup_AppEvaluateRequest::OnBackKey() {
  OnClickExit();
  return true;
}

// ---- data sync ------------------------------------------------------------------------------

bool BFPopup_DataSync::OnInitialize() {
  Bind(this, "Window/Sync/Load", &BFPopup_DataSync::OnClickSync);
  Bind(this, "Window/Sync/DontLoad", &BFPopup_DataSync::OnClickShowNotSync);
  Bind(this, "Window/DontSync/Back", &BFPopup_DataSync::OnClickNotSyncRefuse);
  Bind(this, "Window/DontSync/Keep", &BFPopup_DataSync::OnClickNotSyncConfirm);
  return true;
}

bool BFPopup_DataSync::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<DataSyncPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_DataSync::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = std::static_pointer_cast<DataSyncPopupRequest>(request);
  if (engine::Label* l = m_LocalClearLabel.Get()) l->SetText(std::to_string(m_Request->LocalClearStage));
  if (engine::Label* l = m_ServerClearLabel.Get()) l->SetText(std::to_string(m_Request->ServerClearStage));
  if (engine::Label* l = m_LocalGoldLabel.Get()) l->SetText(BFUtil::FormatThousands(m_Request->LocalGold));
  if (engine::Label* l = m_ServerGoldLabel.Get()) l->SetText(BFUtil::FormatThousands(m_Request->ServerGold));
  ShowSyncQuestion(true);
  return true;
}

void BFPopup_DataSync::ShowSyncQuestion(bool sync) {
  BFObjectUtil::SetActive(m_SyncQuestionGroup.Get(), sync);
  BFObjectUtil::SetActive(m_DontSyncQuestionGroup.Get(), !sync);
}

bool BFPopup_DataSync::IsSyncQuestionShown() const {
  const engine::GameObject* group = m_SyncQuestionGroup.Get();
  return group != nullptr && group->ActiveSelf();
}

void BFPopup_DataSync::OnClickSync() { Confirm(); }
void BFPopup_DataSync::OnClickShowNotSync() { ShowSyncQuestion(false); }
void BFPopup_DataSync::OnClickNotSyncRefuse() { ShowSyncQuestion(true); }
void BFPopup_DataSync::OnClickNotSyncConfirm() { Close(false); }

bool BFPopup_DataSync::OnBackKey() {
  if (!m_Request) return false;
  ShowSyncQuestion(!IsSyncQuestionShown());
  return true;
}

// ---- game service ---------------------------------------------------------------------------

bool BFPopup_GameServiceCenter::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return request != nullptr && request->PopupType() == BFPopupType::GameServiceCenter;
}

bool BFPopup_GameServiceCenter::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = request;
  m_CloseRequested = false;
  if (m_ClickListener == 0) {
    engine::Ref<BFPopup_GameServiceCenter> self(this);
    m_ClickListener = engine::InputSystem::Get().onClick.Add([self](engine::GameObject* clicked) {
      if (BFPopup_GameServiceCenter* p = self.Get()) p->OnAnyClick(clicked);
    });
  }
  return true;
}

void BFPopup_GameServiceCenter::OnHide() {
  if (m_ClickListener != 0) engine::InputSystem::Get().onClick.Remove(m_ClickListener);
  m_ClickListener = 0;
  m_CloseRequested = false;
  m_Request = nullptr;
}

void BFPopup_GameServiceCenter::OnAnyClick(const engine::GameObject* clicked) {
  if (!IsShow() || IsClosing()) return;
  auto isButton = [clicked](const engine::Ref<engine::GameObject>& button) {
    return clicked != nullptr && button.Get() != nullptr && clicked->Name() == button->Name();
  };
  if (!isButton(m_AchievenemtButton) && !isButton(m_LeaderBoardButton)) m_CloseRequested = true;
}

void BFPopup_GameServiceCenter::Update() {
  if (!m_CloseRequested) return;
  m_CloseRequested = false;
  if (IsShow() && !IsClosing()) Close(false);
}

// ---- templates ------------------------------------------------------------------------------

void BFChoicePopups::RegisterTemplates() {
  auto path = [](BFPopupType type) { return BFPopupPrefabRegistry().PathOf(type); };

  engine::Resources::RegisterTemplate(path(BFPopupType::AppEvaluateRequest), [](engine::GameObject& root) {
    root.AddComponent<BFPopup_AppEvaluateRequest>();
    engine::GameObject* window = Window(root, 580, 640, BFPopup_AppEvaluateRequest::TitleTextId, 250);
    SpriteChild(*window, "Stars", "review_star", 150, 150, 3, {0, 110, 0})->SetAtlas(ArtAtlas);
    Translated(LabelChild(*window, "Message", "", 28, 3, {0, -20, 0}, engine::Color(0.9f, 0.9f, 0.9f, 1)),
               BFPopup_AppEvaluateRequest::MessageTextId);
    engine::Button* rate =
        Button(*window, "Rate", "button_green", BFPopup_AppEvaluateRequest::RateTextId, {0, -120, 0}, 300);
    rate->GetGameObject()->AddComponent<BFPopupEvHandler>()->m_Action = BFPopupEvAction::Confirm;
    Button(*window, "Later", "button_grey", BFPopup_AppEvaluateRequest::LaterTextId, {-125, -225, 0});
    Button(*window, "Exit", "button_grey", BFPopup_AppEvaluateRequest::ExitTextId, {125, -225, 0});
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });

  engine::Resources::RegisterTemplate(path(BFPopupType::DataSync), [](engine::GameObject& root) {
    auto* popup = root.AddComponent<BFPopup_DataSync>();
    engine::GameObject* window = Window(root, 640, 760, BFPopup_DataSync::TitleTextId, 320);
    auto column = [&](const char* name, float x, const char* art, uint32_t captionId, engine::Ref<engine::Label>& stage,
                      engine::Ref<engine::Label>& gold) {
      engine::GameObject* c = Child(*window, name, {x, 130, 0});
      SpriteChild(*c, "Icon", art, 110, 110, 3, {0, 70, 0})->SetAtlas(ArtAtlas);
      Translated(LabelChild(*c, "Caption", "", 28, 3, {0, -10, 0}, engine::Color(1.0f, 0.9f, 0.55f, 1)), captionId);
      Translated(LabelChild(*c, "StageCaption", "", 24, 3, {-60, -60, 0}, engine::Color(0.8f, 0.8f, 0.8f, 1)),
                 BFPopup_DataSync::StageTextId);
      stage = LabelChild(*c, "Stage", "", 26, 3, {60, -60, 0});
      Translated(LabelChild(*c, "GoldCaption", "", 24, 3, {-60, -100, 0}, engine::Color(0.8f, 0.8f, 0.8f, 1)),
                 BFPopup_DataSync::GoldTextId);
      gold = LabelChild(*c, "Gold", "", 26, 3, {60, -100, 0});
    };
    column("Local", -150, "device", BFPopup_DataSync::LocalTextId, popup->m_LocalClearLabel, popup->m_LocalGoldLabel);
    column("Server", 150, "cloud", BFPopup_DataSync::ServerTextId, popup->m_ServerClearLabel, popup->m_ServerGoldLabel);
    auto question = [&](const char* name, uint32_t textId, const char* left, uint32_t leftId, const char* right,
                        uint32_t rightId) {
      engine::GameObject* q = Child(*window, name, {0, -150, 0});
      Translated(LabelChild(*q, "Question", "", 26, 3, {0, 40, 0}, engine::Color(0.95f, 0.95f, 0.95f, 1)), textId);
      Button(*q, left, "button_green", leftId, {-140, -100, 0}, 250);
      Button(*q, right, "button_grey", rightId, {140, -100, 0}, 250);
      return q;
    };
    popup->m_SyncQuestionGroup =
        question("Sync", BFPopup_DataSync::SyncQuestionTextId, "Load", BFPopup_DataSync::SyncTextId, "DontLoad",
                 BFPopup_DataSync::ShowNotSyncTextId);
    popup->m_DontSyncQuestionGroup =
        question("DontSync", BFPopup_DataSync::DontSyncQuestionTextId, "Back", BFPopup_DataSync::RefuseTextId, "Keep",
                 BFPopup_DataSync::NotSyncConfirmTextId);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });

  engine::Resources::RegisterTemplate(path(BFPopupType::GameServiceCenter), [](engine::GameObject& root) {
    auto* popup = root.AddComponent<BFPopup_GameServiceCenter>();
    engine::GameObject* window = Window(root, 560, 420, BFPopup_GameServiceCenter::TitleTextId, 150);
    auto entry = [&](const char* name, float x, const char* art, uint32_t textId) {
      engine::Button* b = ButtonChild(*window, name, "white", 200, 200, 3, {x, -30, 0}, "");
      b->SetDefaultColor(engine::Color(1, 1, 1, 0));
      SpriteChild(*b->GetGameObject(), "Icon", art, 120, 120, 4, {0, 25, 0})->SetAtlas(ArtAtlas);
      Translated(BFComponentUtil::GetComponentInChildNamed<engine::Label>(b->GetGameObject(), "Label"), textId)
          ->GetTransform()
          ->SetLocalPosition({0, -65, 0});
      return b->GetGameObject();
    };
    popup->m_AchievenemtButton = entry("Achievements", -130, "trophy", BFPopup_GameServiceCenter::AchievementTextId);
    popup->m_LeaderBoardButton = entry("LeaderBoard", 130, "ranking", BFPopup_GameServiceCenter::LeaderBoardTextId);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}
