/*
 * Lets handler tests read gimmick effects as plain text and set the answers the handlers get.
 * GimmickHandlerTest puts a RecordingGimmickEffects in place of the plain recorder; it forwards
 * board effects to that recorder and adds its own lines to the same list. Its queries answer from
 * public fields, which a test sets before it plays a record. Widgets are a separate, optional
 * path: after UseGimmickWidgets() the views hold GimmickWidgets, which keep what they were told in
 * fields instead of in the list. A test typically prepares cells with MakeGimmick(), runs a record
 * with Play() and compares TakeCalls().
 */
#pragma once
// The handler fixture with the gimmick effects, board view and screen recorded too: every call
// goes into the same list as the board effects, in order. Completions run at once unless the
// test holds them.
#include "game/pipeline/gimmick_widget.h"
#include "game/presentation/handlers/gimmick_effects.h"
#include "game/rules/model/board_block.h"
#include "tests/game/presentation/handlers/handler_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace handlers_test {

// One object implements both interfaces, so the single effects pointer in the environment serves
// board and gimmick calls alike. Base is held by reference and must outlive this object.
struct RecordingGimmickEffects final : IBFBoardEffects, IBFGimmickEffects {
  explicit RecordingGimmickEffects(RecordingEffects& base) : Base(base) {}
  RecordingEffects& Base;
  // While this is set, completions pile up in Held in the order of their calls. Nothing here runs
  // or clears them: the test calls them itself, and can so check what a handler does while an
  // effect is still playing.
  bool HoldCompletions = false;
  std::vector<std::function<void()>> Held;
  // The answer to HasBoardView(); a test clears it to run a handler as if there were no board
  // view.
  bool BoardView = true;
  int32_t HiddenLines = 0;
  // Returned by ClockMoveToTarget() as the flight's length, so a test can set how long the clock
  // is under way.
  float ClockFlight = 0.5f;
  float FloorClip = 0.0f;
  bool Roads = true;

  void Add(std::string call) { Base.Calls.push_back(std::move(call)); }
  // Returns true whether the completion ran or was held, so a handler never gets false from the
  // effects that use it.
  bool Complete(std::function<void()> done) {
    if (HoldCompletions) {
      // An empty function is held as well, and calling one throws std::bad_function_call; a test
      // that holds effects started without a completion has to check before it calls.
      Held.push_back(std::move(done));
    } else if (done) {
      done();
    }
    return true;
  }

  // --- the board effects, recorded by the base ---
  void BlockMatch(engine::Vector2 at) override { Base.BlockMatch(at); }
  void BlockSwapMove(engine::Vector2 a, engine::Vector2 b, float d) override { Base.BlockSwapMove(a, b, d); }
  void MakeSpecialBlockCell(engine::Vector2 at) override { Base.MakeSpecialBlockCell(at); }
  void MergeComplete(engine::Vector2 at, bool h, bool f, BlockColor c1, BlockKind k1, BlockColor c2,
                     BlockKind k2) override {
    Base.MergeComplete(at, h, f, c1, k1, c2, k2);
  }
  void BlockDestroyed(BlockColor c, engine::Vector2 at, float s) override { Base.BlockDestroyed(c, at, s); }
  void ComboPlus(engine::Vector2 at, int32_t combo) override { Base.ComboPlus(at, combo); }
  void Stripe(BlockColor c, engine::Vector2 at, bool v) override { Base.Stripe(c, at, v); }
  void Diagonal(BlockColor c, engine::Vector2 at) override { Base.Diagonal(c, at); }
  void Boom(BlockColor c, engine::Vector2 at, bool e) override { Base.Boom(c, at, e); }
  void BoomBigCandy(engine::Vector2 at) override { Base.BoomBigCandy(at); }
  void StripeBomb(engine::Vector2 at, const std::string& h, const std::string& v) override {
    Base.StripeBomb(at, h, v);
  }
  void Fish(engine::Vector2 a, engine::Vector2 b, BlockColor c, bool j, float d) override { Base.Fish(a, b, c, j, d); }
  void LightningSphere(engine::Vector2 at, float d) override { Base.LightningSphere(at, d); }
  void Lightning(engine::Vector2 a, engine::Vector2 b) override { Base.Lightning(a, b); }
  void LightningHit(engine::Vector2 at) override { Base.LightningHit(at); }
  void ShakeBoard(BFBoardShake s) override { Base.ShakeBoard(s); }

