#pragma once
// The root of a stage board's widget tree: the pooled grids of cell views, corner overlays and
// corner decorations under the blocks, the board panels and their depths, the active rows, the
// cell colours, the multi-round scroll and the tutorial cover. Its tree is the template file
// "ui/board/board.json"; the views are built from the board layout and the model when a stage
// starts, and the presentation handlers reach them through it.
#include "engine/core/game_object.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_cell_object.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class Panel;
class TweenPosition;
}  // namespace engine
class BFBoardLayout;
class BFBoardModel;
class BFStagePlayState;
class BFUIIngameCarpetInfo;

enum class BoardAnimationType : int32_t { Scale = 0, EarthQuake = 1 };

class BFUIBoard : public engine::Cloneable<BFUIBoard> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Ingame/UIBoard";
  // Pixels of the screen's board frame a board's window may fill (the frame less its rim); a
  // larger window is scaled down to it. 0: no limit.
  float m_FrameInnerSize = 0;
  // Pixels beyond the window's edge the block panels still draw: a block on the edge row bounces
  // a little out.
  float m_BlockClipMargin = 0;
  // The board's template (and the carpet panels' it holds); registering again is harmless.
  static void RegisterTemplates();
  static void EnsureTemplates();
  // A copy of the board's template under `parent` (a scene root when null).
  static BFUIBoard* Create(engine::Transform* parent);
  // The rim's tint for a mode's decoration colour: the rim is drawn in wood, the colour only
  // warms or cools it.
  static engine::Color RimColor(engine::Color modeColor);

  bool Initialize(const BFBoardLayout* layout, const BFBoardModel* model);
  // The play state gives the stage difficulty (decoration colour) and its flags; may be null.
  void SetBoardInfo(const BFStagePlayState* playState, const BFBoardModel& model);
  void Clear();
  void Release();
  void SetActive(bool active) { GetGameObject()->SetActive(active); }

  BFUICellObject* GetCellObject(int32_t x, int32_t y, bool flag = false) const;
  BFUICellObjectEx* GetCellObjectEx(int32_t x, int32_t y) const;
  BFUICellDecorateObject* GetCellDecoObject(int32_t x, int32_t y, bool convert = true) const;
  int32_t SizeX() const { return m_SizeX; }
  int32_t SizeY() const { return m_SizeY; }
  int32_t CellExSizeX() const { return m_CellExSizeX; }
  int32_t CellExSizeY() const { return m_CellExSizeY; }
  // The height of a cell in the board's own units.
  int32_t UICellSizeY() const;
  int32_t CellViewCount() const { return static_cast<int32_t>(m_Cells.size()); }
  int32_t OverlayCount() const { return static_cast<int32_t>(m_CellExs.size()); }
  int32_t DecorationCount() const { return static_cast<int32_t>(m_Decos.size()); }
  // Views made so far, in the lists or queued.
  int32_t CreatedCellViews() const { return m_CreatedCells; }
  bool IsInitialExistSupplyImage() const { return m_InitialSupplyImage; }
  bool IsAddHighBlockPanel() const { return m_AddHighBlockDepth != 0; }
  float GetCurrRoundBoardHeight() const;

  // --- depths and panels ---
  void SetBlockPenelDepth(int32_t base);
  void SetAddHighBlockPanelDepth(int32_t extra) { m_AddHighBlockDepth = extra; }
  void ResetAddHighBlockPanelDepth() { m_AddHighBlockDepth = 0; }
  void SetSortingOrder(int32_t order);
  void SetPanelStaticMode(bool on);
  void SetBlockPanelStaticMode(bool on);
  engine::Panel* BlockPanel() const { return m_BlockPanel.Get(); }
  engine::Panel* HighDepthBlockPanel() const { return m_HighDepthBlockPanel.Get(); }
  engine::Panel* CarpetPanel() const { return m_CarpetPanel.Get(); }
  engine::Panel* CellObjectExHighPanel() const { return m_CellObjectExHighPanel.Get(); }
  engine::Panel* CoverPanel() const { return m_CoverPanel.Get(); }
  engine::Panel* LineBarPanel() const { return m_LineBarPanel.Get(); }
  engine::Panel* CellExPanel() const { return m_CellExPanel.Get(); }
  engine::Panel* DecoPanel() const { return m_DecoPanel.Get(); }
  engine::Panel* CellFloorPanel() const { return m_CellFloorPanel.Get(); }
  engine::Panel* CellLowPanel() const { return m_CellLowPanel.Get(); }
  engine::Panel* SupplyPanel() const { return m_SupplyPanel.Get(); }
  // The transform the layout maps cells into: it scrolls with the rounds.
  engine::Transform* BoardNode() const { return m_MultiRoundBoardOffsetTransform->GetTransform(); }
  engine::Transform* BlockParent() const;
  engine::Transform* BlockHighDepthParent() const;
  engine::Transform* CellLowDepthParent() const;
  // Removes the optional overlay grid (boards shown without corner overlays).
  void DropCellExGrid();

  // --- rows, colours, decorations ---
  void UpdateCellActive(int32_t top, int32_t bottom);
  void UpdateCellColorAll();
  void UpdateCellGradiantColor(int32_t left, int32_t right, float from, float to);
  void UpdateDecoAll();

  // --- corner masks (x, y: corner coordinates) ---
  int32_t GetCellBlockNotExistType(int32_t x, int32_t y, bool window) const;
  int32_t GetCellIceNotExistType(int32_t x, int32_t y, bool window, int32_t level) const;
  int32_t GetCellNotExistTypeJam(int32_t x, int32_t y, bool window) const;
  int32_t GetCellNotExistTypeByCellType(int32_t x, int32_t y, bool window, CellLayerKind layer) const;
  int32_t GetTutorialFocusBlockNotExistType(const std::vector<BoardCoord>& focus, int32_t x, int32_t y) const;
  CarpetConnectType GetCarpetConnectTypeByCellType(int32_t x, int32_t y, CellLayerKind layer) const;

  // Corner columns x0 <= x < x1, rows y0 <= y < y1.
  void UpdateCellIceSprite(int32_t x0, int32_t x1, int32_t y0, int32_t y1, bool window);
  void UpdateCellJamSprite(int32_t x0, int32_t x1, int32_t y0, int32_t y1, bool window);
  void UpdateCellOilSprite(int32_t x0, int32_t x1, int32_t y0, int32_t y1, bool window);
  void UpdateCellGrassSprite(int32_t x0, int32_t x1, int32_t y0, int32_t y1, bool window);
  void UpdateCarpetType(int32_t x, int32_t y);
  // The carpet rolled onto the cell: its animated tile and the roll crossing it, away from the
  // bundle (leftwards when flipped).
  void UpdateCarpetTypeWithAnimation(int32_t x, int32_t y, bool flip);
  // The goal panels of the carpet regions, one per region in order (as many as the board's file
  // holds); an index outside them does nothing or gives zero vectors.
  int32_t CarpetInfoCount() const { return static_cast<int32_t>(m_UICarpetInfoList.size()); }
  BFUIIngameCarpetInfo* GetCarpetInfo(int32_t index) const;
  void HideCarpet(int32_t index);
  void IncCarpetMissionIconObjectCount(int32_t carpet, int32_t icon);
  engine::Vector3 GetCarpetMissionIconObjectWorldPos(int32_t carpet, int32_t icon) const;
  engine::Vector3 GetCarpetMissionIconSize(int32_t carpet, int32_t icon) const;

  // --- multi-round scroll, supply images, arrows, area line bar ---
  // The offset transform's position that shows the model's window.
  engine::Vector3 ScrollPositionOf(const BFBoardModel& model) const;
  engine::Vector3 MultiRoundOffset() const;
  void PlayMultiRoundBoardDirect(const BFBoardModel& model, const engine::AnimationCurve& curve, float duration);
  void PlayMultiRoundBoardDirect(engine::Vector3 target, const engine::AnimationCurve& curve, float duration);
  void SettingForMultiRoundMoveToStart(int32_t rows);
  // The multi-round backgrounds belong to the screen holding the board, which hands them over;
  // the round changes show and hide them through the board. Without them these do nothing.
  void SetMultiLineBGs(engine::GameObject* top, engine::GameObject* bottom);
  void SetActiveMultiLineBGTop(bool on);
  void SetActiveMultiLineBGBottom(bool on);
  engine::GameObject* MultiLineBGTop() const { return m_MultiLineBGTop.Get(); }
  engine::GameObject* MultiLineBGBottom() const { return m_MultiLineBGBottom.Get(); }
  // Colours the rows shown at the offset transform's present position.
  void MovingCellGradientColor();
  bool IsExistSupplyImageType() const;
  void ShowSupplyImageAll(float duration);
  void HideSupplyImageAll(float duration);
  void PlayFulldownArrowDirect();
  // The block panels drawn only inside the model's window (plus a few pixels for a landing's
  // bounce): blocks entering from above stay off the frame, a tall board off the screen's bars.
  void UpdateBlockClip();
  // A falling block passes the portal of the cell (PortalSrc or PortalDest); false when the cell
  // shows no such portal.
  bool PlayPortalEffect(BoardCoord cell, CellTypeObjectType type);
  int32_t CantSwapHeight() const { return m_CantSwapHeight; }
  void InitAreaLineBarHeight(int32_t lines);
  void IncAndPlayCantSwapbleHeight(int32_t lines, float duration, float delay);
  // With addHidden the bar drops below the board by the rows hidden under the screen's edge.
  void DecAndPlayCantSwapbleHeight(int32_t lines, float duration, float delay, bool addHidden);
  // The bar's local y out of sight below the board, and the rows that span.
  float HiddenAreaLineBarY() const;
  int32_t GetHideLocalPosYToLineCountY() const;
  float AreaLineBarTargetY() const;
  // The bar the line-decreaser effects fly to and light; null before the board is built.
  engine::GameObject* AreaLineBar() const { return m_AreaLineBarTransform.Get(); }
  void PlayBoardAnimation(BoardAnimationType type);

  void ShowTutorialFocusLockerAll(const std::vector<BoardCoord>& focus);
  void HideTutorialFocusLockerAll();

 protected:
  VELMIRA_REFS(m_LineBarPanel, m_BlockPanel, m_HighDepthBlockPanel, m_CarpetPanel, m_CellObjectExHighPanel,
               m_CellFloorPanel, m_CellLowPanel, m_CellExPanel, m_DecoPanel, m_SupplyPanel, m_CoverPanel,
               m_MultiRoundBoardOffsetTransform, m_MultiLineBGTop, m_MultiLineBGBottom, m_UICarpetInfoList,
               m_BlockParent, m_BlockHighDepthParent, m_FocusBlockParent, m_CellLowDetphParent, m_CellGrid,
               m_CellDecorateGrid, m_CellExGrid, m_TutorialFocusBlockLockerGroup, m_AreaLineBarTransform,
               m_twAreaLineBar, m_twMultiRoundBoardOffsetTransform);
  // Keeps the blocks inside the board's visible rows: the clip follows the window as rounds
  // scroll it.
  void LateUpdate() override;
  void Awake() override;

 private:
  static void BindTemplate(engine::GameObject& root);
  template <class Lacks>
  void UpdateOverlay(int32_t x0, int32_t x1, int32_t y0, int32_t y1, CellTypeObjectExType type, std::string_view prefix,
                     Lacks&& lacks);
  bool Lacks(int32_t cx, int32_t cy, bool window) const;
  void BuildCells(const BFBoardModel& model);
  void BuildOverlays();
  void BuildDecorations(const BFStagePlayState* playState);
  void CopyCellData(const BFBoardModel& model);
  void BuildCellTypes(const BFBoardModel& model);
  void BuildFrogRoads(const BFBoardModel& model);
  void BuildIndicators(const BFBoardModel& model);

  engine::Ref<engine::Panel> m_LineBarPanel, m_BlockPanel, m_HighDepthBlockPanel, m_CarpetPanel,
      m_CellObjectExHighPanel, m_CellFloorPanel, m_CellLowPanel, m_CellExPanel, m_DecoPanel, m_SupplyPanel,
      m_CoverPanel;
  engine::Ref<engine::GameObject> m_MultiRoundBoardOffsetTransform;
  engine::Ref<engine::GameObject> m_MultiLineBGTop, m_MultiLineBGBottom;
  std::vector<engine::Ref<BFUIIngameCarpetInfo>> m_UICarpetInfoList;
  engine::Ref<engine::GameObject> m_BlockParent, m_BlockHighDepthParent, m_FocusBlockParent, m_CellLowDetphParent;
  engine::Ref<engine::GameObject> m_CellGrid, m_CellDecorateGrid, m_CellExGrid;
  engine::Ref<engine::GameObject> m_TutorialFocusBlockLockerGroup;
  engine::Ref<engine::GameObject> m_AreaLineBarTransform;
  engine::Ref<engine::TweenPosition> m_twAreaLineBar;
  engine::Ref<engine::TweenPosition> m_twMultiRoundBoardOffsetTransform;

  std::vector<BFUICellObject*> m_Cells;
  std::deque<BFUICellObject*> m_CellQueue;
  std::vector<BFUICellDecorateObject*> m_Decos;
  std::deque<BFUICellDecorateObject*> m_DecoQueue;
  std::vector<BFUICellObjectEx*> m_CellExs;
  std::deque<BFUICellObjectEx*> m_CellExQueue;
  const BFBoardLayout* m_Layout = nullptr;
  const BFBoardModel* m_Model = nullptr;
  int32_t m_SizeX = 0, m_SizeY = 0;
  int32_t m_DecoSizeX = 0, m_DecoSizeY = 0;
  int32_t m_AddHighBlockDepth = 0;
  int32_t m_CellExSizeX = 0, m_CellExSizeY = 0;
  int32_t m_CantSwapHeight = 0;
  bool m_InitialSupplyImage = false;
  int32_t m_CreatedCells = 0;
};
