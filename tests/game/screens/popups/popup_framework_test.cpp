// The popup framework through its manager: opening, stacking, the back key, closing with and
// without a close animation, and showing a kind again while it is still closing.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/ui/panel.h"
#include "game/core/time_util.h"
#include "game/presentation/sound/ui_sound.h"
#include "game/screens/popups/popup_helper.h"
#include "game/toolkit/ui_loading.h"
#include "tests/support/screens/popup_scene.h"

namespace {

using velmira_testing::PopupScene;

class TestRequest : public BFPopupRequest {
 public:
  explicit TestRequest(BFPopupType type, std::string name) : BFPopupRequest(type), Name(std::move(name)) {}
  std::string Name;
  bool RefuseShow = false;
};

// Notes each show; refuses a request that asks it to.
class TestPopup : public BFPopupClass<TestPopup> {
 public:
  static std::vector<std::string>* Log;

 public:
  bool OnInitialize() override { return true; }
  bool CanShow(const std::shared_ptr<BFPopupRequest>& r) override {
    return dynamic_cast<TestRequest*>(r.get()) != nullptr;
  }
  bool OnShow(const std::shared_ptr<BFPopupRequest>& r) override {
    auto* request = static_cast<TestRequest*>(r.get());
    if (Log) Log->push_back("show " + request->Name);
    return !request->RefuseShow;
  }
};
std::vector<std::string>* TestPopup::Log = nullptr;

// Kinds used by the table: two plain popups, one with an open/close animator (the open state
// lasts 1 s), one with a 0.2 s show tween.
constexpr BFPopupType Plain1 = BFPopupType::AdsBuyInduce;
constexpr BFPopupType Plain2 = BFPopupType::AppEvaluateRequest;
constexpr BFPopupType Animated = BFPopupType::BuyStarTicket;
constexpr BFPopupType Tweened = BFPopupType::BuyStarTicketResult;

class PopupFramework : public PopupScene {
 public:
  PopupFramework() {
    TestPopup::Log = &m_Log;
    const BFPopupPrefabRegistry registry;
    for (BFPopupType type : {Plain1, Plain2, Animated, Tweened}) {
      engine::Resources::RegisterTemplate(registry.PathOf(type), [type](engine::GameObject& root) {
        auto* popup = root.AddComponent<TestPopup>();
        if (type == Animated) {
          auto* animator = root.AddComponent<engine::Animator>();
          animator->SetController(
              engine::AnimatorController::Parse(R"({"layers": [{"states": [{"name": "Open"}, {"name": "Close"}]}]})"));
          popup->m_Animator = animator;
        }
        if (type == Tweened) {
          auto* t = root.AddComponent<engine::TweenScale>();
          t->SetFrom({0.5f, 0.5f, 1});
          t->SetDuration(0.2f);
          t->SetEnabled(false);
        }
      });
    }
    // The screen below the popups: hears what no popup takes.
    BFInputHelper::Instance()->AddLast(&m_Screen);
  }
  ~PopupFramework() override { TestPopup::Log = nullptr; }

  // Shows a request whose answers are noted as "<name> confirm" / "<name> cancel".
  bool Open(BFPopupType type, const std::string& name, std::function<void()> onCancel = {}) {
    auto request = std::make_shared<TestRequest>(type, name);
    request->SetCallbacks([this, name](BFPopupRequest&) { m_Log.push_back(name + " confirm"); },
                          [this, name, onCancel](BFPopupRequest&) {
                            m_Log.push_back(name + " cancel");
                            if (onCancel) onCancel();
                          });
    return m_Manager->Show(request);
  }
  BFPopupObject* Popup(BFPopupType type) { return m_Manager->GetPopup(type); }

