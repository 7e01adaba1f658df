#pragma once
// Lifts every widget of a view above or below others by an offset, keeping their order among
// themselves: each widget's depth is the depth it had when collected plus the two offsets.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Widget;
}

class BFUIWidgetDepthController : public engine::Cloneable<BFUIWidgetDepthController> {
 public:
  // Widgets whose object has exactly this name keep their depth ("" leaves none out).
  std::string m_IgnoreName = "BlockShadow";

  // Collects the widgets on this object and below (inactive ones too) with their depths now.
  void CalcWidgetList();
  void ModDepth(int32_t depth);
  void SetAddDepth(int32_t depth);
  void ResetDepth();
  int32_t GetCurrModDepth() const { return m_ModDepth; }
  std::size_t WidgetCount() const { return m_Entries.size(); }

 protected:
  void OnDestroy() override { m_Entries.clear(); }
  VELMIRA_REFS(m_Entries);

 private:
  void Apply();
  std::vector<std::pair<engine::Ref<engine::Widget>, int32_t>> m_Entries;
  int32_t m_ModDepth = 0;
  int32_t m_AddDepth = 0;
};
