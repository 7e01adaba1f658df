// One busy turn played through the presentation pipeline with handlers that show nothing:
// a destroy list of 20 blocks, three block changes sharing its snapshots, a full step-down
// of the 9 x 9 board and a dozen gimmick records, stepped at 60 frames a second until the
// queue is idle. Items are frames. records_made and handlers_made count objects made once
// the pools are warm (0 expected).
#include "game/board/model/block_event.h"
#include "game/board/model/board_model.h"
#include "game/board/model/board_text.h"
#include "game/board/model/stage_play_state.h"
#include "game/board/present/board_director.h"
#include "game/board/present/render_manager.h"
#include "game/board/present/stand_in_handlers.h"
#include "game/data/property/game_property_data.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string BoardText() {
  static const char* const kColours[] = {"R", "G", "B", "Y", "P"};
  std::string text;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      if (x > 0) text += ' ';
      text += kColours[(x * 3 + y * 2) % 5];
    }
    text += '\n';
  }
  return text;
}

void SubmitTurn(BFBoardDirector& director, BFBoardModel& board) {
  BFBlockEventList blocks;
  for (int x = 0; x < 9; ++x) {
    for (int y = 6; y < 9; ++y) {
      if (blocks.size() < 20)
        blocks.push_back(BFBlockEvent::Create(board.GetBlock(x, y), 0.02f * static_cast<float>(x)));
    }
  }
  auto* list = director.CreateEvent<BlockDestroyListEvent>();
  list->Set(blocks, false);
  director.SubmitEvent(list);
  for (int i = 0; i < 3; ++i) {
    auto* change = director.CreateEvent<ChangeBlockTypeEvent>();
    change->Set(blocks[static_cast<size_t>(i)]);
    change->Delay = 0.1f * static_cast<float>(i);
    director.SubmitEvent(change);
  }
  for (int i = 0; i < 12; ++i) {
    BFRenderEvent* record = director.CreateEvent(BFRenderEventType::PlaySound);
    record->Delay = 0.05f * static_cast<float>(i);
    director.SubmitEvent(record);
  }
  director.EmitFullStepDown(0);
}

void BM_PresentBusyTurn(benchmark::State& state) {
  BFBoardModel board;
  std::string error;
  if (!BFBoardText::Parse(BoardText(), board, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  BFGamePropertyData properties;
  BFStagePlayState play;
  BFBoardDirector director;
  RenderManager manager(director);
  director.Setup(&board, &properties, &manager, nullptr);
  BFStandInHandlerLog log;
  log.Durations[static_cast<size_t>(BFRenderEventType::BlockDestroyList)] = 0.3f;
  log.Durations[static_cast<size_t>(BFRenderEventType::FullStepDownDirect)] = 0.4f;
  int32_t handlersMade = 0;
  manager.Setup({&director, &board, nullptr, &play}, [&](BFRenderEventType type) {
    ++handlersMade;
    return BFStandInHandler::Make(type, &log);
  });
  // Warm: one whole turn.
  SubmitTurn(director, board);
  while (manager.IsBusy()) manager.UpdateFrame(kFrame);
  const int32_t recordsWarm = director.RecordCount();
  const int32_t handlersWarm = handlersMade;

  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SubmitTurn(director, board);
    state.ResumeTiming();
    while (manager.IsBusy()) {
      manager.UpdateFrame(kFrame);
      ++frames;
    }
  }
  state.SetItemsProcessed(frames);
  state.counters["frames_per_turn"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["records_made"] = director.RecordCount() - recordsWarm;
  state.counters["handlers_made"] = handlersMade - handlersWarm;
}
BENCHMARK(BM_PresentBusyTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
