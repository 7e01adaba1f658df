/*
 * Plays hand-made records through the real director, render manager and view registry, with fakes
 * standing at the outer edge for widgets, effects, sounds and the clock. `UseBoard` parses a text
 * board, numbers its blocks and builds a `Presentation`, which wires the parts together and takes
 * them apart again when destroyed. A test then makes a record, submits it, steps frames and reads
 * what the fakes recorded. The uid links a block in the model to its view and its widget, so the
 * lookups go through it. `UseBoard` has to run before any helper that touches the board or
 * `present`.
 */
#pragma once
// The board presentation without a screen: block views with widgets that remember what they
// were told, the render manager playing records through the board handlers, effects and
// sounds recorded, and the frame clock stepped by hand.
#include "game/core/time_util.h"
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/block_widget.h"
#include "game/pipeline/board_director.h"
#include "game/pipeline/board_layout.h"
#include "game/pipeline/render_manager.h"
#include "game/presentation/effects/effect_sound.h"
#include "game/presentation/handlers/board_effects.h"
#include "game/presentation/handlers/board_handler.h"
#include "game/presentation/handlers/board_handler_factory.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"
#include "game/rules/model/stage_play_state.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace handlers_test {

constexpr float kFrame = 1.0f / 60.0f;
// Cell size in both directions, so the centres of neighbouring cells lie 78 world units apart.
constexpr int32_t kCell = 78;

// Keeps the last value of each setting and counts the one-shot calls, so a test can look once the
// motion is over instead of on each frame.
struct FakeWidget final : IBFBlockWidget {
  uint32_t Uid = 0;
  BlockKind Kind{};
  BlockColor Color{};
  engine::Vector2 Position{0, 0};
  // Starts hidden, so a widget found visible must have been told to show itself.
  bool Visible = false;
  float ScaleNow = 1.0f;
  // The largest scale seen, for pops that are back to normal when the test looks: scales of 0.8,
  // 1.2 and 1.0 leave ScaleNow at 1.0 and this at 1.2. It starts at 1, so shrinking does not
  // change it.
  float MaxScale = 1.0f;
  int32_t Depth = 0;
  engine::Vector2 Lean{0, 0};
  int32_t Pushes = 0;
  bool Jam = false;
  int32_t Highlights = 0;
  int32_t FrogHighlights = 0;

  // Copies kind and colour at the moment of the call. A later change on the view shows here once
  // ShowBlock is called again.
  void ShowBlock(const BFBlockView& view) override {
    Kind = view.Kind;
    Color = view.Color;
  }
  void SetWorldPosition(engine::Vector2 p) override { Position = p; }
  engine::Vector2 WorldPosition() const override { return Position; }
  void SetVisible(bool v) override { Visible = v; }
  void SetScale(float s) override {
    ScaleNow = s;
    MaxScale = std::max(MaxScale, s);
  }
  void SetDepthOffset(int32_t d) override { Depth = d; }
  void PlayReserveSwapLocalPosition(float, engine::Vector2 offset) override { Lean = offset; }
  void ResetReserveSwapTransferRoot() override { Lean = {0, 0}; }
  void PlayPush(engine::Vector2, float, float) override { ++Pushes; }
  void SetActiveJam(bool on) override { Jam = on; }
  void PlayHighlight() override { ++Highlights; }
  void PlayFrogHighlight() override { ++FrogHighlights; }
};

// Owns the widgets it hands out and makes a new one for each request. Released widgets stay in
// Made, so a pointer a test still holds remains valid until the source is destroyed, even when the
// vector grows.
struct FakeWidgetSource final : IBFBlockWidgetSource {
  std::vector<std::unique_ptr<FakeWidget>> Made;
  int32_t Live = 0;
  IBFBlockWidget* AcquireWidget(uint32_t uid) override {
    Made.push_back(std::make_unique<FakeWidget>());
    Made.back()->Uid = uid;
    ++Live;
    return Made.back().get();
  }
  // The cast needs a widget that came from this source. Its uid goes to 0, which `UseBoard` gives
  // to no block because it numbers from 1, and Live drops so that it equals widgets acquired minus
  // widgets released.
  void ReleaseWidget(IBFBlockWidget* w) override {
    --Live;
    static_cast<FakeWidget*>(w)->Uid = 0;
  }
};

