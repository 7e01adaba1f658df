#pragma once
// The views of the board's three grids: a cell view per cell (its floor sprite, the cell's
// display data and the cell-type visuals on it), an overlay view per grid corner (the corner
// overlays: ice, jam, oil, grass, the tutorial cover and the director's block overlays) and a
// decoration per grid corner (the board's border). Each view and each visual is a copy of its
// template (content/ui/board/cell*.json). Visuals are made on first show and reused until the
// view is cleared; at most one per kind.
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "game/data/board_types.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
class TweenPosition;
}  // namespace engine

class BFUICellTypeObject;
class BFUICellTypeObjectEx;

enum class CellTypeObjectType : int32_t {
  None = 0,
  FrogRoad = 1,
  Pipe = 2,
  River = 3,
  Animal = 4,
  Wall = 5,
  GenSprite = 6,
  PortalSrc = 7,
  PortalDest = 8,
  MovingWalkFill = 9,
  Indicator = 10,
  Carpet = 11,
};

enum class CellTypeObjectExType : int32_t {
  None = 0,
  Ice = 1,
  Ice2 = 2,
  Jam = 3,
  Jelly = 4,
  Brick = 5,
  LinkBrick = 6,
  Chocolate = 7,
  TutorialLocker = 8,
  Oil = 9,
  Cement = 10,
  Grass = 11,
};

// Moving-walk sides: where the next moving-walk cell lies.
enum class MovingWalkFarType : int32_t { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

// The atlas every cell, overlay and decoration sprite comes from.
inline constexpr std::string_view kBoardCellAtlas = "Atlas/IngameAtlas2";
// A board cell in design units: the board's layout grid. The cell templates under
// content/ui/board are drawn at this size.
inline constexpr int32_t kBoardCellSize = 78;

class BFUICellObject : public engine::Cloneable<BFUICellObject> {
 public:
  static constexpr const char* TemplateFile = "ui/board/cell.json";
  static constexpr const char* TemplatePath = "Prefab/UI/Ingame/UICellObject";
  // A new cell view with its floor sprite, from its template.
  static BFUICellObject* Create(engine::Transform* parent);
  // Registers the templates of the views and of every visual, once per engine.
  static void EnsureTemplates();

  bool Initialize(std::string_view atlas, std::string_view spriteName);
  void Clear();
  void SetActive(bool active);
  void SetParent(engine::Transform* parent);
  void SetLocalPosition(float x, float y, float z);
  void SetFloorSpriteParent(engine::Transform* parent);
  void ReturnParentAll();
  void SetActiveSprite(bool enabled);
  void SetSpriteColor(engine::Color colour);
  void SetGradientColor(engine::Color top, engine::Color bottom);
  engine::Sprite* FloorSprite() const { return m_Sprite.Get(); }

  // Gets the visual, making it on first use; activates and resets it.
  void ShowCellTypeObjectType(CellTypeObjectType type);
  void HideCellTypeObjectType(CellTypeObjectType type);
  bool IsShowCellTypeObjectType(CellTypeObjectType type) const;
  BFUICellTypeObject* FindCellTypeObject(CellTypeObjectType type) const;
  template <class T>
  T* GetCellTypeObject(CellTypeObjectType type) const {
    return dynamic_cast<T*>(FindCellTypeObject(type));
  }
  void SetActiveHighDepth(bool active);
  int32_t VisualCount() const { return static_cast<int32_t>(m_Visuals.size()); }

  void SetCellInfo(CellLayerKind layer, int32_t hp) {
    CellType = layer;
    CellHP = hp;
  }
  void DecCellHP() { --CellHP; }
  bool IsExistCellIce(int32_t level) const {
    return CellType == CellLayerKind::Ice && CellHP > 0 && (level < 2 || level == CellHP);
  }
  void InitMovingWalkType(CellFillKind fill, MovingWalkFarType farEnd, BoardCoord prev, BoardCoord next) {
    MovingWalkType = fill;
    MovingWalkFarTypeEnd = farEnd;
    PrevMovingWalkCoord = prev;
    NextMovingWalkCoord = next;
  }
  void UpdateMovingWalkDirTypeStart(BoardCoord coord);
  void SetFulldownCoordInfo(BoardCoord a, BoardCoord b) {
    PrevFulldownCoord = b;
    NextFulldownCoord = a;
  }
  void StartTweenPosition(const engine::AnimationCurve& curve, engine::Vector3 from, engine::Vector3 to,
                          float duration);
  void StopTweenPosition();

