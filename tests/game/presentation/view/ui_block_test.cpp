// The block widget: its touch target and the commands touches become, its virtual offset
// stack, its visuals per code, and the pool it goes back to.
#include "engine/input/box_collider.h"
#include "engine/input/input_system.h"
#include "engine/ui/sprite.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/presentation/view/ui_wing_group.h"
#include "game/rules/model/board_text.h"
#include "tests/game/presentation/view/board_view_fixture.h"

#include <string>

namespace board_view_test {
namespace {

// Follows a block widget through its life: sized for a block kind, touched, moved and scaled by
// tweens, given visuals, then pooled and reused. Most tests make a lone widget and advance it with
// Step. The touch tests build a small board from text, push pointer events through the shared
// input system and read the resulting commands from m_Commands. Because widgets are reused, state
// left by one block must not reach the next, which several tests check. The last test builds the
// content stages' boards and looks up their sprites in the atlas.
class UIBlockTest : public BoardViewScene {
 protected:
  // The default uid equals the Uid of the blocks that tests below fill in by hand, so widget and
  // block agree.
  BFUIBlock* MakeBlock(uint32_t uid = 7) {
    BFUIBlock* b = BFUIBlock::CreateAndActive(m_Root->GetTransform());
    b->SetInfo(uid, &m_Input);
    return b;
  }
  // Overshoots by up to about a frame, so tests leave a margin, such as 0.3 seconds for a tween of
  // 0.1.
  void Step(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) Frame(1);
  }
};

TEST_F(UIBlockTest, TheTouchTargetCoversTheBlocksFootprint) {
  BFUIBlock* b = MakeBlock();
  const struct {
    BlockKind kind;
    // True measures a multi-cell kind as a single cell: G_Light3x3 then gets 78 and no offset,
    // where it otherwise gets 234 and an offset of 78.
    bool single;
    // The size is 78 per cell, so two cells give 156 and three give 234. Single-cell targets have
    // depth 21, one more than the larger ones.
    int size, depth;
    // The offset moves the centre from the first cell to the middle of the footprint, right and
    // down, by half the extra size: (156 - 78) / 2 = 39 and (234 - 78) / 2 = 78. Down is negative
    // y here.
    float ox, oy;
  } cases[] = {
      {BlockKind::Normal, false, 78, 21, 0, 0},         {BlockKind::G_Brick, false, 78, 21, 0, 0},
      {BlockKind::G_Duck2x2, false, 156, 20, 39, -39},  {BlockKind::G_BigCandy2x2, false, 156, 20, 39, -39},
      {BlockKind::G_Light3x3, false, 234, 20, 78, -78}, {BlockKind::G_Light3x3, true, 78, 21, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.kind));
    b->CalcOffsetPosition(c.kind, c.single);
    EXPECT_EQ(b->DragColliderWidget()->Width(), c.size);
    EXPECT_EQ(b->DragColliderWidget()->Height(), c.size);
    EXPECT_EQ(b->DragColliderWidget()->Depth(), c.depth);
    EXPECT_EQ(b->OffsetPos().x, c.ox);
    EXPECT_EQ(b->OffsetPos().y, c.oy);
    // The collider is checked apart from its widget, since the two hold their own sizes and must
    // agree.
    EXPECT_EQ(b->DragCollider()->Size().x, static_cast<float>(c.size));
  }
  b->ResetInfo();
  EXPECT_EQ(b->DragColliderWidget()->Width(), 78);
}

// Touches on a small board: a tap, a drag to a neighbour, a drag off the board and a drag onto
// a hole, each with the command it gives.
class BlockTouchTest : public UIBlockTest {
 protected:
  // The board is three by three with a hole in the middle cell. The parse is checked with EXPECT
  // because the ASSERT macros return from the function, which a constructor does not allow.
  BlockTouchTest() {
    std::string error;
    EXPECT_TRUE(BFBoardText::Parse("R G Y\nG # R\nY R G\n", m_Model, &error)) << error;
    Show(m_Model);
    Frame(1);
  }
  // Reads the block without a null check, so the coordinates must name a cell that has one.
  uint32_t Uid(int32_t x, int32_t y) const { return m_Model.GetBlock(x, y)->Uid; }
  engine::InputSystem& Input() { return engine::InputSystem::Get(); }
  // Presses at the start, travels in six equal moves with a frame after each, and releases at the
  // end. The small steps make the pointer pass over the cells in between, which the drag across a
  // third block depends on. The last move is at 6/6, so the release adds no further movement.
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    Input().PushPointerDown(engine::InputSystem::kMouseId, from);
    Frame(1);
    for (int i = 1; i <= 6; ++i) {
      Input().PushPointerMove(engine::InputSystem::kMouseId, from + (to - from) * (static_cast<float>(i) / 6.0f));
      Frame(1);
    }
    Input().PushPointerUp(engine::InputSystem::kMouseId, to);
    Frame(1);
  }
  BFBoardModel m_Model;
};

