/*
 * Runs three choice popups on one pattern: a button or input handler records the choice, then
 * closes or confirms the popup. For the review request, Open attaches two callbacks, and the one
 * that fires turns the answer into a stored option record before the caller's end action runs. The
 * data sync popup switches between two question groups inside one window until a choice ends it.
 * The game service panel listens to global clicks while shown, and a click only sets a flag that
 * Update acts on. Templates have to be registered first, because that step attaches the popup
 * components and fills their references.
 */
#include "game/screens/popups/choice_popups.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/util.h"
#include "game/player/app_evaluate.h"
#include "game/player/local_server.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"
#include "game/services/store_review.h"

namespace {

// Binds a button under the popup to one of its methods.
template <typename Popup>
void Bind(Popup* popup, std::string_view path, void (Popup::*handler)()) {
  auto* button = BFComponentUtil::GetComponentInChildNamed<engine::Button>(popup->GetGameObject(), path);
  // A layout without this button is accepted; the handler is then just never reachable.
  if (button == nullptr) return;
  // The click handler holds a Ref and not the raw pointer, and tests it at each click, so a click
  // that arrives after the popup is gone does nothing.
  engine::Ref<Popup> self(popup);
  button->onClick.Add([self, handler] {
    if (Popup* p = self.Get()) (p->*handler)();
  });
}

// Gives null when the path is not in the layout, so the reference filled from it stays empty and
// its users have to test it.
engine::GameObject* ObjectAt(engine::GameObject& root, std::string_view path) {
  engine::Transform* t = root.GetTransform()->Find(path);
  return t ? t->GetGameObject() : nullptr;
}

// Attaches the popup component and fills the references it reads when shown. The paths must match
// the object names in the layout file.
void DataSyncBehaviour(engine::GameObject& root) {
  auto* popup = root.AddComponent<BFPopup_DataSync>();
  auto label = [&root](std::string_view path) {
    return engine::Ref<engine::Label>(BFComponentUtil::GetComponentInChildNamed<engine::Label>(&root, path));
  };
  popup->m_LocalClearLabel = label("Window/Local/Stage");
  popup->m_LocalGoldLabel = label("Window/Local/Gold");
  popup->m_ServerClearLabel = label("Window/Server/Stage");
  popup->m_ServerGoldLabel = label("Window/Server/Gold");
  popup->m_SyncQuestionGroup = ObjectAt(root, "Window/Sync");
  popup->m_DontSyncQuestionGroup = ObjectAt(root, "Window/DontSync");
}

void GameServiceBehaviour(engine::GameObject& root) {
  auto* popup = root.AddComponent<BFPopup_GameServiceCenter>();
  popup->m_AchievenemtButton = ObjectAt(root, "Window/Achievements");
  popup->m_LeaderBoardButton = ObjectAt(root, "Window/LeaderBoard");
}

// Runs one answer through the review rules: reads the stored record (or the defaults without an
// option manager), lets BFAppEvaluate::Answer work out the new record, stores it, then carries out
// the two follow-ups the outcome may ask for.
void ApplyAnswer(BFAppEvaluateAnswer answer) {
  BFOptionManager* options = BFSingleton<BFOptionManager>::Instance();
  const BFAppEvaluateOptionData record =
      options ? options->GetAppEvaluateOption() : BFAppEvaluateOptionData::Defaults();
  // Unix milliseconds become ticks on the scale whose value at the Unix epoch is EpochTicks. One
  // second after the epoch gives EpochTicks + 1000 * TicksPerMillisecond.
  const int64_t now = BFTimeUtil::EpochTicks + BFTimeUtil::UnixTimeMilliseconds() * BFTimeUtil::TicksPerMillisecond;
  const BFAppEvaluateOutcome outcome = BFAppEvaluate::Answer(record, answer, now);
  if (options != nullptr)
    options->SetAppEvaluateOption(outcome.Record);
  else
    engine::LogWarning("review: no option manager; the answer is not kept");
  // The account remembers that the player is done with the review; the answer needs no reply.
  if (outcome.SetAccountFlag) BFRequestApi::SaveLocalData(SaveKind::AppEvaluation);
  // Comes last, so the new record is already stored when the store's review is asked for.
  if (outcome.RequestInAppReview) BFStoreReview::RequestInAppReview();
}

}  // namespace