  bool IsShow = false;
  bool IsJam = false;
  int32_t CellHP = 0;
  CellLayerKind CellType = CellLayerKind::None;
  CellFillKind MovingWalkType = CellFillKind::None;
  MovingWalkFarType MovingWalkFarTypeEnd = MovingWalkFarType::None;
  MovingWalkFarType MovingWalkFarTypeStart = MovingWalkFarType::None;
  BoardCoord PrevMovingWalkCoord = BoardCoord::None();
  BoardCoord NextMovingWalkCoord = BoardCoord::None();
  CellGoalType GoalType = CellGoalType::None;
  SupplyImageType SupplyImage = SupplyImageType::None;
  BoardDirection FulldownDirType = BoardDirection::Top;
  BoardCoord PrevFulldownCoord = BoardCoord::None();
  BoardCoord NextFulldownCoord = BoardCoord::None();

 private:
  BFUICellTypeObject* GetOrCreate(CellTypeObjectType type, bool create);

  engine::Ref<engine::Sprite> m_Sprite;
  engine::Ref<engine::GameObject> m_CellTypeObjectParent;
  engine::Ref<engine::TweenPosition> m_Tween;
  std::vector<engine::Ref<BFUICellTypeObject>> m_Visuals;
  VELMIRA_REFS(m_Sprite, m_CellTypeObjectParent, m_Tween, m_Visuals);
};

class BFUICellObjectEx : public engine::Cloneable<BFUICellObjectEx> {
 public:
  static constexpr const char* TemplateFile = "ui/board/cell_ex.json";
  static constexpr const char* TemplatePath = "Prefab/UI/Ingame/UICellObjectEx";
  static BFUICellObjectEx* Create(engine::Transform* parent);

  bool Initialize();
  void Clear();
  void SetActive(bool active);
  void SetParent(engine::Transform* parent);
  void SetLocalPosition(float x, float y);
  void SetName(std::string name);
  void ReturnParentAll();
  void ShowCellTypeObjectType(CellTypeObjectExType type);
  void HideCellTypeObjectType(CellTypeObjectExType type);
  bool IsShowCellTypeObjectType(CellTypeObjectExType type) const;
  BFUICellTypeObjectEx* FindCellTypeObject(CellTypeObjectExType type) const;
  template <class T>
  T* GetCellTypeObject(CellTypeObjectExType type) const {
    return dynamic_cast<T*>(FindCellTypeObject(type));
  }
  void SetActiveHighDepth(bool active);
  int32_t VisualCount() const { return static_cast<int32_t>(m_Visuals.size()); }

 private:
  BFUICellTypeObjectEx* GetOrCreate(CellTypeObjectExType type, bool create);

  friend class BFUICellObject;
  engine::Ref<engine::GameObject> m_CellTypeObjectParent;
  std::vector<engine::Ref<BFUICellTypeObjectEx>> m_Visuals;
  VELMIRA_REFS(m_CellTypeObjectParent, m_Visuals);
};

class BFUICellDecorateObject : public engine::Cloneable<BFUICellDecorateObject> {
 public:
  static constexpr const char* TemplateFile = "ui/board/cell_decorate.json";
  static constexpr const char* TemplatePath = "Prefab/UI/Ingame/UICellDecorateObject";
  static BFUICellDecorateObject* Create(engine::Transform* parent);

  bool Initialize(std::string_view atlas, std::string_view spriteName);
  void SetInfo(std::string_view atlas, std::string_view spriteName);
  void SetGradient(bool on);
  void SetColor(engine::Color colour);
  void SetActive(bool active);
  void SetActiveSprite(bool enabled);
  void SetActiveDecoCellSprite(bool active);
  void SetEnableDecoCellSprite(bool enabled);
  void SetDecoCellSprite(std::string_view atlas, std::string_view spriteName);
  void SetDecoCellSpriteColor(engine::Color colour);
  void SetParent(engine::Transform* parent);
  void SetLocalPosition(float x, float y);
  void SetDecoCellParent(engine::Transform* parent);
  void ReturnDecoCellParent();
  engine::Sprite* MainSprite() const { return m_Sprite.Get(); }
  engine::Sprite* DecoCellSprite() const { return m_DecoCellSprite.Get(); }

 private:
  friend class BFUICellObject;
  engine::Ref<engine::Sprite> m_Sprite;
  engine::Ref<engine::Sprite> m_DecoCellSprite;
  VELMIRA_REFS(m_Sprite, m_DecoCellSprite);
};
