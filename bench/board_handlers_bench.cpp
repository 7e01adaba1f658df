// The busy turn of the pipeline benchmark played by the board's own handlers on block views
// (without widgets): a destroy list of 20 blocks with three block changes, a full step-down of
// the 9 x 9 board and a dozen sound records, stepped at 60 frames a second with the views until
// nothing plays. Items are frames; records_made and handlers_made count objects made once the
// pools are warm, allocs_per_frame the allocations of the frames themselves (0 expected; -1
// where the allocations cannot be counted, under AddressSanitizer).
#include "bench/allocation_counter.h"
#include "game/core/time_util.h"
#include "game/data/property/game_property_data.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_director.h"
#include "game/pipeline/board_layout.h"
#include "game/pipeline/render_manager.h"
#include "game/presentation/handlers/board_handler_factory.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"
#include "game/rules/model/stage_play_state.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One fixed step for both the clock hooks and the view update, so the director and the views
// advance by the same time.
constexpr float kFrame = 1.0f / 60.0f;

std::string BoardText() {
  static const char* const kColours[] = {"R", "G", "B", "Y", "P"};
  std::string text;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      if (x > 0) text += ' ';
      // The step is 3 along a row and 2 down a column, modulo 5, so no two neighbours share a
      // colour and the board starts without a match. Row 0 begins R Y G P B, and row 1 begins with
      // B.
      text += kColours[(x * 3 + y * 2) % 5];
    }
    text += '\n';
  }
  return text;
}

// Queues one whole turn without running any of it; the records play out over the frames that
// follow.
void SubmitTurn(BFBoardDirector& director, BFBoardModel& board) {
  BFBlockEventList blocks;
  for (int x = 0; x < 9; ++x) {
    for (int y = 6; y < 9; ++y) {
      // Caps the list at 20: columns 0 to 5 give three blocks each, which is 18, column 6 gives
      // two, and the rest are skipped. The delay grows by 0.02 s per column, so column 6 starts at
      // 0.12 s.
      if (blocks.size() >= 20) continue;
      BFBlockEvent* e = BFBlockEvent::Create(board.GetBlock(x, y), 0.02f * static_cast<float>(x));
      e->SetPosition({x, y});
      blocks.push_back(e);
    }
  }
  auto* list = director.CreateEvent<BlockDestroyListEvent>();
  list->Set(blocks, false);
  director.SubmitEvent(list);
  for (int i = 0; i < 3; ++i) {
    auto* change = director.CreateEvent<ChangeBlockTypeEvent>();
    // Reuses the first three events of the destroy list, those of column 0, with delays of 0, 0.1
    // and 0.2 s. The list must therefore hold at least three.
    change->Set(blocks[static_cast<size_t>(i)]);
    change->Delay = 0.1f * static_cast<float>(i);
    director.SubmitEvent(change);
  }
  for (int i = 0; i < 12; ++i) {
    BFRenderEvent* record = director.CreateEvent(BFRenderEventType::PlaySound);
    // Spreads the twelve sounds from 0 to 0.55 s, so they start over many frames instead of all at
    // once.
    record->Delay = 0.05f * static_cast<float>(i);
    director.SubmitEvent(record);
  }
  director.EmitFullStepDown(0);
}

void BM_BoardHandlersBusyTurn(benchmark::State& state) {
  BFBoardModel board;
  std::string error;
  if (!BFBoardText::Parse(BoardText(), board, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  uint32_t uid = 1;
  // Numbers the blocks 1 to 81 row by row, so that each has an id of its own.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) board.GetBlock(x, y)->Uid = uid++;
  // Replaces real time with the fixed step, so the length of a turn does not depend on how fast
  // the machine runs.
  BFTimeUtil::EngineClockHooks hooks;
  hooks.deltaTime = [] { return kFrame; };
  hooks.smoothDeltaTime = [] { return kFrame; };
  BFTimeUtil::SetEngineClockHooks(std::move(hooks));
  BFGamePropertyData properties;
  BFStagePlayState play;
  BFBoardLayout layout;
  layout.Initialize(nullptr);
  layout.SetGrid(9, 9, 78, 78);
  BFBlockViewRegistry views;
  views.Setup(&layout, 1000.0f);
  BFBoardDirector director;
  RenderManager manager(director);
  director.Setup(&board, &properties, &manager, &views);
  BFBoardHandlerEnv env;
  int32_t handlersMade = 0;
  BFDirectHandlerContext context{&director, &board, &layout, &play, &views, &properties, nullptr};
  // Wraps the real factory to count its calls; calls after the warm-up turn show up as
  // handlers_made.
  manager.Setup(context, [&](BFRenderEventType type) {
    ++handlersMade;
    return BFMakeBoardHandler(type, &env);
  });
  int64_t frameAllocations = 0;
  // Submits a turn and steps it until the director is idle, with at least one frame. The counter
  // is read around the two updates, so allocations made while submitting are left out. Passing
  // null plays the turn without recording anything.
  auto playTurn = [&](int64_t* frames) {
    SubmitTurn(director, board);
    do {
      const int64_t before = bench_alloc::Count();
      director.UpdateFrame();
      views.UpdateFrame(kFrame, kFrame);
      if (frames != nullptr) {
        ++*frames;
        frameAllocations += bench_alloc::Count() - before;
      }
    } while (director.IsBusy());
  };
  // Warm: one whole turn.
  views.CreateViewsForBoard(board);
  playTurn(nullptr);
  // Taken after the warm-up turn, so the reported counters show just what was made beyond it.
  const int32_t recordsWarm = director.RecordCount();
  const int32_t handlersWarm = handlersMade;

  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each turn needs a full set of views to play on; making them is kept out of the timing.
    views.CreateViewsForBoard(board);
    state.ResumeTiming();
    playTurn(&frames);
  }
  state.SetItemsProcessed(frames);
  state.counters["frames_per_turn"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["records_made"] = director.RecordCount() - recordsWarm;
  state.counters["handlers_made"] = handlersMade - handlersWarm;
  // The check on frames also avoids a division by zero when no frame was recorded.
  state.counters["allocs_per_frame"] = bench_alloc::Counting() && frames > 0
                                           ? static_cast<double>(frameAllocations) / static_cast<double>(frames)
                                           : -1.0;
  // Playback stops first. The director is then set up again without the manager and the views,
  // before those two are released.
  director.StopAll();
  director.Setup(&board, &properties);
  manager.Release();
  views.Release();
  // The hooks are global, so they are reset to keep the fixed step out of other benchmarks.
  BFTimeUtil::ResetEngineClockHooks();
}
BENCHMARK(BM_BoardHandlersBusyTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