  // --- the gimmick effects ---
  void RedbrickMoveToTarget(engine::Vector2, engine::Vector2, float d) override {
    // The positions are left out and the duration is rounded to two decimals, so 0.3333 is listed
    // as "Redbrick 0.33" and small float differences do not matter.
    Add(fmt::format("Redbrick {:.2f}", d));
  }
  void RainbowBombLightningSphere(engine::Vector2, const std::string& sprite, float d) override {
    Add(fmt::format("BombSphere {} {:.2f}", sprite, d));
  }
  bool MirrorChange(engine::Vector2, BlockColor, uint32_t, std::function<void()> done) override {
    // The line is added before the completion runs, so whatever the completion records comes after
    // it in the list.
    Add("MirrorChange");
    return Complete(std::move(done));
  }
  void HeartRingBoxTargetChange(engine::Vector2) override { Add("HeartChange"); }
  void HeartRingBoxMoveTarget(engine::Vector2, engine::Vector2, float d) override {
    Add(fmt::format("HeartMove {:.2f}", d));
  }
  void IceBrickTargetChange(engine::Vector2) override { Add("IceChange"); }
  void IceBrickMoveTarget(engine::Vector2 from, engine::Vector2, float d) override {
    // The text holds only the duration, so start points are kept aside: entry i belongs to the
    // i-th "IceMove" line. TakeCalls() does not empty this list.
    IceFrom.push_back(from);
    Add(fmt::format("IceMove {:.2f}", d));
  }
  std::vector<engine::Vector2> IceFrom;
  void RabbitCandyMoveTarget(engine::Vector2, engine::Vector2, float, float, float d) override {
    Add(fmt::format("CandyMove {:.2f}", d));
  }
  void BeeMoveTarget(engine::Vector2, engine::Vector2, float d) override { Add(fmt::format("BeeMove {:.2f}", d)); }
  void FirecrackerMoveTarget(engine::Vector2, engine::Vector2, float d) override {
    Add(fmt::format("FirecrackerMove {:.2f}", d));
  }
  void MissionMoveStart(engine::Vector2, engine::Vector2, float) override { Add("MissionStart"); }
  float ClockMoveToTarget(engine::Vector2, engine::Vector2, int32_t count) override {
    Add(fmt::format("ClockMove {}", count));
    return ClockFlight;
  }
  bool CarpetBundleDestroy(engine::Vector2, std::function<void()> done) override {
    Add("BundleDestroy");
    return Complete(std::move(done));
  }
  bool MakeCellGrass(const std::vector<std::string>& sprites, engine::Vector2, std::function<void()> done) override {
    // Only the number of sprites is listed. GetCellGrassSpriteNames() appends one name each time,
    // so a vector filled by two queries gives "Grass 2".
    Add(fmt::format("Grass {}", sprites.size()));
    return Complete(std::move(done));
  }
  void LineDecreaserFocus(engine::Vector2, float d, bool down) override {
    Add(fmt::format("Focus {} {:.2f}", down ? "down" : "up", d));
  }
  void LineDecreaserMoveLine(engine::Vector2, bool down, float d) override {
    Add(fmt::format("MoveLine {} {:.2f}", down ? "down" : "up", d));
  }
  void LineDecreaserLineLight(bool, bool down, float d) override {
    Add(fmt::format("LineLight {} {:.2f}", down ? "down" : "up", d));
  }
  void IncMissionIconMaxCount(int32_t i) override { Add(fmt::format("IncMax {}", i)); }
  void IncMissionIcon(int32_t i) override { Add(fmt::format("IncMission {}", i)); }
  // A fixed point, so a flight to the move counter has the same target in every test.
  engine::Vector2 MoveTurnIconWorldPosition() const override { return {0, 600}; }
  void IncMoveTurnCount(int32_t moves) override { Add(fmt::format("IncMoves {}", moves)); }
  void PlayIncMoveTurnAnim() override { Add("IncMovesAnim"); }
  bool HasBoardView() const override { return BoardView; }
  void SetCellLayer(int32_t x, int32_t y, CellLayerKind layer, int32_t hp) override {
    Add(fmt::format("Layer {},{} {} {}", x, y, static_cast<int>(layer), hp));
  }
  void UpdateCarpetType(int32_t x, int32_t y) override { Add(fmt::format("Carpet {},{}", x, y)); }
  void UpdateCarpetTypeWithAnimation(int32_t x, int32_t y, bool left) override {
    Add(fmt::format("CarpetRoll {},{} {}", x, y, left ? "left" : "right"));
  }
  void GetCellGrassSpriteNames(BoardCoord, int32_t, int32_t, int32_t, int32_t,
                               std::vector<std::string>& names) const override {
    names.push_back("Grass_All");
  }
  void UpdateCellGrassSprite(int32_t x0, int32_t x1, int32_t y0, int32_t y1) override {
    Add(fmt::format("GrassSprite {}..{} {}..{}", x0, x1, y0, y1));
  }
  void IncAndPlayCantSwapbleHeight(int32_t lines, float d, float delay) override {
    Add(fmt::format("BarUp {} {:.2f} {:.2f}", lines, d, delay));
  }
  void DecAndPlayCantSwapbleHeight(int32_t lines, float d, float delay, bool hidden) override {
    Add(fmt::format("BarDown {} {:.2f} {:.2f} {}", lines, d, delay, hidden));
  }
  int32_t HiddenLineCount() const override { return HiddenLines; }
  // One answer for all cells: a test can switch the roads off altogether but not cell by cell.
  bool HasFrogRoad(int32_t, int32_t) const override { return Roads; }
  void SetFrogRoadRailOn(int32_t x, int32_t y, bool on) override { Add(fmt::format("RailOn {},{} {}", x, y, on)); }
  // Adds no line, so expected lists have no entry for this call.
  void SetFrogRoadRailOffGroup(int32_t, int32_t, bool) override {}
  void SetFrogRoadFloor(int32_t x, int32_t y, bool on) override { Add(fmt::format("Floor {},{} {}", x, y, on)); }
  void SetFrogRoadRailOffSprite(int32_t, int32_t, const std::string& sprite) override { Add("RailSprite " + sprite); }
  float PlayFrogRoadFloor(int32_t x, int32_t y, BFFrogRoadFloorAnim anim) override {
    Add(fmt::format("FloorAnim {},{} {}", x, y, static_cast<int>(anim)));
    // The clip length a handler is told; the default 0 stands for a clip that is over at once.
    return FloorClip;
  }
  void HideFrogRoad(int32_t x, int32_t y) override { Add(fmt::format("HideRoad {},{}", x, y)); }
  void UpdateFrogRoadRail(const BFRailroadPath*, int32_t x, int32_t y) override {
    Add(fmt::format("Rail {},{}", x, y));
  }
};

