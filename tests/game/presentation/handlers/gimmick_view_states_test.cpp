// The shuffle, hint, bomb-arming and gimmick view states on one view whose widget records the
// clips and effects it is asked for and answers each clip's length from a table.
#include "game/pipeline/gimmick_view_states.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_widget.h"
#include "game/pipeline/board_layout.h"
#include "game/pipeline/gimmick_widget.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using V = BFBlockViewStateType;
using A = BlockObjectAnimKind;
using Calls = std::vector<std::string>;
// One step of a 60-per-second clock. The frame counts expected below come from dividing a clip
// length by it, so 0.2 s is 12 frames.
constexpr float kFrame = 1.0f / 60.0f;

// One object answers for both the block and the gimmick interface, so calls through either land in
// a single log in the order they were made. Calls with an empty body or a plain field leave no
// line, which keeps them out of the exact log comparisons.
struct AnimatedWidget final : IBFBlockWidget, IBFGimmickWidget {
  Calls Log;
  // A clip missing from this table has length 0, so a test lists just the clips whose duration
  // matters to it.
  std::map<A, float> Lengths;
  engine::Vector2 Position{0, 0};
  int32_t Depth = 0;
  bool Jam = false;

  // The visuals built again from the view.
  void ShowBlock(const BFBlockView&) override { Log.push_back("Refresh"); }
  void SetWorldPosition(engine::Vector2 p) override { Position = p; }
  engine::Vector2 WorldPosition() const override { return Position; }
  void SetVisible(bool) override {}
  void SetScale(float) override {}
  void SetDepthOffset(int32_t d) override { Depth = d; }
  void PlayReserveSwapLocalPosition(float, engine::Vector2) override {}
  void ResetReserveSwapTransferRoot() override {}
  void PlayPush(engine::Vector2, float, float) override {}
  void SetActiveJam(bool on) override { Jam = on; }
  void PlayHighlight() override {}

  // The float and the bool are left out of the line, so the log comparisons do not notice a change
  // in either.
  void PlayBlockObjectAnimationAll(A anim, float, bool) override { Log.push_back(fmt::format("All {}", Name(anim))); }
  // The block type is written as its number, so expected lines such as "Play 39 Show" change if
  // the enumerators are renumbered.
  void PlayBlockObjectAnimation(BlockType type, A anim, float, bool) override {
    Log.push_back(fmt::format("Play {} {}", static_cast<int>(type), Name(anim)));
  }
  float GetAnimationLength(A anim) const override { return Length(anim); }
  // The block type is ignored: a figure clip and a whole-block clip of the same kind share one
  // length.
  float GetBlockObjectAnimationLength(BlockType, A anim) const override { return Length(anim); }
  void StopAnimation() override { Log.push_back("Stop"); }
  void HideHitIdleObjectAll() override { Log.push_back("HideHitIdle"); }
  void PlayHitEffect(int32_t level) override { Log.push_back(fmt::format("HitEffect {}", level)); }
  void PlayHitIdleEffect(int32_t level) override { Log.push_back(fmt::format("HitIdleEffect {}", level)); }
  void PlayShowEffect() override { Log.push_back("ShowEffect"); }
  void PlayHideEffect() override { Log.push_back("HideEffect"); }
  void SetCandyBombTween(bool on) override { Log.push_back(fmt::format("BombTween {}", on)); }
  bool SetSweaterMouseLocalPosition(engine::Vector2) override { return false; }
  void PlayFrogJumpParticles(bool) override {}
  void PlayFrogWarning() override {}
  void SetFrogGoalActive(bool) override {}
  void PlayRulerMovingAnimation(int32_t) override {}
  void PlayRulerHitTween() override {}
  void HideRulerHitTween() override {}
  bool GetIceBrickPieceWorldPosition(int32_t, engine::Vector2*) const override { return false; }
  bool IsPlayingHPAnimation() const override { return false; }

  float Length(A anim) const {
    auto it = Lengths.find(anim);
    return it != Lengths.end() ? it->second : 0.0f;
  }
  // A clip without a name here is logged by its number, so an unexpected one still shows up in a
  // failed comparison.
  static std::string Name(A anim) {
    switch (anim) {
      case A::PossibleSwap:
        return "PossibleSwap";
      case A::Hit01:
        return "Hit01";
      case A::Hit02:
        return "Hit02";
      case A::Hit03:
        return "Hit03";
      case A::HitIdle01:
        return "HitIdle01";
      case A::HitIdle02:
        return "HitIdle02";
      case A::HitIdle03:
        return "HitIdle03";
      case A::Show:
        return "Show";
      case A::Hide:
        return "Hide";
      default:
        return fmt::format("{}", static_cast<int>(anim));
    }
  }
};

