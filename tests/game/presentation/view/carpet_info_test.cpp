// The goal panels over the board's carpet regions: one per region, over the region's cells, one
// icon per colour goal counting down to a check, reused by the next stage's board.
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/presentation/view/ui_carpet_info.h"
#include "game/rules/model/board_text.h"
#include "game/rules/model/carpet_region.h"
#include "tests/game/presentation/view/board_view_fixture.h"

#include <memory>
#include <string>

namespace board_view_test {
namespace {

class CarpetInfoTest : public BoardViewScene {
 protected:
  // Parses the same four rows into the one m_Model and returns a reference to it, so a second call
  // resets the board that earlier references also name. The tests rely on this dropping the old
  // regions.
  BFBoardModel& Board() {
    std::string error;
    // EXPECT is used because gtest's ASSERT macros can't be used in a function that returns a
    // value.
    EXPECT_TRUE(BFBoardText::Parse("R G Y R\nG Y R G\nY R G Y\nR G Y R\n", m_Model, &error)) << error;
    return m_Model;
  }
  static void AddRegion(BFBoardModel& model, int32_t x, int32_t y, int32_t w, int32_t h,
                        std::initializer_list<std::pair<BlockColor, int32_t>> goals) {
    auto region = std::make_unique<BFCarpetRegion>();
    region->SetRect(x, y, w, h);
    for (const auto& [colour, target] : goals) region->AddGoal(colour, target);
    EXPECT_TRUE(model.AddCarpetRegion(std::move(region)));
  }
  // Folds the icon's two switches into one string, so a check and a number shown at once, or
  // neither, is reported as its own wrong state.
  static std::string Count(const BFUIIngameCarpetMissionIconObject* icon) {
    if (icon->CheckSprite()->Enabled()) return icon->CountLabel()->Enabled() ? "both" : "check";
    return icon->CountLabel()->Enabled() ? icon->CountLabel()->Text() : "nothing";
  }
  // Kept as a member because Show hands its address to the board view, which needs it beyond the
  // call.
  BFBoardModel m_Model;
};

TEST_F(CarpetInfoTest, ARegionsPanelCoversItAndCountsEachGoalDownToACheck) {
  BFBoardModel& model = Board();
  // Three by two cells from (1, 2) reach (3, 3), the last row and column of the 4 x 4 board.
  AddRegion(model, 1, 2, 3, 2, {{BlockColor::Green, 2}, {BlockColor::Purple, 5}});
  Show(model);

  BFUIIngameCarpetInfo* info = m_Board->GetCarpetInfo(0);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsActive());
  EXPECT_FALSE(m_Board->GetCarpetInfo(1)->IsActive()) << "one panel per region";
  // 78 is the side of one cell, so the panel measures 234 by 156 and covers its region exactly.
  EXPECT_EQ(info->BGSprite()->Width(), 3 * 78);
  EXPECT_EQ(info->BGSprite()->Height(), 2 * 78);
  // The panel's centre is the region's: between cells (1, 2) and (3, 3).
  const engine::Vector2 a = m_Layout.CellToWorld(1, 2), b = m_Layout.CellToWorld(3, 3);
  const engine::Vector3 centre = info->GetTransform()->Position();
  EXPECT_NEAR(centre.x, (a.x + b.x) / 2, 0.01f);
  EXPECT_NEAR(centre.y, (a.y + b.y) / 2, 0.01f);

  // Must stop here on failure, as the two icons fetched next are used without a null check.
  ASSERT_EQ(info->ShownIconCount(), 2);
  const BFUIIngameCarpetMissionIconObject* green = info->GetMissionIconObject(0);
  const BFUIIngameCarpetMissionIconObject* purple = info->GetMissionIconObject(1);
  EXPECT_EQ(green->GetIconType(), static_cast<int32_t>(CarpetColor::Green));
  EXPECT_EQ(purple->GetIconType(), static_cast<int32_t>(CarpetColor::Purple));
  EXPECT_EQ(green->IconSprite()->SpriteName(), BFBoardSpriteNames::NormalBlockSpriteName(BlockColor::Green))
      << "the colour's block picture, shape and letter with it";
  EXPECT_EQ(Count(green), "2");
  EXPECT_EQ(Count(purple), "5");
  EXPECT_LT(green->GetWorldPosition().x, purple->GetWorldPosition().x) << "in goal order, left to right";

  // The flights aim at the icons through the board.
  const engine::Vector3 at = m_Board->GetCarpetMissionIconObjectWorldPos(0, 1);
  EXPECT_EQ(at.x, purple->GetWorldPosition().x);
  EXPECT_EQ(m_Board->GetCarpetMissionIconSize(0, 1).x, static_cast<float>(purple->IconSprite()->Width()));
  // Without this the comparison above would also pass if both widths were zero.
  EXPECT_GT(m_Board->GetCarpetMissionIconSize(0, 1).x, 0.0f);
  // Counts collected pieces up while the label shows what is left: a goal of 2 goes to 1, then to
  // the check, and a third call leaves the collected count at 2.
  m_Board->IncCarpetMissionIconObjectCount(0, 0);
  EXPECT_EQ(Count(green), "1");
  m_Board->IncCarpetMissionIconObjectCount(0, 0);
  EXPECT_EQ(Count(green), "check");
  m_Board->IncCarpetMissionIconObjectCount(0, 0);
  EXPECT_EQ(green->CollectedCount(), 2) << "never past the goal";

