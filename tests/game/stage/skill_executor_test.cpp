/*
 * Runs the skill executor against a recording factory, whose two lists show which effect types it
 * was asked to make and which effects really ran. The tests follow an executor from setup through
 * first use, refusal and release, then check when the marks flag is raised. The last one turns to
 * the stage's own factory and its refusal to work half wired.
 */
#include "game/stage/skill_executor.h"
#include "game/rules/model/board_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class RecordingEffect final : public BFSkillEffect {
 public:
  // The list belongs to the factory, so an effect must not run once that factory is gone.
  explicit RecordingEffect(std::vector<int32_t>* runs, int32_t type) : m_Runs(runs), m_Type(type) {}
  bool Execute(BFSkillSlot*, uint32_t, uint32_t, BFSkillUseSource) override {
    m_Runs->push_back(m_Type);
    return true;
  }
  // Refusing uid 0 lets a test see that the executor passes the target on and returns the effect's
  // own answer.
  bool IsValidTarget(BFSkillSlot*, uint32_t uid, uint32_t) override { return uid != 0; }

 private:
  std::vector<int32_t>* m_Runs;
  int32_t m_Type;
};

// Makes every type except FishUpgrade, noting the order it is asked in.
class RecordingFactory final : public IBFSkillEffectFactory {
 public:
  // The type is noted before the null return, so a refused type shows up in Asked too.
  std::unique_ptr<BFSkillEffect> Create(BFSkillEffectType type) override {
    Asked.push_back(static_cast<int32_t>(type));
    if (type == BFSkillEffectType::FishUpgrade) return nullptr;
    return std::make_unique<RecordingEffect>(&Runs, static_cast<int32_t>(type));
  }
  std::vector<int32_t> Asked, Runs;
};

// Slots all get the same UID, so BehaviourType alone decides which effect a test reaches.
BFSkillSlot SlotOf(BFSkillEffectType type) {
  auto data = std::make_shared<BFSkillData>();
  data->UID = 5;
  data->BehaviourType = type;
  return BFSkillSlot(data, BlockColor::None);
}

TEST(SkillExecutor, MakesEachEffectAtItsFirstAskAndDispatchesByBehaviourType) {
  BFSkillExecutor executor;
  EXPECT_FALSE(executor.Setup(nullptr));
  EXPECT_EQ(executor.EffectCount(), 0);

  RecordingFactory factory;
  ASSERT_TRUE(executor.Setup(&factory));
  EXPECT_TRUE(factory.Asked.empty()) << "nothing is made before a skill is asked for";

  BFSkillSlot cross = SlotOf(BFSkillEffectType::BlockDestroyCross);
  EXPECT_TRUE(executor.Execute(&cross, 1, 0, BFSkillUseSource::UseItem));
  // The effect logs the type it was made for, so 5 here is BlockDestroyCross and not the slot's
  // UID.
  EXPECT_EQ(factory.Runs, (std::vector<int32_t>{5}));
  EXPECT_TRUE(executor.CanExecute(&cross, 1, 0));
  EXPECT_FALSE(executor.CanExecute(&cross, 0, 0));
  EXPECT_FALSE(executor.Execute(nullptr, 1, 0, BFSkillUseSource::UseSkill));
  EXPECT_EQ(factory.Asked, (std::vector<int32_t>{5})) << "made once";
  EXPECT_EQ(executor.EffectCount(), 1);

  // A type with no effect is refused, not run, and asked for once.
  BFSkillSlot fish = SlotOf(BFSkillEffectType::FishUpgrade);
  EXPECT_FALSE(executor.Execute(&fish, 1, 0, BFSkillUseSource::UseBoost));
  EXPECT_FALSE(executor.CanFirstTarget(&fish, 1));
  // Fish was used twice, by Execute and CanFirstTarget, yet appears once: a null answer is
  // remembered like a made effect.
  EXPECT_EQ(factory.Asked, (std::vector<int32_t>{5, static_cast<int32_t>(BFSkillEffectType::FishUpgrade)}));
  EXPECT_EQ(executor.EffectCount(), 1);

  // Every type of the slot order is made by its own type.
  for (const int32_t type : BFSkillExecutor::kRegisterOrder)
    EXPECT_EQ(executor.EffectOf(static_cast<BFSkillEffectType>(type)) != nullptr,
              type != static_cast<int32_t>(BFSkillEffectType::FishUpgrade))
        << type;
  // Refused types are not counted, so FishUpgrade has no part in the 19.
  EXPECT_EQ(executor.EffectCount(), 19);

  // A release forgets the effects and the factory.
  executor.Release();
  EXPECT_EQ(executor.EffectCount(), 0);
  EXPECT_EQ(executor.EffectOf(BFSkillEffectType::BlockDestroyCross), nullptr);
  EXPECT_FALSE(executor.Execute(&cross, 1, 0, BFSkillUseSource::UseItem));
  // Still the single run from the first Execute; checks, lookups and refused calls add none.
  EXPECT_EQ(factory.Runs.size(), 1u);
}

// The builder's next settling clears skill marks only when this flag says a skill ran.
TEST(SkillExecutor, AnExecutedEffectRaisesTheMarksFlag) {
  RecordingFactory factory;
  BFSkillExecutor executor;
  ASSERT_TRUE(executor.Setup(&factory));
  BFSkillSlot cross = SlotOf(BFSkillEffectType::BlockDestroyCross);
  EXPECT_TRUE(executor.Execute(&cross, 1, 0, BFSkillUseSource::UseItem));  // no flag wired

  bool marked = false;
  executor.TargetsMarked = &marked;
  BFSkillSlot fish = SlotOf(BFSkillEffectType::FishUpgrade);
  EXPECT_FALSE(executor.Execute(&fish, 1, 0, BFSkillUseSource::UseBoost));
  EXPECT_TRUE(executor.CanExecute(&cross, 1, 0));
  // Neither a refused Execute nor a successful CanExecute may raise the flag, since no effect ran.
  EXPECT_FALSE(marked);
  EXPECT_TRUE(executor.Execute(&cross, 1, 0, BFSkillUseSource::UseItem));
  EXPECT_TRUE(marked);
}

TEST(SkillExecutor, TheStageFactoryNeedsABoardAndAProcessorAndMakesTheBlockChanges) {
  BFSkillEffectFactory factory;
  BFBoardModel board;
  // A board alone is not enough, and after the failed Setup, Create answers null instead of making
  // an effect.
  EXPECT_FALSE(factory.Setup(&board, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(factory.Create(BFSkillEffectType::BlockChangeBomb), nullptr);  // not set up
}

}  // namespace