// Every effect asked for, in order, as one line of text.
struct RecordingEffects final : IBFBoardEffects {
  std::vector<std::string> Calls;
  // The text holds the world x and y to one decimal, so an expected line is built from a position
  // such as `CellPosition` returns, not from a column and a row.
  static std::string Cell(engine::Vector2 p) {
    // World positions of a 78-pixel grid centred on the origin back to cells.
    return fmt::format("{:.1f},{:.1f}", p.x, p.y);
  }
  void BlockMatch(engine::Vector2 at) override { Calls.push_back("Match " + Cell(at)); }
  void BlockSwapMove(engine::Vector2, engine::Vector2, float d) override {
    Calls.push_back(fmt::format("SwapMove {:.2f}", d));
  }
  void MakeSpecialBlockCell(engine::Vector2 at) override { Calls.push_back("MakeSpecialCell " + Cell(at)); }
  // Orientation, order and the two kinds are written down, while the position and the colours are
  // dropped.
  void MergeComplete(engine::Vector2, bool horizontal, bool firstOnTop, BlockColor, BlockKind a, BlockColor,
                     BlockKind b) override {
    Calls.push_back(fmt::format("MergeComplete h={} first={} {} {}", horizontal, firstOnTop, static_cast<int>(a),
                                static_cast<int>(b)));
  }
  void BlockDestroyed(BlockColor c, engine::Vector2, float) override {
    Calls.push_back(fmt::format("Destroyed {}", static_cast<int>(c)));
  }
  void ComboPlus(engine::Vector2, int32_t combo) override { Calls.push_back(fmt::format("Combo {}", combo)); }
  void Stripe(BlockColor, engine::Vector2, bool vertical) override {
    Calls.push_back(vertical ? "Stripe V" : "Stripe H");
  }
  void Diagonal(BlockColor, engine::Vector2 at) override { Calls.push_back("Diagonal " + Cell(at)); }
  void Boom(BlockColor, engine::Vector2, bool extended) override { Calls.push_back(extended ? "Boom ext" : "Boom"); }
  void BoomBigCandy(engine::Vector2) override { Calls.push_back("BoomBigCandy"); }
  void StripeBomb(engine::Vector2, const std::string& h, const std::string& v) override {
    Calls.push_back("StripeBomb " + h + " " + v);
  }
  void Fish(engine::Vector2, engine::Vector2, BlockColor, bool, float d) override {
    Calls.push_back(fmt::format("Fish {:.2f}", d));
  }
  void LightningSphere(engine::Vector2, float d) override { Calls.push_back(fmt::format("Sphere {:.2f}", d)); }
  void Lightning(engine::Vector2 from, engine::Vector2) override { Calls.push_back("Lightning " + Cell(from)); }
  void LightningHit(engine::Vector2) override { Calls.push_back("LightningHit"); }
  // Any shake other than Scale is logged as "Quake".
  void ShakeBoard(BFBoardShake s) override { Calls.push_back(s == BFBoardShake::Scale ? "Shake" : "Quake"); }
  void PortalPass(BoardCoord from, BoardCoord to) override {
    Calls.push_back(fmt::format("Portal {},{} {},{}", from.X, from.Y, to.X, to.Y));
  }
  void MadeSpecialBlock(engine::Vector2 at, BlockColor, BlockKind, engine::GameObject*, float) override {
    Calls.push_back("MadeSpecial " + Cell(at));
  }
  // The effect is written as its enumerator's number followed by the value. Position and text are
  // dropped, so a test cannot tell from this line where the hit was shown.
  void Hit(BFHitEffect effect, engine::Vector2, int32_t value, const std::string&) override {
    Calls.push_back(fmt::format("Hit {} {}", static_cast<int>(effect), value));
  }

