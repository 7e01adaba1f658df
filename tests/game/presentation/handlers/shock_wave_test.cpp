// Which views a shock wave pushes, by shape: each shape's own range and the blocks that
// never move (fixed gimmicks, fixed covers, multi-cell gimmicks and their parts). The waves
// are set off by a skill step at a named block.
#include "tests/game/presentation/handlers/direction_fixture.h"

#include "game/rules/records/skill_events.h"
#include "game/rules/records/special_events.h"
#include "game/rules/resolve/skill_slot.h"

#include <set>

namespace handlers_test {
namespace {

// Works on a 7 by 7 board, so a wave from the centre cell (3, 3) has three cells on every side and
// no range used here is cut off by the edge, apart from the stripes that run the whole board.
class ShockWaveTest : public DirectionTest {
 protected:
  void SetUp() override {
    UseDirectionBoard(
        "R G Y B O R G\n"
        "G Y B O R G Y\n"
        "Y B O R G Y B\n"
        "B O R G Y B O\n"
        "O R G Y B O R\n"
        "R G Y B O R G\n"
        "G Y B O R G Y");
    // The ranges differ between shapes, so reading the wrong one shows up in the counts: the
    // rainbow hit with the circle's range of 1 would push 4 cells instead of 12.
    properties.m_BlockVirtualEffectCircleDistance = 1;
    properties.m_BlockVirtualEffectCandyRainbowHitDistance = 2;
    properties.m_BlockVirtualEffectAroundDistance = 1;
    properties.m_BlockVirtualEffectStripeXDistance = 1;
    properties.m_BlockVirtualEffectStripeYDistance = 2;
  }
  // The cells whose views were pushed by a wave of the shape at the cell.
  std::set<std::pair<int32_t, int32_t>> Wave(BoardCoord at, ShockWaveShape shape) {
    // Widgets keep counting across waves on the same board, so the counts start from zero here;
    // otherwise a later shape would also report the cells of an earlier one.
    for (auto& w : present->Widgets.Made) w->Pushes = 0;
    BFSkillDirectData data;
    BFSkillDirectSequenceData step;
    step.m_Duration = 0.1f;
    step.m_SequenceInfoData.m_SrcTargetType = DirectPositionKind::Block01;
    step.m_SequenceInfoData.m_VirtualPosEffectType = shape;
    data.m_SequenceDataList = {step};
    auto* r = Make<SkillBlockDestroyEvent>();
    // The qualified name picks the base record's Set, which takes the direction data. The record
    // gets a pointer to the local data, so the play below has to finish before this function
    // returns.
    r->BFRenderEventSkillDirect::Set(&slot, BFSkillUseSource::UseItem, &data, Snap(at.X, at.Y), nullptr, nullptr,
                                     false);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and can't be
    // used in a function that returns the set.
    EXPECT_GE(Play(r), 0);
    std::set<std::pair<int32_t, int32_t>> pushed;
    for (int32_t y = 0; y < board.Height(); ++y)
      for (int32_t x = 0; x < board.Width(); ++x)
        if (WidgetAt(x, y)->Pushes > 0) pushed.insert({x, y});
    return pushed;
  }
  // Counts the cells at distance d from c, within 0.001. For d = 2 the offset (2, 0) counts, while
  // (1, 1) at 1.41 does not.
  static size_t Ring(const std::set<std::pair<int32_t, int32_t>>& cells, BoardCoord c, float d) {
    return static_cast<size_t>(std::count_if(cells.begin(), cells.end(), [&](const auto& p) {
      return std::abs(std::hypot(static_cast<float>(p.first - c.X), static_cast<float>(p.second - c.Y)) - d) < 1e-3f;
    }));
  }

