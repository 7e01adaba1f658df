/*
 * Runs the static resource cache against a loader that notes each path it is asked for, so m_Loads
 * tells a cache hit from a real load. Age moves the engine and the cache clock forward together,
 * which lets the tests step to the exact second at which an entry expires. The cache outlives any
 * one test, so the fixture resets it on both sides.
 */
#include "game/core/resource_cache.h"

#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Asset {
  std::string path;
};
struct OtherAsset {};

// A cache whose misses load from a counting loader; paths starting with "Missing" have no asset.
class ResourceCacheTest : public engine::testing::EngineTest {
 protected:
  ResourceCacheTest() {
    clock().SetFrameDelta(0.25);  // exact in binary, so the clock sums without drift
    BFResourceCache::ResetForTests();
    // Captures the fixture, so it must not be called once the fixture is gone. The requested type
    // is ignored: whatever is asked for, an Asset is made.
    BFResourceCache::SetLoader([this](const std::string& path, std::type_index) -> std::shared_ptr<void> {
      m_Loads.push_back(path);
      if (path.starts_with("Missing")) return nullptr;
      return std::make_shared<Asset>(Asset{path});
    });
  }
  ~ResourceCacheTest() override { BFResourceCache::ResetForTests(); }

  // Advances the cache clock by `seconds` of scaled frame time.
  void Age(double seconds) {
    // Four frames of 0.25 s make a second, so Age(100.0) runs 400 ticks. The cast truncates: pass
    // multiples of 0.25, as Age(0.1) would run none.
    for (int i = 0; i < static_cast<int>(seconds * 4.0); ++i) {
      engine().Tick();
      BFResourceCache::Tick();
    }
  }

  std::vector<std::string> m_Loads;
};

TEST_F(ResourceCacheTest, LoadsEachPathOnceAndAnswersLaterRequestsFromTheCache) {
  std::shared_ptr<Asset> first = BFResourceCache::Load<Asset>("Atlas/UI/Common");
  std::shared_ptr<Asset> second = BFResourceCache::Load<Asset>("Atlas/UI/Common");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->path, "Atlas/UI/Common");
  EXPECT_EQ(m_Loads, std::vector<std::string>{"Atlas/UI/Common"});
}

TEST_F(ResourceCacheTest, EmptyMissingMistypedAndReleasedPathsGiveNothing) {
  EXPECT_EQ(BFResourceCache::Load<Asset>(""), nullptr);
  // The empty path is turned down before the loader is asked.
  EXPECT_TRUE(m_Loads.empty());
  EXPECT_EQ(BFResourceCache::Load<Asset>("Missing/Thing"), nullptr);
  // A failed load leaves no entry behind.
  EXPECT_FALSE(BFResourceCache::Contains("Missing/Thing"));

  ASSERT_NE(BFResourceCache::Load<Asset>("Prefab/A"), nullptr);
  // The entry holds an Asset, so a request for another type gives null instead of a pointer of the
  // wrong type.
  EXPECT_EQ(BFResourceCache::Load<OtherAsset>("Prefab/A"), nullptr);
  EXPECT_NE(BFResourceCache::Load<Asset>("Prefab/A"), nullptr);  // the entry survives the wrong ask

  auto entry = std::make_shared<ResourceCacheEntry>();
  EXPECT_FALSE(entry->SetAsset(std::shared_ptr<Asset>()));
  ASSERT_TRUE(entry->SetAsset(std::make_shared<Asset>()));
  ASSERT_TRUE(BFResourceCache::Add("Prefab/Released", entry));
  entry->Release();
  // The loader would make an asset for this path, so null shows that the released entry is still
  // found and is not loaded again.
  EXPECT_EQ(BFResourceCache::Load<Asset>("Prefab/Released"), nullptr);
}

TEST_F(ResourceCacheTest, AnEntryLivesTwelveHundredSecondsAndReloadsWithANewLife) {
  // Starting at 100 instead of 0 shows that the life counts from the load: 100 + 1200 = 1300.
  Age(100.0);
  ASSERT_NE(BFResourceCache::Load<Asset>("Prefab/A"), nullptr);
  EXPECT_DOUBLE_EQ(BFResourceCache::Clock(), 100.0);

  Age(1199.0);  // clock 1299: expired entries would go, this one stays
  BFResourceCache::PurgeExpired();
  EXPECT_TRUE(BFResourceCache::Contains("Prefab/A"));

  Age(1.0);  // clock 1300: expiry reached, but usable until a purge runs
  EXPECT_NE(BFResourceCache::Load<Asset>("Prefab/A"), nullptr);
  // The late request was a cache hit, and it did not extend the life either: the purge at the same
  // clock time removes the entry.
  EXPECT_EQ(m_Loads.size(), 1u);
  BFResourceCache::PurgeExpired();
  EXPECT_FALSE(BFResourceCache::Contains("Prefab/A"));

  // Loaded anew at clock 1300, so this entry expires at 2500.
  ASSERT_NE(BFResourceCache::Load<Asset>("Prefab/A"), nullptr);
  EXPECT_EQ(m_Loads.size(), 2u);
  Age(1199.0);  // clock 2499
  BFResourceCache::PurgeExpired();
  EXPECT_TRUE(BFResourceCache::Contains("Prefab/A"));
  Age(1.0);  // clock 2500
  BFResourceCache::PurgeExpired();
  EXPECT_FALSE(BFResourceCache::Contains("Prefab/A"));
}

TEST_F(ResourceCacheTest, AddKeepsTheOldEntryAndRemoveReleasesTheAsset) {
  auto old = std::make_shared<ResourceCacheEntry>();
  ASSERT_TRUE(old->SetAsset(std::make_shared<Asset>(Asset{"old"})));
  ASSERT_TRUE(BFResourceCache::Add("Prefab/A", old));
  Age(10.0);
  auto later = std::make_shared<ResourceCacheEntry>();
  ASSERT_TRUE(later->SetAsset(std::make_shared<Asset>(Asset{"new"})));
  EXPECT_FALSE(BFResourceCache::Add("Prefab/A", later));
  EXPECT_EQ(BFResourceCache::Load<Asset>("Prefab/A")->path, "old");
  // Added at clock 0. Neither the refused Add at clock 10 nor the Load after it moves the expiry
  // to 1210.
  EXPECT_DOUBLE_EQ(old->ExpiryTime(), 1200.0);

  EXPECT_TRUE(BFResourceCache::Remove("Prefab/A"));
  // Remove empties the entry itself, so a holder of the entry loses access to the asset too.
  EXPECT_EQ(old->Asset(), nullptr);
  EXPECT_FALSE(BFResourceCache::Remove("Prefab/A"));
  EXPECT_EQ(BFResourceCache::Count(), 0u);
}

TEST_F(ResourceCacheTest, APausedGameDoesNotAgeTheCache) {
  engine().SetTimeScale(0.0f);
  // The 20 ticks still run, but each adds 0.25 * 0 seconds.
  Age(5.0);
  EXPECT_DOUBLE_EQ(BFResourceCache::Clock(), 0.0);
  engine().SetTimeScale(1.0f);
  Age(1.0);
  EXPECT_DOUBLE_EQ(BFResourceCache::Clock(), 1.0);
}

}  // namespace
