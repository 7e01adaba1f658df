#include "engine/core/singleton_registry.h"

#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

std::vector<std::string>* g_Trace = nullptr;

// Notes its destruction, and what it could still see of the registry and the engine then.
struct Traced {
  std::string name;
  bool seesOtherSlot = false;
  std::function<void()> onDestroy;
  ~Traced() {
    if (onDestroy) onDestroy();
    if (g_Trace && !name.empty()) g_Trace->push_back(name);
  }
};

struct SlotA {
  std::unique_ptr<Traced> value;
};
struct SlotB {
  std::unique_ptr<Traced> value;
};
struct SlotC {
  std::unique_ptr<Traced> value;
};

class SingletonRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { g_Trace = &m_Trace; }
  void TearDown() override {
    SingletonRegistry::Get().Clear();
    g_Trace = nullptr;
  }
  std::vector<std::string> m_Trace;
};

}  // namespace

TEST_F(SingletonRegistryTest, SlotsAreMadeOnceAndFoundByType) {
  auto& registry = SingletonRegistry::Get();
  EXPECT_EQ(registry.FindSlot<SlotA>(), nullptr) << "looking creates nothing";
  SlotA& a = registry.Slot<SlotA>();
  EXPECT_EQ(a.value, nullptr) << "a new slot starts empty";
  a.value = std::make_unique<Traced>();
  EXPECT_EQ(&registry.Slot<SlotA>(), &a);
  EXPECT_EQ(registry.FindSlot<SlotA>(), &a);
  EXPECT_EQ(registry.FindSlot<SlotB>(), nullptr) << "each type has its own slot";
  EXPECT_EQ(registry.Size(), 1u);
}

TEST_F(SingletonRegistryTest, ClearDropsNewestFirstAndSlotsReadMissingMeanwhile) {
  auto& registry = SingletonRegistry::Get();
  registry.Slot<SlotA>().value.reset(new Traced{"A"});
  registry.Slot<SlotB>().value.reset(new Traced{"B"});
  // B's destructor looks for A, which still exists but must already read as missing, and
  // makes a new slot C, which must go in the same Clear.
  registry.Slot<SlotB>().value->onDestroy = [&] {
    if (SingletonRegistry::Get().FindSlot<SlotA>()) m_Trace.push_back("B saw A");
    SingletonRegistry::Get().Slot<SlotC>().value.reset(new Traced{"C"});
  };

  registry.Clear();
  EXPECT_THAT(m_Trace, ElementsAre("B", "A", "C"));
  EXPECT_EQ(registry.Size(), 0u);
  EXPECT_EQ(registry.FindSlot<SlotC>(), nullptr);
}

TEST_F(SingletonRegistryTest, EngineTearDownEmptiesTheRegistryWhileTheEngineStillRuns) {
  bool engineAliveAtRelease = false;
  bool objectAliveAtRelease = false;
  {
    EngineSettings settings;
    settings.clock = std::make_unique<ManualClock>(0.1);
    Engine engine(std::move(settings));
    Ref<GameObject> kept(GameObject::Create("kept"));
    Object::DontDestroyOnLoad(kept.Get());
    auto& slot = SingletonRegistry::Get().Slot<SlotA>();
    slot.value.reset(new Traced{"A"});
    // What a plain manager does when it is released: tidy its scene object.
    slot.value->onDestroy = [&, kept] {
      engineAliveAtRelease = Engine::TryCurrent() != nullptr;
      objectAliveAtRelease = static_cast<bool>(kept);
      if (kept) Object::Destroy(kept.Get());
    };
  }
  EXPECT_THAT(m_Trace, ElementsAre("A"));
  EXPECT_TRUE(engineAliveAtRelease);
  EXPECT_TRUE(objectAliveAtRelease);
  EXPECT_EQ(SingletonRegistry::Get().Size(), 0u);
}