  // Indexes outside the panels or their icons change nothing and aim nowhere.
  for (const auto& [carpet, icon] : {std::pair{-1, 0}, {0, 2}, {0, -1}, {4, 0}, {1, 0}}) {
    SCOPED_TRACE(testing::Message() << carpet << ", " << icon);
    // The pair {1, 0} is a panel that exists but has no region and so no icon; the others are
    // below or past the range.
    m_Board->IncCarpetMissionIconObjectCount(carpet, icon);
    EXPECT_EQ(m_Board->GetCarpetMissionIconObjectWorldPos(carpet, icon).x, 0.0f);
    EXPECT_EQ(m_Board->GetCarpetMissionIconSize(carpet, icon).x, 0.0f);
  }
  for (int32_t carpet : {-1, 4}) m_Board->HideCarpet(carpet);
  EXPECT_EQ(Count(purple), "5");
  EXPECT_TRUE(info->IsActive());

  m_Board->HideCarpet(0);
  EXPECT_FALSE(info->IsActive()) << "the region opened";
}

TEST_F(CarpetInfoTest, TheNextBoardReusesThePanelsIconsAndShowsNoPanelWithoutARegion) {
  BFBoardModel& model = Board();
  AddRegion(model, 0, 0, 2, 2, {{BlockColor::Red, 3}, {BlockColor::Red, 4}});
  Show(model);
  BFUIIngameCarpetInfo* info = m_Board->GetCarpetInfo(0);
  // The pooled count is the icons ever made for the panel, the shown count those in use. Icons are
  // matched to goals one by one, not to colours, so two red goals need two.
  ASSERT_EQ(info->PooledIconCount(), 2) << "two goals of one colour get two icons";

  BFBoardModel& next = Board();
  AddRegion(next, 2, 2, 2, 2, {{BlockColor::Red, 6}});
  Show(next);
  // One goal now uses one of the two red icons, and the other stays in the pool unshown.
  EXPECT_EQ(info->PooledIconCount(), 2) << "reused, none made";
  ASSERT_EQ(info->ShownIconCount(), 1);
  EXPECT_EQ(Count(info->GetMissionIconObject(0)), "6");

  // A new colour ahead of a reused one: the row keeps the goals' order, centred on the panel.
  BFBoardModel& reordered = Board();
  AddRegion(reordered, 0, 0, 3, 2, {{BlockColor::Yellow, 1}, {BlockColor::Red, 2}});
  Show(reordered);
  ASSERT_EQ(info->ShownIconCount(), 2);
  const float first = info->GetMissionIconObject(0)->GetTransform()->LocalPosition().x;
  const float second = info->GetMissionIconObject(1)->GetTransform()->LocalPosition().x;
  EXPECT_EQ(info->GetMissionIconObject(0)->GetIconType(), static_cast<int32_t>(CarpetColor::Yellow));
  EXPECT_LT(first, second);
  // Two icons centred on the panel sit at opposite offsets, so their local x values cancel out.
  EXPECT_FLOAT_EQ(first + second, 0.0f);

  Show(Board());
  for (int32_t i = 0; i < m_Board->CarpetInfoCount(); ++i) EXPECT_FALSE(m_Board->GetCarpetInfo(i)->IsActive());

  // More regions than panels: the panels show the first ones.
  BFBoardModel& many = Board();
  for (int32_t i = 0; i < m_Board->CarpetInfoCount() + 1; ++i)
    AddRegion(many, i % 4, i / 4, 1, 1, {{BlockColor::Yellow, 1}});
  Show(many);
  for (int32_t i = 0; i < m_Board->CarpetInfoCount(); ++i) EXPECT_TRUE(m_Board->GetCarpetInfo(i)->IsActive());
  // Asking one past the last panel gives null, so callers must test the result or stay below the
  // count.
  EXPECT_EQ(m_Board->GetCarpetInfo(m_Board->CarpetInfoCount()), nullptr);
}

TEST_F(CarpetInfoTest, OnlyTheSixColoursHaveAnIcon) {
  // The values just outside 0 to 5, the range of colour indexes, make no object at all.
  for (int32_t kind : {-1, 6})
    EXPECT_EQ(BFUIIngameCarpetMissionIconObject::Create(kind, m_Root->GetTransform()), nullptr);
  EXPECT_NE(BFUIIngameCarpetMissionIconObject::Create(5, m_Root->GetTransform()), nullptr);
}

}  // namespace
}  // namespace board_view_test
