/*
 * Builds the on-screen board from a layout and a board model, then keeps its views up to date
 * during play. Create instantiates the template and BindTemplate fills the part handles;
 * Initialize must store the layout before SetBoardInfo builds anything. SetBoardInfo lays out cell
 * views, corner overlays and corner decorations, copies the model's data into the cell views, and
 * then picks sprites by reading those views back. Overlays and decorations stand on cell corners,
 * so their grids are one larger than the cell grid each way. Later calls change the same views in
 * place: scrolling, row visibility, gradient, carpets, supply images and the area line bar. Views
 * from an earlier board are queued and used again for the next one.
 */
#include "game/presentation/view/ui_board.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/motion/tweens.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"
#include "game/pipeline/board_layout.h"
#include "game/presentation/view/board_atlas.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_carpet_info.h"
#include "game/presentation/view/ui_cell_type_object.h"
#include "game/presentation/view/ui_creature_group.h"
#include "game/presentation/view/view_templates.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_play_state.h"
#include "game/toolkit/ui_template_file.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr const char* kBoardFile = "ui/board/board.json";

BoardCellColorInfo CellColors() {
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  // Without the tuning asset (or with an empty list) the defaults keep the board readable.
  return p != nullptr ? p->GetBoardCellColorInfo() : BoardCellColorInfo{};
}

// Lets SetBlockPenelDepth run on a board where some panels are not bound. The block panel does not
// go through here, because the other depths are counted from it.
void SetDepth(engine::Panel* panel, int32_t depth) {
  if (panel != nullptr) panel->SetDepth(depth);
}

// The side of `other` seen from `cell` as a moving-walk link bit: left 1, right 2, up 4, down 8.
int32_t LinkBit(BoardCoord cell, BoardCoord other) {
  // Only the four direct neighbours give a bit. From (2,3), the cell (3,3) gives 2 and (2,2) gives
  // 4, while a diagonal, a distant cell or the cell itself gives 0, so a link that jumps across
  // the board adds nothing to the belt shape.
  const int32_t dx = other.X - cell.X, dy = other.Y - cell.Y;
  if (dx == -1 && dy == 0) return 1;
  if (dx == 1 && dy == 0) return 2;
  if (dx == 0 && dy == -1) return 4;
  if (dx == 0 && dy == 1) return 8;
  return 0;
}

}  // namespace

// Runs on a root built from the template file and also on the bare root that Create makes when the
// file gave no board. The handles are used further down without null tests, so Part and PartWith
// are relied on to supply an object for each path.
void BFUIBoard::BindTemplate(engine::GameObject& root) {
  auto* board = root.GetComponent<BFUIBoard>();
  if (board == nullptr) {
    engine::LogError("{}: the root needs the \"UIBoard\" component", kBoardFile);
    // A component added here has not been through the reader in RegisterTemplates, so the frame
    // size and clip margin keep their member defaults instead of values from the file.
    board = root.AddComponent<BFUIBoard>();
  }
  board->m_MultiRoundBoardOffsetTransform = BFViewTemplates::Part(root, "MultiRoundOffset");
  board->m_twMultiRoundBoardOffsetTransform =
      BFViewTemplates::PartWith<engine::TweenPosition>(root, "MultiRoundOffset");
  board->m_CellFloorPanel = BFViewTemplates::PartWith<engine::Panel>(root, "MultiRoundOffset/CellFloorPanel");
  board->m_CellLowPanel = BFViewTemplates::PartWith<engine::Panel>(root, "MultiRoundOffset/CellLowPanel");
  board->m_CellGrid = BFViewTemplates::Part(root, "MultiRoundOffset/CellLowPanel/CellGrid");
  board->m_CellLowDetphParent = BFViewTemplates::Part(root, "MultiRoundOffset/CellLowPanel/CellLowDepthParent");
  board->m_DecoPanel = BFViewTemplates::PartWith<engine::Panel>(root, "MultiRoundOffset/DecoPanel");
  board->m_CellDecorateGrid = BFViewTemplates::Part(root, "MultiRoundOffset/DecoPanel/CellDecorateGrid");
  board->m_CellExPanel = BFViewTemplates::PartWith<engine::Panel>(root, "MultiRoundOffset/CellExPanel");
  board->m_CellExGrid = BFViewTemplates::Part(root, "MultiRoundOffset/CellExPanel/CellExGrid");
  board->m_BlockPanel = BFViewTemplates::PartWith<engine::Panel>(root, "MultiRoundOffset/BlockPanel");
  board->m_BlockParent = BFViewTemplates::Part(root, "MultiRoundOffset/BlockPanel/Blocks");
  board->m_SupplyPanel = BFViewTemplates::PartWith<engine::Panel>(root, "MultiRoundOffset/SupplyPanel");
  board->m_HighDepthBlockPanel = BFViewTemplates::PartWith<engine::Panel>(root, "MultiRoundOffset/HighDepthBlockPanel");
  board->m_BlockHighDepthParent = BFViewTemplates::Part(root, "MultiRoundOffset/HighDepthBlockPanel/HighDepthParent");
  board->m_CarpetPanel = BFViewTemplates::PartWith<engine::Panel>(root, "MultiRoundOffset/CarpetPanel");
  // Every panel the file places under the carpet panel serves one carpet region, in order.
  engine::Transform* carpets = board->m_CarpetPanel->GetTransform();
  // The position in m_UICarpetInfoList is the carpet region index that SetBoardInfo and
  // GetCarpetInfo use. A child that Bind rejects is skipped and takes no index, so with children
  // A, B, C and B rejected, C serves region 1.
  for (int i = 0; i < carpets->ChildCount(); ++i)
    if (BFUIIngameCarpetInfo* info = BFUIIngameCarpetInfo::Bind(*carpets->GetChild(i)->GetGameObject()))
      board->m_UICarpetInfoList.emplace_back(info);
  board->m_CellObjectExHighPanel =
      BFViewTemplates::PartWith<engine::Panel>(root, "MultiRoundOffset/CellObjectExHighPanel");
  board->m_CoverPanel = BFViewTemplates::PartWith<engine::Panel>(root, "MultiRoundOffset/CoverPanel");
  board->m_FocusBlockParent = BFViewTemplates::Part(root, "MultiRoundOffset/CoverPanel/FocusBlockParent");
  board->m_TutorialFocusBlockLockerGroup =
      BFViewTemplates::Part(root, "MultiRoundOffset/CoverPanel/FocusBlockParent/TutorialFocusLockers");
  board->m_TutorialFocusBlockLockerGroup->SetActive(false);
  board->m_LineBarPanel = BFViewTemplates::PartWith<engine::Panel>(root, "MultiRoundOffset/LineBarPanel");
  board->m_AreaLineBarTransform = BFViewTemplates::Part(root, "MultiRoundOffset/LineBarPanel/AreaLineBar");
  board->m_AreaLineBarTransform->SetActive(false);
  board->m_twAreaLineBar =
      BFViewTemplates::PartWith<engine::TweenPosition>(root, "MultiRoundOffset/LineBarPanel/AreaLineBar");
  // Both position tweens start disabled, so neither moves its part until a Play method has given
  // it a start, an end and a duration.
  board->m_twAreaLineBar->SetEnabled(false);
  board->m_twMultiRoundBoardOffsetTransform->SetEnabled(false);
  // Must come after the panels are bound, since it writes to the block panel directly and derives
  // the other depths from it.
  board->SetBlockPenelDepth(0);
}

// Registers the component reader for "UIBoard" before the template file that names it, and the
// carpet templates before both. BindTemplate is handed over as the step that links the parts of
// the loaded object.
void BFUIBoard::RegisterTemplates() {
  BFUIIngameCarpetInfo::RegisterTemplates();
  bf_widgets::RegisterUiComponent("UIBoard", [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
    float frame = 0, margin = 0;
    // Both numbers are required. The component is added only once both were read, so a failed read
    // leaves no half-filled board on the object.
    if (!r.Number("frameInnerSize", frame) || !r.Number("blockClipMargin", margin)) return false;
    auto* board = object.AddComponent<BFUIBoard>();
    board->m_FrameInnerSize = frame;
    board->m_BlockClipMargin = margin;
    return true;
  });
  bf_widgets::RegisterUiTemplateFile(kBoardFile, TemplatePath, BindTemplate);
}

void BFUIBoard::EnsureTemplates() {
  // The resource store itself records whether registration was done, so repeated calls cost one
  // lookup, and a store without the template gets it registered again.
  if (!engine::Engine::Current().GetResources().HasTemplate(TemplatePath)) RegisterTemplates();
}