  // Counts lines that begin with the prefix, so a short one can take in other effects: "Stripe"
  // also matches "StripeBomb", and "Boom" also matches "Boom ext" and "BoomBigCandy".
  int32_t Count(const std::string& prefix) const {
    return static_cast<int32_t>(
        std::count_if(Calls.begin(), Calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
  }
};

struct RecordingSound final : IBFEffectSound {
  std::vector<IngameSoundKind> Played;
  void PlaySound(IngameSoundKind kind) override { Played.push_back(kind); }
};

// The engine's frame clock as the test sets it.
class ManualFrameClock {
 public:
  // The hooks read Delta at each call, so a test that changes it affects the very next frame.
  // Plain and smoothed time are the same here.
  ManualFrameClock() {
    BFTimeUtil::EngineClockHooks hooks;
    hooks.deltaTime = [this] { return Delta; };
    hooks.smoothDeltaTime = [this] { return Delta; };
    BFTimeUtil::SetEngineClockHooks(std::move(hooks));
  }
  // The hooks are global and capture this object, so they must be gone before it is. A copy would
  // reset them too early, hence the deleted copy operations.
  ~ManualFrameClock() { BFTimeUtil::ResetEngineClockHooks(); }
  ManualFrameClock(const ManualFrameClock&) = delete;
  ManualFrameClock& operator=(const ManualFrameClock&) = delete;
  float Delta = kFrame;
};

// The pipeline over a board model of the caller's.
class Presentation {
 public:
  // The director, the board, the play state and the properties belong to the caller and must
  // outlive this object, which keeps or passes on references and pointers to them.
  Presentation(BFBoardDirector& director, BFBoardModel& board, BFStagePlayState* playState,
               const BFGamePropertyData* properties)
      : Director(director), m_Board(board), m_Properties(properties), Render(director) {
    Layout.Initialize(nullptr);
    Layout.SetGrid(board.Width(), board.Height(), kCell, kCell);
    Views.Setup(&Layout, 1000.0f);
    // Has to come before CreateViewsForBoard below, so that the new views have a source to take
    // their widgets from.
    Views.SetWidgetSource(&Widgets);
    Env.Effects = &Effects;
    Env.Sound = &Sound;
    BFDirectHandlerContext context;
    context.Director = &director;
    context.Board = &board;
    context.Layout = &Layout;
    context.PlayState = playState;
    context.Registry = &Views;
    context.Properties = properties;
    context.BlockProperties = &BlockProperties;
    // The factory captures this object and hands each handler the address of Env, which is one
    // reason the class must not be copied or moved.
    Render.Setup(context, [this](BFRenderEventType type) { return BFMakeBoardHandler(type, &Env); });
    // The suspended flag is read before Setup and put back afterwards, so wiring the director does
    // not change whether the caller had it paused.
    const bool suspended = director.IsSuspended();
    director.Setup(&board, properties, &Render, &Views);
    director.SetSuspended(suspended);
    Views.CreateViewsForBoard(board);
  }
  ~Presentation() {
    // The director forgets the queue and the views before they go.
    Director.StopAll();
    Director.Setup(&m_Board, m_Properties);
    Render.Release();
    Views.Release();
  }
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  // Gives null when the uid has no view. The cast holds because Widgets is the one source the
  // registry was given.
  FakeWidget* Widget(uint32_t uid) const {
    BFBlockView* view = Views.FindByUid(uid);
    return view != nullptr ? static_cast<FakeWidget*>(view->Widget()) : nullptr;
  }
  engine::Vector2 CellPosition(int32_t x, int32_t y) const {
    return Layout.CellToWorld(static_cast<float>(x), static_cast<float>(y));
  }

  BFBoardDirector& Director;
  BFBoardModel& m_Board;
  const BFGamePropertyData* m_Properties;
  BFBoardLayout Layout;
  BFBlockPropertyData BlockProperties;
  FakeWidgetSource Widgets;
  BFBlockViewRegistry Views;
  RecordingEffects Effects;
  RecordingSound Sound;
  BFBoardHandlerEnv Env;
  // Declared last and so destroyed first, while the environment, the views and the layout its
  // handlers point to still exist.
  RenderManager Render;
};

// A board from text with its own director, for records built by hand.
class HandlerTest : public ::testing::Test {
 protected:
  // A board that fails to parse ends this function early without building a `Presentation`,
  // because an ASSERT returns from the function it stands in.
  void UseBoard(const char* text) {
    std::string error;
    ASSERT_TRUE(BFBoardText::Parse(text, board, &error)) << error;
    // Uids in reading order from 1, so a test can name its blocks.
    uint32_t uid = 1;
    // Empty cells are skipped without using up a number: "R G\nY B" gives 1 and 2 in the top row,
    // 3 and 4 below. The views are created by uid, so the numbering must be finished before the
    // next statement.
    for (int32_t y = 0; y < board.Height(); ++y)
      for (int32_t x = 0; x < board.Width(); ++x)
        if (BFBoardBlock* b = board.GetBlock(x, y)) b->Uid = uid++;
    // A test that builds a second board must reset `present` first. The new object is constructed
    // before the old one is destroyed, and the old destructor would then detach the director from
    // the new queue and views.
    present = std::make_unique<Presentation>(director, board, &playState, &properties);
  }
  // The cell must hold a block, as the pointer is used without a check.
  uint32_t UidAt(int32_t x, int32_t y) const { return board.GetBlock(x, y)->Uid; }
  // Looks up the block the model has at this cell. After a motion record its view may be drawn on
  // another cell.
  BFBlockView* ViewAt(int32_t x, int32_t y) const { return present->Views.FindByUid(UidAt(x, y)); }
  FakeWidget* WidgetAt(int32_t x, int32_t y) const { return present->Widget(UidAt(x, y)); }
  // A snapshot of the block as it is now; later changes to the model need a new one. It is meant
  // to go into a record, and a test that keeps it out of one must release it itself.
  BFBlockEvent* Snap(int32_t x, int32_t y, float delay = 0.0f) {
    BFBlockEvent* e = BFBlockEvent::Create(board.GetBlock(x, y), delay);
    e->SetPosition({x, y});
    return e;
  }
  template <class T>
  T* Make() {
    return director.CreateEvent<T>(T::kType);
  }
  void Submit(BFRenderEvent* record) { ASSERT_TRUE(director.SubmitEvent(record)); }
  // Frames of the director and the views, as the scene steps them.
  void Frames(int32_t n) {
    // The director steps first, so a state that a handler starts in this frame gets its first view
    // update in the same frame.
    for (int32_t i = 0; i < n; ++i) {
      director.UpdateFrame();
      present->Views.UpdateFrame(clock.Delta, clock.Delta);
    }
  }
  // Frames until the director is idle; how many, or -1 past the limit.
  int32_t FramesUntilIdle(int32_t limit = 600) {
    // Checks before stepping, so a director that is already idle gives 0 and no frame runs.
    for (int32_t i = 0; i < limit; ++i) {
      if (!director.IsBusy()) return i;
      Frames(1);
    }
    return -1;
  }
  const std::vector<std::string>& Effects() const { return present->Effects.Calls; }
  const std::vector<IngameSoundKind>& Sounds() const { return present->Sound.Played; }

  // The order matters for teardown: `present` is destroyed first, while the director and the board
  // its destructor uses are still there, and the clock goes last.
  ManualFrameClock clock;
  BFBoardModel board;
  BFGamePropertyData properties;
  BFStagePlayState playState;
  BFBoardDirector director;
  std::unique_ptr<Presentation> present;
};

}  // namespace handlers_test
