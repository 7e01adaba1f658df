/*
 * Checks how BFResolutionChanger fits a screen to the design size, that it refits only on
 * low-memory devices and at most four times, and how two frame-rate meters count. The device test
 * sets the memory before each Create, and destroys the first changer before it makes the
 * low-memory one.
 */
#include "game/core/resolution_changer.h"

#include <gtest/gtest.h>

#include "engine/core/device.h"
#include "game/core/singleton.h"
#include "tests/support/engine_fixture.h"

TEST(BFResolutionChanger, FitsTheDesignSizeByAspect) {
  struct Case {
    int w, h;
    BFResolution fit;
  };
  // The tall screen keeps width 720 and gets height 2340 * 720 / 1080 = 1560; the wide one keeps
  // height 1280 and gets width 1536 * 1280 / 2048 = 960.
  for (const Case& c : {Case{1080, 2340, {720, 1560}}, Case{1536, 2048, {960, 1280}}, Case{1080, 1920, {720, 1280}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(BFResolutionChanger::FitToDesign(c.w, c.h), c.fit);
  }
}

class ResolutionChangerTest : public engine::testing::EngineTest {
 protected:
  ~ResolutionChangerTest() override {
    m_Engine.reset();
    // The overrides and the resolution are static device state, which would otherwise carry over
    // into the next test.
    engine::Device::ResetForTests();
  }
  void Memory(int mb) {
    engine::DeviceOverrides o;
    o.graphicsMemoryMB = mb;
    engine::Device::SetOverrides(o);
  }
};

TEST_F(ResolutionChangerTest, OnlyLowMemoryDevicesRefitAndAtMostFourTimes) {
  Memory(4096);
  engine::Device::SetResolution(1080, 2340, false);
  BFResolutionChanger::Create();
  engine().RunFrames(3);
  EXPECT_EQ(engine::Device::ScreenWidth(), 1080);

  BFSingleton<BFResolutionChanger>::DestroyInstance();
  engine().RunFrames(1);
  Memory(1024);
  BFResolutionChanger::Create();
  BFResolutionChanger* changer = BFSingleton<BFResolutionChanger>::Instance();
  ASSERT_TRUE(changer && changer->IsLowMemory());
  engine::Device::SetResolution(1080, 2340, false);
  engine().RunFrames(2);
  EXPECT_EQ(engine::Device::ScreenWidth(), 720);
  EXPECT_EQ(engine::Device::ScreenHeight(), 1560);
  EXPECT_EQ(changer->CurrWidth(), 720);
  for (int i = 0; i < 5; ++i) {
    engine::Device::SetResolution(1536 + i, 2048, false);
    engine().RunFrames(2);
  }
  // The refit to 720 was the first, and i = 0 to 2 use up the other three. The last size set, 1536
  // + 4 = 1540, therefore stays.
  EXPECT_EQ(changer->ChangeCount(), 4);
  EXPECT_EQ(engine::Device::ScreenWidth(), 1540) << "the fifth change is left alone";
}

TEST(BFFrameRateMeters, FpsAveragesTenFramesAndTheCheckerCarriesTheRemainder) {
  BFFPS fps;
  fps.Initialize();
  // Ten frames take 0.2 s in total, and 10 / 0.2 = 50.
  for (int i = 0; i < 10; ++i) fps.Tick(0.02f, 1);
  EXPECT_NEAR(fps.FramesPerSecond(), 50.0f, 1e-3);
  EXPECT_EQ(fps.Text(), "50.00, V : 1");

  BFFpsChecker checker;
  // The tenth tick completes the second with 10 frames; the other two leave 0.2 s for the next
  // one.
  for (int i = 0; i < 12; ++i) checker.Tick(0.1f);
  EXPECT_EQ(checker.Shown(), 10);
  EXPECT_NEAR(checker.Accumulated(), 0.2f, 1e-4) << "the time past the second is kept, not mirrored";
  EXPECT_EQ(checker.Text(), "FPS : 10");
}
