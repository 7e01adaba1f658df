// The generator spread test: one value per pixel, every value in one of the buckets, the buckets
// of equal width about equally full, and the picture red by the value.
#include <gtest/gtest.h>

#include <SDL.h>

#include <numeric>

#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "game/devtools/test_random.h"
#include "tests/support/engine_fixture.h"

namespace {

class TestRandomTest : public engine::testing::EngineTest {};

TEST_F(TestRandomTest, EveryPixelsValueLandsInOneOfTheEqualBuckets) {
  engine::GameObject* object = engine::GameObject::Create("TestRandom");
  auto* test = object->AddComponent<TestRandom>();
  auto* total = engine::GameObject::Create("Total", object->GetTransform())->AddComponent<engine::Label>();
  test->m_TotalLabelList = total;
  test->Random().SetSeed(12345);
  test->m_StartTest = true;
  engine().Tick();
  EXPECT_FALSE(test->m_StartTest) << "one run per request";
  const auto& counts = test->Counts();
  EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 65536);
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(counts[static_cast<std::size_t>(k)], 65536 / 6, 600) << "bucket " << k;
  for (int k = 6; k < TestRandom::CounterCount; ++k) EXPECT_EQ(counts[static_cast<std::size_t>(k)], 0);
  EXPECT_EQ(total->Text(), "65,536");
  SDL_Surface* surface = test->Picture()->Surface();
  const uint32_t pixel = *static_cast<const uint32_t*>(surface->pixels);
  EXPECT_EQ(pixel >> 24, 0xffu) << "opaque";
  EXPECT_EQ(pixel & 0xffffu, 0u) << "red only";

  // A second run starts its counts from zero again.
  test->m_StartTest = true;
  engine().Tick();
  EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 65536);
}

}  // namespace