// The atlas, the creature group templates and the board's own template are made ready before the
// root is instantiated. The result is never null: if the template yields no board component, a
// bare root is bound instead.
BFUIBoard* BFUIBoard::Create(engine::Transform* parent) {
  BFBoardAtlas::Ensure();
  BFUICreatureGroup::EnsureTemplates();
  EnsureTemplates();
  engine::GameObject* root = engine::Object::Instantiate(engine::Resources::Load(TemplatePath));
  BFUIBoard* board = root != nullptr ? root->GetComponent<BFUIBoard>() : nullptr;
  if (board == nullptr) {
    // The file could not be read: every part is made empty (and logged) so the stage still runs.
    if (root != nullptr) engine::Object::Destroy(root);
    root = engine::GameObject::Create("UIBoard");
    BindTemplate(*root);
    board = root->GetComponent<BFUIBoard>();
  }
  root->SetName("UIBoard");
  if (parent != nullptr) {
    // Passing false keeps the root's local position and scale rather than its world placement. The
    // layer is copied from the parent to the root and everything beneath it; without a parent the
    // layer stays as loaded.
    root->GetTransform()->SetParent(parent, false);
    engine::SetLayerRecursive(root, parent->GetGameObject()->Layer());
  }
  return board;
}

void BFUIBoard::Awake() {
  // The null test lets this run before BindTemplate has filled the handle; BindTemplate hides the
  // group itself.
  if (m_TutorialFocusBlockLockerGroup) m_TutorialFocusBlockLockerGroup->SetActive(false);
}

engine::Transform* BFUIBoard::BlockParent() const { return m_BlockParent->GetTransform(); }
engine::Transform* BFUIBoard::BlockHighDepthParent() const { return m_BlockHighDepthParent->GetTransform(); }
engine::Transform* BFUIBoard::CellLowDepthParent() const { return m_CellLowDetphParent->GetTransform(); }

// Removes the grid that holds the corner overlays. The reset handle is what BuildOverlays tests,
// so from then on it returns early and no overlays are built.
void BFUIBoard::DropCellExGrid() {
  if (m_CellExGrid) engine::Object::Destroy(m_CellExGrid.Get());
  m_CellExGrid.Reset();
}

// Keeps bare pointers to both objects, so they must outlive their use here or be dropped through
// Clear. Resetting the extra depth does not move any panel; that takes another SetBlockPenelDepth
// call.
bool BFUIBoard::Initialize(const BFBoardLayout* layout, const BFBoardModel* model) {
  m_Layout = layout;
  m_Model = model;
  m_AddHighBlockDepth = 0;
  return true;
}

// Detaches the board from its data but keeps the views and their lists for the next build. With
// the pointers null, UpdateBlockClip returns at once and the cell height methods fall back to
// kBoardCellSize.
void BFUIBoard::Clear() {
  m_Model = nullptr;
  m_Layout = nullptr;
  for (BFUICellObject* c : m_Cells)
    if (c != nullptr) c->Clear();
  for (BFUICellObjectEx* c : m_CellExs)
    if (c != nullptr) c->Clear();
}

// Forgets the pointers without destroying the objects behind them. The stored grid sizes are left
// as they were, so the getters also compare their index with the list length.
void BFUIBoard::Release() {
  m_Cells.clear();
  m_CellQueue.clear();
  m_Decos.clear();
  m_DecoQueue.clear();
  m_CellExs.clear();
  m_CellExQueue.clear();
}

// Moves each channel from white 30 percent of the way to the mode colour, so a channel of 0
// becomes 0.7 and one of 0.5 becomes 0.85. Alpha passes through unchanged.
engine::Color BFUIBoard::RimColor(engine::Color modeColor) {
  constexpr float kTint = 0.3f;
  return {1.0f + (modeColor.r - 1.0f) * kTint, 1.0f + (modeColor.g - 1.0f) * kTint, 1.0f + (modeColor.b - 1.0f) * kTint,
          modeColor.a};
}

// Counted in rows of the current window, not in pixels; multiply by UICellSizeY for a length.
// Without a model the height is 0.
float BFUIBoard::GetCurrRoundBoardHeight() const {
  return m_Model != nullptr ? static_cast<float>(m_Model->WindowHeight()) : 0.0f;
}

BFUICellObject* BFUIBoard::GetCellObject(int32_t x, int32_t y, bool /*flag*/) const {
  // Each axis is tested on its own because a row-major index wraps: on a board 9 wide, x = 9 and y
  // = 0 would give index 9, which is cell (0,1). Callers rely on the null result when they look
  // past the edge for neighbours.
  if (x < 0 || y < 0 || x >= m_SizeX || y >= m_SizeY) return nullptr;
  const size_t i = static_cast<size_t>(x + y * m_SizeX);
  return i < m_Cells.size() ? m_Cells[i] : nullptr;
}

void BFUIBoard::LateUpdate() { UpdateBlockClip(); }

// Fits the clip area of the two block panels to the model's current window, so blocks outside it
// are cut off. It is redone on each LateUpdate because the window can change and the panels hang
// under the part that scrolls.
void BFUIBoard::UpdateBlockClip() {
  if (m_Layout == nullptr || m_Model == nullptr) return;
  const engine::Vector2 a = m_Layout->GridToWorld(
      m_Layout->CellToGridCorner(static_cast<float>(m_Model->MinX()), static_cast<float>(m_Model->MinY())));
  const engine::Vector2 b = m_Layout->GridToWorld(
      m_Layout->CellToGridCorner(static_cast<float>(m_Model->MaxX()), static_cast<float>(m_Model->MaxY())));
  for (engine::Panel* panel : {m_BlockPanel.Get(), m_HighDepthBlockPanel.Get()}) {
    if (panel == nullptr) continue;
    // The window corners go through world space into each panel's own space, which takes the
    // panel's scroll and the board's fitted scale into account.
    const engine::Vector3 p = panel->GetTransform()->InverseTransformPoint({a.x, a.y, 0});
    const engine::Vector3 q = panel->GetTransform()->InverseTransformPoint({b.x, b.y, 0});
    engine::Panel::Region region;
    region.x = (p.x + q.x) * 0.5f;
    region.y = (p.y + q.y) * 0.5f;
    // The region holds a centre in x and y and a full size in z and w. The absolute value is
    // needed because rows grow downward while local y grows upward. Corners (-100, 200) and (100,
    // -200) with a margin of 5 give centre (0, 0) and size 210 by 410.
    region.z = std::fabs(q.x - p.x) + 2.0f * m_BlockClipMargin;
    region.w = std::fabs(q.y - p.y) + 2.0f * m_BlockClipMargin;
    panel->SetClipRegion(region);
    if (panel->GetClipping() != engine::Clipping::SoftClip) panel->SetClipping(engine::Clipping::SoftClip);
  }
}

// The type selects the source or the destination portal view of the cell. Returns false, with
// nothing played, when the cell is off the board or holds no portal view of that type.
bool BFUIBoard::PlayPortalEffect(BoardCoord cell, CellTypeObjectType type) {
  BFUICellObject* view = GetCellObject(cell.X, cell.Y);
  auto* portal = view != nullptr ? view->GetCellTypeObject<BFUICellTypeObject_Portal>(type) : nullptr;
  if (portal == nullptr) return false;
  portal->PlayPortalEffect();
  return true;
}

// Coordinates here name a corner, not a cell, and run up to and including the board's width and
// height. A 9 by 9 board has 10 by 10 corners.
BFUICellObjectEx* BFUIBoard::GetCellObjectEx(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= m_CellExSizeX || y >= m_CellExSizeY) return nullptr;
  const size_t i = static_cast<size_t>(x + y * m_CellExSizeX);
  return i < m_CellExs.size() ? m_CellExs[i] : nullptr;
}

BFUICellDecorateObject* BFUIBoard::GetCellDecoObject(int32_t x, int32_t y, bool convert) const {
  // With convert false, x and y are first mapped through the layout's ViewColumn and ViewRow; with
  // convert true they are used as they stand. The range test comes after the mapping, so it checks
  // the final position.
  if (!convert) {
    x = BFBoardLayout::ViewColumn(x);
    y = BFBoardLayout::ViewRow(y);
  }
  if (x < 0 || y < 0 || x >= m_DecoSizeX || y >= m_DecoSizeY) return nullptr;
  const size_t i = static_cast<size_t>(x + y * m_DecoSizeX);
  return i < m_Decos.size() ? m_Decos[i] : nullptr;
}

// --- depths ---

