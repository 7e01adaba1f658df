#pragma once
// The flapping wings of a fish picture: two mirrored wing sprites spread to suit the block's
// colour (each colour's picture has its own width), wider when the fish carries a special block
// and its owner asked for fly wings.
#include "engine/core/game_object.h"
#include "game/data/board_types.h"

#include <vector>

namespace engine {
class Sprite;
}

class BFUIWingGroup : public engine::Cloneable<BFUIWingGroup> {
 public:
  static constexpr const char* kTemplateFile = "ui/board/wing_group.json";
  static constexpr const char* kTemplatePath = "Prefab/UI/Ingame/UIBlockWingGroup";
  // A copy of the wing template under `parent` (a scene root when null); null without it.
  static BFUIWingGroup* CreateInstance(engine::Transform* parent = nullptr);
  // Registers the template with the running engine unless it has it.
  static void EnsureTemplate();
  // The group on a tree the wing file built (its own template, or a visual that uses the file).
  static BFUIWingGroup* AddTo(engine::GameObject& root);

  void SetActive(bool active) { GetGameObject()->SetActive(active); }
  void SetParent(engine::Transform* parent);
  void SetDepth(int32_t depth);
  void SetUseFlyWing(bool on) { m_UseFlyWing = on; }
  // Entry colour - 4 of the spread list; a colour without an entry leaves the wings as they are.
  void UpdateWingGroupBlockType(BlockColor colour, BlockKind kind);

  std::vector<engine::Vector2> m_OffsetList;
  std::vector<engine::Vector2> m_FlyWingGroup;
  engine::Ref<engine::GameObject> m_LeftWing;
  engine::Ref<engine::GameObject> m_RightWing;
  std::vector<engine::Ref<engine::Sprite>> m_WidgetContainer;
  VELMIRA_REFS(m_LeftWing, m_RightWing, m_WidgetContainer);

 private:
  bool m_UseFlyWing = false;
};