// ---- review request -------------------------------------------------------------------------

bool BFPopup_AppEvaluateRequest::Open(std::function<void()> end) {
  auto request = std::make_shared<AppEvaluatePopupRequest>();
  // Both callbacks and the failure path below hold copies of finish. The shared pointer makes them
  // all see the same end action, so once one of them has used it up the others find it empty.
  auto pending = std::make_shared<std::function<void()>>(std::move(end));
  auto finish = [pending] {
    if (!*pending) return;
    // The action is taken out and the shared slot emptied before the call, so an action that leads
    // back into finish cannot run twice. A moved-from std::function has no guaranteed state, hence
    // the explicit null.
    std::function<void()> run = std::move(*pending);
    *pending = nullptr;
    run();
  };
  // The first callback handles a confirmed popup and the second a cancelled one. Both store the
  // answer before finish, so the end action already sees the updated record.
  request->SetCallbacks(
      [finish](BFPopupRequest&) {
        ApplyAnswer(BFAppEvaluateAnswer::Confirm);
        finish();
      },
      [finish](BFPopupRequest& r) {
        // The cast holds because these callbacks are attached only to the AppEvaluatePopupRequest
        // made above.
        const auto& answered = static_cast<const AppEvaluatePopupRequest&>(r);
        // ShowType still has its FirstShow default when the popup was cancelled without Later or
        // Exit; that case counts as Other.
        ApplyAnswer(answered.ShowType == AppEvaluateShowType::DontShow    ? BFAppEvaluateAnswer::CancelNever
                    : answered.ShowType == AppEvaluateShowType::AfterShow ? BFAppEvaluateAnswer::CancelLater
                                                                          : BFAppEvaluateAnswer::Other);
        finish();
      });
  if (BFPopupHelper::RequestPopup(request)) return true;
  // The popup was refused, so no answer is stored, but the caller's flow still continues through
  // its end action.
  finish();
  return false;
}

bool BFPopup_AppEvaluateRequest::OnInitialize() {
  Bind(this, "Window/Later", &BFPopup_AppEvaluateRequest::OnClickAfterRate);
  Bind(this, "Window/Exit", &BFPopup_AppEvaluateRequest::OnClickExit);
  return true;
}

// A null request also fails the cast and is refused. OnShow relies on this check for its unchecked
// static cast.
bool BFPopup_AppEvaluateRequest::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<AppEvaluatePopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_AppEvaluateRequest::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = std::static_pointer_cast<AppEvaluatePopupRequest>(request);
  return true;
}

void BFPopup_AppEvaluateRequest::OnClickAfterRate() {
  // Must be set before Close, because the cancel callback reads ShowType to tell Later from Exit.
  if (m_Request) m_Request->ShowType = AppEvaluateShowType::AfterShow;
  Close(false);
}

void BFPopup_AppEvaluateRequest::OnClickExit() {
  if (m_Request) m_Request->ShowType = AppEvaluateShowType::DontShow;
  Close(false);
}

// The back key counts as Exit, so it is stored as CancelNever and not as CancelLater. Returning
// true reports the key as handled.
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
  // Stages are printed as plain numbers and gold with thousands grouping. A label missing from the
  // layout is skipped.
  if (engine::Label* l = m_LocalClearLabel.Get()) l->SetText(std::to_string(m_Request->LocalClearStage));
  if (engine::Label* l = m_ServerClearLabel.Get()) l->SetText(std::to_string(m_Request->ServerClearStage));
  if (engine::Label* l = m_LocalGoldLabel.Get()) l->SetText(BFUtil::FormatThousands(m_Request->LocalGold));
  if (engine::Label* l = m_ServerGoldLabel.Get()) l->SetText(BFUtil::FormatThousands(m_Request->ServerGold));
  // The popup may have been left on the second question last time, so each show starts again from
  // the first.
  ShowSyncQuestion(true);
  return true;
}

