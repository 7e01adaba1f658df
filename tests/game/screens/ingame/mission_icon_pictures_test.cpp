// The in-game mission icon shows the picture of every gimmick and floor mission it names, drawn
// from the block atlas it reads.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/atlas.h"
#include "engine/ui/sprite.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/rules/model/mission_target.h"
#include "game/screens/ingame/ingame_main.h"
#include "tests/engine/render/golden.h"
#include "tests/support/screens/popup_scene.h"

namespace {

// Makes mission icons through the factory and checks that each sprite has the expected name and
// that its atlas really holds a picture of that name. The templates are registered before any test
// body runs, because the factory builds its icons from them. The first test also lays its icons
// out in a row and compares the drawn frame with a stored picture; the second checks names and
// atlases alone.
class MissionIconPictures : public velmira_testing::PopupScene {
 public:
  MissionIconPictures() { BFUIIngameMain::RegisterTemplates(); }
};

TEST_F(MissionIconPictures, GimmickAndFloorMissionsShowTheirOwnPicture) {
  struct Case {
    BlockKind kind;
    CellLayerKind layer;
    const char* picture;
  };
  const Case cases[] = {
      {BlockKind::G_CookieBox2x2, CellLayerKind::None, "G_Cookie"},
      {BlockKind::G_Harp, CellLayerKind::None, "G_Harp_mission"},
      {BlockKind::G_Mirror, CellLayerKind::None, "G_Mirror02"},
      {BlockKind::G_Light3x3, CellLayerKind::None, "Light3x3MissionIcon"},
      {BlockKind::Normal, CellLayerKind::Carpet, "Carpet_MissionIcon"},
      {BlockKind::Normal, CellLayerKind::Grass, "Grass_MissionIcon"},
      {BlockKind::Normal, CellLayerKind::Oil, "Oil_MissionIcon"},
  };
  // Seven icons 100 apart run from -300 to 300, so the row is centred and no two share a place in
  // the stored picture.
  float x = -300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    BFMissionTarget mission;
    // A gimmick is named by its block kind, a floor mission by its layer; the other field stays
    // neutral. The icon's kind is then worked out from the mission.
    mission.Setup(5, BlockColor::None, c.kind, BlockPropKind::None, BlockPropExtKind::None, c.layer, false);
    BFUIIngameMissionIconObject* icon = BFMissionIconFactory::Create(BFMissionIconKind(mission));
    ASSERT_NE(icon, nullptr);
    icon->SetParent(m_Layer->GetTransform());
    icon->GetTransform()->SetLocalPosition({x, 0, 0});
    x += 100;
    icon->ShowPicture(mission);
    // The count is set as well, since this icon is drawn into the compared frame.
    icon->Set(mission.Target, mission);
    engine::Sprite* sprite = icon->m_MissionIconSprite.Get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SpriteName(), c.picture);
    ASSERT_NE(sprite->GetAtlas(), nullptr);
    // A matching name alone proves little: if the atlas lacked the picture, the name would still
    // be equal but nothing could be drawn.
    EXPECT_NE(sprite->GetAtlas()->GetSprite(c.picture), nullptr);
  }
  // Runs after the loop, so that it also reaches the icons just attached and puts them on the
  // interface layer before the frame is taken.
  engine::SetLayerRecursive(m_Root, engine::kUiLayer);
  Frame(2);
  // The stored picture is looked up relative to this source file, so moving the file means moving
  // its pictures too.
  EXPECT_TRUE(engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__),
                                             "mission_icon_pictures"));
}

// Floor layers whose mission picture is drawn with the cells, not the blocks.
TEST_F(MissionIconPictures, FloorMissionsWithCellPicturesShowThem) {
  // The names follow no common pattern, so each is written out in full.
  const std::pair<CellLayerKind, const char*> cases[] = {
      {CellLayerKind::Ice, "Ice_MissionIcon"}, {CellLayerKind::Pipe, "Pipe"}, {CellLayerKind::Jam, "C_Jam"}};
  for (const auto& [layer, picture] : cases) {
    SCOPED_TRACE(picture);
    BFMissionTarget mission;
    mission.Setup(5, BlockColor::None, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, layer, false);
    BFUIIngameMissionIconObject* icon = BFMissionIconFactory::Create(BFMissionIconKind(mission));
    ASSERT_NE(icon, nullptr);
    icon->SetParent(m_Layer->GetTransform());
    icon->ShowPicture(mission);
    engine::Sprite* sprite = icon->m_MissionIconSprite.Get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SpriteName(), picture);
    ASSERT_NE(sprite->GetAtlas(), nullptr);
    // The lookup goes through whichever atlas the sprite has chosen. The test does not name the
    // atlas, only requires that it holds the picture.
    EXPECT_NE(sprite->GetAtlas()->GetSprite(picture), nullptr);
  }
}

}  // namespace
