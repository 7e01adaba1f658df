#pragma once
// A board view drawn offscreen: the UI root shows the design size (720 x 1280) at half scale,
// the board sits at its centre with one block widget per block of a content stage.
#include "engine/render/camera.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"
#include "game/data/property/property_templates.h"
#include "game/pipeline/board_layout.h"
#include "game/presentation/view/block_touch.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/view/ui_board_blocks.h"
#include "tests/engine/render/golden.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/support/stage/golden_fixture.h"

#include <memory>
#include <vector>

namespace board_view_test {

class BoardViewScene : public engine::testing::UiScene {
 protected:
  BoardViewScene() {
    m_Root->GetComponent<engine::UIRoot>()->SetManualSize(720, 1280);
    m_Root->GetComponent<engine::UIRoot>()->UpdateScale();
    BFUIBlockPool::Clear();
    BFRegisterPropertyTemplates();
    if (engine::GameObject* tuning = BFGamePropertyData::Create()) {
      auto* p = tuning->GetComponent<BFGamePropertyData>();
      if (BFSingleton<BFGamePropertyData>::Instance() == nullptr) BFSingleton<BFGamePropertyData>::SetInstance(p);
      // The content's tuning names no cell gradient; its built-in red-to-black would hide the
      // cell colours the pictures are compared on.
      p->m_CellGradientColorTop = engine::Color::White();
      p->m_CellGradientColorBottom = engine::Color::White();
    }
  }
  ~BoardViewScene() override { BFUIBlockPool::Clear(); }

  // The board of a content stage with its blocks, drawn for `frames` frames.
  void ShowStage(uint32_t uid, int32_t seed) {
    m_Stage = std::make_unique<golden_test::StageBoard>(uid, seed);
    Show(m_Stage->Board(), &m_Stage->builder.PlayState);
  }
  void Show(const BFBoardModel& model, const BFStagePlayState* playState = nullptr) {
    if (m_Board == nullptr) m_Board = BFUIBoard::Create(m_Root->GetTransform());
    m_Layout.Initialize(m_Board->BoardNode());
    m_Layout.SetGrid(model.Width(), model.Height(), kBoardCellSize, kBoardCellSize);
    m_Board->Clear();
    m_Board->Initialize(&m_Layout, &model);
    m_Board->SetBlockPenelDepth(10);
    m_Board->SetBoardInfo(playState, model);
    m_Blocks.Show(*m_Board, m_Layout, model, &m_Input);
    engine::SetLayerRecursive(m_Root, engine::kUiLayer);
  }
  // Screen pixels of cell (x, y)'s centre, through the UI camera.
  engine::Vector2 CellOnScreen(float x, float y) const {
    const engine::Vector2 w = m_Layout.CellToWorld(x, y);
    engine::Camera* camera = m_Root->GetTransform()->Find("Camera")->GetGameObject()->GetComponent<engine::Camera>();
    const engine::Vector3 p = camera->WorldToScreenPoint({w.x, w.y, 0});
    return {p.x, p.y};
  }

  std::unique_ptr<golden_test::StageBoard> m_Stage;
  BFUIBoard* m_Board = nullptr;
  BFBoardLayout m_Layout;
  BFUIBoardBlocks m_Blocks;
  std::vector<BFBlockTouchCommand> m_Commands;
  BFBlockTouchInput m_Input{[this](const BFBlockTouchCommand& c) { m_Commands.push_back(c); }};
};

}  // namespace board_view_test
