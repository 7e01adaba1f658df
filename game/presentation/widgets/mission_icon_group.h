#pragma once
// The row of mission icons in the top bar and the result popups: one icon per mission target,
// counting down what is still to collect, with a check mark once the target is met. Icons are
// pooled by kind and reused between stages.
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class BFMissionTarget;

// The icon kind a mission shows (the block colour for colour missions, else one per block kind).
int32_t BFMissionIconKind(const BFMissionTarget& mission);

class BFUIIngameMissionIconObject : public engine::Cloneable<BFUIIngameMissionIconObject> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Ingame/Mission/MissionIcon";

  void Set(int32_t target, const BFMissionTarget& mission);
  // The target's own block or gimmick picture when the block atlas has it (once, as the icon
  // is laid out: the counts change far more often than the target).
  void ShowPicture(const BFMissionTarget& mission);
  void IncCurrCount();
  void IncMaxCount();
  engine::Vector3 GetWorldPosition() const;
  engine::Vector3 GetIconSize() const;
  int32_t GetMissionIconType() const { return m_IconType; }
  void SetMissionIconType(int32_t kind);
  bool IsActive() const;
  void SetActive(bool active);
  void SetParent(engine::Transform* parent);
  int32_t TargetCount() const { return m_Target; }
  int32_t CollectedCount() const { return m_Collected; }

  engine::Ref<engine::Sprite> m_MissionIconSprite;
  engine::Ref<engine::Label> m_CurrCountLabel;
  engine::Ref<engine::GameObject> m_GoalTransform;
  engine::Ref<engine::Sprite> m_CheckSprite;

 protected:
  VELMIRA_REFS(m_MissionIconSprite, m_CurrCountLabel, m_GoalTransform, m_CheckSprite);

 private:
  void Refresh();
  int32_t m_Target = 0;
  int32_t m_Collected = 0;
  int32_t m_IconType = -1;
};

class BFUIMissionIconGroup : public engine::Cloneable<BFUIMissionIconGroup> {
 public:
  bool Initialize(const std::vector<BFMissionTarget>* missions);
  BFUIIngameMissionIconObject* GetMissionIconObject(int32_t index) const;
  int32_t GetActiveMissionIconObjectCount() const { return static_cast<int32_t>(m_Shown.size()); }
  engine::Vector3 GetMissionIconObjectWorldPos(int32_t index) const;
  engine::Vector3 GetMissionIconSize(int32_t index) const;
  void IncMissionIconObjectCount(int32_t index);
  void IncMissionIconObjectMaxCount(int32_t index);
  // Each shown icon takes the target and collected count of its mission again. The counts rise
  // as flights land; at a settle nothing flies, so whatever did not land is set right here.
  void SyncMissionCounts(const std::vector<BFMissionTarget>& missions);
  void SetActiveMissionIconAll(bool active);
  void DeactiveMissionIconObjectAll();
  int32_t PooledCount() const { return static_cast<int32_t>(m_Pool.size()); }

  // From one shown icon's centre to the next.
  float m_IconSpacing = 104.0f;
  // Where icons are laid out; the group's own object when empty.
  engine::Ref<engine::GameObject> m_MissionIconObjectGrid;
  // One background per possible number of missions (the first for one mission).
  std::vector<engine::Ref<engine::GameObject>> m_MissionIconBGContainer;

 protected:
  VELMIRA_REFS(m_MissionIconObjectGrid, m_MissionIconBGContainer);

 private:
  engine::Transform* Grid() const;
  std::vector<engine::Ref<BFUIIngameMissionIconObject>> m_Pool;
  std::vector<engine::Ref<BFUIIngameMissionIconObject>> m_Shown;
};

class BFMissionIconFactory {
 public:
  static constexpr int32_t MaxKind = 49;
  // A new icon of the kind from the icon template; nullptr above the last kind.
  static BFUIIngameMissionIconObject* Create(int32_t kind);
  static void RegisterTemplate();
};
