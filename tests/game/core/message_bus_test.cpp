/*
 * Exercises the message bus: messages are posted with an optional delay, wait in a queue, and go
 * to the receivers registered for their id when a pass runs. Listeners write what they get into
 * one shared log, so a single comparison checks order, repetition and absence together. Time moves
 * only when a test ticks the engine, and the queue is worked off only by DispatchDue or PostNow.
 * The later tests cover changes during a delivery, destroyed receivers and a missing or separate
 * dispatcher.
 */
#include "game/core/message_bus.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "tests/support/engine_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr std::int32_t kPing = 19;
constexpr std::int32_t kPong = 24;

// Carries a text by which the log can tell messages with the same id apart.
class TextMessage : public BFUIMessage {
 public:
  TextMessage(std::int32_t id, std::string text) : BFUIMessage(id), m_Text(std::move(text)) {}
  std::string m_Text;
};

BFUIMessagePtr Msg(std::string text, std::int32_t id = kPing) {
  return std::make_shared<TextMessage>(id, std::move(text));
}

// Writes "<name>:<text>" for every message; may run an action on each.
class Listener : public BFMessageReceiver {
 public:
  // The log is borrowed: it has to outlive the listener, as the fixture's m_Got does for listeners
  // local to a test.
  Listener(std::vector<std::string>* log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
  void OnMessageProc(const BFUIMessagePtr& message) override {
    // The cast is unchecked, so only TextMessage objects may be posted under ids a Listener is
    // registered for.
    m_Log->push_back(m_Name + ":" + static_cast<const TextMessage&>(*message).m_Text);
    if (m_OnMessage) m_OnMessage(message);
  }
  std::vector<std::string>* m_Log;
  std::string m_Name;
  std::function<void(const BFUIMessagePtr&)> m_OnMessage;
};

// Gets its dispatcher at construction, where Listener uses the program's default one.
class BoundListener : public BFBoundMessageReceiver {
 public:
  BoundListener(BFMessageDispatcher* dispatcher, std::vector<std::string>* log)
      : BFBoundMessageReceiver(dispatcher), m_Log(log) {}
  void OnMessageProc(const BFUIMessagePtr& message) override {
    m_Log->push_back("bound:" + static_cast<const TextMessage&>(*message).m_Text);
  }
  std::vector<std::string>* m_Log;
};

// The program's bus as the boot code makes it, over an engine whose frames last 0.25 s.
class MessageBusTest : public engine::testing::EngineTest {
 protected:
  // The dispatcher has to exist before a test registers receivers, because registering without one
  // does nothing.
  MessageBusTest() {
    clock().SetFrameDelta(0.25);
    BFSingleton<BFMessageDispatcher>::Create();
    bus().Initialize();
  }
  // Dereferences the instance without a check, so it must not be used once a test has destroyed
  // the dispatcher.
  static BFMessageDispatcher& bus() { return *BFSingleton<BFMessageDispatcher>::Instance(); }

  // One frame of the game: the clock moves on, then the bus's pass.
  void Frame() {
    engine().Tick();
    bus().DispatchDue();
  }
  // Ticks the engine without running a pass, so messages that fall due meanwhile pile up in the
  // queue.
  void FramesUntil(float gameTime) {
    while (BFTimeUtil::GameTime() < gameTime) engine().Tick();
  }

  std::vector<std::string> m_Got;
};

}  // namespace

TEST_F(MessageBusTest, DueMessagesGoOutInPostingOrderNotDueOrder) {
  Listener a(&m_Got, "r");
  a.RegistReceiver(kPing);
  BFMessageHelper::PostDelayed(Msg("A"), 2.0f);
  // Eight frames of 0.25 s; the step is exact in binary, so the clock lands on 2.0 and "A" is just
  // due.
  FramesUntil(2.0f);
  ASSERT_FLOAT_EQ(BFTimeUtil::GameTime(), 2.0f);
  BFMessageHelper::Post(Msg("B"));
  BFMessageHelper::PostDelayed(Msg("later"), 0.5f);
  bus().DispatchDue();
  EXPECT_THAT(m_Got, ElementsAre("r:A", "r:B"));
  // "later" is due at 2.5 and stays queued.
  EXPECT_EQ(bus().PendingCount(), 1u);
}

