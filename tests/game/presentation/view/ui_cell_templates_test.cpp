// The cell, overlay and decoration views and their visuals made from the template files: every
// kind has each part its code binds, copies own their parts, the files draw at the board's cell
// size, and missing files leave usable (bare) views instead of a crash.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/motion/tweens.h"
#include "engine/ui/sprite.h"
#include "game/presentation/view/ui_cell_object.h"
#include "game/presentation/view/ui_cell_type_object.h"
#include "tests/engine/ui/ui_scene.h"

#include <filesystem>
#include <string>

namespace {

// Creates cell, overlay and decoration views from their template files and checks that each copy
// is complete and refers to its own parts. Most tests follow one path: create a view under the
// Grid node, show a kind, which makes its visual, then find that visual and examine it. The High
// node stands in for a raised panel: parts are moved under it and must come back. Error logs are
// captured around creation, because a part missing from a file is reported there. The last test
// points the engine at an empty folder and repeats the work without any files.
class CellTemplatesTest : public engine::testing::UiScene {
 protected:
  CellTemplatesTest() {
    m_Grid = Child("Grid");
    m_High = Child("High");
  }
  engine::Transform* Grid() const { return m_Grid->GetTransform(); }
  // Starts at the object itself, so a root counts as being under itself. A null object gives
  // false.
  static bool IsUnder(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::GameObject* at = object; at != nullptr; at = at->Parent())
      if (at == root) return true;
    return false;
  }
  engine::GameObject* m_Grid = nullptr;
  engine::GameObject* m_High = nullptr;
};