class GimmickViewStateTest : public ::testing::Test {
 protected:
  // The layout gets its grid before the view is given it, and the view has its widget before it is
  // bound to uid 1. X and Y are set by hand because no board model places the block.
  void SetUp() override {
    layout.Initialize(nullptr);
    layout.SetGrid(5, 5, 78, 78);
    view.Setup(&layout, 100.0f);
    view.SetWidget(&widget);
    view.Bind(1);
    view.X = 1;
    view.Y = 1;
  }
  // Frames until the view has no state; -1 past the limit.
  int32_t FramesUntilDone(int32_t limit = 600) {
    // Counting starts at 1 and the check follows the update, so a state that ends on its first
    // step gives 1. A view that had no state to begin with gives 1 as well.
    for (int32_t i = 1; i <= limit; ++i) {
      view.UpdateFrame(kFrame, kFrame);
      if (view.CurrentStateType() == V::None) return i;
    }
    return -1;
  }
  // The kind is set before the state is entered, because entering it already picks the clip by
  // kind and level. The param is fetched from the view and filled in place, so nothing is freed
  // here.
  void Hit(BlockKind kind, int32_t level) {
    view.Kind = kind;
    auto* p = view.GetStateParam<GimmickHitViewStateParam>();
    p->Set(level);
    view.ChangeState(V::GimmickHit, p, true);
  }

  // The layout and the widget are declared before the view, which is handed raw pointers to both.
  // Members are destroyed in reverse order, so the view goes first.
  BFBoardLayout layout;
  AnimatedWidget widget;
  BFBlockView view;
};

TEST_F(GimmickViewStateTest, AHitPlaysTheClipOfItsLevelForItsLength) {
  struct Case {
    BlockKind kind;
    int32_t level;
    const char* clip;
  };
  // Chocolate follows its level and stays on Hit03 at level 5. The 3x3 light and the 2x2 ice-brick
  // box play Hit01 although their levels are 3 and 2.
  const Case cases[] = {
      {BlockKind::G_Chocolate, 1, "Hit01"},      {BlockKind::G_Chocolate, 2, "Hit02"},
      {BlockKind::G_Chocolate, 5, "Hit03"},      {BlockKind::G_Light3x3, 3, "Hit01"},
      {BlockKind::G_IceBrickBox2x2, 2, "Hit01"},
  };
  widget.Lengths = {{A::Hit01, 0.2f}, {A::Hit02, 0.2f}, {A::Hit03, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} level {}", static_cast<int>(c.kind), c.level));
    // The same view serves all the cases, so its info is reset first and the log is cleared after
    // that, which drops whatever the reset logged.
    view.ResetInfo();
    widget.Log.clear();
    Hit(c.kind, c.level);
    // No frame has run yet, so all five calls come from entering the state. The two effects
    // receive the level as given: level 5 logs "HitEffect 5" although its clip is Hit03.
    EXPECT_EQ(widget.Log, (Calls{"Stop", "HideHitIdle", std::string("All ") + c.clip,
                                 fmt::format("HitEffect {}", c.level), fmt::format("HitIdleEffect {}", c.level)}));
    EXPECT_FALSE(view.IsBusy()) << "a hit never holds the turn";
    const int32_t frames = FramesUntilDone();
    // 0.2 s at 60 steps a second is 12 frames. The thirteenth is allowed because the summed float
    // steps may fall just short of the length.
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 13);
  }
}

TEST_F(GimmickViewStateTest, APooledViewCountsTheHitsOfTheBlockItShowsNow) {
  // The cast is unchecked, so the type asked for must be the class behind GimmickHit. The pointer
  // is used again after the rebind, which relies on the view keeping its state object.
  auto* hits = static_cast<GimmickHitViewState*>(view.GetState(V::GimmickHit));
  hits->CountHit(false);
  EXPECT_EQ(hits->CountHit(false), 2);
  EXPECT_EQ(hits->CountHit(true), 1) << "a restart counts one";
  // Leaves the count at 2, so the 0 expected after the rebind cannot be mistaken for a leftover.
  hits->CountHit(false);
  // Back to its pool and out again for another block.
  view.Unbind();
  view.Bind(2);
  EXPECT_EQ(hits->HitCount(), 0);
  EXPECT_EQ(hits->CountHit(false), 1);
}

// The clip lasts 0.1 s, about 6 frames, and the loop runs 60. The view must therefore move on to
// the idle state by itself and stay there, although HitIdle02 has no length in the table.
TEST_F(GimmickViewStateTest, AHitFrogKeepsShowingTheDamageOfItsLevel) {
  widget.Lengths = {{A::Hit02, 0.1f}};
  Hit(BlockKind::G_Frog, 2);
  for (int32_t i = 0; i < 60; ++i) view.UpdateFrame(kFrame, kFrame);
  EXPECT_EQ(view.CurrentStateType(), V::GimmickHitIdle);
  EXPECT_EQ(widget.Log.back(), "All HitIdle02");
}

