#pragma once
// A content stage set up headless, then shown: from here every frame takes the manual clock's
// time, every record plays through its handler, and a turn waits for its presentation.
#include "game/rules/model/board_block.h"
#include "game/stage/stage_launcher.h"
#include "tests/game/presentation/handlers/handler_fixture.h"
#include "tests/support/devtools/headless_play_fixture.h"

#include <fmt/format.h>

#include <memory>
#include <set>
#include <string>

namespace handlers_test {

class PresentedStage {
 public:
  PresentedStage(uint32_t stage, int32_t seed) : PresentedStage(golden_test::DriveStage(stage, seed)) {}
  explicit PresentedStage(std::unique_ptr<BFHeadlessStage> driver) : m_Driver(std::move(driver)) {
    if (m_Driver == nullptr) return;
    BFIngameLogicManager& logic = m_Driver->Logic;
    logic.SetInstant(false);
    logic.Flow->SetInstant(false);
    logic.Director.SetSuspended(false);
    // The tuned flight distances are in the world units of the screen, which fits 1280 design
    // pixels into 2 units; this layout's world units are design pixels.
    BFGamePropertyData& p = logic.Stage.Properties();
    p.m_DestroyBlockMoveStandardDistance *= 640.0f;
    p.m_GimmickBeeMoveStandardDistance *= 640.0f;
    p.m_GimmickFirecrackerMoveStandardDistance *= 640.0f;
    m_Present = std::make_unique<Presentation>(logic.Director, logic.Stage.Board, &logic.Stage.PlayState,
                                               &logic.Stage.Properties());
  }
  ~PresentedStage() {
    m_Present.reset();
    m_Driver.reset();
  }
  PresentedStage(const PresentedStage&) = delete;
  PresentedStage& operator=(const PresentedStage&) = delete;

  // The stage in infinite mode with the move limit given; null (and a failure) when it does
  // not build.
  static std::unique_ptr<BFHeadlessStage> DriveInfinite(uint32_t uid, int32_t seed, int32_t moves) {
    golden_test::PublishComputerTable();
    std::shared_ptr<BFStageData> stage = golden_test::ContentStage(uid);
    auto driver = std::make_unique<BFHeadlessStage>(nullptr, golden_test::CommonTable().get());
    auto start = std::make_shared<StageStartInfo>();
    std::string error;
    if (stage != nullptr) BFStageLauncher::FillFromStage(*start, *stage, true, moves);
    if (stage == nullptr || !driver->SetupFromStart(std::move(start), *stage, seed, &error)) {
      ADD_FAILURE() << "stage " << uid << " seed " << seed << ": " << error;
      return nullptr;
    }
    return driver;
  }

  bool Ready() const { return m_Driver != nullptr && m_Present != nullptr; }
  BFHeadlessStage& Driver() { return *m_Driver; }
  Presentation& Present() { return *m_Present; }
  BFBoardModel& Board() { return m_Driver->Board(); }
  // Kinds of every handler seen running.
  const std::set<BFRenderEventType>& Played() const { return m_Played; }

  void Frame() {
    m_Driver->Logic.FrameStep(m_Clock.Delta);
    for (const BFDirectHandler* h : m_Present->Render.Running()) m_Played.insert(h->GetEventType());
    m_Present->Views.UpdateFrame(m_Clock.Delta, m_Clock.Delta);
  }
  bool Settled() const { return m_Driver->IsWaitingForInput() || m_Driver->IsEnded(); }

  struct Turn {
    bool Taken = false;
    // Frames from the drag until the stage waits again; -1 when it never did.
    int32_t Frames = -1;
    // Frames the director was busy; it must be idle at the end.
    int32_t BusyFrames = 0;
    bool BusyAtEnd = true;
    int32_t StepDowns = 0;
    // Settled with nothing left playing.
    bool Clean() const { return Taken && Frames > 0 && !BusyAtEnd; }
  };
  // A drag from a onto b, then frames until the stage waits again or ends.
  Turn Play(BoardCoord a, BoardCoord b, int32_t limit = 4000) {
    Turn turn;
    BFIngameLogicManager& logic = m_Driver->Logic;
    const uint32_t falls = logic.Stage.PlayState.TotalStepDownCount;
    logic.InputState.OnDragStart(Board().GetBlock(a.X, a.Y)->Uid);
    logic.InputState.OnDragOver(Board().GetBlock(b.X, b.Y)->Uid);
    Frame();
    turn.Taken = !m_Driver->IsWaitingForInput() || logic.InputState.HasPendingTurn();
    if (!turn.Taken) return turn;
    for (int32_t i = 1; i < limit; ++i) {
      if (logic.Director.IsBusy()) ++turn.BusyFrames;
      if (Settled()) {
        turn.Frames = i;
        break;
      }
      Frame();
    }
    turn.BusyAtEnd = logic.Director.IsBusy();
    turn.StepDowns = static_cast<int32_t>(logic.Stage.PlayState.TotalStepDownCount - falls);
    return turn;
  }
  // The views against the model, as the scene checks them at a settle.
  BFViewCheckResult Check() {
    m_Present->Views.RecycleHiddenViews();
    return m_Present->Views.CheckAgainstModel(Board(), false);
  }
  // What holds the board: the phase, running handlers, queued records, busy views.
  std::string WhatPlays() {
    std::string out = fmt::format("phase {}, handlers", static_cast<int>(m_Driver->CurrentPhase()));
    for (const BFDirectHandler* h : m_Present->Render.Running())
      out += fmt::format(" {}", static_cast<int>(h->GetEventType()));
    out += ", records";
    for (const BFRenderEvent* r : m_Present->Render.Queue())
      out += fmt::format(" {} ({:.2f} of {:.2f} s)", static_cast<int>(r->Type), r->Elapsed, r->Delay);
    out += ", views";
    for (int32_t i = 0; i < m_Present->Views.ViewCount(); ++i) {
      const BFBlockView* v = m_Present->Views.GetViewByIndex(i);
      if (v->IsBusy())
        out += fmt::format(" {} at {},{} in {}", v->Uid, v->X, v->Y, static_cast<int>(v->CurrentStateType()));
    }
    return out;
  }
  bool Legal(BoardCoord a, BoardCoord b) {
    BFBoardModel& board = Board();
    if (!board.IsPlayableCell(a.X, a.Y) || !board.IsPlayableCell(b.X, b.Y) || board.HasWallBetween(a, b)) return false;
    BFMatchScanner& scanner = m_Driver->Logic.Stage.Scanner;
    return scanner.AnyPatternAllowsSwap(a, b) || scanner.IsValidSwap(a, b);
  }

 private:
  ManualFrameClock m_Clock;
  std::unique_ptr<BFHeadlessStage> m_Driver;
  std::unique_ptr<Presentation> m_Present;
  std::set<BFRenderEventType> m_Played;
};

inline std::string Describe(const BFViewCheckResult& r) {
  return fmt::format("{} missing, {} stray, {} misplaced, {} drawn wrong", r.Missing, r.Stray, r.Misplaced,
                     r.WrongLook);
}

}  // namespace handlers_test