TEST_F(BlockTouchTest, ATapClicksTheBlockUnderIt) {
  const engine::Vector2 p = CellOnScreen(2, 0);
  Input().PushPointerDown(engine::InputSystem::kMouseId, p);
  // Press and release arrive before the same frame, so a tap shorter than a frame must still count
  // as a click.
  Input().PushPointerUp(engine::InputSystem::kMouseId, p);
  Frame(1);
  ASSERT_EQ(m_Commands.size(), 1u);
  EXPECT_EQ(m_Commands[0].Type, BFBlockTouchCommandType::ClickBlock);
  EXPECT_EQ(m_Commands[0].Uid1, Uid(2, 0));
}

TEST_F(BlockTouchTest, ADragOntoANeighbourSwapsTheTwoOnce) {
  Drag(CellOnScreen(0, 0), CellOnScreen(1, 0));
  ASSERT_EQ(m_Commands.size(), 1u);
  EXPECT_EQ(m_Commands[0].Type, BFBlockTouchCommandType::SwapBlock);
  EXPECT_EQ(m_Commands[0].Uid1, Uid(0, 0));
  EXPECT_EQ(m_Commands[0].Uid2, Uid(1, 0));
  // Dragging on over a third block asks for nothing more.
  m_Commands.clear();
  // The pointer crosses (1, 2) on its way to (2, 2). The first neighbour it enters takes the swap,
  // and the rest of the drag must not add a second command.
  Drag(CellOnScreen(0, 2), CellOnScreen(2, 2));
  ASSERT_EQ(m_Commands.size(), 1u);
  EXPECT_EQ(m_Commands[0].Uid2, Uid(1, 2));
}

TEST_F(BlockTouchTest, ADragOffTheBoardOrOntoAHoleGivesNoCommand) {
  // Column 2 is the last of the three, so x 3.5 lies past the board's edge.
  Drag(CellOnScreen(2, 1), CellOnScreen(3.5f, 1));
  EXPECT_TRUE(m_Commands.empty());
  Drag(CellOnScreen(1, 0), CellOnScreen(1, 1));
  EXPECT_TRUE(m_Commands.empty()) << "the hole has no block to swap with";
  // A uid of 0 means no drag is held. It has to return to that even when the drag gave no command.
  EXPECT_EQ(m_Input.DragUid(), 0u) << "the drag ended with the touch";
}

TEST_F(BlockTouchTest, AClearedWidgetIgnoresTouches) {
  // Only the widget is cleared. The model still has the block in that cell, so the lack of a
  // command must come from the widget.
  m_Blocks.FindByUid(Uid(2, 0))->Clear();
  const engine::Vector2 p = CellOnScreen(2, 0);
  Input().PushPointerDown(engine::InputSystem::kMouseId, p);
  Input().PushPointerUp(engine::InputSystem::kMouseId, p);
  Frame(1);
  EXPECT_TRUE(m_Commands.empty());
}

TEST_F(UIBlockTest, AtMostFourVirtualOffsetsRunAndFinishedOnesAreFreedAgain) {
  BFUIBlock* b = MakeBlock();
  for (int i = 0; i < 5; ++i) b->PlayVirtualPos({0, 0, 0}, {10, 0, 0}, 0, 0.1f);
  EXPECT_EQ(b->PlayingVirtualPosCount(), 4) << "the fifth request is dropped";
  Step(0.3f);
  EXPECT_EQ(b->PlayingVirtualPosCount(), 0);
  EXPECT_EQ(b->VirtualLocalPosition().x, 0.0f) << "nothing runs: the offset is back at rest";
  // The four earlier requests have finished, so their places are free and this one is accepted.
  b->PlayVirtualPos({0, 0, 0}, {10, 0, 0}, 0, 0.1f);
  EXPECT_EQ(b->PlayingVirtualPosCount(), 1);
}

