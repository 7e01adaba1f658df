#pragma once
// The goal panel over a carpet region of the board: the region's carpet under a row of colour
// icons, each counting down the blocks still to collect and checked once its goal is met. The
// board view keeps a fixed set of panels, one per region, and hides the panel of a region that
// opens.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Grid;
class Label;
class Sprite;
}  // namespace engine
class BFBoardLayout;
class BFCarpetRegion;
class BFCarpetRegionGoal;

class BFUIIngameCarpetMissionIconObject : public engine::Cloneable<BFUIIngameCarpetMissionIconObject> {
 public:
  // Kinds 0 .. 5 (Red, Yellow, Green, Sky, Purple, Orange); null for any other.
  static BFUIIngameCarpetMissionIconObject* Create(int32_t kind, engine::Transform* parent);
  static constexpr const char* TemplateFile = "ui/board/carpet_mission_icon.json";
  static constexpr const char* TemplatePath = "Prefab/UI/Ingame/Carpet/CarpetMissionIcon";

  void Set(int32_t target, const BFCarpetRegionGoal& goal);
  void IncCurrCount();
  void IncMaxCount();
  engine::Vector3 GetWorldPosition() const;
  engine::Vector3 GetIconSize() const;
  int32_t GetIconType() const { return m_IconType; }
  void SetMissionIconType(int32_t kind);
  bool IsActive() const { return GetGameObject()->ActiveSelf(); }
  void SetActive(bool active) { GetGameObject()->SetActive(active); }
  void SetParent(engine::Transform* parent);
  int32_t TargetCount() const { return m_Target; }
  int32_t CollectedCount() const { return m_Collected; }
  engine::Label* CountLabel() const { return m_CurrCountLabel.Get(); }
  engine::Sprite* CheckSprite() const { return m_CheckSprite.Get(); }
  engine::Sprite* IconSprite() const { return m_MissionIconSprite.Get(); }

 protected:
  VELMIRA_REFS(m_MissionIconSprite, m_CurrCountLabel, m_CheckSprite);

 private:
  friend class BFUIIngameCarpetInfo;
  void Refresh();
  engine::Ref<engine::Sprite> m_MissionIconSprite;
  engine::Ref<engine::Label> m_CurrCountLabel;
  engine::Ref<engine::Sprite> m_CheckSprite;
  int32_t m_Target = 0;
  int32_t m_Collected = 0;
  int32_t m_IconType = -1;
};

class BFUIIngameCarpetInfo : public engine::Cloneable<BFUIIngameCarpetInfo> {
 public:
  static BFUIIngameCarpetInfo* Create(engine::Transform* parent);
  static constexpr const char* TemplateFile = "ui/board/carpet_info.json";
  static constexpr const char* TemplatePath = "Prefab/UI/Ingame/Carpet/CarpetInfo";
  // The panel's and the icon's templates; registering again is harmless.
  static void RegisterTemplates();
  static void EnsureTemplates();
  // Makes a tree built from the panel's file a goal panel (the board's file holds its own).
  static BFUIIngameCarpetInfo* Bind(engine::GameObject& root);

  // False without a region; otherwise covers the region and shows one icon per goal.
  bool Initialize(const BFCarpetRegion* region, const BFBoardLayout& layout);
  void SetActive(bool active) { GetGameObject()->SetActive(active); }
  bool IsActive() const { return GetGameObject()->ActiveSelf(); }
  void IncMissionIconObjectCount(int32_t index);
  // Zero vectors outside the icon list.
  engine::Vector3 GetMissionIconObjectWorldPos(int32_t index) const;
  engine::Vector3 GetMissionIconSize(int32_t index) const;
  BFUIIngameCarpetMissionIconObject* GetMissionIconObject(int32_t index) const;
  int32_t ShownIconCount() const { return static_cast<int32_t>(m_Shown.size()); }
  int32_t PooledIconCount() const { return static_cast<int32_t>(m_Pool.size()); }
  engine::Sprite* BGSprite() const { return m_BGSprite.Get(); }

 protected:
  VELMIRA_REFS(m_MissionIconObjectGrid, m_BGSprite, m_Pool, m_Shown);

 private:
  static void BindIcon(engine::GameObject& root);
  // Lays the icons out in one row, the row's spacing and centring.
  engine::Ref<engine::Grid> m_MissionIconObjectGrid;
  engine::Ref<engine::Sprite> m_BGSprite;
  std::vector<engine::Ref<BFUIIngameCarpetMissionIconObject>> m_Pool;
  std::vector<engine::Ref<BFUIIngameCarpetMissionIconObject>> m_Shown;
};
