/*
 * Tests the UI root's screen measurements and the global error dialog inside a running test
 * engine. Key and focus events are queued in the input system, and an engine tick passes them
 * through the input hook to the stack of handlers, where the dialog takes its place while shown.
 * The dialog, input helper, input locker and device resolution are global state, so setup,
 * teardown and the end of each dialog case need care.
 */
#include "game/core/ui_root.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "game/core/input_helper.h"
#include "game/core/input_locker.h"
#include "game/core/singleton.h"
#include "game/core/ui_global_error.h"
#include "tests/support/engine_fixture.h"

using ::testing::ElementsAre;

namespace {

class UIRootTest : public engine::testing::EngineTest {
 protected:
  UIRootTest() {
    // Queued input is handled only when this hook runs during a tick, so a pushed key does nothing
    // until then.
    engine().SetInputHook([] { engine::InputSystem::Get().ProcessFrame(); });
    BFSingleton<BFInputHelper>::CreateNamed(BFInputHelper::ObjectName, true);
    // Create returns the object that carries the locker, so its component is fetched and
    // registered as the instance by hand.
    BFSingleton<BFInputLocker>::SetInstance(BFInputLocker::Create()->GetComponent<BFInputLocker>());
  }
  ~UIRootTest() override {
    // m_Engine belongs to the base class and would otherwise be destroyed only after this body,
    // when Device has already been reset.
    m_Engine.reset();
    engine::Device::ResetForTests();
  }
  void PressBack() {
    engine::InputSystem::Get().PushBackKeyReleased();
    engine().Tick();
  }
};

}  // namespace

TEST_F(UIRootTest, HeightGapAndFactorFollowTheScreenShape) {
  // Without a root there is no extra height.
  EXPECT_EQ(BFUIRoot::GetResolutionHeightGap(), 0.0f);
  EXPECT_EQ(BFUIRoot::GetResolutionHeightMulFactor(), 1.0f);

  BFUIRoot* root = BFUIRoot::Create();
  ASSERT_EQ(BFUIRoot::Get(), root);
  EXPECT_TRUE(root->PopupParent() && root->CacheParent() && root->UICamera());
  struct Case {
    int width, height;
    float gap, factor;
  };
  // At 720 wide the gap is the height beyond 1280: 1480 - 1280 = 200, and the factor is 1480 /
  // 1280 = 1.15625. A landscape screen gives 0 and 1, not a negative gap.
  for (const Case& c : {Case{720, 1480, 200, 1.15625f}, Case{720, 1280, 0, 1}, Case{1280, 720, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Device::SetResolution(c.width, c.height, false);
    EXPECT_FLOAT_EQ(BFUIRoot::GetResolutionHeightGap(), c.gap);
    EXPECT_FLOAT_EQ(BFUIRoot::GetResolutionHeightMulFactor(), c.factor);
  }
  engine().Tick();
  EXPECT_EQ(root->GetTransform()->LocalPosition().y, 1000.0f);
  BFUIRoot::FreeInstance();
  EXPECT_EQ(BFUIRoot::Get(), nullptr);
}

// What each button and the back key report, per mode and with or without infinite show. The
// callers' answers (retry, quit, back to the title) hang off the flag the callback gets.
TEST_F(UIRootTest, ErrorDialogModesCallBackWhatTheButtonMeans) {
  enum class Press { Confirm, Close, Back };
  struct Case {
    GlobalErrorButtons mode;
    bool infinite;
    std::vector<Press> presses;
    std::vector<std::string> calls;
    bool shownAfter;
  };
  // In Confirm mode the back key means the same as the button, while in YesNo mode it means no.
  // Infinite show keeps the dialog up after a confirm, so each press reports again, but a close
  // still hides it. Without infinite show a second press must report nothing.
  const std::vector<Case> cases = {
      {GlobalErrorButtons::Confirm, false, {Press::Confirm, Press::Confirm}, {"retry"}, false},
      {GlobalErrorButtons::Confirm, false, {Press::Back}, {"retry"}, false},
      {GlobalErrorButtons::Confirm, true, {Press::Confirm, Press::Back}, {"retry", "retry"}, true},
      {GlobalErrorButtons::YesNo, false, {Press::Confirm}, {"retry"}, false},
      {GlobalErrorButtons::YesNo, false, {Press::Back, Press::Back}, {"to title"}, false},
      {GlobalErrorButtons::YesNo,
       true,
       {Press::Confirm, Press::Confirm, Press::Close},
       {"retry", "retry", "to title"},
       false},
  };
  for (const Case& c : cases) {
    // c refers to an element of the vector, so the pointer difference is the index of the case.
    SCOPED_TRACE(std::to_string(&c - cases.data()));
    std::vector<std::string> calls;
    BFUIGlobalError::Show(
        true, "t", "m", c.mode, [&](bool yes) { calls.push_back(yes ? "retry" : "to title"); }, c.infinite);
    engine().Tick();
    ASSERT_TRUE(BFUIGlobalError::IsActive());
    BFUIGlobalError* dialog = BFUIGlobalError::Instance();
    // The clicks call the dialog's methods directly, even when it is already hidden, so the dialog
    // itself has to ignore the extra press.
    for (Press p : c.presses) {
      if (p == Press::Confirm) dialog->OnClickConfirm();
      if (p == Press::Close) dialog->OnClickClose();
      if (p == Press::Back) PressBack();
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(BFUIGlobalError::IsActive(), c.shownAfter);
    // The dialog must be on the input stack exactly as long as it is shown, or it would go on
    // taking the back key.
    EXPECT_EQ(BFInputHelper::Instance()->Contains(dialog), c.shownAfter);
    // An infinite case ends with the dialog still up, holding a callback that refers to this
    // round's calls. Hiding it keeps the next round from starting with a visible dialog.
    if (dialog->GetGameObject()->ActiveSelf()) dialog->GetGameObject()->SetActive(false);
  }
}

TEST_F(UIRootTest, ShowingTheDialogUnlocksInputAndResumesTime) {
  BFInputLocker* locker = BFInputLocker::Instance();
  // Two different kinds of lock are held at once, and showing the error has to release both.
  locker->NetLock(
      "BuyProdect", [] {}, 10.0f);
  locker->DirectLock("QueueNextScene");
  engine().SetTimeScale(0.0f);
  bool quit = false;
  BFUIGlobalError::ShowError("510722", "649218", false, [&](bool) { quit = true; });
  EXPECT_FALSE(locker->IsLocking());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  // On top of the stack, it swallows pause; hidden, it lets the back key pass.
  std::vector<std::string> heard;
  struct Below : IInputHandler {
    std::vector<std::string>* heard;
    // Returning true consumes the event, and heard records only what the dialog let through.
    bool OnInputEvent(BFInputEvent e) override {
      heard->push_back(e == BFInputEvent::Escape ? "esc" : "pause");
      return true;
    }
  } below;
  below.heard = &heard;
  // The helper gets the address of a local object, so below has to stay alive while events are
  // delivered in this test.
  BFInputHelper::Instance()->AddFirst(&below);
  engine::InputSystem::Get().PushFocus(false);
  engine().Tick();
  engine::InputSystem::Get().PushFocus(true);
  PressBack();
  EXPECT_TRUE(quit);
  PressBack();
  // The focus loss and the first back key stop at the dialog, and that key also closes it. Only
  // the second back key gets down to below.
  EXPECT_THAT(heard, ElementsAre("esc"));
}