TEST_F(MessageBusTest, AMessagePostedDuringAPassWaitsForTheNextPass) {
  Listener a(&m_Got, "r");
  a.RegistReceiver(kPing);
  a.m_OnMessage = [](const BFUIMessagePtr& m) {
    // Only "first" is answered. Without this condition each reply would cause another one and the
    // queue would never empty.
    if (static_cast<const TextMessage&>(*m).m_Text == "first") BFMessageHelper::Post(Msg("reply"));
  };
  BFMessageHelper::Post(Msg("first"));
  // The pass takes only what was queued when it began; otherwise two receivers answering each
  // other could keep one pass going for ever.
  Frame();
  EXPECT_THAT(m_Got, ElementsAre("r:first"));
  Frame();
  EXPECT_THAT(m_Got, ElementsAre("r:first", "r:reply"));
  EXPECT_EQ(bus().PendingCount(), 0u);
}

TEST_F(MessageBusTest, AStoppedClockHoldsDelayedMessagesOnly) {
  Listener a(&m_Got, "r");
  a.RegistReceiver(kPing);
  // Delays are measured in game time, which stands still at scale 0. Forty frames would otherwise
  // be 10 s, far more than the delay of 1 s.
  BFTimeUtil::SetTimeScale(0.0f);
  BFMessageHelper::PostDelayed(Msg("delayed"), 1.0f);
  BFMessageHelper::Post(Msg("now"));
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_THAT(m_Got, ElementsAre("r:now"));

  BFTimeUtil::SetTimeScale(1.0f);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_THAT(m_Got, ElementsAre("r:now")) << "0.75 s of a 1 s delay";
  // The fourth frame since the clock restarted brings the waited time to 4 * 0.25 = 1 s.
  Frame();
  EXPECT_THAT(m_Got, ElementsAre("r:now", "r:delayed"));
}

TEST_F(MessageBusTest, APassStartedInsideAPassIsRefusedSoNothingGoesOutTwice) {
  Listener a(&m_Got, "r");
  a.RegistReceiver(kPing);
  a.m_OnMessage = [](const BFUIMessagePtr& m) {
    // PostNow queues its message and then asks for a pass, which is refused here because the outer
    // pass is still running.
    if (static_cast<const TextMessage&>(*m).m_Text == "first") BFMessageHelper::PostNow(Msg("inner"));
  };
  BFMessageHelper::Post(Msg("first"));
  // Gives the outer pass something left to deliver; a nested pass would send "second" and the
  // outer one would send it again.
  BFMessageHelper::Post(Msg("second"));
  engine::ScopedLogCapture log;
  Frame();
  EXPECT_THAT(m_Got, ElementsAre("r:first", "r:second"));
  // The refusal is logged once, and "inner" stays in the queue for the next frame.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  Frame();
  EXPECT_THAT(m_Got, ElementsAre("r:first", "r:second", "r:inner"));
}

TEST_F(MessageBusTest, PostNowDeliversEveryDueMessageBeforeReturning) {
  Listener a(&m_Got, "r");
  a.RegistReceiver(kPing);
  BFMessageHelper::Post(Msg("queued"));
  BFMessageHelper::PostDelayed(Msg("delayed"), 5.0f);
  // No frame follows: the pass runs inside this call. "queued" goes out first because it was
  // posted first.
  BFMessageHelper::PostNow(Msg("urgent"));
  EXPECT_THAT(m_Got, ElementsAre("r:queued", "r:urgent"));
  EXPECT_EQ(bus().PendingCount(), 1u) << "only the delayed one is left";
}

TEST_F(MessageBusTest, ReceiversGetOnlyTheirIdsAndEachMessageOnce) {
  Listener a(&m_Got, "a");
  Listener b(&m_Got, "b");
  a.RegistReceiver(kPing);
  // Registering twice for the same id counts once, so "a:ping" appears a single time below.
  a.RegistReceiver(kPing);
  a.RegistReceiver(kPong);
  b.RegistReceiver(kPong);
  BFMessageHelper::Post(Msg("ping", kPing));
  BFMessageHelper::Post(Msg("pong", kPong));
  BFMessageHelper::Post(Msg("nobody", 99));
  auto twice = Msg("twice");
  BFMessageHelper::Post(twice);
  // Posting the same object again makes a second queue entry, and each entry is delivered.
  BFMessageHelper::Post(twice);
  Frame();
  EXPECT_THAT(m_Got, ElementsAre("a:ping", "a:pong", "b:pong", "a:twice", "a:twice"));
  EXPECT_EQ(bus().PendingCount(), 0u) << "a message nobody wants is consumed";

  m_Got.clear();
  a.UnregistReceiver(kPing);
  a.UnregistReceiver(kPing);  // not registered any more: nothing
  // b was registered for kPong only, so taking it off kPing changes nothing.
  b.UnregistReceiver(kPing);
  BFMessageHelper::Post(Msg("ping", kPing));
  Frame();
  EXPECT_THAT(m_Got, IsEmpty());
}

