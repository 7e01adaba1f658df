#pragma once
// A developer test of the stage generator's spread: set m_StartTest and the next frame draws one
// value per pixel of a 256 x 256 picture (red by the value), counts the values into
// m_DiviceCount buckets of equal width and shows the first ten counts and their total.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/random.h"

namespace engine {
class Label;
class Texture;
class TextureWidget;
}  // namespace engine

class TestRandom : public engine::Cloneable<TestRandom> {
 public:
  static constexpr int TextureSize = 256;
  static constexpr int CounterCount = 20;

  TestRandom() = default;
  // A copy has the same settings and a generator and picture of its own.
  TestRandom(const TestRandom& other)
      : Cloneable(other),
        m_StartTest(other.m_StartTest),
        m_MaxRate(other.m_MaxRate),
        m_DiviceCount(other.m_DiviceCount),
        m_UITexture(other.m_UITexture),
        m_LabelList(other.m_LabelList),
        m_TotalLabelList(other.m_TotalLabelList) {}
  TestRandom& operator=(const TestRandom&) = delete;

  bool m_StartTest = false;
  float m_MaxRate = 1.0f;
  float m_DiviceCount = 6.0f;
  engine::Ref<engine::TextureWidget> m_UITexture;
  std::vector<engine::Ref<engine::Label>> m_LabelList;
  engine::Ref<engine::Label> m_TotalLabelList;

  // Draws the picture and counts its values (the counters start from where they are).
  void RunTest();
  const std::array<int32_t, CounterCount>& Counts() const { return m_Counts; }
  const std::shared_ptr<engine::Texture>& Picture() const { return m_Texture; }
  BFRandom& Random() { return m_Random; }

 protected:
  void Awake() override;
  void Update() override;
  VELMIRA_REFS(m_UITexture, m_LabelList, m_TotalLabelList);

 private:
  BFRandom m_Random;
  std::shared_ptr<engine::Texture> m_Texture;
  std::array<int32_t, CounterCount> m_Counts{};
};