TEST_F(UIBlockTest, AWidgetMadeBeforeTheTuningLoadedStillGetsItsTweens) {
  // The tuning has to be gone before the widget is made, because the case under test is a widget
  // created with none to read.
  BFSingleton<BFGamePropertyData>::SetInstance(nullptr);
  BFUIBlock* b = MakeBlock();
  b->PlayVirtualPos({0, 0, 0}, {8, 0, 0}, 0, 0.1f);
  b->PlayVirtualScale({0, 0, 0}, {0.5f, 0.5f, 0}, 0, 0.1f);
  EXPECT_EQ(b->PlayingVirtualPosCount(), 1);
  // This stops about halfway through the tweens, while their offsets still count; once finished, a
  // virtual offset falls back to rest.
  Step(0.05f);
  EXPECT_GT(b->VirtualLocalPosition().x, 0.0f);
  // The virtual scale is added to a base of 1, so a tween from 0 to 0.5 reads above 1 on the way.
  // The position has a base of 0.
  EXPECT_GT(b->VirtualLocalScale().x, 1.0f);
  // Without the tuning asset bouncing is off: the widget stays at rest.
  b->StartBounce(1.0f, BoardDirection::Bottom);
  b->UpdateBounce(0.1f);
  EXPECT_EQ(b->BounceLocalPosition().y, 0.0f);
}

TEST_F(UIBlockTest, TheSwapLeanAndTheScaleTweenRunAndAResetPutsThemBack) {
  BFUIBlock* b = MakeBlock();
  b->PlayReserveSwapLocalPosition(0.1f, {12, -6});
  b->PlayScaleTween(0.1f, 1.5f);
  Step(0.3f);
  // Unlike the virtual offsets, the lean and the scale keep their end values after the tween is
  // over, so reusing the widget has to clear them.
  EXPECT_NEAR(b->GetReserveSwapLocalPosition().x, 12.0f, 1e-4f);
  EXPECT_NEAR(b->GetReserveSwapLocalPosition().y, -6.0f, 1e-4f);
  EXPECT_NEAR(b->Scale(), 1.5f, 1e-4f);
  b->SetInfo(8, &m_Input);  // the widget is reused for another block
  EXPECT_EQ(b->GetReserveSwapLocalPosition().x, 0.0f);
  EXPECT_EQ(b->Scale(), 1.0f);
}

TEST_F(UIBlockTest, ThePoolKeepsAWidgetOnceHoweverOftenItIsReturned) {
  BFUIBlock* b = MakeBlock();
  b->SetActive(false);
  b->EnqueueCache();
  // A second entry for the same widget would let the pool hand it to two blocks at once, so the
  // repeated return must be ignored.
  b->EnqueueCache();
  EXPECT_EQ(BFUIBlockPool::Count(), 1);
  // Creation takes a waiting widget before making a new one and switches it on again, which is why
  // the same pointer comes back active.
  EXPECT_EQ(BFUIBlock::CreateAndActive(m_Root->GetTransform()), b);
  EXPECT_TRUE(b->IsActive());
  EXPECT_EQ(BFUIBlockPool::Count(), 0);
}

TEST_F(UIBlockTest, VisualsOfOneLayerReplaceEachOtherAndAResetOneWaitsForItsTimer) {
  BFUIBlock* b = MakeBlock();
  BFBoardBlock block;
  block.Uid = 7;
  block.Color = BlockColor::Red;
  block.Kind = BlockKind::Normal;
  b->ApplyBlock(block);
  const int32_t normal = static_cast<int32_t>(BlockType::Normal), stripe = static_cast<int32_t>(BlockType::Stripe);
  EXPECT_TRUE(b->IsShowBlockObjectType(normal));
  // Normal and Stripe share a layer, so applying the new kind hides the old visual without an
  // explicit hide.
  block.Kind = BlockKind::StripeX;
  b->ApplyBlock(block);
  EXPECT_FALSE(b->IsShowBlockObjectType(normal));
  EXPECT_TRUE(b->IsShowBlockObjectType(stripe));
  // The picture name joins the colour and the stripe direction: Red with StripeX gives the
  // horizontal one.
  EXPECT_EQ(b->GetBlockObject<BFUIBlockObject_BlockBase>(stripe)->BlockSprite()->SpriteName(),
            "item_Red_stripes_horiz");
  // An active visual is not reset by showing it again.
  b->GetBlockObject<BFUIBlockObject>(stripe)->PlayHighlight();
  // The highlight serves as a marker here: a reset would clear it, so its survival shows that the
  // second show left the visual alone.
  b->ShowBlockObjectType(stripe);
  EXPECT_TRUE(b->GetBlockObject<BFUIBlockObject>(stripe)->IsHighlighted());
  // A visual counting down to its own end resists being hidden, then goes by itself.
  b->GetBlockObject<BFUIBlockObject>(stripe)->StartAutoDeactive(0.1f);
  b->HideBlockObjectType(stripe);
  EXPECT_TRUE(b->IsShowBlockObjectType(stripe));
  Step(0.2f);
  EXPECT_FALSE(b->IsShowBlockObjectType(stripe));
}