TEST_F(GimmickViewStateTest, ShowAndHideWaitForTheFigureClipOfCuckoosAndButterfliesOnly) {
  struct Case {
    const char* name;
    BlockKind kind;
    V state;
    Calls log;
    int32_t frames;
  };
  // The figure clips take 0.5 s, which is 30 frames, plus two for the steps around them. The logs
  // also fix the order: the effect first, the block's visuals refreshed last.
  const Case cases[] = {
      {"cuckoo shows", BlockKind::G_Cuckoo, V::GimmickShow, {"ShowEffect", "Play 39 Show", "Stop", "Refresh"}, 32},
      {"butterfly hides",
       BlockKind::G_Butterfly,
       V::GimmickHide,
       {"HideEffect", "Play 28 Hide", "Stop", "Refresh"},
       32},
      // Effect on the second step, finished on the next.
      {"anything else", BlockKind::G_Chocolate, V::GimmickShow, {"ShowEffect", "Stop", "Refresh"}, 3},
  };
  // Show gets its 0.5 s for chocolate too, so finishing after about 3 frames proves that the clip
  // length is not waited for there.
  widget.Lengths = {{A::Show, 0.5f}, {A::Hide, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.ResetInfo();
    widget.Log.clear();
    view.Kind = c.kind;
    // Showing and hiding take different param types, so each branch fetches its own, although both
    // are filled with the same values.
    if (c.state == V::GimmickShow) {
      auto* p = view.GetStateParam<GimmickShowViewStateParam>();
      p->Set(c.kind, BlockPropKind::None);
      view.ChangeState(c.state, p, false);
    } else {
      auto* p = view.GetStateParam<GimmickHideViewStateParam>();
      p->Set(c.kind, BlockPropKind::None);
      view.ChangeState(c.state, p, false);
    }
    const int32_t frames = FramesUntilDone();
    EXPECT_GE(frames, c.frames - 1);
    EXPECT_LE(frames, c.frames + 1);
    EXPECT_EQ(widget.Log, c.log);
  }
}

TEST_F(GimmickViewStateTest, AHintLoopsWithoutHoldingTheTurnUntilReplaced) {
  view.ChangeState(V::PossibleSwap, view.GetStateParam<PossibleSwapViewStateParam>(), false);
  // Ten seconds of frames. The single log line expected afterwards shows that the clip is asked
  // for once on entry and not again on later frames.
  for (int32_t i = 0; i < 600; ++i) view.UpdateFrame(kFrame, kFrame);
  EXPECT_EQ(view.CurrentStateType(), V::PossibleSwap);
  EXPECT_FALSE(view.IsBusy());
  EXPECT_EQ(widget.Log, Calls{"All PossibleSwap"});
  Hit(BlockKind::G_Chocolate, 1);
  EXPECT_EQ(widget.Log[1], "Stop") << "the hint's clip stops when it is left";
}

TEST_F(GimmickViewStateTest, ArmingABombSetsItsFlagsAndEndsOnItsFirstStep) {
  auto* p = view.GetStateParam<BombExtViewStateParam>();
  p->Set(true, true);
  view.ChangeState(V::BombExt, p, false);
  // The tween and the jam flag are checked before any frame runs, so both have to be set on
  // entering the state. The state itself then needs one update to end.
  EXPECT_EQ(widget.Log, Calls{"BombTween true"});
  EXPECT_TRUE(widget.Jam);
  EXPECT_EQ(FramesUntilDone(), 1);
}

TEST_F(GimmickViewStateTest, AShuffledBlockWaitsAtItsOldCellThenFliesToItsNewOneHoldingTheTurn) {
  auto* p = view.GetStateParam<ShuffleViewStateParam>();
  p->Set(3, 1, 1, 4, 2, 2, 2, 0.33f, 0.5f, 0.3f, nullptr);
  // The view is put on its old cell at its resting depth first, so the depth measured after the
  // state change differs by what the shuffle adds and nothing else.
  view.SetCellPosition(1, 1);
  view.ResetSpriteDepth();
  const int32_t resting = widget.Depth;
  view.ChangeState(V::Shuffle, p, true);
  EXPECT_TRUE(view.IsBusy());
  EXPECT_EQ(widget.Depth - resting, ShuffleViewState::kMovingDepth + 3) << "drawn above resting blocks";
  // 17 frames are about 0.283 s, less than each of the three times passed to Set, so the block
  // must not have left its cell yet.
  for (int32_t i = 0; i < 17; ++i) view.UpdateFrame(kFrame, kFrame);
  EXPECT_TRUE(view.IsShownAt(1, 1)) << "still waiting";
  const int32_t frames = FramesUntilDone();
  // 0.5 s and 0.3 s together make 48 frames. With 17 already run, 31 remain, the middle of the
  // allowed window.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 32);
  EXPECT_TRUE(view.IsShownAt(4, 2));
  EXPECT_EQ(widget.Depth, resting);
}

}  // namespace
