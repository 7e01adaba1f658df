/*
 * Drives the stack of input handlers and the locker that blocks input while something is pending.
 * A test pushes an event into the input system and runs a frame; the helper then offers the event
 * to its handlers from the top down until one consumes it. A held lock puts the locker itself on
 * that stack, which is why many checks count the stack as well as the locks. The cancel button is
 * timed by running frames of a tenth of a second.
 */
#include "game/core/input_locker.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "game/core/input_helper.h"
#include "game/core/singleton.h"
#include "tests/support/engine_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A popup or screen on the stack: notes each event it is offered and consumes it unless told not to.
class NotingHandler : public IInputHandler {
 public:
  NotingHandler(std::vector<std::string>* log, std::string name, bool consumes = true)
      : m_Log(log), m_Name(std::move(name)), m_Consumes(consumes) {}
  bool OnInputEvent(BFInputEvent e) override {
    // Noted before the callback runs, so the log shows the order of the walk even when the
    // callback changes the stack.
    m_Log->push_back(m_Name + (e == BFInputEvent::Escape ? ".esc" : ".pause"));
    if (m_OnEvent) m_OnEvent();
    return m_Consumes;
  }
  // Shared by the handlers of a case and not owned, so one list shows the order between them.
  std::vector<std::string>* m_Log;
  std::string m_Name;
  bool m_Consumes;
  std::function<void()> m_OnEvent;
};

class InputGuardTest : public engine::testing::EngineTest {
 public:
  InputGuardTest() {
    // Input is processed inside the engine's tick, so a pushed event has no effect until the next
    // Frame().
    engine().SetInputHook([] { engine::InputSystem::Get().ProcessFrame(); });
    // The helper is made before the locker, which enters the helper's stack when it locks.
    BFSingleton<BFInputHelper>::CreateNamed(BFInputHelper::ObjectName, true);
    BFSingleton<BFInputLocker>::SetInstance(BFInputLocker::Create()->GetComponent<BFInputLocker>());
    m_Helper = BFInputHelper::Instance();
    m_Locker = BFInputLocker::Instance();
  }
  void Frame() { engine().Tick(); }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame: 0.3 / 0.1 comes out just under 3 in floating point
    // and would be cut to 2 frames without it.
    for (int i = 0, n = static_cast<int>(s / 0.1 + 0.5); i < n; ++i) Frame();
  }
  void PressBack() {
    engine::InputSystem::Get().PushBackKeyReleased();
    Frame();
  }

  BFInputHelper* m_Helper = nullptr;
  BFInputLocker* m_Locker = nullptr;
  std::vector<std::string> m_Heard;
};

}  // namespace