// A block widget with the gimmick parts: clips of set lengths and the parts it was told about.
struct GimmickWidget final : IBFBlockWidget, IBFGimmickWidget {
  // Set when the source hands the widget out and put back to 0 on release, so 0 marks a widget no
  // longer in use.
  uint32_t Uid = 0;
  engine::Vector2 Position{0, 0};
  bool Visible = false;
  // Holds each mouse position in call order, so a test can follow the whole movement and not just
  // where it ended.
  std::vector<engine::Vector2> Mouse;
  std::vector<int32_t> RulerMoves;
  int32_t Warnings = 0;
  int32_t RulerTweensHidden = 0;
  int32_t RulerFlashes = 0;
  // -1 until a join is set.
  int32_t MushroomSides = -1;

  void ShowBlock(const BFBlockView&) override {}
  void SetWorldPosition(engine::Vector2 p) override { Position = p; }
  engine::Vector2 WorldPosition() const override { return Position; }
  void SetVisible(bool v) override { Visible = v; }
  void SetScale(float) override {}
  void SetDepthOffset(int32_t) override {}
  void PlayReserveSwapLocalPosition(float, engine::Vector2) override {}
  void ResetReserveSwapTransferRoot() override {}
  void PlayPush(engine::Vector2, float, float) override {}
  void SetActiveJam(bool) override {}
  void PlayHighlight() override {}