// Keeps the two groups opposite: showing one question hides the other.
void BFPopup_DataSync::ShowSyncQuestion(bool sync) {
  BFObjectUtil::SetActive(m_SyncQuestionGroup.Get(), sync);
  BFObjectUtil::SetActive(m_DontSyncQuestionGroup.Get(), !sync);
}

// The group's own active flag is the only record of which question is up. Without the group the
// answer is false.
bool BFPopup_DataSync::IsSyncQuestionShown() const {
  const engine::GameObject* group = m_SyncQuestionGroup.Get();
  return group != nullptr && group->ActiveSelf();
}

// Of the four handlers, only this one and OnClickNotSyncConfirm end the popup, with confirm and
// cancel respectively. The other two just switch the question.
void BFPopup_DataSync::OnClickSync() { Confirm(); }
void BFPopup_DataSync::OnClickShowNotSync() { ShowSyncQuestion(false); }
void BFPopup_DataSync::OnClickNotSyncRefuse() { ShowSyncQuestion(true); }
void BFPopup_DataSync::OnClickNotSyncConfirm() { Close(false); }

// Back flips between the two questions and does not close, so the player has to pick an account.
// From the sync question, IsSyncQuestionShown is true and ShowSyncQuestion(false) brings up the
// other one.
bool BFPopup_DataSync::OnBackKey() {
  if (!m_Request) return false;
  ShowSyncQuestion(!IsSyncQuestionShown());
  return true;
}

// ---- game service ---------------------------------------------------------------------------

bool BFPopup_GameServiceCenter::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  // Checking the type value is enough here, since OnShow keeps the request as its base class and
  // casts nothing.
  return request != nullptr && request->PopupType() == BFPopupType::GameServiceCenter;
}

bool BFPopup_GameServiceCenter::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = request;
  m_CloseRequested = false;
  // Zero means no listener is registered, so showing again without a hide in between does not add
  // a second one.
  if (m_ClickListener == 0) {
    engine::Ref<BFPopup_GameServiceCenter> self(this);
    m_ClickListener = engine::InputSystem::Get().onClick.Add([self](engine::GameObject* clicked) {
      if (BFPopup_GameServiceCenter* p = self.Get()) p->OnAnyClick(clicked);
    });
  }
  return true;
}

void BFPopup_GameServiceCenter::OnHide() {
  // The listener sits on the global input system, so it has to be removed here or it would outlive
  // the showing.
  if (m_ClickListener != 0) engine::InputSystem::Get().onClick.Remove(m_ClickListener);
  m_ClickListener = 0;
  m_CloseRequested = false;
  m_Request = nullptr;
}

void BFPopup_GameServiceCenter::OnAnyClick(const engine::GameObject* clicked) {
  if (!IsShow() || IsClosing()) return;
  // Buttons are matched by object name, not by identity. A click on nothing (null) matches neither
  // button and so counts as outside.
  auto isButton = [clicked](const engine::Ref<engine::GameObject>& button) {
    return clicked != nullptr && button.Get() != nullptr && clicked->Name() == button->Name();
  };
  if (!isButton(m_AchievenemtButton) && !isButton(m_LeaderBoardButton)) m_CloseRequested = true;
}

void BFPopup_GameServiceCenter::Update() {
  if (!m_CloseRequested) return;
  // Cleared before closing so that one click leads to one close; the state is tested again because
  // the popup may have begun closing since the click.
  m_CloseRequested = false;
  if (IsShow() && !IsClosing()) Close(false);
}

// ---- templates ------------------------------------------------------------------------------

void BFChoicePopups::RegisterTemplates() {
  // The review popup holds no layout references, so the plain Add is enough; the other two need
  // their own functions to fill theirs.
  BFPopupTemplates::RegisterFile(BFPopupType::AppEvaluateRequest, "ui/popups/app_evaluate.json",
                                 BFPopupTemplates::Add<BFPopup_AppEvaluateRequest>);
  BFPopupTemplates::RegisterFile(BFPopupType::DataSync, "ui/popups/data_sync.json", DataSyncBehaviour);
  BFPopupTemplates::RegisterFile(BFPopupType::GameServiceCenter, "ui/popups/game_service_center.json",
                                 GameServiceBehaviour);
}
