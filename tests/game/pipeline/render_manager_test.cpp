// The render queue's timing model, its pools, Stop, and the one owner of shared snapshots.
#include "game/pipeline/render_manager.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/stage_play_state.h"
#include "tests/game/pipeline/timed_test_handler.h"

#include "present_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Starts a delay-0 follow-up of kind EmotionForcePlay from its own start.
class FollowUpHandler final : public BFDirectHandler {
 public:
  explicit FollowUpHandler(BFBoardDirector& director) : m_Director(director) {}

 protected:
  // Submitting from inside a start makes the manager's queue grow while UpdateFrame is still
  // working through it.
  bool OnStart(BFRenderEvent*) override {
    m_Director.SubmitEvent(m_Director.CreateEvent<EmotionForcePlayEvent>());
    return true;
  }
  // Updates begin the frame after the start, so this handler is still in Running when the first
  // step returns.
  void OnUpdate() override { Finish(); }
  void OnRelease() override {}

 private:
  BFBoardDirector& m_Director;
};

// Runs the real RenderManager as the director's queue, with test handlers in place of the drawing
// ones. The manager's setup comes after the director's, because the handler context carries
// pointers to the director and the board.
class RenderManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(BFBoardText::Parse("R G\nY B", board, &error)) << error;
    ASSERT_TRUE(director.Setup(&board, &properties, &manager, &views));
    log.Entries = &entries;
    BFDirectHandlerContext context;
    context.Director = &director;
    context.Board = &board;
    context.PlayState = &play;
    // The manager calls this factory for the handlers it pools. SwapSuccess is the one kind that
    // gets the follow-up handler; the other kinds get timed handlers that write to entries through
    // log.
    manager.Setup(context, [this](BFRenderEventType type) -> std::unique_ptr<BFDirectHandler> {
      if (type == BFRenderEventType::SwapSuccess) return std::make_unique<FollowUpHandler>(director);
      return TimedTestHandler::Make(type, &log);
    });
  }
  // entries and log are declared after manager and so are destroyed before it. Releasing here lets
  // the manager let go of its handlers while the log they point to still exists.
  void TearDown() override { manager.Release(); }

  // The returned pointer serves to identify the record. Once its handler has finished, the record
  // goes back to the pool and may be handed out again for a later submit.
  BFRenderEvent* Submit(BFRenderEventType type, float delay) {
    BFRenderEvent* record = director.CreateEvent(type);
    record->Delay = delay;
    EXPECT_TRUE(director.SubmitEvent(record));
    return record;
  }
  // Index of the frame whose step started the record; -1 when it never started.
  int StartFrame(const BFRenderEvent* record, const std::vector<int>& frames) const {
    // entries and frames run in parallel: frames[i] is the frame in which entries[i] was logged.
    // Entries that are not starts are passed over.
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].Record == record && entries[i].Started) return frames[i];
    }
    return -1;
  }

  BFBoardModel board;
  BFGamePropertyData properties;
  BFStagePlayState play;
  FakeBoardViews views;
  BFBoardDirector director;
  RenderManager manager{director};
  std::vector<TimedHandlerLog::Entry> entries;
  TimedHandlerLog log;
};

TEST_F(RenderManagerTest, PrewarmFillsBothPools) {
  // Kinds 1 and 5, BlockDestroyList and FullStepDownDirect, are prewarmed with 180 handlers and
  // 180 records, the other kinds with one of each. None (0) and MaxCount (102) lie just outside
  // the range and get nothing.
  for (int32_t kind = 1; kind <= 101; ++kind) {
    const auto type = static_cast<BFRenderEventType>(kind);
    const int32_t expected = (kind == 1 || kind == 5) ? 180 : 1;
    EXPECT_EQ(manager.HandlerPool().Count(type), expected) << kind;
    EXPECT_EQ(director.EventPool().Count(type), expected) << kind;
  }
  EXPECT_EQ(manager.HandlerPool().Count(BFRenderEventType::None), 0);
  EXPECT_EQ(manager.HandlerPool().Count(BFRenderEventType::MaxCount), 0);
}

