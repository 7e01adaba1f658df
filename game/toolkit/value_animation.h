#pragma once
// A label that counts a whole number up or down to a target over a fixed time (the gold
// counter), written with digit-group separators ("1,250").
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Label;
}

class BFValueAnimation : public engine::Cloneable<BFValueAnimation> {
 public:
  using FinishedFunc = std::function<void()>;

  bool m_ShowUnsigned = false;
  float m_DurationTime = 1.0f;
  engine::Ref<engine::Label> m_Label;

  // Stops any count and shows the value now.
  void Set(int32_t value);
  // Counts from the number shown to the value over m_DurationTime (from 0 when unsigned).
  void PlayAnimation(int32_t value);
  void Clear();
  void SetFunc(FinishedFunc f) { m_Finished = std::move(f); }
  bool IsRunning() const { return m_Running; }

  // "1,250"; "+1,250" when unsigned and not below 0.
  std::string Format(int32_t value) const;

 protected:
  void Update() override;
  VELMIRA_REFS(m_Label);

 private:
  void FirstUse();
  void Reset();
  void ShowValue(int32_t value);
  FinishedFunc m_Finished;
  bool m_Increasing = true;
  bool m_Running = false;
  int32_t m_Shown = 0;
  float m_Current = 0;
  int32_t m_Target = 0;
  float m_Speed = 0;
  float m_Elapsed = 0;
  bool m_Initialised = false;
};