TEST_F(UIBlockTest, CementShowsAgainOnceItsHitPointsNameAPicture) {
  BFUIBlock* b = MakeBlock();
  const int32_t cement = static_cast<int32_t>(BlockType::Cement);
  b->ShowBlockObjectType(cement);
  auto* v = b->GetBlockObject<BFUIBlockObject_Gimmick>(cement);
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->MainSprite()->Enabled()) << "the reset switches the cement off";
  v->SetHP(1);
  EXPECT_TRUE(v->MainSprite()->Enabled());
  EXPECT_EQ(v->MainSprite()->SpriteName(), "G_Cement");
  // An hp of 1 names G_Cement, while 2 names no picture and leaves the sprite name empty.
  v->SetHP(2);
  EXPECT_EQ(v->MainSprite()->SpriteName(), "");
}

TEST_F(UIBlockTest, CountersAndStatesShowOnTheGimmick) {
  BFUIBlock* b = MakeBlock();
  BFBoardBlock block;
  block.Uid = 7;
  block.Color = BlockColor::Gimmick;
  block.Kind = BlockKind::G_RainbowBombMatch;
  block.GimmickHP = 3;
  // This gimmick takes its colour from Value01Init, since Color only says that it is a gimmick:
  // Sky picks G_RainbowBomb_Sky. The label shows GimmickHP.
  block.Value01Init = static_cast<int32_t>(BlockColor::Sky);
  b->ApplyBlock(block);
  auto* bomb = b->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(BlockType::RainbowBombMatch));
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->MainSprite()->SpriteName(), "G_RainbowBomb_Sky");
  EXPECT_EQ(bomb->ValueLabelText(), "3");
  block.Kind = BlockKind::G_Clock;
  // The same block is reused and GimmickHP is still 3 from the bomb, so a label of 12 shows that
  // the clock counts Value01 instead.
  block.Value01 = 12;
  b->ApplyBlock(block);
  EXPECT_EQ(b->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(BlockType::Clock))->ValueLabelText(), "12");
  block.Kind = BlockKind::G_Oven;
  // The oven reads the other way round from a counter: it is on at 0 hit points and off while some
  // remain, as with 2 below.
  block.GimmickHP = 0;
  b->ApplyBlock(block);
  auto* oven = b->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(BlockType::Oven));
  EXPECT_EQ(oven->MainSprite()->SpriteName(), "G_OvenOn");
  oven->SetHP(2);
  EXPECT_EQ(oven->MainSprite()->SpriteName(), "G_OvenOff");
}

TEST_F(UIBlockTest, MultiPartGimmicksShowTheirPartsByHitPoints) {
  BFUIBlock* b = MakeBlock();
  // The rows run in order on one widget. CookieBox2x2 and IceBrickBox2x2 show as many leading
  // parts as they have hit points, so 3 gives 1110. RabbitCandyBox hides from the front instead,
  // so 1 gives 0111.
  const struct {
    BlockType type;
    int32_t hp;
    const char* shown;  // one letter per part
  } cases[] = {
      {BlockType::CookieBox2x2, 2, "1100"},   {BlockType::CookieBox2x2, 0, "0000"},
      {BlockType::IceBrickBox2x2, 3, "1110"}, {BlockType::RabbitCandyBox, 1, "0111"},
      {BlockType::RabbitCandyBox, 4, "0111"},  // out of range: unchanged
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)) + " " + std::to_string(c.hp));
    // Showing a visual that is already active does not reset it. The last row depends on this,
    // since its 0111 is left over from the row before.
    b->ShowBlockObjectType(static_cast<int32_t>(c.type));
    auto* v = b->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(c.type));
    v->SetHP(c.hp);
    std::string shown;
    for (int32_t i = 0; i < v->PartCount(); ++i) shown += v->IsPartShown(i) ? '1' : '0';
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(UIBlockTest, FishWingsSpreadByColourAndKeepTheirSpreadForAColourWithoutAnEntry) {
  BFUIWingGroup* wings = BFUIWingGroup::CreateInstance(m_Root->GetTransform());
  // The colour is the index into these lists: Red takes the second entry, and Gimmick lies beyond
  // the end of both.
  wings->m_OffsetList = {{1, 1}, {0.3f, 0.1f}};
  wings->m_FlyWingGroup = {{2, 2}, {0.5f, 0.2f}};
  wings->UpdateWingGroupBlockType(BlockColor::Red, BlockKind::CandyBomb);
  EXPECT_EQ(wings->m_RightWing->GetTransform()->LocalPosition().x, 0.3f);
  // The left wing gets the same spread with x negated, so one entry serves both sides.
  EXPECT_EQ(wings->m_LeftWing->GetTransform()->LocalPosition().x, -0.3f);
  wings->SetUseFlyWing(true);
  wings->UpdateWingGroupBlockType(BlockColor::Red, BlockKind::CandyBomb);
  EXPECT_EQ(wings->m_RightWing->GetTransform()->LocalPosition().x, 0.5f);
  wings->UpdateWingGroupBlockType(BlockColor::Red, BlockKind::CandyBombExt);
  EXPECT_EQ(wings->m_RightWing->GetTransform()->LocalPosition().x, 0.3f) << "only four kinds take fly wings";
  // No entry exists for this colour, so the 0.3 set by the previous call must remain.
  wings->UpdateWingGroupBlockType(BlockColor::Gimmick, BlockKind::Normal);
  EXPECT_EQ(wings->m_RightWing->GetTransform()->LocalPosition().x, 0.3f);
}

