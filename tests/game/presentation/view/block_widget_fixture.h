#pragma once
// A board view over a 2×2 board with a widget source, for tests of single block widgets.
#include <string>

#include "game/presentation/handlers/ui_block_widget.h"
#include "game/rules/model/board_text.h"
#include "game/pipeline/block_view.h"
#include "tests/game/presentation/view/board_view_fixture.h"

namespace board_view_test {

class BlockWidgetScene : public BoardViewScene {
 protected:
  BlockWidgetScene() {
    std::string error;
    EXPECT_TRUE(BFBoardText::Parse("R G\nG R\n", m_Model, &error)) << error;
    Show(m_Model);
    m_Source.Setup(m_Board, nullptr);
  }
  ~BlockWidgetScene() override { m_Source.ReleaseAll(); }

  // A bound widget showing a view of the kind.
  BFUIBlockWidget* Make(BFBlockView& view, uint32_t uid, BlockKind kind, BlockColor color = BlockColor::Red) {
    view.Uid = uid;
    view.Kind = kind;
    view.Color = color;
    auto* widget = static_cast<BFUIBlockWidget*>(m_Source.AcquireWidget(uid));
    EXPECT_NE(widget, nullptr);
    if (widget == nullptr) return nullptr;
    widget->ShowBlock(view);
    widget->SetVisible(true);
    return widget;
  }

  BFBoardModel m_Model;
  BFUIBlockWidgetSource m_Source;
};

}  // namespace board_view_test