TEST_F(MessageBusTest, ChangesToTheListDuringADeliveryFollowTheLiveList) {
  struct Case {
    const char* name;
    // What receiver a does on its message, given the three receivers and a spare one.
    std::function<void(Listener& a, Listener& b, Listener& c, Listener& spare)> action;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a unregisters itself",
       [](Listener& a, Listener&, Listener&, Listener&) { a.UnregistReceiver(kPing); },
       {"a:m", "b:m", "c:m"}},
      {"a unregisters b, not yet reached",
       [](Listener&, Listener& b, Listener&, Listener&) { b.UnregistReceiver(kPing); },
       {"a:m", "c:m"}},
      {"a registers a new receiver",
       [](Listener&, Listener&, Listener&, Listener& d) { d.RegistReceiver(kPing); },
       {"a:m", "b:m", "c:m", "d:m"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Got.clear();
    Listener a(&m_Got, "a"), b(&m_Got, "b"), cc(&m_Got, "c"), d(&m_Got, "d");
    a.RegistReceiver(kPing);
    b.RegistReceiver(kPing);
    cc.RegistReceiver(kPing);
    // Limits the action to a's first message.
    bool done = false;
    // Captures the loop's locals by reference, so the pass has to run before this round of the
    // loop ends.
    a.m_OnMessage = [&](const BFUIMessagePtr&) {
      if (!done) c.action(a, b, cc, d);
      done = true;
    };
    BFMessageHelper::Post(Msg("m"));
    Frame();
    // Removing a must not make the walk skip b, a removed b must not be called, and the appended d
    // still gets the message now being delivered.
    EXPECT_EQ(m_Got, c.expected);
    // The bus lives on through all the cases, so each leaves an empty list for the next.
    for (Listener* l : {&a, &b, &cc, &d}) l->UnregistReceiver(kPing);
  }
}

TEST_F(MessageBusTest, AReceiverDestroyedWhileRegisteredIsNeverCalled) {
  auto gone = std::make_unique<Listener>(&m_Got, "gone");
  Listener stays(&m_Got, "stays");
  gone->RegistReceiver(kPing);
  stays.RegistReceiver(kPing);
  BFMessageHelper::Post(Msg("m"));
  // The message is already queued, but receivers are looked up at delivery, so destroying one now
  // is enough to leave it out.
  gone.reset();
  // A new receiver may take the old one's address; it must register afresh.
  Listener fresh(&m_Got, "fresh");
  // Registered after the post and still served, for the same reason.
  fresh.RegistReceiver(kPing);
  Frame();
  EXPECT_THAT(m_Got, ElementsAre("stays:m", "fresh:m"));
}

TEST_F(MessageBusTest, WithoutADispatcherEverythingIsANoOp) {
  Listener a(&m_Got, "a");
  a.RegistReceiver(kPing);
  // a is still registered at this point, so its later calls and its destructor must cope with the
  // dispatcher having gone first.
  BFSingleton<BFMessageDispatcher>::DestroyInstance();
  EXPECT_EQ(BFMessageReceiver::DefaultDispatcher(), nullptr) << "the freed dispatcher is not used";
  a.RegistReceiver(kPong);
  a.UnregistReceiver(kPing);
  BFMessageHelper::Register(kPing, &a);
  BFMessageHelper::Post(Msg("lost"));
  BFMessageHelper::PostNow(Msg("lost"));
  EXPECT_THAT(m_Got, IsEmpty());
}

TEST_F(MessageBusTest, ALocalDispatcherStaysApartFromTheDefault) {
  BFLocalMessageDispatcher local;
  local.Initialize();
  // Creating a local dispatcher does not replace the default one.
  EXPECT_EQ(BFMessageReceiver::DefaultDispatcher(), &bus());

  BoundListener bound(&local, &m_Got);
  Listener global(&m_Got, "global");
  bound.RegistReceiver(kPing);
  global.RegistReceiver(kPing);
  // Both buses have a receiver for this id, so a shared receiver list or queue would show up as
  // extra lines in the log.
  local.PostMessage(Msg("local"), 0.0f);
  BFMessageHelper::Post(Msg("program"));
  local.DispatchDue();
  bus().DispatchDue();
  EXPECT_THAT(m_Got, ElementsAre("bound:local", "global:program"));

  BoundListener unbound(nullptr, &m_Got);
  unbound.RegistReceiver(kPing);  // no dispatcher: nothing
  EXPECT_EQ(unbound.GetDispatcher(), nullptr);
}
