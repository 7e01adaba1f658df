#pragma once
// Components developers place in test scenes (nothing in the game places them): a combo-box
// test, a clock test script with its own popup manager, and an empty network tester.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class ComboBox;
}
class BFPopupManager;

class BFTestComboBox : public engine::Cloneable<BFTestComboBox> {
 public:
  BFTestComboBox();
  BFTestComboBox(const BFTestComboBox& other)
      : Cloneable(other), m_ComboBox(other.m_ComboBox), m_Items(other.m_Items) {}
  BFTestComboBox& operator=(const BFTestComboBox&) = delete;

  engine::Ref<engine::ComboBox> m_ComboBox;

  // Listens to the box and fills it with the items, each with its index as data.
  void OnClickTestSetting();
  // Selects the chosen item (with notification) and opens the list.
  void OnClickTestStart();
  void OnClickClear();
  int32_t SelectedIndex() const { return m_SelectedIndex; }
  const std::vector<std::string>& Items() const { return m_Items; }

 protected:
  VELMIRA_REFS(m_ComboBox);

 private:
  void OnComboChanged();

  std::vector<std::string> m_Items;
  int32_t m_SelectedIndex = 0;
};

class BFTestScript : public engine::Cloneable<BFTestScript> {
 public:
  // 2017-03-04 00:20:26.544 UTC in 100 ns ticks since the year 1.
  static constexpr int64_t TargetTicks = 14885868265440000;

  BFTestScript();
  BFTestScript(const BFTestScript& other);
  BFTestScript& operator=(const BFTestScript&) = delete;
  ~BFTestScript() override;

  engine::Ref<engine::GameObject> m_UIRoot;

  // A span of 100 ns ticks as "[-][d.]hh:mm:ss[.fffffff]".
  static std::string SpanText(int64_t ticks);
  const std::string& LabelText() const { return m_LabelText; }
  BFPopupManager* PopupManager() const { return m_Popups.get(); }

 protected:
  void Start() override;
  void LateUpdate() override;
  VELMIRA_REFS(m_UIRoot);

 private:
  std::string m_LabelText;
  std::shared_ptr<BFPopupManager> m_Popups;
};

class BFNetworkTesterObject : public engine::Cloneable<BFNetworkTesterObject> {};
