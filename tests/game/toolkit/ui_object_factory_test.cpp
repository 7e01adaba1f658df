/*
 * Checks that UI objects are copied from templates held in a shared resource cache, that atlases
 * go through the same cache, and that a boot routine can fill it ahead of use. The fixture resets
 * the cache and the resource manager, installs the loader and registers one template that counts
 * its builds. Tests compare that count with the cache's contents to tell a fresh load from a
 * reused one.
 */
#include "game/toolkit/ui_object_factory.h"

#include "engine/core/resources.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"
#include "game/core/resource_cache.h"
#include "game/data/resource_manager.h"
#include "game/toolkit/resource_cache_loader.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::testing::Plain;

class UIObjectFactoryTest : public engine::testing::EngineTest {
 protected:
  UIObjectFactoryTest() {
    // The cache and the manager outlive a test, so both are reset here and again in the
    // destructor.
    BFResourceCache::ResetForTests();
    BFResourceManager::Reset();
    BFResourceManager::Init();
    BFResourceCacheLoader::Install();
    engine::Resources::RegisterTemplate("Prefab/UI/Item", [this](engine::GameObject& root) {
      // Goes up when the template itself is built, not when it is copied.
      ++m_Builds;
      root.AddComponent<Plain>()->m_Value = 7;
    });
  }
  ~UIObjectFactoryTest() override {
    BFResourceCache::ResetForTests();
    BFResourceManager::Reset();
  }
  int m_Builds = 0;
};

TEST_F(UIObjectFactoryTest, CopiesOfOneTemplateComeFromOneCachedLoad) {
  Plain* first = BFUIObjectFactory::Create<Plain>("Prefab/UI/Item");
  Plain* second = BFUIObjectFactory::Create<Plain>("Prefab/UI/Item");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->m_Value, 7);
  EXPECT_EQ(first->GetGameObject()->GetTransform()->Parent(), nullptr);
  // Two objects from one build: the second call copied the cached template.
  EXPECT_EQ(m_Builds, 1);
  EXPECT_TRUE(BFResourceCache::Contains("Prefab/UI/Item"));
}

TEST_F(UIObjectFactoryTest, AMissingTemplateOrComponentGivesNothing) {
  EXPECT_EQ(BFUIObjectFactory::Create<Plain>("Prefab/UI/Nowhere"), nullptr);
  EXPECT_EQ(BFUIObjectFactory::Create<Plain>(""), nullptr);
  EXPECT_FALSE(BFResourceCache::Contains("Prefab/UI/Nowhere"));
  // The template loads here but carries no such component, so the result is null for a different
  // reason than above.
  struct Absent : engine::Cloneable<Absent> {};
  EXPECT_EQ(BFUIObjectFactory::Create<Absent>("Prefab/UI/Item"), nullptr);
}

TEST_F(UIObjectFactoryTest, AtlasesLoadFromTheirRegistryThroughTheCache) {
  auto atlas = std::make_shared<engine::Atlas>("Test", nullptr, std::vector<engine::AtlasSprite>{});
  engine::Atlases::Register("Atlas/Test/Cached", atlas);
  // Comparing the shared pointers shows that the cache hands back the registered atlas itself.
  EXPECT_EQ(BFResourceCache::Load<engine::Atlas>("Atlas/Test/Cached"), atlas);
  EXPECT_TRUE(BFResourceCache::Contains("Atlas/Test/Cached"));
}

TEST_F(UIObjectFactoryTest, TheBootPreloadAddsOnePathAFrameAndSkipsWhatDoesNotLoad) {
  auto atlas = std::make_shared<engine::Atlas>("Test", nullptr, std::vector<engine::AtlasSprite>{});
  engine::Atlases::Register("Atlas/Test/Boot", atlas);
  auto* host = engine::GameObject::Create("Boot")->AddComponent<Plain>();
  // Shared with the routine, which goes on counting in later frames.
  auto preloaded = std::make_shared<int>(0);
  (void)host->StartRoutine(
      BFResourceCacheLoader::Preload({"", "Prefab/UI/Nowhere", "Prefab/UI/Item", "Atlas/Test/Boot"}, preloaded));
  // The empty path and the unknown one are passed over without using up a frame, so the item
  // template is already in and the atlas waits for the next frame.
  EXPECT_EQ(*preloaded, 1);  // the first asset, then the end of the frame
  EXPECT_TRUE(BFResourceCache::Contains("Prefab/UI/Item"));
  EXPECT_FALSE(BFResourceCache::Contains("Atlas/Test/Boot"));
  engine().RunFrames(1);
  EXPECT_EQ(*preloaded, 2);
  // Two entries for four paths: the skipped ones leave nothing behind.
  EXPECT_EQ(BFResourceCache::Count(), 2u);

  // Later loads find the preloaded entries under the types they ask for.
  EXPECT_EQ(BFResourceCache::Load<engine::Atlas>("Atlas/Test/Boot"), atlas);
  ASSERT_NE(BFUIObjectFactory::Create<Plain>("Prefab/UI/Item"), nullptr);
  EXPECT_EQ(m_Builds, 1);
}

}  // namespace