  struct Screen : IInputHandler {
    explicit Screen(std::vector<std::string>* l) : log(l) {}
    std::vector<std::string>* log;
    bool OnInputEvent(BFInputEvent e) override {
      log->push_back(e == BFInputEvent::Escape ? "screen back" : "screen pause");
      return true;
    }
  };
  std::vector<std::string> m_Log;
  Screen m_Screen{&m_Log};
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(PopupFramework, OpensStacksAndClosesByTheBackKey) {
  struct Case {
    const char* name;
    std::function<void(PopupFramework&)> run;
  };
  const std::vector<Case> cases = {
      {"nothing open: the top kind is MaxCount and the back key reaches the screen",
       [](PopupFramework& t) {
         EXPECT_EQ(t.m_Manager->TopPopupType(), BFPopupType::MaxCount);
         EXPECT_EQ(t.m_Manager->OpenCount(), 0);
         t.PressBack();
         EXPECT_THAT(t.m_Log, ElementsAre("screen back"));
       }},
      {"open: shown, on the open list and first to hear the back key",
       [](PopupFramework& t) {
         ASSERT_TRUE(t.Open(Plain1, "a"));
         EXPECT_TRUE(t.m_Manager->IsShowing(Plain1));
         EXPECT_EQ(t.m_Manager->TopPopupType(), Plain1);
         EXPECT_EQ(t.Popup(Plain1)->GetGameObject()->GetName(), "UIPopup_AdsBuyInduce");
         t.PressBack();
         EXPECT_THAT(t.m_Log, ElementsAre("show a", "a cancel"));
         EXPECT_FALSE(t.m_Manager->IsShowing(Plain1));
         EXPECT_EQ(t.m_Manager->OpenCount(), 0);
       }},
      {"stack three: the back key closes them top first, then reaches the screen",
       [](PopupFramework& t) {
         t.Open(Plain1, "a");
         t.Open(Plain2, "b");
         t.Open(Tweened, "c");
         EXPECT_EQ(t.m_Manager->OpenCount(), 3);
         EXPECT_EQ(t.m_Manager->TopPopupType(), Tweened);
         t.PressBack();  // the show tween still runs: consumed, nothing closes
         EXPECT_EQ(t.m_Manager->OpenCount(), 3);
         t.Seconds(0.3);
         for (int i = 0; i < 4; ++i) t.PressBack();
         EXPECT_THAT(t.m_Log,
                     ElementsAre("show a", "show b", "show c", "c cancel", "b cancel", "a cancel", "screen back"));
       }},
      {"close during the open animation: the key is consumed and the popup stays",
       [](PopupFramework& t) {
         t.Open(Animated, "a");
         t.Seconds(0.5);
         t.PressBack();
         EXPECT_TRUE(t.m_Manager->IsShowing(Animated));
         EXPECT_EQ(t.m_Manager->OpenCount(), 1);
         t.Seconds(0.6);
         t.PressBack();
         // Off the open list at once, visible and locking touches for 0.3 s, then answered.
         EXPECT_EQ(t.m_Manager->OpenCount(), 0);
         EXPECT_TRUE(t.m_Manager->IsShowing(Animated));
         EXPECT_TRUE(BFInputLocker::Instance()->IsDirectLocking());
         EXPECT_THAT(t.m_Log, ElementsAre("show a"));
         t.Seconds(0.35);
         EXPECT_FALSE(t.m_Manager->IsShowing(Animated));
         EXPECT_FALSE(BFInputLocker::Instance()->IsLocking());
         EXPECT_THAT(t.m_Log, ElementsAre("show a", "a cancel"));
       }},
      {"show during the close: the close answers first, the new request stays shown",
       [](PopupFramework& t) {
         t.Open(Animated, "a");
         t.Seconds(1.1);
         t.PressBack();
         ASSERT_TRUE(t.Open(Animated, "b"));
         EXPECT_EQ(t.m_Manager->OpenCount(), 1);
         EXPECT_EQ(t.m_Manager->TopPopupType(), Animated);
         t.Seconds(1.0);
         EXPECT_TRUE(t.m_Manager->IsShowing(Animated));
         EXPECT_FALSE(BFInputLocker::Instance()->IsLocking());
         EXPECT_THAT(t.m_Log, ElementsAre("show a", "a cancel", "show b"));
         t.PressBack();
         t.Seconds(0.4);
         EXPECT_THAT(t.m_Log, ElementsAre("show a", "a cancel", "show b", "b cancel"));
       }},
      {"a refresh keeps its place on the open list but takes the back key",
       [](PopupFramework& t) {
         t.Open(Plain1, "a");
         t.Open(Plain2, "b");
         t.Open(Plain1, "a2");
         EXPECT_EQ(t.m_Manager->TopPopupType(), Plain2);
         t.PressBack();
         EXPECT_THAT(t.m_Log, ElementsAre("show a", "show b", "show a2", "a2 cancel"));
         EXPECT_EQ(t.m_Manager->OpenCount(), 1);
       }},
      {"a handler that opens the same kind gets a fresh show",
       [](PopupFramework& t) {
         t.Open(Plain1, "a", [&t] { t.Open(Plain1, "again"); });
         t.PressBack();
         EXPECT_THAT(t.m_Log, ElementsAre("show a", "a cancel", "show again"));
         EXPECT_TRUE(t.m_Manager->IsShowing(Plain1));
         EXPECT_EQ(t.m_Manager->OpenCount(), 1);
       }},
      {"a refused show leaves the popup hidden, off the list and off the input stack",
       [](PopupFramework& t) {
         auto request = std::make_shared<TestRequest>(Plain1, "no");
         request->RefuseShow = true;
         EXPECT_FALSE(t.m_Manager->Show(request));
         t.m_Manager->CloseAll();
         EXPECT_FALSE(t.m_Manager->IsShowing(Plain1));
         t.PressBack();
         EXPECT_THAT(t.m_Log, ElementsAre("show no", "screen back"));
       }},
      {"the pause event is consumed by the top popup; CloseAll answers nothing",
       [](PopupFramework& t) {
         t.Open(Plain1, "a");
         t.Open(Plain2, "b");
         engine::InputSystem::Get().PushFocus(false);
         t.Frame();
         EXPECT_TRUE(t.m_Manager->CloseAll());
         EXPECT_EQ(t.m_Manager->OpenCount(), 0);
         t.PressBack();
         EXPECT_THAT(t.m_Log, ElementsAre("show a", "show b", "screen back"));
       }},
      {"a common popup over another: the replaced question is answered with cancel",
       [](PopupFramework& t) {
         auto note = [&t](const char* what) { return [&t, what](BFPopupRequest&) { t.m_Log.push_back(what); }; };
         BFPopupHelper::ShowCommonPopup("first", "?", BFPopupButtonType::YesNo, note("first yes"), note("first no"));
         BFPopupHelper::ShowCommonPopup("second", "!", BFPopupButtonType::Confirm, note("second ok"),
                                        note("second no"));
         EXPECT_THAT(t.m_Log, ElementsAre("first no"));
         EXPECT_EQ(t.m_Manager->OpenCount(), 1);
         EXPECT_EQ(PopupScene::TextAt(t.Popup(BFPopupType::Common), "Title"), "second");
         t.Seconds(0.3);
         t.PressBack();  // the one-button kind answers confirm on the back key
         EXPECT_THAT(t.m_Log, ElementsAre("first no", "second ok"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Log.clear();
    c.run(*this);
    m_Manager->CloseAll();
    BFInputLocker::Instance()->UnLockAll();
    Seconds(1.5);
  }
}

TEST_F(PopupFramework, RefusesRequestsItCannotShow) {
  EXPECT_FALSE(m_Manager->Show(nullptr));
  EXPECT_FALSE(m_Manager->Show(std::make_shared<TestRequest>(BFPopupType::None, "none")));
  // Setting has a template path but nothing registered under it: refused, and tried again later.
  EXPECT_FALSE(m_Manager->Show(std::make_shared<TestRequest>(BFPopupType::Setting, "setting")));
  EXPECT_FALSE(m_Manager->HasPopup(BFPopupType::Setting));
  // A record of another class is refused by the popup.
  EXPECT_FALSE(m_Manager->Show(std::make_shared<TestRequest>(BFPopupType::Common, "wrong class")));
  EXPECT_FALSE(m_Manager->IsShowing(BFPopupType::Common));
  EXPECT_EQ(m_Manager->OpenCount(), 0);
  EXPECT_FALSE(m_Manager->ClosePopup(Plain1));
  m_Manager->ReleaseAll();
  EXPECT_EQ(BFPopupHelper::GetTopPopupType(), BFPopupType::MaxCount);
  EXPECT_FALSE(BFPopupHelper::ShowCommonPopup("t", "m", BFPopupButtonType::Close));
}

TEST_F(PopupFramework, ToastsStayOffTheInputStackAndFadeOutByThemselves) {
  ASSERT_TRUE(BFPopupHelper::ShowToast("saved"));
  EXPECT_EQ(PopupScene::TextAt(Popup(BFPopupType::CommonAutoHide), "Position/Context"), "saved");
  PressBack();
  EXPECT_THAT(m_Log, ElementsAre("screen back"));
  Seconds(1.4);
  EXPECT_EQ(m_Manager->OpenCount(), 1);
  // Without replace a new toast is dropped while one shows.
  EXPECT_FALSE(BFPopupHelper::ShowToast("dropped", {}, false));
  Seconds(0.2);
  // Fading: off the open list, still visible.
  EXPECT_EQ(m_Manager->OpenCount(), 0);
  EXPECT_TRUE(m_Manager->IsShowing(BFPopupType::CommonAutoHide));
  // With replace the fading toast goes at once and the new one runs its whole time.
  ASSERT_TRUE(BFPopupHelper::ShowToast("again", {0, 200, 0}, true));
  EXPECT_EQ(PopupScene::TextAt(Popup(BFPopupType::CommonAutoHide), "Position/Context"), "again");
  EXPECT_EQ(Find(Popup(BFPopupType::CommonAutoHide), "Position")->GetTransform()->LocalPosition().y, 200.0f);
  Seconds(1.4);
  EXPECT_EQ(m_Manager->OpenCount(), 1);
  Seconds(3.4);
  EXPECT_FALSE(m_Manager->IsShowing(BFPopupType::CommonAutoHide));
}

// A direct close plays the show tween back and answers once it has run: after the longest
// duration ever played, which a later shorter duration does not lower; a close that finishes
// the hide early leaves no second answer behind.
TEST_F(PopupFramework, ADirectCloseAnswersAfterItsTweenPlaysBack) {
  ASSERT_TRUE(Open(Tweened, "c"));
  BFPopupObject* popup = Popup(Tweened);
  EXPECT_EQ(popup->m_TweenTargetObject.Get(), popup->GetGameObject()) << "the tweens of the popup's root";
  EXPECT_TRUE(popup->IsPlaying());
  Seconds(0.3);
  EXPECT_FALSE(popup->IsPlaying());
  popup->CloseDirect();
  EXPECT_TRUE(popup->IsClosing());
  Seconds(0.15);
  EXPECT_THAT(m_Log, ElementsAre("show c")) << "still playing back";
  Seconds(0.1);
  EXPECT_THAT(m_Log, ElementsAre("show c", "c cancel"));
  EXPECT_FALSE(m_Manager->IsShowing(Tweened));

  m_Log.clear();
  ASSERT_TRUE(Open(Tweened, "d"));
  popup->SetDuration(0.05f);
  Seconds(0.1);
  popup->CloseDirect();
  Seconds(0.1);
  EXPECT_THAT(m_Log, ElementsAre("show d")) << "the hide waits the longest duration, 0.2 s";
  Seconds(0.15);
  EXPECT_THAT(m_Log, ElementsAre("show d", "d cancel"));

  m_Log.clear();
  ASSERT_TRUE(Open(Tweened, "e"));
  Seconds(0.3);
  popup->CloseDirect();
  popup->FinishPendingClose();
  EXPECT_THAT(m_Log, ElementsAre("show e", "e cancel"));
  ASSERT_TRUE(Open(Tweened, "f"));
  Seconds(0.5);
  EXPECT_THAT(m_Log, ElementsAre("show e", "e cancel", "show f")) << "the dropped hide never answers f";
  EXPECT_TRUE(m_Manager->IsShowing(Tweened));
}

TEST_F(PopupFramework, CommonPopupButtonsAnswerByTouch) {
  struct Case {
    BFPopupButtonType type;
    const char* button;  // path under the popup
    const char* answer;
  };
  const Case cases[] = {{BFPopupButtonType::Close, "Buttons/Close/Close", "cancel"},
                        {BFPopupButtonType::Confirm, "Buttons/Confirm/OK", "confirm"},
                        {BFPopupButtonType::YesNo, "Buttons/YesNo/Yes", "confirm"},
                        {BFPopupButtonType::YesNo, "Buttons/YesNo/No", "cancel"},
                        {BFPopupButtonType::AcceptRefuse, "Buttons/AcceptRefuse/Refuse", "cancel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    m_Log.clear();
    BFPopupHelper::ShowCommonPopup(
        "t", "m", c.type, [this](BFPopupRequest&) { m_Log.push_back("confirm"); },
        [this](BFPopupRequest&) { m_Log.push_back("cancel"); });
    BFPopupObject* popup = Popup(BFPopupType::Common);
    // Only the group of the button type is visible.
    for (const char* group : {"Buttons/Close", "Buttons/Confirm", "Buttons/YesNo", "Buttons/AcceptRefuse"})
      EXPECT_EQ(Find(popup, group)->ActiveSelf(), std::string(c.button).rfind(group, 0) == 0) << group;
    Seconds(0.3);
    Tap(Find(popup, c.button));
    EXPECT_THAT(m_Log, ElementsAre(c.answer));
    EXPECT_FALSE(m_Manager->IsShowing(BFPopupType::Common));
  }
}

TEST_F(PopupFramework, AnErrorPopupUnlocksInputAndRestoresTime) {
  m_Texts = {{510722, "Error"}, {503042, "Request failed"}};
  BFInputLocker::Instance()->NetLock("BuyProdect");
  BFTimeUtil::SetTimeScale(0.0f);
  int closed = 0;
  ASSERT_TRUE(BFPopupHelper::ShowRequestFailedPopup([&closed] { ++closed; }));
  EXPECT_FALSE(BFInputLocker::Instance()->IsLocking());
  EXPECT_EQ(BFTimeUtil::GetTimeScale(), 1.0f);
  BFPopupObject* popup = Popup(BFPopupType::Error);
  EXPECT_EQ(TextAt(popup, "Title"), "Error");
  EXPECT_EQ(TextAt(popup, "Context"), "Request failed");
  Seconds(0.3);
  Tap(Find(popup, "OK"));
  EXPECT_EQ(closed, 1);
}

TEST_F(PopupFramework, AFailedPurchaseShowsWhatWasBoughtAndTheStoresReason) {
  m_Texts = {{510722, "Error"}, {512258, "failed"}, {635650, "Code"}};
  ASSERT_TRUE(BFPopupHelper::ShowErrorCodePopup("1,000 Gold", "UserCancelled"));
  BFPopupObject* popup = Popup(BFPopupType::Error);
  EXPECT_EQ(TextAt(popup, "Title"), "Error");
  EXPECT_EQ(TextAt(popup, "Context"), "1,000 Gold failed\n\n[Code : UserCancelled]");
}

TEST_F(PopupFramework, TheRetryErrorNamesAnUnknownErrorWhenTheMessageIsEmpty) {
  m_Texts = {{1189376, "Retry?"}, {635650, "Code"}};
  std::vector<bool> answers;
  BFPopupHelper::ShowRetryErrorPopup("", [&answers](bool retry) { answers.push_back(retry); });
  BFPopupObject* popup = Popup(BFPopupType::Common);
  EXPECT_EQ(TextAt(popup, "Context"), "Retry?\n\n[Code : unknown error]");
  EXPECT_FALSE(Find(popup, "Buttons/YesNo/Yes")->GetComponent<BFUISound>()->Enabled());
  Seconds(0.3);
  PressBack();
  EXPECT_THAT(answers, ElementsAre(false));
  // The next common popup without the flag has the yes sound again.
  BFPopupHelper::ShowCommonPopup("t", "m", BFPopupButtonType::YesNo);
  EXPECT_TRUE(Find(popup, "Buttons/YesNo/Yes")->GetComponent<BFUISound>()->Enabled());
}

}  // namespace

namespace {

// The start checks ask their questions while the loading screen still covers the scene: a popup
// shown then draws over it (or the player waits on a question nobody can see), and once the
// loading screen is gone the popup is back at its own depth.
TEST_F(PopupFramework, APopupShownOverTheLoadingScreenDrawsAboveIt) {
  // A popup with a panel of its own and a nested question layer above it.
  ASSERT_TRUE(Open(Plain1, "made"));
  engine::GameObject* popup = Popup(Plain1)->GetGameObject();
  popup->AddComponent<engine::Panel>()->SetDepth(100);
  popup->CreateChild("Question")->AddComponent<engine::Panel>()->SetDepth(105);
  Popup(Plain1)->CloseNoResponse();
  Seconds(1.0);
  auto depths = [popup] {
    std::vector<int> keys;
    for (engine::Panel* p : popup->GetComponentsInChildren<engine::Panel>(true)) keys.push_back(p->OrderKey());
    return keys;
  };

  BFUILoading::RegisterTemplates();
  BFUILoading* loading = BFUILoading::Create();
  ASSERT_NE(loading, nullptr);
  const int cover = loading->GetGameObject()->GetComponent<engine::Panel>()->OrderKey();
  ASSERT_TRUE(Open(Plain1, "consent"));
  ASSERT_EQ(depths().size(), 2u);
  for (int key : depths()) EXPECT_GT(key, cover);
  EXPECT_LT(depths()[0], depths()[1]) << "the popup's own order is kept";
  Popup(Plain1)->CloseNoResponse();
  Seconds(1.0);

  engine::Object::Destroy(loading->GetGameObject());
  Frame();
  ASSERT_TRUE(Open(Plain1, "later"));
  EXPECT_EQ(depths(), (std::vector<int>{100, 105}));
}

// Popups of one layer draw in the order they were shown, not the order they were made: one that
// opens another made earlier (a reward's result over the wheel that granted it) has it on top.
TEST_F(PopupFramework, APopupShownLastDrawsAboveTheOnesShownBefore) {
  // Each with a panel of the popup layer and a nested question layer above it; a third, of the
  // toasts' higher layer.
  const BFPopupType kinds[] = {Plain1, Plain2, Tweened};
  for (BFPopupType type : kinds) {
    ASSERT_TRUE(Open(type, "made"));
    engine::GameObject* popup = Popup(type)->GetGameObject();
    const int layer = type == Tweened ? 120 : 100;
    popup->AddComponent<engine::Panel>()->SetDepth(layer);
    popup->CreateChild("Question")->AddComponent<engine::Panel>()->SetDepth(layer + 5);
    Popup(type)->CloseNoResponse();
  }
  Seconds(1.0);
  auto keys = [this](BFPopupType type) {
    std::vector<int> k;
    for (engine::Panel* p : Popup(type)->GetGameObject()->GetComponentsInChildren<engine::Panel>(true))
      k.push_back(p->OrderKey());
    return k;
  };
  auto below = [&](BFPopupType under, BFPopupType over) { return keys(under).back() < keys(over).front(); };

  // Made first, shown second: above the other, its own order kept.
  ASSERT_TRUE(Open(Plain2, "first"));
  ASSERT_TRUE(Open(Plain1, "second"));
  EXPECT_EQ(keys(Plain2), (std::vector<int>{100, 105}));
  EXPECT_TRUE(below(Plain2, Plain1));
  EXPECT_EQ(keys(Plain1)[1] - keys(Plain1)[0], 5);
  // A refresh keeps its place, as it keeps its place in the open list.
  ASSERT_TRUE(Open(Plain2, "refreshed"));
  EXPECT_TRUE(below(Plain2, Plain1));
  // The higher layer stays above whichever was shown last, and is not lifted when clear of them.
  ASSERT_TRUE(Open(Tweened, "toast"));
  EXPECT_EQ(keys(Tweened), (std::vector<int>{120, 125}));
  Popup(Plain1)->CloseNoResponse();
  Seconds(1.0);
  ASSERT_TRUE(Open(Plain1, "again"));
  EXPECT_TRUE(below(Plain2, Plain1));
  EXPECT_TRUE(below(Plain1, Tweened));

  // Alone, each is back at its own depths.
  EXPECT_TRUE(m_Manager->CloseAll());
  Seconds(1.0);
  ASSERT_TRUE(Open(Plain1, "alone"));
  EXPECT_EQ(keys(Plain1), (std::vector<int>{100, 105}));
  ASSERT_TRUE(Open(Plain2, "over it"));
  EXPECT_TRUE(below(Plain1, Plain2));
}

}  // namespace