  void PlayBlockObjectAnimation(BlockType, BlockObjectAnimKind, float, bool) override {}
  // This and GetAnimationLength() report 0, and IsPlayingHPAnimation() reports false, so no widget
  // clip gives a handler anything to wait for.
  float GetBlockObjectAnimationLength(BlockType, BlockObjectAnimKind) const override { return 0.0f; }
  void StopAnimation() override {}
  void PlayBlockObjectAnimationAll(BlockObjectAnimKind, float, bool) override {}
  float GetAnimationLength(BlockObjectAnimKind) const override { return 0.0f; }
  void HideHitIdleObjectAll() override {}
  void PlayHitEffect(int32_t) override {}
  void PlayHitIdleEffect(int32_t) override {}
  void PlayShowEffect() override {}
  void PlayHideEffect() override {}
  void SetCandyBombTween(bool) override {}
  bool SetSweaterMouseLocalPosition(engine::Vector2 local) override {
    Mouse.push_back(local);
    return true;
  }
  void PlayFrogJumpParticles(bool) override {}
  void PlayFrogWarning() override { ++Warnings; }
  void SetFrogGoalActive(bool) override {}
  void PlayRulerMovingAnimation(int32_t target) override { RulerMoves.push_back(target); }
  void PlayRulerHitTween() override { ++RulerFlashes; }
  void SetBackgroundSides(int32_t sides) override { MushroomSides = sides; }
  void HideRulerHitTween() override { ++RulerTweensHidden; }
  // Piece i sits at (100 i, 0).
  bool GetIceBrickPieceWorldPosition(int32_t piece, engine::Vector2* out) const override {
    *out = {100.0f * static_cast<float>(piece), 0.0f};
    // Succeeds for any index without a range check: piece 3 gives (300, 0). The caller must pass a
    // valid pointer, as out is written unconditionally.
    return true;
  }
  bool IsPlayingHPAnimation() const override { return false; }
};

struct GimmickWidgetSource final : IBFBlockWidgetSource {
  // Owns each widget for the life of the source. A released widget is neither freed nor handed out
  // again, so a test can still read it, and its address holds when the vector grows.
  std::vector<std::unique_ptr<GimmickWidget>> Made;
  IBFBlockWidget* AcquireWidget(uint32_t uid) override {
    Made.push_back(std::make_unique<GimmickWidget>());
    Made.back()->Uid = uid;
    return Made.back().get();
  }
  // The cast is unchecked, so only widgets made by this source may be given back to it.
  void ReleaseWidget(IBFBlockWidget* w) override { static_cast<GimmickWidget*>(w)->Uid = 0; }
};

// A 5 x 5 board of plain blocks whose handlers see the recorded gimmick effects.
class GimmickHandlerTest : public HandlerTest {
 protected:
  // Each row is the one above shifted by one, so every colour occurs once in each row and column.
  // No block has a neighbour of its own colour, and the board starts without a match.
  void SetUp() override {
    UseBoard(
        "R G Y B O\n"
        "G Y B O R\n"
        "Y B O R G\n"
        "B O R G Y\n"
        "O R G Y B");
    // Wraps the recorder the base fixture already reads, so its helpers also see the gimmick
    // lines.
    gimmicks = std::make_unique<RecordingGimmickEffects>(present->Effects);
    present->Env.Effects = gimmicks.get();
  }
  // The views are made again with gimmick widgets.
  void UseGimmickWidgets() {
    // The old widgets go back to their own source first.
    present->Views.ReleaseAllViews();
    // The order matters: once the source is switched, a view would return its old widget to a
    // source that casts it to GimmickWidget.
    present->Views.SetWidgetSource(&gimmickWidgets);
    present->Views.CreateViewsForBoard(board);
  }
  GimmickWidget* GimmickWidgetAt(int32_t x, int32_t y) const {
    // Gives null while the view still has a standard widget, that is, before UseGimmickWidgets().
    // The cell itself must have a view.
    return dynamic_cast<GimmickWidget*>(ViewAt(x, y)->Widget());
  }
  // Turns the model block and its view into a gimmick of the kind.
  void MakeGimmick(int32_t x, int32_t y, BlockKind kind, int32_t hp = 1) {
    // The model is changed first because Snap() reads it, and the view is then updated from that
    // snapshot. The block's colour stays as it was.
    BFBoardBlock* b = board.GetBlock(x, y);
    b->Kind = kind;
    b->GimmickHP = hp;
    BFBlockEvent* e = Snap(x, y);
    ViewAt(x, y)->ApplyBlockEvent(*e);
    // This snapshot is not submitted with a record, so it has to go back to the pool by hand.
    BFBlockEvent::Release(e);
  }
  // Plays the record to its end; the frames it held the board, -1 when it never let go.
  int32_t Play(BFRenderEvent* record) {
    Submit(record);
    return FramesUntilIdle();
  }
  // The calls made since the last look.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls = std::move(present->Effects.Calls);
    // A moved-from vector is valid but its content is unspecified, so it is cleared to make sure
    // the next look starts empty.
    present->Effects.Calls.clear();
    return calls;
  }

  std::unique_ptr<RecordingGimmickEffects> gimmicks;
  // A member, so the widgets handed to the views stay valid throughout the test body.
  GimmickWidgetSource gimmickWidgets;
};

}  // namespace handlers_test