void BFUIBoard::SetBlockPenelDepth(int32_t base) {
  const int32_t e = m_AddHighBlockDepth;
  m_BlockPanel->SetDepth(base + 6);
  const int32_t b = m_BlockPanel->Depth();
  SetDepth(m_SupplyPanel.Get(), b + 1);
  // The extra depth lifts the high block, carpet and ex-high panels together and leaves the cover
  // and line bar where they are. At an extra depth of 2 the carpets reach the cover's depth (b +
  // 5), so it has to stay below 2 for the cover to be strictly above them.
  SetDepth(m_HighDepthBlockPanel.Get(), b + 2 + e);
  SetDepth(m_CarpetPanel.Get(), b + 3 + e);
  SetDepth(m_CellObjectExHighPanel.Get(), b + 3 + e);
  SetDepth(m_CoverPanel.Get(), b + 5);
  SetDepth(m_LineBarPanel.Get(), b + 6);
  SetDepth(m_CellExPanel.Get(), b - 2);
  SetDepth(m_DecoPanel.Get(), b - 5);
  SetDepth(m_CellFloorPanel.Get(), base - 8);
  SetDepth(m_CellLowPanel.Get(), base - 6);
}

// Gives the bound panels one shared sorting order, which leaves their depths to decide the order
// among themselves. A panel added to the board needs an entry here as well as in
// SetBlockPenelDepth.
void BFUIBoard::SetSortingOrder(int32_t order) {
  for (engine::Panel* p : {m_LineBarPanel.Get(), m_BlockPanel.Get(), m_HighDepthBlockPanel.Get(), m_CarpetPanel.Get(),
                           m_CellObjectExHighPanel.Get(), m_CellFloorPanel.Get(), m_CellLowPanel.Get(),
                           m_CellExPanel.Get(), m_DecoPanel.Get(), m_SupplyPanel.Get(), m_CoverPanel.Get()})
    if (p != nullptr) p->SetSortingOrder(order);
}

// Covers the floor, low cell, decoration and overlay panels. The block panel has its own switch
// below, so the background can be static while blocks still move.
void BFUIBoard::SetPanelStaticMode(bool on) {
  for (engine::Panel* p : {m_CellFloorPanel.Get(), m_CellLowPanel.Get(), m_DecoPanel.Get(), m_CellExPanel.Get()})
    if (p != nullptr) p->SetStatic(on);
}

void BFUIBoard::SetBlockPanelStaticMode(bool on) { m_BlockPanel->SetStatic(on); }

// --- build ---

void BFUIBoard::SetBoardInfo(const BFStagePlayState* playState, const BFBoardModel& model) {
  if (m_Layout == nullptr) {
    engine::LogError("UIBoard: SetBoardInfo before Initialize; the board stays empty");
    return;
  }
  GetTransform()->SetLocalPosition({0, 0, 0});
  // A board whose window is wider or taller than its frame holds is drawn smaller to fit.
  const float windowW = static_cast<float>((model.MaxX() - model.MinX()) * m_Layout->CellWidth());
  const float windowH = static_cast<float>((model.MaxY() - model.MinY()) * m_Layout->CellHeight());
  // Starts at 1 and only goes down, so a small board is never enlarged. With a limit of 600 and a
  // window 720 wide and 640 high, the width gives 0.833 and the height 0.9375; the smaller one is
  // applied to both axes to keep cells in proportion. A limit of 0 turns fitting off.
  float fit = 1.0f;
  const float limit = m_FrameInnerSize;
  if (limit > 0 && windowW > limit) fit = std::min(fit, limit / windowW);
  if (limit > 0 && windowH > limit) fit = std::min(fit, limit / windowH);
  GetTransform()->SetLocalScale({fit, fit, 1});
  m_MultiRoundBoardOffsetTransform->GetTransform()->SetLocalPosition({0, 0, 0});
  // Static mode is switched off before positions, sprites and parents change. This method does not
  // switch it on again.
  SetPanelStaticMode(false);
  SetBlockPanelStaticMode(false);
  if (model.IsMultiRound()) {
    const float ch = static_cast<float>(m_Layout->CellHeight());
    // The grid is centred on the whole board, so it is shifted until the current round's rows sit
    // in the middle. With 18 rows, 9 per round and cells 80 high, MinY 0 gives -360 and MinY 9
    // gives 360. ScrollPositionOf uses the same formula and has to stay in step with it.
    const float y =
        (static_cast<float>(model.MinY()) - static_cast<float>(model.Height() - model.RowsPerRound()) * 0.5f) * ch;
    m_MultiRoundBoardOffsetTransform->GetTransform()->SetLocalPosition({0, y, 0});
  }
  BuildCells(model);
  BuildOverlays();
  BuildDecorations(playState);
  for (int32_t y = 0; y < m_SizeY; ++y)
    for (int32_t x = 0; x < m_SizeX; ++x) {
      const BFBoardCell* cell = model.GetCell(x, y);
      BFUICellObject* view = GetCellObject(x, y);
      if (view == nullptr) continue;
      // IsShow is the flag that later steps read to tell a usable cell from a hole. A cell missing
      // from the model counts as a hole.
      view->IsShow = cell != nullptr && cell->Usable != CellUsableKind::Unusable;
      view->SetActiveSprite(view->IsShow);
    }
  UpdateCellColorAll();
  CopyCellData(model);
  BuildCellTypes(model);
  for (auto& info : m_UICarpetInfoList)
    if (info) info->SetActive(false);
  // Pairs region i with panel i. All panels were hidden just above, so panels without a region
  // stay hidden, and regions beyond the number of panels get no panel.
  for (int32_t i = 0; i < model.CarpetRegionCount() && i < static_cast<int32_t>(m_UICarpetInfoList.size()); ++i) {
    BFUIIngameCarpetInfo* info = m_UICarpetInfoList[static_cast<size_t>(i)].Get();
    info->SetActive(true);
    info->Initialize(model.GetCarpetRegion(i), *m_Layout);
  }
  UpdateDecoAll();
  // The overlay ranges are half-open and cover the whole corner grid. Passing false for the window
  // makes layers in rows outside the current round count too, so their sprites are ready when the
  // board scrolls.
  UpdateCellIceSprite(0, m_CellExSizeX, 0, m_CellExSizeY, false);
  UpdateCellJamSprite(0, m_CellExSizeX, 0, m_CellExSizeY, false);
  UpdateCellOilSprite(0, m_CellExSizeX, 0, m_CellExSizeY, false);
  UpdateCellGrassSprite(0, m_CellExSizeX, 0, m_CellExSizeY, false);
  m_CantSwapHeight = 0;
  m_twAreaLineBar->SetEnabled(false);
  m_AreaLineBarTransform->SetActive(false);
  // Comes after the builders and UpdateDecoAll because those switch views on without regard to the
  // current window; this call then limits them to the visible rows.
  UpdateCellActive(model.MinY(), model.MaxY());
  if (m_TutorialFocusBlockLockerGroup) m_TutorialFocusBlockLockerGroup->SetActive(false);
}

// Recycles the previous views before resizing. Going from 81 cells to 64 creates nothing and
// leaves 17 inactive views queued for a later, larger board.
void BFUIBoard::BuildCells(const BFBoardModel& model) {
  for (BFUICellObject* c : m_Cells) {
    if (c == nullptr) continue;
    // Parts of a view may hang under other panels, for instance its floor sprite under the floor
    // panel, so they are returned before the view is switched off and queued.
    c->ReturnParentAll();
    c->SetActive(false);
    m_CellQueue.push_back(c);
  }
  m_SizeX = model.Width();
  m_SizeY = model.Height();
  m_Cells.assign(static_cast<size_t>(m_SizeX * m_SizeY), nullptr);
  for (int32_t y = 0; y < m_SizeY; ++y)
    for (int32_t x = 0; x < m_SizeX; ++x) {
      BFUICellObject* view = nullptr;
      if (!m_CellQueue.empty()) {
        view = m_CellQueue.front();
        m_CellQueue.pop_front();
      } else {
        view = BFUICellObject::Create(m_CellGrid->GetTransform());
        // Counts newly created views only; a view taken from the queue does not raise it.
        ++m_CreatedCells;
      }
      view->Initialize(kBoardCellAtlas, "DefaultCell01");
      view->SetParent(m_CellGrid->GetTransform());
      view->SetActive(true);
      m_Cells[static_cast<size_t>(x + y * m_SizeX)] = view;
      const engine::Vector2 p = m_Layout->CellToGridLocal(static_cast<float>(x), static_cast<float>(y));
      view->SetLocalPosition(p.x, p.y, 0);
      view->SetFloorSpriteParent(m_CellFloorPanel->GetTransform());
    }
}