TEST_F(CellTemplatesTest, EveryCellTypeVisualIsACopyThatOwnsItsParts) {
  // The capture has to be open before the first Create, since the final count of zero errors is
  // meant to cover every view and visual made in the loop.
  engine::ScopedLogCapture log(engine::LogLevel::Error);
  for (int32_t value = 1; value <= 11; ++value) {
    const auto type = static_cast<CellTypeObjectType>(value);
    SCOPED_TRACE(value);
    // Two cells are made for each kind, because a part shared between copies shows only when one
    // copy is lifted and the other is looked at.
    BFUICellObject* a = BFUICellObject::Create(Grid());
    BFUICellObject* b = BFUICellObject::Create(Grid());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Showing comes before finding: the visual is looked up only after the cell has been asked to
    // show that kind.
    a->ShowCellTypeObjectType(type);
    b->ShowCellTypeObjectType(type);
    BFUICellTypeObject* va = a->FindCellTypeObject(type);
    BFUICellTypeObject* vb = b->FindCellTypeObject(type);
    ASSERT_NE(va, nullptr);
    ASSERT_NE(vb, nullptr);
    EXPECT_EQ(va->Type(), type) << "the portal's kind is the template's";
    EXPECT_TRUE(IsUnder(va->GetGameObject(), a->GetGameObject()));
    EXPECT_TRUE(IsUnder(a->FloorSprite()->GetGameObject(), a->GetGameObject()));
    if (auto* simple = dynamic_cast<BFUICellTypeObject_Simple*>(va)) {
      EXPECT_TRUE(IsUnder(simple->MainSprite()->GetGameObject(), va->GetGameObject())) << "not the template's sprite";
    }
    // Lifting one copy's part leaves the other's at home.
    va->SetHighDepthParent(m_High->GetTransform());
    va->ReturnParentAll();
    EXPECT_FALSE(va->IsLifted());
    EXPECT_FALSE(vb->IsLifted());
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "a part missing from a file, or a copy that still refers "
                                                       "into its template";
}

TEST_F(CellTemplatesTest, LiftedPartsMoveForTheKindsThatLift) {
  struct Case {
    CellTypeObjectType type;
    bool lifts;
  };
  // River, Animal and Carpet stay in their cell when a raised parent is set; the other kinds
  // listed here move.
  const Case cases[] = {{CellTypeObjectType::FrogRoad, true},  {CellTypeObjectType::Pipe, true},
                        {CellTypeObjectType::River, false},    {CellTypeObjectType::Animal, false},
                        {CellTypeObjectType::Wall, true},      {CellTypeObjectType::GenSprite, true},
                        {CellTypeObjectType::PortalSrc, true}, {CellTypeObjectType::MovingWalkFill, true},
                        {CellTypeObjectType::Indicator, true}, {CellTypeObjectType::Carpet, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    BFUICellObject* cell = BFUICellObject::Create(Grid());
    cell->ShowCellTypeObjectType(c.type);
    BFUICellTypeObject* v = cell->FindCellTypeObject(c.type);
    v->SetHighDepthParent(m_High->GetTransform());
    EXPECT_EQ(v->IsLifted(), c.lifts);
    // A kind that lifts moves exactly one child to the raised node, and one that does not leaves
    // it empty. The node is shared by all rounds, so the return must empty it or the next count
    // would be wrong.
    EXPECT_EQ(m_High->ChildCount(), c.lifts ? 1u : 0u);
    v->ReturnParentAll();
    EXPECT_EQ(m_High->ChildCount(), 0u);
  }
}

TEST_F(CellTemplatesTest, EveryOverlayKindKeepsItsTypeAndOwnSprite) {
  engine::ScopedLogCapture log(engine::LogLevel::Error);
  BFUICellObjectEx* view = BFUICellObjectEx::Create(Grid());
  ASSERT_NE(view, nullptr);
  view->Initialize();
  for (int32_t value = 1; value <= 11; ++value) {
    const auto type = static_cast<CellTypeObjectExType>(value);
    SCOPED_TRACE(value);
    // One view collects the visuals of all the kinds. Showing a new kind must not remove the
    // earlier ones, or the count after the loop would be below 11.
    view->ShowCellTypeObjectType(type);
    BFUICellTypeObjectEx* v = view->FindCellTypeObject(type);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Type(), type) << "the two ice levels share one class";
    EXPECT_TRUE(IsUnder(v->MainSprite()->GetGameObject(), view->GetGameObject()));
  }
  EXPECT_EQ(view->VisualCount(), 11);
  // None and 12, one past the last kind, lie just outside the valid range. They give null quietly:
  // the error count checked below still has to be zero.
  EXPECT_EQ(BFUICellTypeObjectEx::CreateForType(CellTypeObjectExType::None, Grid()), nullptr);
  EXPECT_EQ(BFUICellTypeObjectEx::CreateForType(static_cast<CellTypeObjectExType>(12), Grid()), nullptr);
  EXPECT_EQ(BFUICellTypeObject::CreateForType(CellTypeObjectType::None, Grid()), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The files carry the cell size in design units; the board's layout grid uses the same.
TEST_F(CellTemplatesTest, FloorDecorationAndOverlaySpritesCoverOneLayoutCell) {
  BFUICellObject* cell = BFUICellObject::Create(Grid());
  BFUICellDecorateObject* deco = BFUICellDecorateObject::Create(Grid());
  BFUICellObjectEx* overlay = BFUICellObjectEx::Create(Grid());
  // The overlay has no sprite to measure until a kind is shown, so Jam is shown before the list of
  // sprites is built.
  overlay->ShowCellTypeObjectType(CellTypeObjectExType::Jam);
  for (const engine::Sprite* s : {cell->FloorSprite(), deco->MainSprite(), deco->DecoCellSprite(),
                                  overlay->FindCellTypeObject(CellTypeObjectExType::Jam)->MainSprite()}) {
    EXPECT_EQ(s->Width(), kBoardCellSize);
    EXPECT_EQ(s->Height(), kBoardCellSize);
  }
  // The carpet roll runs from one edge of the cell to the other.
  cell->ShowCellTypeObjectType(CellTypeObjectType::Carpet);
  auto* carpet = cell->GetCellTypeObject<BFUICellTypeObject_Carpet>(CellTypeObjectType::Carpet);
  // PlayRoll returns its running time in seconds and places the roll at once, so the left edge is
  // checked before any frame runs.
  const float seconds = carpet->PlayRoll(CarpetConnectType::R, false);
  EXPECT_FLOAT_EQ(carpet->Roll()->GetTransform()->LocalPosition().x, -kBoardCellSize / 2.0f);
  // At 60 frames a second a roll of 0.5 seconds would get 30 + 2 = 32 frames. The cast drops a
  // fraction of a frame, and the two extra frames make up for it.
  m_Engine->RunFrames(static_cast<int>(seconds * 60) + 2);
  EXPECT_FLOAT_EQ(carpet->Roll()->GetTransform()->LocalPosition().x, kBoardCellSize / 2.0f);
}

TEST_F(CellTemplatesTest, MissingTemplateFilesLeaveUsableViews) {
  // The folder exists but holds no templates, so each lookup below fails. A folder left by an
  // earlier run is accepted by create_directories. The content root must change before the first
  // Create.
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "velmira_no_cell_templates";
  std::filesystem::create_directories(empty);
  m_Engine->GetResources().SetContentRoot(empty);
  engine::ScopedLogCapture log(engine::LogLevel::Error);
  BFUICellObject* cell = BFUICellObject::Create(Grid());
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->Initialize(kBoardCellAtlas, "DefaultCell01"));
  for (int32_t value = 1; value <= 11; ++value) {
    cell->ShowCellTypeObjectType(static_cast<CellTypeObjectType>(value));
    // A bare visual must still be an object of the right class, because the calls after the loop
    // use the visuals without a null check.
    EXPECT_NE(cell->FindCellTypeObject(static_cast<CellTypeObjectType>(value)), nullptr) << value;
  }
  // From here on the calls reach for parts a file would have supplied, such as the ice picture,
  // the portal effect and the roll. Most results are not compared; the calls have to cope with the
  // absent parts.
  cell->GetCellTypeObject<BFUICellTypeObject_Animal>(CellTypeObjectType::Animal)
      ->SetAnimalSprite("F_Animal03", "F_Animal03_Ice");
  cell->GetCellTypeObject<BFUICellTypeObject_Portal>(CellTypeObjectType::PortalSrc)->PlayPortalEffect();
  cell->GetCellTypeObject<BFUICellTypeObject_Carpet>(CellTypeObjectType::Carpet)->PlayRoll(CarpetConnectType::L, true);
  cell->SetFloorSpriteParent(m_High->GetTransform());
  cell->ReturnParentAll();
  BFUICellObjectEx* overlay = BFUICellObjectEx::Create(Grid());
  ASSERT_NE(overlay, nullptr);
  overlay->ShowCellTypeObjectType(CellTypeObjectExType::Cement);
  overlay->FindCellTypeObject(CellTypeObjectExType::Cement)->SetGrayScale(true);
  BFUICellDecorateObject* deco = BFUICellDecorateObject::Create(Grid());
  ASSERT_NE(deco, nullptr);
  EXPECT_TRUE(deco->Initialize(kBoardCellAtlas, "CellDeco_LT"));
  deco->SetDecoCellParent(m_High->GetTransform());
  deco->ReturnDecoCellParent();
  // The effect and the roll started above go on over several frames, so missing parts must also be
  // tolerated while they are updated, not just when they start.
  m_Engine->RunFrames(30);
  EXPECT_TRUE(log.Contains("ui/board/cell.json")) << "the missing file is named";
}

}  // namespace