// Who hears the back key, for stacks built in different ways.
TEST_F(InputGuardTest, TheBackKeyGoesTopDownUntilAHandlerConsumesIt) {
  struct Case {
    const char* name;
    std::function<void(InputGuardTest&, NotingHandler&, NotingHandler&, NotingHandler&)> build;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"screen, popup, nested popup: the nested one answers",
       [](InputGuardTest& t, NotingHandler& a, NotingHandler& b, NotingHandler& c) {
         t.m_Helper->AddLast(&a);
         t.m_Helper->AddLast(&b);
         t.m_Helper->AddLast(&c);
       },
       {"c.esc"}},
      {"the top declines: the one below answers",
       [](InputGuardTest& t, NotingHandler& a, NotingHandler& b, NotingHandler& c) {
         c.m_Consumes = false;
         t.m_Helper->AddLast(&a);
         t.m_Helper->AddLast(&b);
         t.m_Helper->AddLast(&c);
       },
       {"c.esc", "b.esc"}},
      {"everyone declines: all hear it once, top first",
       [](InputGuardTest& t, NotingHandler& a, NotingHandler& b, NotingHandler& c) {
         a.m_Consumes = b.m_Consumes = c.m_Consumes = false;
         // AddFirst puts each handler beneath the others, so a, added first, ends on top and hears
         // the key first.
         t.m_Helper->AddFirst(&a);
         t.m_Helper->AddFirst(&b);
         t.m_Helper->AddFirst(&c);
       },
       {"a.esc", "b.esc", "c.esc"}},
      {"re-adding moves a handler to the top",
       [](InputGuardTest& t, NotingHandler& a, NotingHandler& b, NotingHandler&) {
         t.m_Helper->AddLast(&a);
         t.m_Helper->AddLast(&b);
         t.m_Helper->AddLast(&a);
       },
       {"a.esc"}},
      {"inserted below the top",
       [](InputGuardTest& t, NotingHandler& a, NotingHandler& b, NotingHandler& c) {
         b.m_Consumes = false;
         t.m_Helper->AddLast(&a);
         t.m_Helper->AddLast(&b);
         // c goes directly below b, so the stack is a, c, b from the bottom. b declines, c
         // consumes, and a hears nothing. A handler cannot be placed before itself.
         EXPECT_TRUE(t.m_Helper->AddBefore(&b, &c));
         EXPECT_FALSE(t.m_Helper->AddBefore(&c, &c));
       },
       {"b.esc", "c.esc"}},
      {"a locked screen: the locker swallows it before the popup below",
       [](InputGuardTest& t, NotingHandler& a, NotingHandler&, NotingHandler&) {
         t.m_Helper->AddLast(&a);
         t.m_Locker->DirectLock("QueueNextScene");
       },
       {}},
      {"a popup opened while locked sits above the locker and still answers",
       [](InputGuardTest& t, NotingHandler& a, NotingHandler& b, NotingHandler&) {
         t.m_Helper->AddLast(&a);
         t.m_Locker->NetLock("BuyProdect");
         t.m_Helper->AddLast(&b);
       },
       {"b.esc"}},
      {"a handler put on top during the walk is not visited",
       [](InputGuardTest& t, NotingHandler& a, NotingHandler& b, NotingHandler& c) {
         b.m_Consumes = false;
         // The stack grows while it is being walked. The walk goes on downwards from b to a, and c
         // would have its first turn at the next key press.
         b.m_OnEvent = [&t, &c] { t.m_Helper->AddLast(&c); };
         t.m_Helper->AddLast(&a);
         t.m_Helper->AddLast(&b);
       },
       {"b.esc", "a.esc"}},
      {"a handler the top removes during the walk is not offered the event",
       [](InputGuardTest& t, NotingHandler& a, NotingHandler& b, NotingHandler&) {
         b.m_Consumes = false;
         // a is next in line when it is removed. The walk has to notice this, since a removed
         // handler may already be destroyed.
         b.m_OnEvent = [&t, &a] { t.m_Helper->Remove(&a); };
         t.m_Helper->AddLast(&a);
         t.m_Helper->AddLast(&b);
       },
       {"b.esc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Heard.clear();
    m_Helper->Clear();
    // A case that locked the screen leaves its lock held, and a key still in use would make the
    // next case's lock fail.
    m_Locker->UnLockAll();
    NotingHandler a(&m_Heard, "a"), b(&m_Heard, "b"), top(&m_Heard, "c");
    c.build(*this, a, b, top);
    PressBack();
    EXPECT_EQ(m_Heard, c.heard);
    // The handlers live only for this pass of the loop, so the stack must let go of them before
    // they are destroyed.
    m_Helper->Clear();
  }
}

TEST_F(InputGuardTest, PauseIsSentOnLossOfFocusOnlyNotOnReturn) {
  NotingHandler a(&m_Heard, "a");
  m_Helper->AddLast(&a);
  engine::InputSystem::Get().PushFocus(false);
  Frame();
  engine::InputSystem::Get().PushFocus(true);
  Frame();
  EXPECT_THAT(m_Heard, ElementsAre("a.pause"));
}

TEST_F(InputGuardTest, LocksAreCountedPerKeyAndKind) {
  // A key can be held once per kind. The repeated NetLock is refused and not counted, so a single
  // NetUnLock frees the key, while the direct lock of the same name is independent.
  EXPECT_TRUE(m_Locker->NetLock("AdsRewardLock"));
  EXPECT_FALSE(m_Locker->NetLock("AdsRewardLock"));
  EXPECT_TRUE(m_Locker->DirectLock("AdsRewardLock"));
  EXPECT_TRUE(m_Locker->DirectLock("QueueNextScene"));
  EXPECT_TRUE(m_Locker->HasSeveralDirectLocks());
  // Three locks are held, but the locker stands on the stack only once.
  EXPECT_EQ(m_Helper->Count(), 1);
  EXPECT_TRUE(m_Locker->NetUnLock("AdsRewardLock"));
  EXPECT_FALSE(m_Locker->NetUnLock("AdsRewardLock"));
  EXPECT_FALSE(m_Locker->NetUnLock("never"));
  EXPECT_FALSE(m_Locker->IsNetLocking());
  EXPECT_TRUE(m_Locker->IsLocking());
  EXPECT_TRUE(m_Locker->m_DirectLockerUIRoot->ActiveSelf());
  EXPECT_FALSE(m_Locker->m_NetLockerUIRoot->ActiveSelf());
  EXPECT_TRUE(m_Locker->DirectUnLock("AdsRewardLock"));
  // The locker leaves the stack with the last lock, not with the first one released.
  EXPECT_EQ(m_Helper->Count(), 1);
  EXPECT_TRUE(m_Locker->DirectUnLock("QueueNextScene"));
  EXPECT_FALSE(m_Locker->IsLocking());
  EXPECT_EQ(m_Helper->Count(), 0);
  EXPECT_FALSE(m_Locker->m_DirectLockerUIRoot->ActiveSelf());
}

TEST_F(InputGuardTest, ALockedInputDropsTouchesInsteadOfQueueingThem) {
  auto& input = engine::InputSystem::Get();
  m_Locker->DirectLock("QueueNextScene");
  EXPECT_TRUE(input.IsLocked());
  input.PushPointerDown(1, {10, 10});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  // The touch is still tracked but marked as blocked, so readers must check the flag and not just
  // the count.
  EXPECT_TRUE(input.GetTouch(0)->blocked);
  m_Locker->DirectUnLock("QueueNextScene");
  EXPECT_FALSE(input.IsLocked());
  // The touch that went down while locked stays dead after the unlock: it is not replayed.
  input.PushPointerUp(1, {10, 10});
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputGuardTest, TheCancelButtonFollowsItsOwnerAndDelay) {
  m_Locker->NetLock("first");  // delay 0: the locker's own delay
  // After 49 frames the button is hidden and after 52 it is shown, which puts the locker's own
  // delay between 4.9 and 5.2 seconds.
  Seconds(4.9);
  EXPECT_FALSE(m_Locker->IsCancelShown());
  Seconds(0.3);
  EXPECT_TRUE(m_Locker->IsCancelShown());

  // A lock without an action keeps the owner and its timer; one with an action takes over.
  m_Locker->NetLock("second");
  EXPECT_EQ(m_Locker->CancelKey(), "first");
  EXPECT_TRUE(m_Locker->IsCancelShown());
  m_Locker->NetLock(
      "BuyProdect", [] {}, 10.0f);
  EXPECT_EQ(m_Locker->CancelKey(), "BuyProdect");
  EXPECT_FALSE(m_Locker->IsCancelShown());
  // The new owner's delay starts from zero at the takeover: the button is still hidden at 9.8
  // seconds and shown at 10.2.
  Seconds(9.8);
  EXPECT_FALSE(m_Locker->IsCancelShown());
  Seconds(0.4);
  EXPECT_TRUE(m_Locker->IsCancelShown());

  // Releasing the owner hides the button in the next frame and leaves the waiting layer.
  m_Locker->NetUnLock("BuyProdect");
  EXPECT_TRUE(m_Locker->IsCancelShown());
  Frame();
  EXPECT_FALSE(m_Locker->IsCancelShown());
  EXPECT_TRUE(m_Locker->m_NetLockerUIRoot->ActiveSelf());
  // "first" and "second" are still locked, but ownership does not pass back to them, so no button
  // returns however long the wait.
  Seconds(20);
  EXPECT_FALSE(m_Locker->IsCancelShown());
}

TEST_F(InputGuardTest, AFrozenClockNeverShowsTheCancelButton) {
  engine().SetTimeScale(0.0f);
  m_Locker->NetLock("_ChangeLanguage", [] {});
  // The hundred frames do run, but at time scale 0 they add nothing to the cancel delay.
  Seconds(10);
  EXPECT_FALSE(m_Locker->IsCancelShown());
}

TEST_F(InputGuardTest, CancelReleasesEveryLockBeforeTheActionRuns) {
  bool sawUnlocked = false;
  m_Locker->DirectLock("QueueNextScene");
  m_Locker->NetLock("DelaySignout");
  m_Locker->NetLock("AdsRewardLock", [&] {
    // Runs inside the cancel and sees both the locks and the stack already empty. Were the action
    // called first, its own new lock would be refused as a duplicate and then wiped with the rest.
    sawUnlocked = !m_Locker->IsLocking() && m_Helper->Count() == 0;
    EXPECT_TRUE(m_Locker->NetLock("AdsRewardLock"));  // the action may lock again
  });
  m_Locker->OnClickCancelNet();
  EXPECT_TRUE(sawUnlocked);
  EXPECT_TRUE(m_Locker->IsNetLocking());
  // Cancelling a net lock also drops the direct locks; what remains is the lock taken by the
  // action.
  EXPECT_FALSE(m_Locker->IsDirectLocking());
}

TEST_F(InputGuardTest, UnlockAllClearsLayersAndTheStack) {
  m_Locker->NetLock("a", [] {});
  // An owner, the ads background and a direct lock are set up together so that each check below
  // has something to clear.
  m_Locker->SetActiveAdsBG(true);
  m_Locker->DirectLock("b");
  EXPECT_TRUE(m_Locker->UnLockAll());
  EXPECT_FALSE(m_Locker->IsLocking());
  EXPECT_FALSE(m_Locker->m_AdsBGGroup->ActiveSelf());
  EXPECT_FALSE(m_Locker->m_NetLockerUIRoot->ActiveSelf());
  EXPECT_EQ(m_Helper->Count(), 0);
  EXPECT_THAT(m_Locker->CancelKey(), IsEmpty());
  // Keys are free again.
  EXPECT_TRUE(m_Locker->NetLock("a"));
}