void BFUIBoard::BuildOverlays() {
  // Once the overlay grid has been dropped, the overlay sizes and list stay untouched.
  if (!m_CellExGrid) return;
  for (BFUICellObjectEx* c : m_CellExs) {
    if (c == nullptr) continue;
    c->ReturnParentAll();
    c->SetActive(false);
    m_CellExQueue.push_back(c);
  }
  // Depends on BuildCells having set the cell grid size. Each overlay is placed with
  // CellToGridCorner instead of CellToGridLocal, as one overlay sprite joins the cells around a
  // corner.
  m_CellExSizeX = m_SizeX + 1;
  m_CellExSizeY = m_SizeY + 1;
  m_CellExs.assign(static_cast<size_t>(m_CellExSizeX * m_CellExSizeY), nullptr);
  for (int32_t y = 0; y < m_CellExSizeY; ++y)
    for (int32_t x = 0; x < m_CellExSizeX; ++x) {
      BFUICellObjectEx* view = nullptr;
      if (!m_CellExQueue.empty()) {
        view = m_CellExQueue.front();
        m_CellExQueue.pop_front();
      } else {
        view = BFUICellObjectEx::Create(m_CellExGrid->GetTransform());
      }
      view->Initialize();
      view->SetParent(m_CellExGrid->GetTransform());
      view->SetActive(true);
      m_CellExs[static_cast<size_t>(x + y * m_CellExSizeX)] = view;
      const engine::Vector2 p = m_Layout->CellToGridCorner(static_cast<float>(x), static_cast<float>(y));
      view->SetLocalPosition(p.x, p.y);
    }
}

// Creates or reuses one border piece per cell corner and tints them all alike. Which sprite each
// shows, and whether it shows at all, is decided later by UpdateDecoAll, once the IsShow flags are
// known.
void BFUIBoard::BuildDecorations(const BFStagePlayState* playState) {
  for (BFUICellDecorateObject* d : m_Decos) {
    if (d == nullptr) continue;
    d->ReturnDecoCellParent();
    d->SetActive(false);
    m_DecoQueue.push_back(d);
  }
  m_DecoSizeX = m_SizeX + 1;
  m_DecoSizeY = m_SizeY + 1;
  m_Decos.assign(static_cast<size_t>(m_DecoSizeX * m_DecoSizeY), nullptr);
  const BoardCellColorInfo colours = CellColors();
  // A missing play state counts as Normal. Daily and Hard have colours of their own; any other
  // difficulty uses the base colour, which RimColor then lightens.
  const StageDifficulty difficulty = playState != nullptr ? playState->Difficulty : StageDifficulty::Normal;
  const engine::Color colour = difficulty == StageDifficulty::Daily  ? colours.m_BaseCellDecoColorForDaily
                               : difficulty == StageDifficulty::Hard ? colours.m_BaseCellDecoColorForHard
                                                                     : colours.m_BaseCellDecoColor;
  const engine::Color rim = RimColor(colour);
  for (int32_t y = 0; y < m_DecoSizeY; ++y)
    for (int32_t x = 0; x < m_DecoSizeX; ++x) {
      BFUICellDecorateObject* d = nullptr;
      if (!m_DecoQueue.empty()) {
        d = m_DecoQueue.front();
        m_DecoQueue.pop_front();
      } else {
        d = BFUICellDecorateObject::Create(m_CellDecorateGrid->GetTransform());
      }
      d->Initialize(kBoardCellAtlas, "DefaultCell01");
      d->SetParent(m_CellDecorateGrid->GetTransform());
      d->SetColor(rim);
      d->SetGradient(false);
      m_Decos[static_cast<size_t>(x + y * m_DecoSizeX)] = d;
      const engine::Vector2 p = m_Layout->CellToGridCorner(static_cast<float>(x), static_cast<float>(y));
      d->SetLocalPosition(p.x, p.y);
      // The piece's second sprite goes under the low-depth parent, so it is drawn with the low
      // cell panel while the piece itself stays in the decoration panel.
      d->SetDecoCellParent(m_CellLowDetphParent->GetTransform());
      d->SetActive(true);
    }
}

// Copies what the sprite steps need from the model into the cell views. From here on pipes, belts,
// carpets and masks read the views, so a change to the model alone does not show until the view is
// changed too.
void BFUIBoard::CopyCellData(const BFBoardModel& model) {
  m_InitialSupplyImage = false;
  for (int32_t y = 0; y < m_SizeY; ++y)
    for (int32_t x = 0; x < m_SizeX; ++x) {
      const BFBoardCell* cell = model.GetCell(x, y);
      BFUICellObject* view = GetCellObject(x, y);
      if (cell == nullptr || view == nullptr) continue;
      view->GoalType = cell->Goal;
      view->SupplyImage = cell->SupplyImage;
      view->InitMovingWalkType(cell->MovingWalk, static_cast<MovingWalkFarType>(cell->MovingWalkSide),
                               cell->MovingWalkPrev, cell->MovingWalkNext);
      view->FulldownDirType = cell->FulldownDirType;
      view->SetFulldownCoordInfo(cell->NextFulldownCoord, cell->PrevFulldownCoord);
      // Reached only when the belt has a far type at its end. It follows InitMovingWalkType
      // because that call has just supplied the view with its belt data.
      if (view->MovingWalkFarTypeEnd != MovingWalkFarType::None) view->UpdateMovingWalkDirTypeStart({x, y});
      if (cell->SupplyImage != SupplyImageType::None) m_InitialSupplyImage = true;
      switch (cell->Layer) {
        case CellLayerKind::Ice:
        case CellLayerKind::Pipe:
        case CellLayerKind::Oil:
        case CellLayerKind::Carpet:
        case CellLayerKind::Grass:
          view->SetCellInfo(cell->Layer, cell->LayerHP);
          break;
        case CellLayerKind::Jam:
          // Jam is kept as a flag of its own and does not go through SetCellInfo. That is why its
          // mask tests IsJam and cannot use the check by CellType that oil and grass share.
          view->IsJam = true;
          break;
        default:
          break;
      }
    }
}

// Adds the objects that lie on single cells. It works in separate passes over the board, and the
// pipe, belt and carpet passes look at neighbouring views, so CopyCellData must have filled the
// whole grid first. In each case the object is shown before it is fetched and set up.
void BFUIBoard::BuildCellTypes(const BFBoardModel& model) {
  engine::Transform* high = m_BlockHighDepthParent->GetTransform();
  for (int32_t y = 0; y < m_SizeY; ++y)
    for (int32_t x = 0; x < m_SizeX; ++x) {
      const BFBoardCell* cell = model.GetCell(x, y);
      BFUICellObject* view = GetCellObject(x, y);
      if (cell == nullptr || view == nullptr || cell->Animal == AnimalType::None) continue;
      view->ShowCellTypeObjectType(CellTypeObjectType::Animal);
      auto* animal = view->GetCellTypeObject<BFUICellTypeObject_Animal>(CellTypeObjectType::Animal);
      animal->SetAnimalSprite(BFBoardSpriteNames::AnimalName(cell->Animal, false),
                              BFBoardSpriteNames::AnimalName(cell->Animal, true));
      animal->UpdateAnimalSpriteOffset(cell->Animal);
    }
  BuildFrogRoads(model);
  for (int32_t y = 0; y < m_SizeY; ++y)
    for (int32_t x = 0; x < m_SizeX; ++x) {
      BFUICellObject* view = GetCellObject(x, y);
      if (view == nullptr) continue;
      if (view->CellType == CellLayerKind::Pipe) {
        auto isPipe = [&](BoardCoord c) {
          const BFUICellObject* other = GetCellObject(c.X, c.Y);
          return other != nullptr && other->CellType == CellLayerKind::Pipe;
        };
        // Bit 1 means no pipe follows and bit 2 means none comes before. A middle piece gets 0, a
        // last piece 1, a first piece 2 and a lone piece 3. A neighbour off the board counts as no
        // pipe.
        int32_t mask = 0;
        if (!isPipe(view->NextFulldownCoord)) mask |= 1;
        if (!isPipe(view->PrevFulldownCoord)) mask |= 2;
        view->ShowCellTypeObjectType(CellTypeObjectType::Pipe);
        auto* pipe = view->GetCellTypeObject<BFUICellTypeObject_Pipe>(CellTypeObjectType::Pipe);
        pipe->SetSpriteName(BFBoardSpriteNames::PipeName(static_cast<PipeConnectType>(mask), view->FulldownDirType));
        pipe->SetHighDepthParent(high);
        pipe->UpdateRotation(view->FulldownDirType);
      }
      if (view->MovingWalkType != CellFillKind::None) {
        view->ShowCellTypeObjectType(CellTypeObjectType::MovingWalkFill);
        auto* walk = view->GetCellTypeObject<BFUICellTypeObject_MovingwalkFill>(CellTypeObjectType::MovingWalkFill);
        walk->SetActiveNotFillSprite(view->MovingWalkType == CellFillKind::NotFill);
        walk->SetActiveFillSprite(view->MovingWalkType == CellFillKind::Fill);
        // The shape joins the sides of the next and the previous belt cell, whichever way the belt
        // runs. At (2,3) with next (3,3) and previous (2,2), the mask is 2 | 4 = 6. A link to a
        // distant cell adds no bit, which leaves an open end there.
        const int32_t m = LinkBit({x, y}, view->NextMovingWalkCoord) | LinkBit({x, y}, view->PrevMovingWalkCoord);
        walk->SetMovingWalkSprite(BFBoardSpriteNames::MovingWalkName(m, false));
        walk->SetMovingWalkNorFillSprite(BFBoardSpriteNames::MovingWalkName(m, true));
        walk->SetHighDepthParent(high);
      }
    }
  for (int32_t y = 0; y < m_SizeY; ++y)
    for (int32_t x = 0; x < m_SizeX; ++x) UpdateCarpetType(x, y);
  // Comes after IsShow and FulldownDirType are set on the views. Boards without fall directions
  // get no arrows, and PlayFulldownArrowDirect then finds nothing to play.
  if (model.HasFallDirections()) BuildIndicators(model);
  for (int32_t y = 0; y < m_SizeY; ++y)
    for (int32_t x = 0; x < m_SizeX; ++x) {
      const BFBoardCell* cell = model.GetCell(x, y);
      BFUICellObject* view = GetCellObject(x, y);
      if (cell == nullptr || view == nullptr) continue;
      if (cell->Walls != CellWallKind::None) {
        view->ShowCellTypeObjectType(CellTypeObjectType::Wall);
        auto* wall = view->GetCellTypeObject<BFUICellTypeObject_Wall>(CellTypeObjectType::Wall);
        wall->SetHighDepthParent(high);
        wall->UpdateWallType(cell->Walls);
      }
      if (cell->Portal != PortalRole::None) {
        const CellTypeObjectType type =
            cell->Portal == PortalRole::Src ? CellTypeObjectType::PortalSrc : CellTypeObjectType::PortalDest;
        view->ShowCellTypeObjectType(type);
        auto* portal = view->GetCellTypeObject<BFUICellTypeObject_Portal>(type);
        portal->UpdateRotation(view->FulldownDirType);
        portal->SetHighDepthParent(high);
      }
      if (view->SupplyImage != SupplyImageType::None) {
        view->ShowCellTypeObjectType(CellTypeObjectType::GenSprite);
        auto* gen = view->GetCellTypeObject<BFUICellTypeObject_GenSprite>(CellTypeObjectType::GenSprite);
        // The supply image goes to the supply panel, one depth above the blocks, unlike the walls
        // and portals, which go to the high-depth parent.
        gen->SetHighDepthParent(m_SupplyPanel->GetTransform());
        gen->SetSpriteName(BFBoardSpriteNames::SupplyImageName(view->SupplyImage));
        gen->UpdateGenSpriteRotation(view->FulldownDirType);
      }
    }
}