TEST_F(RenderManagerTest, RecordsStartWhenTheirOwnDelayHasRunOut) {
  struct Case {
    const char* name;
    float frameDelta;
    std::vector<float> delays;  // submitted in this order before the first step
    std::vector<int> startFrames;
    std::vector<int> startOrder;  // indices into delays, in start order
  };
  // With 0.02 s frames, twelve steps give 0.24 s, short of 0.25, and the thirteenth gives 0.26,
  // which is frame index 12. With 0.25 s frames, a 0.5 s delay runs out in step 2 (index 1) and a
  // 1.0 s delay in step 4 (index 3), so the second record overtakes the first.
  const Case cases[] = {
      {"delay 0 starts in the first step", 0.02f, {0.0f}, {0}, {0}},
      {"0.25 s at 0.02 s frames starts in the 13th step", 0.02f, {0.25f}, {12}, {0}},
      {"a later record with a shorter delay starts first", 0.25f, {1.0f, 0.5f}, {3, 1}, {1, 0}},
      {"records ready in the same step start in queue order", 0.5f, {0.5f, 0.25f, 0.0f}, {0, 0, 0}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one manager and its pools, so a record address can come back in a later
    // case. Old entries would then match the wrong record.
    entries.clear();
    std::vector<BFRenderEvent*> records;
    for (float delay : c.delays) records.push_back(Submit(BFRenderEventType::PlaySound, delay));
    std::vector<int> frames;
    // The cap ends the loop if a record never starts or a handler never finishes; the IsBusy check
    // below then fails instead of the test hanging.
    for (int frame = 0; frame < 40 && manager.IsBusy(); ++frame) {
      manager.UpdateFrame(c.frameDelta);
      // resize fills just the slots added by this step and leaves earlier ones alone. With two
      // entries after frame 0 and one more logged in frame 1, frames reads {0, 0, 1}.
      frames.resize(entries.size(), frame);
    }
    EXPECT_FALSE(manager.IsBusy());
    std::vector<int> order;
    for (const auto& e : entries) {
      for (size_t i = 0; i < records.size(); ++i) {
        if (e.Started && e.Record == records[i]) order.push_back(static_cast<int>(i));
      }
    }
    // Records return to the pool reset, but their addresses identify them until then.
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(StartFrame(records[i], frames), c.startFrames[i]) << i;
    EXPECT_EQ(order, c.startOrder);
  }
}

TEST_F(RenderManagerTest, HandlersRunTogetherAndStepFromTheNextFrame) {
  // One second is longer than the two 0.25 s steps below, so neither handler can finish during the
  // test.
  log.Durations[static_cast<size_t>(BFRenderEventType::PlaySound)] = 1.0f;
  BFRenderEvent* a = Submit(BFRenderEventType::PlaySound, 0.5f);
  BFRenderEvent* b = Submit(BFRenderEventType::PlaySound, 0.0f);
  // After this step a has waited 0.25 s of its 0.5 s, and b has started. The frame that starts a
  // handler does not count towards its timer, so b still reads 0.
  manager.UpdateFrame(0.25f);
  ASSERT_EQ(manager.Running().size(), 1u);
  EXPECT_EQ(manager.Running()[0]->GetEvent(), b);
  EXPECT_EQ(manager.Running()[0]->GetTimer(), 0.0f);
  // Now a reaches 0.5 s and starts, placed behind b in Running, while b takes its first 0.25 s.
  manager.UpdateFrame(0.25f);
  ASSERT_EQ(manager.Running().size(), 2u);
  EXPECT_EQ(manager.Running()[0]->GetTimer(), 0.25f);
  EXPECT_EQ(manager.Running()[1]->GetEvent(), a);
}

TEST_F(RenderManagerTest, AFollowUpOfDelayZeroStartsInTheSameWalk) {
  // One UpdateFrame has to start both: the SwapSuccess record, and the EmotionForcePlay record
  // that its handler queues during that start. A walk over a fixed queue length would leave the
  // second one waiting.
  Submit(BFRenderEventType::SwapSuccess, 0.0f);
  manager.UpdateFrame(0.02f);
  ASSERT_EQ(manager.Running().size(), 2u);
  EXPECT_EQ(manager.Running()[1]->GetEventType(), BFRenderEventType::EmotionForcePlay);
  EXPECT_TRUE(manager.Queue().empty());
}

TEST_F(RenderManagerTest, ARefusedStartStaysBusyUntilTheNextStep) {
  // A refused start is not dropped on the spot. The handler enters Running already finished, and
  // the next step returns it and its record to their pools.
  log.RefuseStart[static_cast<size_t>(BFRenderEventType::PlaySound)] = true;
  Submit(BFRenderEventType::PlaySound, 0.0f);
  manager.UpdateFrame(0.02f);
  EXPECT_TRUE(manager.IsBusy());
  ASSERT_EQ(manager.Running().size(), 1u);
  EXPECT_TRUE(manager.Running()[0]->IsFinished());
  manager.UpdateFrame(0.02f);
  EXPECT_FALSE(manager.IsBusy());
  // One is the prewarmed count for this kind, so the handler and the record each came back exactly
  // once.
  EXPECT_EQ(manager.HandlerPool().Count(BFRenderEventType::PlaySound), 1);
  EXPECT_EQ(director.EventPool().Count(BFRenderEventType::PlaySound), 1);
  // Only the start was logged: OnUpdate never ran.
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(RenderManagerTest, MaxPendingDelayLooksAtTheDelayNotTheTimeLeft) {
  // An empty queue answers 0. After the 0.6 s step the records with delays 0.1 and 0.3 have
  // started; the last one has 0.1 s left to wait, yet its full delay of 0.7 is reported, through
  // the manager and the director alike.
  EXPECT_EQ(manager.GetMaxPendingDelay(), 0.0f);
  Submit(BFRenderEventType::PlaySound, 0.1f);
  Submit(BFRenderEventType::ChangeBlockType, 0.7f);
  Submit(BFRenderEventType::SwapFailed, 0.3f);
  manager.UpdateFrame(0.6f);
  EXPECT_EQ(manager.Queue().size(), 1u);
  EXPECT_FLOAT_EQ(manager.GetMaxPendingDelay(), 0.7f);
  EXPECT_FLOAT_EQ(director.GetMaxPendingDelay(), 0.7f);
}

TEST_F(RenderManagerTest, StopDropsTheQueueThenEndsTheRunningHandlers) {
  // Both passes use the same manager, so the second also shows that it accepts and runs records
  // again after a Stop.
  for (bool keepRoutines : {true, false}) {
    SCOPED_TRACE(keepRoutines);
    log.Durations[static_cast<size_t>(BFRenderEventType::PlaySound)] = 5.0f;
    Submit(BFRenderEventType::PlaySound, 0.0f);
    Submit(BFRenderEventType::SwapFailed, 0.0f);
    manager.UpdateFrame(0.02f);
    // Delays of 1, 2 and 3 s keep these three in the queue while the two handlers above are
    // running. In the first pass one record comes from the prewarmed pool and two are new; the
    // second pass takes those same three, so the pool holds 3 after either stop.
    for (int i = 0; i < 3; ++i) Submit(BFRenderEventType::ChangeBlockType, 1.0f + static_cast<float>(i));
    ASSERT_EQ(manager.Running().size(), 2u);
    ASSERT_EQ(manager.Queue().size(), 3u);
    // Stop(true) must leave both counters as they are, and Stop(false) must set both to zero, so
    // they start from values other than zero.
    play.PendingActionCount = 2;
    play.PendingEffectCount = 1;
    manager.Stop(keepRoutines);
    EXPECT_FALSE(manager.IsBusy());
    EXPECT_EQ(play.PendingActionCount, keepRoutines ? 2 : 0);
    EXPECT_EQ(play.PendingEffectCount, keepRoutines ? 1 : 0);
    EXPECT_EQ(director.EventPool().Count(BFRenderEventType::ChangeBlockType), 3);
    EXPECT_EQ(manager.HandlerPool().Count(BFRenderEventType::PlaySound), 1);
    EXPECT_EQ(manager.HandlerPool().Count(BFRenderEventType::SwapFailed), 1);
  }
}

TEST_F(RenderManagerTest, ASharedSnapshotGoesBackOnceAfterItsLastReader) {
  const BFBoardBlock* block = board.GetBlock(0, 0);
  ASSERT_NE(block, nullptr);
  BFBlockEvent* shared = BFBlockEvent::Create(block, 0.0f);
  BFBlockEvent* own = BFBlockEvent::Create(block, 0.0f);
  // Measured after both snapshots were taken, so each one given back raises the count by one.
  const int32_t pooled = BFBlockEvent::PoolCount();

  auto* list = director.CreateEvent<BlockDestroyListEvent>();
  // The shared snapshot is held by two records and the other by the list alone, which lets the
  // test tell their returns apart.
  list->Set({shared, own}, false);
  list->Delay = 0.0f;
  auto* change = director.CreateEvent<ChangeBlockTypeEvent>();
  change->Set(shared);
  change->Delay = 0.5f;
  director.SubmitEvent(list);
  director.SubmitEvent(change);

  manager.UpdateFrame(0.25f);  // the list starts
  manager.UpdateFrame(0.25f);  // the list finishes; the change starts
  // The finished list gave back its own snapshot. The shared one stays with the manager, because
  // the running change still refers to it.
  EXPECT_EQ(BFBlockEvent::PoolCount(), pooled + 1);
  EXPECT_EQ(manager.OwnedSnapshotCount(), 1);
  ASSERT_EQ(manager.Running().size(), 1u);
  // Still readable by the second record (AddressSanitizer guards the read).
  EXPECT_EQ(static_cast<ChangeBlockTypeEvent*>(manager.Running()[0]->GetEvent())->Block->Position.X, 0);
  manager.UpdateFrame(0.25f);
  EXPECT_FALSE(manager.IsBusy());
  EXPECT_EQ(BFBlockEvent::PoolCount(), pooled + 2);
  EXPECT_EQ(manager.OwnedSnapshotCount(), 0);
}

TEST_F(RenderManagerTest, StopReleasesSharedSnapshotsOnce) {
  BFBlockEvent* shared = BFBlockEvent::Create(board.GetBlock(1, 1), 0.0f);
  const int32_t pooled = BFBlockEvent::PoolCount();
  auto* a = director.CreateEvent<ChangeBlockTypeEvent>();
  a->Set(shared);
  auto* b = director.CreateEvent<BlockDestroyListEvent>();
  // The shared snapshot is referred to three times: once by the first record and twice within this
  // list. Returning it per reference would add 3 to the pool count, while the test expects 1.
  b->Set({shared, shared}, false);
  b->Delay = 3.0f;
  director.SubmitEvent(a);
  director.SubmitEvent(b);
  // No frame has run, so both records are still queued, and the snapshots must be released from
  // there and not through a finishing handler.
  manager.Stop(true);
  EXPECT_EQ(BFBlockEvent::PoolCount(), pooled + 1);
  EXPECT_EQ(manager.OwnedSnapshotCount(), 0);
}

TEST(DirectHandler, HoldFinishesOnceTheDestroyQueueIsEmpty) {
  TimedHandlerLog log;
  // With a duration of 10 s, a finish after 0.4 s can come only from the hold.
  log.Durations[static_cast<size_t>(BFRenderEventType::PlaySound)] = 10.0f;
  TimedTestHandler handler(&log);
  handler.Setup(BFRenderEventType::PlaySound, {});
  PlaySoundEvent record;
  ASSERT_TRUE(handler.Start(&record));
  BFBlockEvent waiting;
  // The first 0.2 s step leaves this entry waiting. The second brings the total to 0.4 s, past its
  // delay of 0.3, so the queue empties and the hold finishes the handler in that same step.
  waiting.Delay = 0.3f;
  handler.DestroyQueue.push_back(&waiting);
  handler.SetHoldFlag();
  handler.UpdateFrame(0.2f);
  EXPECT_FALSE(handler.IsFinished());
  handler.UpdateFrame(0.2f);
  EXPECT_TRUE(handler.DestroyQueue.empty());
  EXPECT_TRUE(handler.IsFinished());
  // The timer must read 0 even after two steps of 0.2 s and 5 s of consumed time.
  handler.ConsumeTime(5.0f);
  EXPECT_EQ(handler.GetTimer(), 0.0f);
  // Reset drops the record and clears the finished and hold flags. The event type belongs to the
  // handler's setup and outlasts even Release.
  handler.Reset();
  EXPECT_FALSE(handler.IsFinished());
  EXPECT_FALSE(handler.IsHolding());
  EXPECT_EQ(handler.GetEvent(), nullptr);
  handler.Release();
  EXPECT_EQ(handler.GetEventType(), BFRenderEventType::PlaySound);
  EXPECT_FALSE(handler.Start(nullptr));
}

// The handlers' routine host: a scene object of its own, whose routines a stop that drops the
// flights ends with them, a suspending stop keeps, and the release takes away.
TEST(RenderManagerRoutineHost, LivesFromSetUpToReleaseAndStopsItsRoutinesWithTheFlights) {
  engine::EngineSettings settings;
  settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
  engine::Engine engine(std::move(settings));
  engine.RegisterScene("stage", [](engine::Scene&) {});
  engine.LoadScene("stage", engine::LoadSceneMode::Single);
  // The scene is loaded and a frame run before the manager is set up, because the routine host
  // lives as an object in a scene.
  engine.RunFrames(1);

  BFBoardModel board;
  ASSERT_TRUE(BFBoardText::Parse("R G\nY B", board));
  BFGamePropertyData properties;
  BFStagePlayState play;
  FakeBoardViews views;
  BFBoardDirector director;
  RenderManager manager(director);
  ASSERT_TRUE(director.Setup(&board, &properties, &manager, &views));
  BFDirectHandlerContext context;
  context.Director = &director;
  context.PlayState = &play;
  const BFDirectHandler* seen = nullptr;
  manager.Setup(context, [&](BFRenderEventType type) {
    auto handler = TimedTestHandler::Make(type, nullptr);
    // Keeps the first handler made, so its context can be checked later. The manager owns the
    // handler, so the pointer must not be used after Release.
    if (seen == nullptr) seen = handler.get();
    return handler;
  });
  BFIngameRenderCoroutineObject* host = manager.RoutineHost();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetGameObject()->GetName(), "RenderManager CoroutineObject_Single");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->Context().RoutineHost, host) << "handlers run their routines on it";

  int ticks = 0;
  // The counter comes in as a parameter, which is copied into the coroutine frame; a capture would
  // live in the lambda object instead. The loop has no end of its own, so the routine can end only
  // by being stopped.
  auto count = [](int* n) -> engine::Routine {
    for (;;) {
      ++*n;
      co_await engine::NextFrame{};
    }
  };
  engine::RoutineHandle routine = host->StartRoutine(count(&ticks));
  engine.RunFrames(2);
  manager.Stop(true);
  engine.RunFrames(1);
  EXPECT_TRUE(routine.IsRunning()) << "a suspending stop keeps the routines";
  play.PendingActionCount = 1;
  manager.Stop(false);
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_EQ(play.PendingActionCount, 0);
  const int stoppedAt = ticks;
  engine.RunFrames(2);
  EXPECT_EQ(ticks, stoppedAt);

  // The reference has to be taken before Release, after which the manager no longer gives out the
  // host. It turns null once the object is destroyed, which is checked after one more frame.
  engine::Ref<engine::GameObject> object(host->GetGameObject());
  manager.Release();
  EXPECT_EQ(manager.RoutineHost(), nullptr);
  engine.RunFrames(1);
  EXPECT_EQ(object.Get(), nullptr) << "the release destroys the host's object";
}

}  // namespace
