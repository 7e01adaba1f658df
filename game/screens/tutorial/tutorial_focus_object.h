#pragma once
// Widgets a tutorial step may point at. A passive one (no button, drag or scroll of its own)
// keeps its collider off, so it blocks nothing; the collider is there to be found under the
// indicator.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class BoxCollider;
class Panel;
class Sprite;
}  // namespace engine

class BFTutorialFocusObject final : public engine::Cloneable<BFTutorialFocusObject> {
 public:
  // The name a step's TargetName uses; empty: the object's own name, taken when enabled.
  std::string m_FocusObjectName;

  // The last enabled one of that name, or null.
  static BFTutorialFocusObject* FindTutorialFocusObjectByName(const std::string& name);
  static void SetEnableLockerAll(bool enable);
  // For tests that make objects without running their frames.
  static void ResetRegistriesForTests();

  engine::Panel* WidgetPanel() const;
  engine::BoxCollider* Collider() const { return m_Collider.Get(); }
  bool IsPassive() const { return m_Passive; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::BoxCollider> m_Collider;
  engine::Ref<engine::Sprite> m_Sprite;
  bool m_Passive = false;
};

// A button a tutorial may switch off while it holds the screen.
class BFTutorialIgnoreClickButton final : public engine::Cloneable<BFTutorialIgnoreClickButton> {
 public:
  static void SetEnableLockerAll(bool enable);

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::BoxCollider> m_Collider;
};