void BFUIBoard::BuildFrogRoads(const BFBoardModel& model) {
  for (int32_t i = 0; i < model.RailroadPathCount(); ++i) {
    const BFRailroadPath* path = model.GetRailroadPath(i);
    if (path == nullptr || path->Frog == nullptr) continue;
    const int32_t n = path->PointCount();
    // The track starts at the frog's current place on the path. A position not found on the path
    // becomes index 0, so the whole track is then drawn.
    const int32_t c = std::max(0, path->IndexOf(path->Frog->Position.X, path->Frog->Position.Y));
    // Joins the sides on which the given path points lie: left 1, right 2, up 4, down 8. For point
    // (3,4) with neighbours (2,4) and (3,5) this gives 1 | 8 = 9. An index outside the path is
    // skipped, so -1 can stand for no neighbour.
    auto maskOf = [&](int32_t e, int32_t a, int32_t b) {
      int32_t mask = 0;
      const BoardCoord p = path->GetPoint(e);
      for (int32_t k : {a, b}) {
        if (k < 0 || k >= n) continue;
        const BoardCoord q = path->GetPoint(k);
        if (q.X < p.X) mask |= 1;
        if (q.X > p.X) mask |= 2;
        if (q.Y < p.Y) mask |= 4;
        if (q.Y > p.Y) mask |= 8;
      }
      return mask;
    };
    for (int32_t e = 0; e < n; ++e) {
      const BoardCoord p = path->GetPoint(e);
      BFUICellObject* view = GetCellObject(p.X, p.Y);
      if (view == nullptr) continue;
      view->ShowCellTypeObjectType(CellTypeObjectType::FrogRoad);
      auto* road = view->GetCellTypeObject<BFUICellTypeObject_FrogRoad>(CellTypeObjectType::FrogRoad);
      // The frog's point is tested first, so a frog on the last point gets the First piece, not
      // the Last one.
      const RailroadEndType end = e == c       ? RailroadEndType::First
                                  : e == n - 1 ? RailroadEndType::Last
                                               : RailroadEndType::Normal;
      std::string name = BFBoardSpriteNames::RailroadName(maskOf(e, e - 1, e + 1), end);
      // A frog partway along the path has hidden track behind it, so its piece is chosen again
      // from the next point alone. Otherwise it would show a rail leading back into an empty cell.
      if (e == c && c > 0 && e < n - 1)
        name = BFBoardSpriteNames::RailroadName(maskOf(e, c + 1, -1), RailroadEndType::First);
      road->SetRailOffSpriteName(name);
      road->SetNearCoordInfo(e > 0 ? path->GetPoint(e - 1) : BoardCoord::None(),
                             e + 1 < n ? path->GetPoint(e + 1) : BoardCoord::None());
      road->SetHighDepthParent(m_BlockHighDepthParent->GetTransform());
      // Points the frog has already passed are still given their sprite and neighbour coordinates,
      // and are then hidden.
      if (e < c) view->HideCellTypeObjectType(CellTypeObjectType::FrogRoad);
      if (e == c) road->SetActiveFloorSprite(true);
    }
  }
}

// Works in three passes: give each shown cell an arrow, number the arrows along each supply path,
// then hand the highest number to all of them. That last pass needs the maximum over all paths, so
// it cannot be merged with the numbering.
void BFUIBoard::BuildIndicators(const BFBoardModel& model) {
  for (int32_t y = 0; y < m_SizeY; ++y)
    for (int32_t x = 0; x < m_SizeX; ++x) {
      const BFBoardCell* cell = model.GetCell(x, y);
      BFUICellObject* view = GetCellObject(x, y);
      if (cell == nullptr || view == nullptr || !view->IsShow) continue;
      // The arrow shape combines this cell's own fall direction with that of the cell it falls
      // into. Where no cell follows, the outgoing part stands alone.
      int32_t dirType = BFBoardSpriteNames::IndicatorOutBit(cell->FulldownDirType);
      if (const BFBoardCell* next = model.GetNextCell(cell))
        dirType += BFBoardSpriteNames::IndicatorInBit(next->FulldownDirType);
      view->ShowCellTypeObjectType(CellTypeObjectType::Indicator);
      auto* arrow = view->GetCellTypeObject<BFUICellTypeObject_Indicator>(CellTypeObjectType::Indicator);
      arrow->UpdateUIType(dirType);
      // Cells with an odd x + y start half a step off, so direct neighbours alternate in a
      // checkerboard pattern.
      arrow->SetStartByHalfIndex((x + y) % 2 == 1);
      arrow->SetHighDepthParent(m_BlockHighDepthParent->GetTransform());
    }
  // Number each supply path so its arrows light one after another. Bad stage data can make a
  // fall path loop; the walk never takes more steps than the board has cells.
  int32_t maxIndex = 0;
  const int32_t bound = m_SizeX * m_SizeY;
  for (int32_t y = 0; y < m_SizeY; ++y)
    for (int32_t x = 0; x < m_SizeX; ++x) {
      const BFBoardCell* cell = model.GetCell(x, y);
      if (cell == nullptr || cell->SupplyType == CellSupplyType::None) continue;
      int32_t index = 0;
      // A supply path of four plain cells gets delays 0, 1, 2, 3 and a maximum of 3. The walk
      // stops before another supply cell, which starts a count of its own, and before a portal
      // cell further down the path. Where two paths share cells, the path walked later sets the
      // delay.
      for (int32_t steps = 0; cell != nullptr && steps < bound; ++steps) {
        if (BFUICellObject* view = GetCellObject(cell->Position.X, cell->Position.Y))
          if (auto* arrow = view->GetCellTypeObject<BFUICellTypeObject_Indicator>(CellTypeObjectType::Indicator))
            arrow->SetDelay(index);
        maxIndex = std::max(maxIndex, index);
        cell = model.GetNextCell(cell);
        if (cell == nullptr || cell->SupplyType != CellSupplyType::None) break;
        ++index;
        if (cell->Portal != PortalRole::None) break;
      }
    }
  for (BFUICellObject* view : m_Cells)
    if (view != nullptr)
      if (auto* arrow = view->GetCellTypeObject<BFUICellTypeObject_Indicator>(CellTypeObjectType::Indicator))
        arrow->SetIndicatorDurationFactor(maxIndex);
}