// Every block kind, overlay and layer the content stages place draws a picture the atlas has.
TEST_F(UIBlockTest, EveryBlockOfTheContentStagesDrawsAPictureOfTheAtlas) {
  auto atlas = engine::Atlases::Load(kBlockAtlas);
  ASSERT_TRUE(atlas);
  auto stages = std::dynamic_pointer_cast<BFStageCategory>(golden_test::Tables()->GetCategory("StageCategory"));
  ASSERT_TRUE(stages);
  int32_t checked = 0;
  for (const auto& [uid, stage] : stages->Datas) {
    golden_test::StageBoard board(uid, 1);
    BFUIBoardBlocks blocks;
    BFUIBoard* view = BFUIBoard::Create(m_Root->GetTransform());
    BFBoardLayout layout;
    layout.SetGrid(board.Board().Width(), board.Board().Height(), kBoardCellSize, kBoardCellSize);
    view->Initialize(&layout, &board.Board());
    view->SetBoardInfo(&board.builder.PlayState, board.Board());
    blocks.Show(*view, layout, board.Board(), nullptr);
    for (const BFBoardBlock* block : board.Board().Blocks()) {
      // These cells are not looked up by themselves: they have no uid, are empty or unusable, or
      // belong to a larger block that is checked through its parent.
      if (block->Uid == 0 || block->ParentUid != 0 || block->Color == BlockColor::Empty ||
          block->Color == BlockColor::Unusable)
        continue;
      BFUIBlock* w = blocks.FindByUid(block->Uid);
      ASSERT_NE(w, nullptr);
      // Counts named, visible sprites. Without it, a block whose sprites are all switched off or
      // unnamed would pass with no picture looked up.
      int32_t drawn = 0;
      for (engine::Sprite* s : w->GetGameObject()->GetComponentsInChildren<engine::Sprite>(false)) {
        if (!s->IsActiveAndEnabled() || s->SpriteName().empty()) continue;
        EXPECT_NE(s->GetAtlasSprite(), nullptr) << "stage " << uid << ": " << s->SpriteName();
        ++drawn;
      }
      EXPECT_GT(drawn, 0) << "stage " << uid << " block " << EnumName(block->Kind) << " at "
                          << block->Position.ToString();
      ++checked;
    }
    // The view's own sprites are checked for bad names only. No minimum is asked for.
    for (engine::Sprite* s : view->GetGameObject()->GetComponentsInChildren<engine::Sprite>(false)) {
      if (s->IsActiveAndEnabled() && !s->SpriteName().empty()) {
        EXPECT_NE(s->GetAtlasSprite(), nullptr) << "stage " << uid << ": cell sprite " << s->SpriteName();
      }
    }
    // The blocks are released while their view still exists, and both are let go before the next
    // stage so that boards do not pile up under the root.
    blocks.Release();
    engine::Object::Destroy(view->GetGameObject());
  }
  // A stage table that loads empty or nearly so would skip the loop's checks, so a floor on the
  // number of blocks keeps the test meaningful.
  EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace board_view_test