  // Records take its address, so it lives in the fixture and not in Wave.
  BFSkillSlot slot;
};

TEST_F(ShockWaveTest, EachShapeReachesAsFarAsItsOwnRange) {
  const BoardCoord c{3, 3};
  const auto circle = Wave(c, ShockWaveShape::Circle);
  EXPECT_EQ(circle.size(), 4u) << "range 1: the edge neighbours";
  const auto rainbow = Wave(c, ShockWaveShape::CandyRainbowHit);
  // Range 2: distances 1, 1.41 and 2, never the 2.24 or 2.83 cells.
  EXPECT_EQ(rainbow.size(), 12u);
  EXPECT_EQ(Ring(rainbow, c, 2.0f), 4u);
  EXPECT_EQ(rainbow.count({5, 4}), 0u);
  EXPECT_EQ(rainbow.count({5, 5}), 0u);
  const auto around = Wave(c, ShockWaveShape::Around);
  // The 3 by 3 square without its centre. Unlike the circle with the same range of 1, it takes in
  // the diagonal neighbours.
  EXPECT_EQ(around.size(), 8u) << "the whole square";
  const auto rows = Wave(c, ShockWaveShape::StripeX);
  // Rows 2 and 4 with 7 cells each.
  EXPECT_EQ(rows.size(), 14u) << "one row above and below, across the board";
  const auto columns = Wave(c, ShockWaveShape::StripeY);
  // Columns 1, 2, 4 and 5 with 7 cells each.
  EXPECT_EQ(columns.size(), 28u) << "two columns each side, down the board";
  EXPECT_EQ(columns.count({1, 0}), 1u);
  EXPECT_EQ(columns.count({3, 0}), 0u) << "not the stripe's own column";
}

TEST_F(ShockWaveTest, FixedBlocksCoversAndMultiCellGimmicksStayStill) {
  // The four edge neighbours of (3, 3) each get a different reason to stay still: a multi-cell
  // gimmick, a part of it, a fixed cover and a fixed gimmick. The changes are made on the views
  // alone, and only the four diagonal cells of the square are left to move.
  ViewAt(4, 3)->Kind = BlockKind::G_BigCandy2x2;
  ViewAt(2, 3)->ParentUid = ViewAt(4, 3)->Uid;
  ViewAt(3, 4)->Prop = BlockPropKind::Freeze;
  ViewAt(3, 2)->Kind = BlockKind::G_Brick;
  const auto pushed = Wave({3, 3}, ShockWaveShape::Around);
  EXPECT_EQ(pushed, (std::set<std::pair<int32_t, int32_t>>{{2, 2}, {4, 2}, {2, 4}, {4, 4}}));
}

// Remembers the delay of every push it takes.
struct DelayWidget final : IBFBlockWidget {
  std::vector<float> Delays;
  engine::Vector2 Position{0, 0};
  void ShowBlock(const BFBlockView&) override {}
  void SetWorldPosition(engine::Vector2 p) override { Position = p; }
  engine::Vector2 WorldPosition() const override { return Position; }
  void SetVisible(bool) override {}
  void SetScale(float) override {}
  void SetDepthOffset(int32_t) override {}
  void PlayReserveSwapLocalPosition(float, engine::Vector2) override {}
  void ResetReserveSwapTransferRoot() override {}
  void PlayPush(engine::Vector2, float delay, float) override { Delays.push_back(delay); }
  void SetActiveJam(bool) override {}
  void PlayHighlight() override {}
};

struct DelayWidgetSource final : IBFBlockWidgetSource {
  std::vector<std::unique_ptr<DelayWidget>> Made;
  IBFBlockWidget* AcquireWidget(uint32_t) override {
    // Each widget has its own allocation, so the pointers handed out stay valid when the vector
    // grows.
    Made.push_back(std::make_unique<DelayWidget>());
    return Made.back().get();
  }
  // Released widgets are kept, so their delays can still be read after the views let go of them.
  void ReleaseWidget(IBFBlockWidget*) override {}
};

// The widgets outlive the presentation that binds them.
struct DelayWidgets {
  DelayWidgetSource widgets;
};
// Bases are built in the order listed and destroyed in reverse, so the widget source goes after
// the fixture that holds the presentation. Swapping the two bases would break that.
class DiagonalWaveTest : public DelayWidgets, public ShockWaveTest {};

TEST_F(DiagonalWaveTest, ADiagonalsWavesKeepPaceWithItsLinesDestroys) {
  // SetUp has already made views with the default widgets, so the source is switched first and the
  // views are then created again to draw from it.
  present->Views.SetWidgetSource(&widgets);
  present->Views.CreateViewsForBoard(board);
  properties.m_StripeDestroyIntervalPerBlock = 0.05f;
  properties.m_BlockVirtualEffectShockWaveInterval = 0.02f;
  auto* r = Make<ProcessDiagonalEvent>();
  r->Set(UidAt(3, 3), {3, 3}, BlockColor::Red, BlockKind::Diagonal);
  ASSERT_GE(Play(r), 0);
  // A start value far above any real delay: if no push was recorded it stays, and the check below
  // fails.
  float earliest = 1e9f;
  for (const auto& w : widgets.Made)
    for (const float d : w->Delays) earliest = std::min(earliest, d);
  // The first wave one block out, then its own step to a neighbour.
  EXPECT_NEAR(earliest, 0.05f + 0.02f, 1e-4f);
}

}  // namespace
}  // namespace handlers_test