// --- rows and colours ---

void BFUIBoard::UpdateCellActive(int32_t top, int32_t bottom) {
  for (int32_t y = 0; y < m_SizeY; ++y)
    for (int32_t x = 0; x < m_SizeX; ++x)
      if (BFUICellObject* c = GetCellObject(x, y)) {
        // Cells get one spare row on both sides of the window. For rows 9 to 18 of a taller board,
        // cell rows 8 to 18 stay on, so a neighbouring row is there when the scroll begins.
        const bool on = top - 1 <= y && y <= bottom;
        c->SetActive(on);
        c->SetActiveHighDepth(on);
        if (engine::Sprite* floor = c->FloorSprite()) floor->GetGameObject()->SetActive(on);
      }
  for (int32_t y = 0; y < m_CellExSizeY; ++y)
    for (int32_t x = 0; x < m_CellExSizeX; ++x)
      if (BFUICellObjectEx* c = GetCellObjectEx(x, y)) {
        // Corners need no spare row: a window of 9 rows has 10 corner lines, and both ends of the
        // range are included.
        const bool on = top <= y && y <= bottom;
        c->SetActive(on);
        c->SetActiveHighDepth(on);
      }
  for (int32_t y = 0; y < m_DecoSizeY; ++y)
    for (int32_t x = 0; x < m_DecoSizeX; ++x)
      if (BFUICellDecorateObject* d = GetCellDecoObject(x, y)) {
        const bool on = top <= y && y <= bottom;
        d->SetActive(on);
        d->SetEnableDecoCellSprite(on);
        // The second sprite is switched off where it has no name. UpdateDecoAll sets that name and
        // therefore has to run first.
        d->DecoCellSprite()->GetGameObject()->SetActive(on && !d->DecoCellSprite()->SpriteName().empty());
      }
}

void BFUIBoard::UpdateCellColorAll() {
  const BoardCellColorInfo colours = CellColors();
  for (int32_t y = 0; y < m_SizeY; ++y)
    for (int32_t x = 0; x < m_SizeX; ++x)
      if (BFUICellObject* c = GetCellObject(x, y))
        c->SetSpriteColor((x + y) % 2 == 0 ? colours.m_CellColorMine : colours.m_CellColorOther);
  for (BFUICellDecorateObject* d : m_Decos)
    if (d != nullptr) d->SetDecoCellSpriteColor(colours.m_CellColorMine);
  if (m_Model != nullptr)
    UpdateCellGradiantColor(0, 0, static_cast<float>(m_Model->MinY()), static_cast<float>(m_Model->MaxY()));
}

// Spreads one gradient from row `from` to row `to` over the separate cell sprites. The bounds are
// floats so that the gradient can glide with a scroll between whole rows. The first two parameters
// are not used.
void BFUIBoard::UpdateCellGradiantColor(int32_t /*left*/, int32_t /*right*/, float from, float to) {
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  const engine::Color top = p != nullptr ? p->m_CellGradientColorTop : engine::Color::White();
  const engine::Color bottom = p != nullptr ? p->m_CellGradientColorBottom : engine::Color::White();
  // An empty span would divide by zero: the whole board then takes the top colour.
  const float span = to - from;
  auto mix = [&](float t) {
    // Rows above the span take the pure top colour and rows below it the pure bottom colour, so
    // colours never run past the two ends.
    t = std::clamp(t, 0.0f, 1.0f);
    return engine::Color(top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                         top.a + (bottom.a - top.a) * t);
  };
  for (int32_t y = 0; y < m_SizeY; ++y) {
    const float t0 = span != 0.0f ? (static_cast<float>(y) - from) / span : 0.0f;
    // The lower edge of a row has the same value as the upper edge of the next, which hides the
    // seam. For a span from 0 to 9, row 0 runs from 0 to 1/9 and row 8 from 8/9 to 1.
    const float t1 = span != 0.0f ? (static_cast<float>(y) - from + 1.0f) / span : 0.0f;
    for (int32_t x = 0; x < m_SizeX; ++x)
      if (BFUICellObject* c = GetCellObject(x, y)) c->SetGradientColor(mix(t0), mix(t1));
  }
}

void BFUIBoard::UpdateDecoAll() {
  for (int32_t y = 0; y < m_DecoSizeY; ++y)
    for (int32_t x = 0; x < m_DecoSizeX; ++x) {
      BFUICellDecorateObject* d = GetCellDecoObject(x, y);
      if (d == nullptr) continue;
      // A mask of 0 means that all cells around the corner are present, so no border is drawn
      // there. The window is ignored: a row hidden by the current round is not a board edge.
      const int32_t c = GetCellBlockNotExistType(x, y, false);
      d->SetInfo(kBoardCellAtlas, BFBoardSpriteNames::DecoName(c));
      d->SetActive(c != 0);
      d->SetActiveSprite(c != 0);
      // Some masks have no low sprite and give an empty name. The name is then cleared as well,
      // because a reused piece could keep the last board's sprite and UpdateCellActive tests the
      // name.
      const std::string low = c != 0 ? BFBoardSpriteNames::DecoLowName(c) : std::string();
      d->SetActiveDecoCellSprite(!low.empty());
      if (!low.empty())
        d->SetDecoCellSprite(kBoardCellAtlas, low);
      else
        d->SetDecoCellSprite(kBoardCellAtlas, "");
    }
}

// --- masks ---

bool BFUIBoard::Lacks(int32_t cx, int32_t cy, bool window) const {
  return window && (m_Model == nullptr || !m_Model->IsInWindow(cx, cy));
}

// Like the mask methods below, it sets a bit for each cell around the corner that lacks the thing
// being drawn. Cells off the board count as lacking, which closes the shape along the edge.
int32_t BFUIBoard::GetCellBlockNotExistType(int32_t x, int32_t y, bool window) const {
  return BFBoardSpriteNames::CornerMask(x, y, [&](int32_t cx, int32_t cy) {
    const BFUICellObject* c = GetCellObject(cx, cy);
    return c == nullptr || !c->IsShow || Lacks(cx, cy, window);
  });
}

// The level is passed on to IsExistCellIce, so the two ice levels get separate masks and can have
// different outlines at the same corner.
int32_t BFUIBoard::GetCellIceNotExistType(int32_t x, int32_t y, bool window, int32_t level) const {
  return BFBoardSpriteNames::CornerMask(x, y, [&](int32_t cx, int32_t cy) {
    const BFUICellObject* c = GetCellObject(cx, cy);
    return c == nullptr || !c->IsExistCellIce(level) || Lacks(cx, cy, window);
  });
}

int32_t BFUIBoard::GetCellNotExistTypeJam(int32_t x, int32_t y, bool window) const {
  return BFBoardSpriteNames::CornerMask(x, y, [&](int32_t cx, int32_t cy) {
    const BFUICellObject* c = GetCellObject(cx, cy);
    return c == nullptr || !c->IsJam || Lacks(cx, cy, window);
  });
}

int32_t BFUIBoard::GetCellNotExistTypeByCellType(int32_t x, int32_t y, bool window, CellLayerKind layer) const {
  return BFBoardSpriteNames::CornerMask(x, y, [&](int32_t cx, int32_t cy) {
    const BFUICellObject* c = GetCellObject(cx, cy);
    return c == nullptr || c->CellType != layer || Lacks(cx, cy, window);
  });
}

// The sense is reversed here: a focused, usable cell counts as lacking the locker. The cover
// therefore spreads over everything else, cells off the board included, and leaves holes over the
// focused cells.
int32_t BFUIBoard::GetTutorialFocusBlockNotExistType(const std::vector<BoardCoord>& focus, int32_t x, int32_t y) const {
  return BFBoardSpriteNames::CornerMask(x, y, [&](int32_t cx, int32_t cy) {
    const BFUICellObject* c = GetCellObject(cx, cy);
    return c != nullptr && c->IsShow && std::find(focus.begin(), focus.end(), BoardCoord{cx, cy}) != focus.end();
  });
}

// Looks left and right only, so carpet rows do not join vertically. Left gives 1 and right 2: a
// lone tile gets 0, a tile between two others 3, and the left end of a row 2.
CarpetConnectType BFUIBoard::GetCarpetConnectTypeByCellType(int32_t x, int32_t y, CellLayerKind layer) const {
  int32_t mask = 0;
  const BFUICellObject* l = GetCellObject(x - 1, y);
  const BFUICellObject* r = GetCellObject(x + 1, y);
  if (l != nullptr && l->CellType == layer) mask |= 1;
  if (r != nullptr && r->CellType == layer) mask |= 2;
  return static_cast<CarpetConnectType>(mask);
}

