// Content stages drawn at their first frame, as a player sees them.
#include "tests/game/presentation/view/board_view_fixture.h"

namespace board_view_test {
namespace {

class BoardViewGolden : public BoardViewScene {};

// Found from the content folder, so the pictures are found from any working folder.
std::filesystem::path GoldenFolder() {
  return std::filesystem::path(VELMIRA_TEST_CONTENT_DIR).parent_path() / "tests/game/presentation/view/golden";
}

TEST_F(BoardViewGolden, ContentStagesAtTheirFirstFrame) {
  const struct {
    uint32_t uid;
    const char* name;
  } stages[] = {
      {1001, "stage_plain"},          // plain blocks of four colours
      {1004, "stage_walls"},          // walls between cells
      {1050, "stage_carpets"},        // carpet cells and carpet bundles
      {1024, "stage_multi_cell"},     // 3 x 3 lights
      {1033, "stage_ice_brick_box"},  // 2 x 2 ice-brick boxes
      {1036, "stage_ice_moving_walk"},
      {1041, "stage_multi_round"},    // two rounds: the second waits under the bottom background
      {1022, "stage_frog_train"},     // the frog goal's light at the rail's end
      {1067, "stage_carpet_region"},  // a carpet region with its colour goals
  };
  for (const auto& s : stages) {
    SCOPED_TRACE(s.name);
    ShowStage(s.uid, 1);
    Frame(2);
    EXPECT_TRUE(engine::testing::MatchesGolden(m_Renderer->FrameSurface(), GoldenFolder(), s.name));
  }
}

}  // namespace
}  // namespace board_view_test
