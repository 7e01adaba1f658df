/*
 * Drives a tutorial manager from the stage's frame updates. Attach supplies stage and layout;
 * Update then idles until the stage flow has a phase, and creates the manager on that frame. From
 * there each frame ticks the manager, turns a rise in used moves into a swap completion, moves the
 * focus object and at last shows a waiting step if the stage accepts input.
 */
#include "game/screens/tutorial/ingame_tutorial.h"

#include <algorithm>
#include <limits>

#include "engine/input/box_collider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/rules/model/stage_start_info.h"
#include "game/pipeline/board_layout.h"
#include "game/data/tutorial_records.h"
#include "game/stage/ingame_scene_controller.h"
#include "game/screens/tutorial/tutorial_focus_object.h"
#include "game/screens/tutorial/tutorial_main_ui.h"
#include "game/screens/tutorial/tutorial_manager.h"
#include "game/screens/tutorial/tutorial_step_player.h"

BFIngameTutorial* BFIngameTutorial::Attach(engine::GameObject& host, BFIngameSceneController& stage,
                                           const BFBoardLayout& layout) {
  // A second call on the same host reuses the component: stage and layout are replaced, while a
  // running manager and the move count stay.
  auto* tutorial = host.GetComponent<BFIngameTutorial>();
  if (tutorial == nullptr) tutorial = host.AddComponent<BFIngameTutorial>();
  tutorial->m_Stage = &stage;
  tutorial->m_Layout = &layout;
  return tutorial;
}

BFIngameTutorial::BFIngameTutorial() = default;
// A copy is a fresh one: it runs no tutorial of the original's.
BFIngameTutorial::BFIngameTutorial(const BFIngameTutorial& other) : Cloneable(other) {}
BFIngameTutorial::~BFIngameTutorial() = default;

void BFIngameTutorial::OnDestroy() {
  // The manager is null if the stage never reached a phase, and the focus object may not exist
  // either.
  if (m_Manager) m_Manager->Release();
  m_Manager.reset();
  if (engine::GameObject* cells = m_FocusCells.Get()) engine::Object::Destroy(cells);
}

void BFIngameTutorial::Update() {
  BFIngameLogicManager* logic = m_Stage != nullptr ? m_Stage->Logic() : nullptr;
  if (logic == nullptr || logic->Flow == nullptr) return;
  const BFIngamePhaseType phase = logic->Flow->CurrentPhaseType();
  if (phase == BFIngamePhaseType::None) return;
  if (!m_Manager) {
    m_Manager = std::make_unique<BFTutorialManager>();
    m_Manager->Initialize(BFTutorialMainUIOverlay::Factory());
  }
  // The stage-start triggers are raised by the start-game phase as it finishes.
  if (!m_Triggered) {
    m_Triggered = true;
    // Takes the count as it stands as the baseline. A play resumed with 7 moves used would
    // otherwise compare 7 with 0 and complete a swap step nobody played.
    m_MovesUsed = logic->Stage.PlayState.MovesUsed;
  }
  m_Manager->Tick();
  const int32_t used = logic->Stage.PlayState.MovesUsed;
  // Going from 3 to 4 reports one swap; a jump of several moves within a frame also reports one. A
  // lower count reports nothing and becomes the new baseline.
  if (used > m_MovesUsed) BFTutorialResourceNames::TryCompleteCurrentStep(TutorialCompleteType::SwapBlock);
  m_MovesUsed = used;
  PlaceFocusCells();
  BFTutorialStepPlayer* step = m_Manager->CurrentStep();
  // Comes after PlaceFocusCells, so the focus object already sits over the step's cells when the
  // overlay appears.
  if (phase == BFIngamePhaseType::InputIdle && step != nullptr && !step->IsShown()) m_Manager->ShowCurrentStep();
}

void BFIngameTutorial::PlaceFocusCells() {
  // The object exists before any step asks for it: a step shown straight from the previous
  // one's completion finds it at once, and the overlay's hole follows it from then on.
  engine::GameObject* cells = m_FocusCells.Get();
  if (cells == nullptr) {
    cells = GetGameObject()->CreateChild(FocusCellsName);
    cells->SetLayer(engine::kUiLayer);
    cells->AddComponent<BFTutorialFocusObject>()->m_FocusObjectName = FocusCellsName;
    m_FocusCells = cells;
  }
  const BFTutorialStepPlayer* step = m_Manager != nullptr ? m_Manager->CurrentStep() : nullptr;
  const BFTutorialSequenceData* row = step != nullptr ? step->Data() : nullptr;
  // A step that names no cells leaves the focus object where it was.
  if (row == nullptr || row->FocusBlockList.empty() || m_Layout == nullptr) return;
  // The bounds start inverted, so the first real cell sets all four. If the list holds nothing but
  // null cells they stay inverted, and the check after the loop returns without moving anything.
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const auto& cell : row->FocusBlockList) {
    if (cell == nullptr) continue;
    const engine::Vector2 p = m_Layout->CellToWorld(static_cast<float>(cell->CoordX), static_cast<float>(cell->CoordY));
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  if (minX > maxX) return;
  // Uses the centre of the bounding box, not the average of the cells: points (1,0), (3,0) and
  // (3,4) give (2,2).
  cells->GetTransform()->SetPosition({(minX + maxX) * 0.5f, (minY + maxY) * 0.5f, 0.0f});
}