// Shared refresh for all corner overlays. The mask function says which cells around a corner lack
// the layer; the range is half-open, and corners outside the grid are skipped.
template <class LacksFn>
void BFUIBoard::UpdateOverlay(int32_t x0, int32_t x1, int32_t y0, int32_t y1, CellTypeObjectExType type,
                              std::string_view prefix, LacksFn&& mask) {
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) {
      BFUICellObjectEx* view = GetCellObjectEx(x, y);
      if (view == nullptr) continue;
      const int32_t m = mask(x, y);
      // All four bits set means no cell at this corner has the layer, so the overlay is hidden. A
      // mask of 0 is the opposite case, a corner fully covered, and still needs its sprite.
      if (m == 15) {
        view->HideCellTypeObjectType(type);
        continue;
      }
      view->ShowCellTypeObjectType(type);
      BFUICellTypeObjectEx* v = view->FindCellTypeObject(type);
      // Ice objects take an atlas together with the name, so they need their own call; the other
      // overlay types set the name alone.
      if (auto* ice = dynamic_cast<BFUICellTypeObjectEx_Ice*>(v))
        ice->SetIceSpriteName(kBoardCellAtlas, BFBoardSpriteNames::OverlayName(prefix, m));
      else
        v->SetSpriteName(BFBoardSpriteNames::OverlayName(prefix, m));
      v->SetHighDepthParent(m_CellLowDetphParent->GetTransform());
    }
}

// Refreshes both ice levels over the same corners. After a change at cell (x, y), the corners x to
// x + 1 and y to y + 1 are affected, which means passing x, x + 2, y, y + 2.
void BFUIBoard::UpdateCellIceSprite(int32_t x0, int32_t x1, int32_t y0, int32_t y1, bool window) {
  UpdateOverlay(x0, x1, y0, y1, CellTypeObjectExType::Ice, "Ice",
                [&](int32_t x, int32_t y) { return GetCellIceNotExistType(x, y, window, 1); });
  UpdateOverlay(x0, x1, y0, y1, CellTypeObjectExType::Ice2, "Ice2",
                [&](int32_t x, int32_t y) { return GetCellIceNotExistType(x, y, window, 2); });
}

void BFUIBoard::UpdateCellJamSprite(int32_t x0, int32_t x1, int32_t y0, int32_t y1, bool window) {
  UpdateOverlay(x0, x1, y0, y1, CellTypeObjectExType::Jam, "Jam",
                [&](int32_t x, int32_t y) { return GetCellNotExistTypeJam(x, y, window); });
}

void BFUIBoard::UpdateCellOilSprite(int32_t x0, int32_t x1, int32_t y0, int32_t y1, bool window) {
  UpdateOverlay(x0, x1, y0, y1, CellTypeObjectExType::Oil, "Oil",
                [&](int32_t x, int32_t y) { return GetCellNotExistTypeByCellType(x, y, window, CellLayerKind::Oil); });
}

void BFUIBoard::UpdateCellGrassSprite(int32_t x0, int32_t x1, int32_t y0, int32_t y1, bool window) {
  UpdateOverlay(x0, x1, y0, y1, CellTypeObjectExType::Grass, "Grass", [&](int32_t x, int32_t y) {
    return GetCellNotExistTypeByCellType(x, y, window, CellLayerKind::Grass);
  });
}

// Does nothing on a cell without carpet, and does not hide a carpet shown earlier. The tile
// depends on its left and right neighbours, so a cell that gains or loses carpet also calls for an
// update at x - 1 and x + 1.
void BFUIBoard::UpdateCarpetType(int32_t x, int32_t y) {
  BFUICellObject* view = GetCellObject(x, y);
  if (view == nullptr || view->CellType != CellLayerKind::Carpet) return;
  if (!view->IsShowCellTypeObjectType(CellTypeObjectType::Carpet))
    view->ShowCellTypeObjectType(CellTypeObjectType::Carpet);
  auto* carpet = view->GetCellTypeObject<BFUICellTypeObject_Carpet>(CellTypeObjectType::Carpet);
  carpet->UpdateDepth(y);
  carpet->SetCarpetSpriteName(
      BFBoardSpriteNames::CarpetTileName(GetCarpetConnectTypeByCellType(x, y, CellLayerKind::Carpet), false));
}

// The same refresh with the rolling version of the tile name. The connection is worked out once,
// so that the sprite and the roll animation agree on which sides are joined.
void BFUIBoard::UpdateCarpetTypeWithAnimation(int32_t x, int32_t y, bool flip) {
  BFUICellObject* view = GetCellObject(x, y);
  if (view == nullptr || view->CellType != CellLayerKind::Carpet) return;
  if (!view->IsShowCellTypeObjectType(CellTypeObjectType::Carpet))
    view->ShowCellTypeObjectType(CellTypeObjectType::Carpet);
  auto* carpet = view->GetCellTypeObject<BFUICellTypeObject_Carpet>(CellTypeObjectType::Carpet);
  carpet->UpdateDepth(y);
  const CarpetConnectType connect = GetCarpetConnectTypeByCellType(x, y, CellLayerKind::Carpet);
  carpet->SetCarpetSpriteName(BFBoardSpriteNames::CarpetTileName(connect, true));
  carpet->PlayRoll(connect, flip);
}

void BFUIBoard::ShowTutorialFocusLockerAll(const std::vector<BoardCoord>& focus) {
  UpdateOverlay(0, m_CellExSizeX, 0, m_CellExSizeY, CellTypeObjectExType::TutorialLocker, "White",
                [&](int32_t x, int32_t y) { return GetTutorialFocusBlockNotExistType(focus, x, y); });
  for (BFUICellObjectEx* view : m_CellExs)
    if (view != nullptr)
      if (BFUICellTypeObjectEx* v = view->FindCellTypeObject(CellTypeObjectExType::TutorialLocker))
        v->SetHighDepthParent(m_FocusBlockParent->GetTransform());
  m_TutorialFocusBlockLockerGroup->SetActive(true);
}

void BFUIBoard::HideTutorialFocusLockerAll() {
  for (BFUICellObjectEx* view : m_CellExs)
    if (view != nullptr) view->HideCellTypeObjectType(CellTypeObjectExType::TutorialLocker);
  m_TutorialFocusBlockLockerGroup->SetActive(false);
}

// --- multi-round scroll, supply images, arrows, area line bar ---

engine::Vector3 BFUIBoard::ScrollPositionOf(const BFBoardModel& model) const {
  const float ch =
      m_Layout != nullptr ? static_cast<float>(m_Layout->CellHeight()) : static_cast<float>(kBoardCellSize);
  return {0, (static_cast<float>(model.MinY()) - static_cast<float>(model.Height() - model.RowsPerRound()) * 0.5f) * ch,
          0};
}

engine::Vector3 BFUIBoard::MultiRoundOffset() const {
  return m_MultiRoundBoardOffsetTransform->GetTransform()->LocalPosition();
}

void BFUIBoard::PlayMultiRoundBoardDirect(const BFBoardModel& model, const engine::AnimationCurve& curve,
                                          float duration) {
  PlayMultiRoundBoardDirect(ScrollPositionOf(model), curve, duration);
}

void BFUIBoard::PlayMultiRoundBoardDirect(engine::Vector3 target, const engine::AnimationCurve& curve, float duration) {
  engine::TweenPosition* t = m_twMultiRoundBoardOffsetTransform.Get();
  t->SetCurve(curve);
  t->SetDuration(duration);
  // Starts from the present offset, so a scroll begun while another is running carries on without
  // a jump. The end points are set before ResetToBeginning so that the tween restarts with the new
  // values.
  t->SetFrom(MultiRoundOffset());
  t->SetTo(target);
  t->SetStyle(engine::TweenStyle::Once);
  t->ResetToBeginning();
  t->PlayForward();
}

void BFUIBoard::SettingForMultiRoundMoveToStart(int32_t rows) {
  const float ch =
      m_Layout != nullptr ? static_cast<float>(m_Layout->CellHeight()) : static_cast<float>(kBoardCellSize);
  // The offset is set outright, not added to the current one: 9 rows of 80 put the board at y =
  // 720. The supply images are made transparent for the move, and ShowSupplyImageAll brings them
  // back.
  m_MultiRoundBoardOffsetTransform->GetTransform()->SetLocalPosition({0, ch * static_cast<float>(rows), 0});
  for (BFUICellObject* c : m_Cells)
    if (c != nullptr)
      if (auto* gen = c->GetCellTypeObject<BFUICellTypeObject_GenSprite>(CellTypeObjectType::GenSprite))
        gen->SetGenGroupAlpha(0.0f);
}

// Returns null for an index without a panel, so the carpet calls below ignore regions that have
// none. The two position and size getters answer with a zero vector in that case.
BFUIIngameCarpetInfo* BFUIBoard::GetCarpetInfo(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(m_UICarpetInfoList.size())
             ? m_UICarpetInfoList[static_cast<size_t>(index)].Get()
             : nullptr;
}

void BFUIBoard::HideCarpet(int32_t index) {
  if (BFUIIngameCarpetInfo* info = GetCarpetInfo(index)) info->SetActive(false);
}

void BFUIBoard::IncCarpetMissionIconObjectCount(int32_t carpet, int32_t icon) {
  if (BFUIIngameCarpetInfo* info = GetCarpetInfo(carpet)) info->IncMissionIconObjectCount(icon);
}

engine::Vector3 BFUIBoard::GetCarpetMissionIconObjectWorldPos(int32_t carpet, int32_t icon) const {
  const BFUIIngameCarpetInfo* info = GetCarpetInfo(carpet);
  return info != nullptr ? info->GetMissionIconObjectWorldPos(icon) : engine::Vector3{0, 0, 0};
}

engine::Vector3 BFUIBoard::GetCarpetMissionIconSize(int32_t carpet, int32_t icon) const {
  const BFUIIngameCarpetInfo* info = GetCarpetInfo(carpet);
  return info != nullptr ? info->GetMissionIconSize(icon) : engine::Vector3{0, 0, 0};
}

// Stores references to backgrounds that live outside this board; the two setters below do nothing
// while their object is not set.
void BFUIBoard::SetMultiLineBGs(engine::GameObject* top, engine::GameObject* bottom) {
  m_MultiLineBGTop = top;
  m_MultiLineBGBottom = bottom;
}

void BFUIBoard::SetActiveMultiLineBGTop(bool on) {
  if (engine::GameObject* bg = m_MultiLineBGTop.Get()) bg->SetActive(on);
}

void BFUIBoard::SetActiveMultiLineBGBottom(bool on) {
  if (engine::GameObject* bg = m_MultiLineBGBottom.Get()) bg->SetActive(on);
}

int32_t BFUIBoard::UICellSizeY() const { return m_Layout != nullptr ? m_Layout->CellHeight() : kBoardCellSize; }

// Call this while the board scrolls, to keep the gradient fixed to the window and not to the rows.
void BFUIBoard::MovingCellGradientColor() {
  if (m_Model == nullptr || m_Layout == nullptr || m_Layout->CellHeight() == 0) return;
  // Turns the scroll formula around to find the top row, fractions included. With 18 rows, 9 per
  // round and cells 80 high, an offset of -360 gives row 0, and 0, halfway through the scroll,
  // gives row 4.5.
  const float a = MultiRoundOffset().y / static_cast<float>(m_Layout->CellHeight()) +
                  static_cast<float>(m_Model->Height() - m_Model->RowsPerRound()) * 0.5f;
  UpdateCellGradiantColor(0, 0, a, a + static_cast<float>(m_Model->WindowHeight()));
}

bool BFUIBoard::IsExistSupplyImageType() const {
  for (const BFUICellObject* c : m_Cells)
    if (c != nullptr && c->SupplyImage != SupplyImageType::None) return true;
  return false;
}

// The change is immediate, since the duration is not used. Cells whose supply image was cleared by
// HideSupplyImageAll are passed over.
void BFUIBoard::ShowSupplyImageAll(float /*duration*/) {
  for (BFUICellObject* c : m_Cells)
    if (c != nullptr && c->SupplyImage != SupplyImageType::None)
      if (auto* gen = c->GetCellTypeObject<BFUICellTypeObject_GenSprite>(CellTypeObjectType::GenSprite))
        gen->SetGenGroupAlpha(1.0f);
}

void BFUIBoard::HideSupplyImageAll(float /*duration*/) {
  for (BFUICellObject* c : m_Cells) {
    if (c == nullptr || c->SupplyImage == SupplyImageType::None) continue;
    if (auto* gen = c->GetCellTypeObject<BFUICellTypeObject_GenSprite>(CellTypeObjectType::GenSprite))
      gen->SetGenGroupAlpha(0.0f);
    // Clearing the type makes the hiding lasting: IsExistSupplyImageType then returns false and
    // ShowSupplyImageAll finds nothing until the board data is copied again.
    c->SupplyImage = SupplyImageType::None;
  }
}

void BFUIBoard::PlayFulldownArrowDirect() {
  for (BFUICellObject* c : m_Cells)
    if (c != nullptr && c->IsShowCellTypeObjectType(CellTypeObjectType::Indicator))
      c->GetCellTypeObject<BFUICellTypeObject_Indicator>(CellTypeObjectType::Indicator)->PlayAnimation();
}

// Places the bar without animation. Zero lines hides the bar and leaves the stored height alone;
// any other value is stored first, because the target position is worked out from it.
void BFUIBoard::InitAreaLineBarHeight(int32_t lines) {
  if (lines == 0) {
    m_twAreaLineBar->SetEnabled(false);
    m_AreaLineBarTransform->SetActive(false);
    return;
  }
  m_CantSwapHeight = lines;
  m_AreaLineBarTransform->SetActive(true);
  m_AreaLineBarTransform->GetTransform()->SetLocalPosition({0, AreaLineBarTargetY(), 0});
}

float BFUIBoard::AreaLineBarTargetY() const {
  const float ch =
      m_Layout != nullptr ? static_cast<float>(m_Layout->CellHeight()) : static_cast<float>(kBoardCellSize);
  // The bar sits at the board's bottom edge and rises by the rows the line decreasers took.
  return -static_cast<float>(m_SizeY) * 0.5f * ch + ch * static_cast<float>(m_CantSwapHeight);
}

// Despite the name, lines is the new total and replaces the old one. The bar moves from where it
// stands now, so a call during a running move continues smoothly. Without the tuning asset the
// tween keeps the curve it had.
void BFUIBoard::IncAndPlayCantSwapbleHeight(int32_t lines, float duration, float delay) {
  m_CantSwapHeight = lines;
  m_AreaLineBarTransform->SetActive(true);
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  engine::TweenPosition* t = m_twAreaLineBar.Get();
  if (p != nullptr) t->SetCurve(p->m_AreaLineAnimCurveNormal);
  t->SetDuration(duration);
  t->SetDelay(delay);
  t->SetFrom(m_AreaLineBarTransform->GetTransform()->LocalPosition());
  t->SetTo({0, AreaLineBarTargetY(), 0});
  t->SetStyle(engine::TweenStyle::Once);
  t->ResetToBeginning();
  t->PlayForward();
}

// Starts the same move and then swaps in another curve and, if asked, a lower end point. Both
// changes follow at once in the same call, and m_CantSwapHeight must already hold the new total
// because the end point is computed again.
void BFUIBoard::DecAndPlayCantSwapbleHeight(int32_t lines, float duration, float delay, bool addHidden) {
  IncAndPlayCantSwapbleHeight(lines, duration, delay);
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  if (p != nullptr) m_twAreaLineBar->SetCurve(p->m_AreaLineAnimCurveDecLine);
  if (addHidden) m_twAreaLineBar->SetTo({0, AreaLineBarTargetY() + HiddenAreaLineBarY(), 0});
}

// The distance from the board's lower edge to one cell below the screen, as a negative y. With a
// root height of 1280 and a window of 9 rows of 80, it is -(640 - 360 + 80) = -360.
float BFUIBoard::HiddenAreaLineBarY() const {
  const float ch =
      m_Layout != nullptr ? static_cast<float>(m_Layout->CellHeight()) : static_cast<float>(kBoardCellSize);
  const auto* root = GetComponentInParent<engine::UIRoot>(true);
  // Off any screen nothing lies below the board.
  if (root == nullptr) return 0.0f;
  const float rootHeight = static_cast<float>(root->ActiveHeight());
  const float window =
      m_Model != nullptr ? static_cast<float>(m_Model->MaxY() - m_Model->MinY()) : static_cast<float>(m_SizeY);
  return -(rootHeight * 0.5f - std::abs(window * 0.5f * ch) + ch);
}

// Converts that distance into whole rows and drops the fraction: 360 over a cell height of 80 is
// 4.5, which gives 4.
int32_t BFUIBoard::GetHideLocalPosYToLineCountY() const {
  const float ch =
      m_Layout != nullptr ? static_cast<float>(m_Layout->CellHeight()) : static_cast<float>(kBoardCellSize);
  // A zero cell height hides no rows.
  return ch > 0.0f ? static_cast<int32_t>(std::abs(HiddenAreaLineBarY() / ch)) : 0;
}

void BFUIBoard::PlayBoardAnimation(BoardAnimationType /*type*/) {
  // The "Scale" and "EarthQuake" clips belong to the board's template; the stand-in board has
  // no clips, so the shake is left to the effects.
}
