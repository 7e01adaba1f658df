// The goods bar: which groups show per mode and its stack, the gold rule (decreases at the next
// refresh, increases with their flight), the heart countdowns and the heart button.
#include <gmock/gmock.h>

#include "engine/ui/label.h"
#include "game/core/time_util.h"
#include "game/data/tag_categories.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/sound/ui_sound.h"
#include "game/presentation/sound/ui_sound_ids.h"
#include "game/screens/popups/goods_info.h"
#include "tests/support/screens/popup_scene.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int64_t kNow = 1'800'000'000;

class GoodsBar : public velmira_testing::PopupScene {
 public:
  GoodsBar() {
    BFTimeUtil::PinWallClock((kNow * BFTimeUtil::TicksPerSecond) + BFTimeUtil::EpochTicks, 0);
    auto contents = std::make_shared<BFContentsCommonCategory>();
    contents->HeartMaxCount = 5;
    contents->HeartFillIntervalSec = 600;
    BFSingleton<BFContentsCommonCategory>::SetInstance(contents);
    BFSingleton<BFPlayerState>::Create();
    Wallet().Gold = 500;
    SetHearts(3, 100);
    BFUIGoodsInfo::RegisterTemplate();
    m_Bar = BFUIGoodsInfo::Create();
    m_Bar->SetParent(m_Root->GetTransform());
  }
  ~GoodsBar() override { BFTimeUtil::ResetWallClock(); }
  BFHeartWalletModule& Wallet() { return *BFSingleton<BFPlayerState>::Instance()->GetModule<BFHeartWalletModule>(); }
  // `hearts` refilled and `elapsed` seconds into the next one.
  void SetHearts(int hearts, int elapsed) {
    Wallet().SetHeartModifyTime(kNow - hearts * 600 - elapsed);
    Wallet().Tick();
  }
  std::string Gold() { return m_Bar->m_GoldLabel->Text(); }
  BFUIGoodsInfo* m_Bar = nullptr;
};

TEST_F(GoodsBar, MinutesAreNotWrappedAtAnHour) {
  EXPECT_EQ(BFUIGoodsInfo::FormatMinutesSeconds(2 * 3600 + 5 * 60 + 7), "125:07");
  EXPECT_EQ(BFUIGoodsInfo::FormatMinutesSeconds(65), "01:05");
  EXPECT_EQ(BFUIGoodsInfo::FormatMinutesSeconds(0), "00:00");
}

TEST_F(GoodsBar, SpendingShowsAtTheNextRefreshARewardOnlyWhenItsCoinsArrive) {
  m_Bar->InitGoodsInfoType(GoodsInfoType::ShowStaminaAndGold);
  EXPECT_EQ(Gold(), "500");
  Wallet().Gold = 400;
  Seconds(0.1);
  EXPECT_EQ(Gold(), "400");
  Wallet().Gold = 1400;
  Seconds(0.5);
  EXPECT_EQ(Gold(), "400");
  int ended = 0;
  BFUIGoodsInfo::PlayGoldDirect({}, 1000, 1.0f, [&ended] { ++ended; });
  Frame();
  EXPECT_NE(BFUIEffect::OldestActive(EffectKind::GoldIncDirect), nullptr) << "coins fly";
  EXPECT_EQ(m_Bar->ShownGold(), 400) << "nothing counts before a coin lands";
  // Each of the ten coins adds its part as it lands, while later coins still fly.
  std::vector<int32_t> steps;
  for (int i = 0; i < 300 && ended == 0; ++i) {
    Frame();
    if (m_Bar->ShownGold() != (steps.empty() ? 400 : steps.back())) {
      steps.push_back(m_Bar->ShownGold());
      if (steps.size() < 10) {
        EXPECT_NE(BFUIEffect::OldestActive(EffectKind::GoldIncDirect), nullptr);
      }
    }
  }
  EXPECT_EQ(steps.size(), 10u);
  EXPECT_EQ(Gold(), "1,400");
  // Each landing coin sounds through the bar's gold sound.
  ASSERT_NE(m_Bar->m_GoldIncSound.Get(), nullptr);
  EXPECT_EQ(m_Bar->m_GoldIncSound->SoundID(), BFUISoundIds::GoldInc);
  EXPECT_EQ(ended, 1);
  // Less than a coin: the end runs at once.
  BFUIGoodsInfo::PlayGoldDirect({}, 0, 1.0f, [&ended] { ++ended; });
  EXPECT_EQ(ended, 2);
}

// A reward whose coins cannot fly (the bar hidden behind a screen) still shows once the bar is
// back: it is never left showing less than the player has.
TEST_F(GoodsBar, ARewardWhoseCoinsCannotFlyIsShownAtOnce) {
  m_Bar->InitGoodsInfoType(GoodsInfoType::ShowStaminaAndGold);
  EXPECT_EQ(Gold(), "500");
  Wallet().Gold = 1000;
  m_Bar->GetGameObject()->SetActive(false);
  int ended = 0;
  BFUIGoodsInfo::PlayGoldDirect({}, 500, 1.0f, [&ended] { ++ended; });
  EXPECT_EQ(ended, 1);
  m_Bar->GetGameObject()->SetActive(true);
  Seconds(0.1);
  EXPECT_EQ(Gold(), "1,000");
  // Never above what the wallet holds.
  m_Bar->GetGameObject()->SetActive(false);
  BFUIGoodsInfo::PlayGoldDirect({}, 700, 1.0f, {});
  m_Bar->GetGameObject()->SetActive(true);
  Seconds(0.1);
  EXPECT_EQ(Gold(), "1,000");
}

// The kitchen star flies from the bar's star to the decoration and ends once, as it lands; a
// hidden bar ends it at once.
TEST_F(GoodsBar, TheKitchenStarFliesToItsTargetAndEndsOnceWhenItLands) {
  m_Bar->InitGoodsInfoType(GoodsInfoType::ShowOnlyKitchenStar);
  int ended = 0;
  BFUIGoodsInfo::PlayKitchenStaruseDirect({0.2f, -0.3f, 0}, [&ended] { ++ended; });
  Frame();
  BFUIEffect* star = BFUIEffect::OldestActive(EffectKind::KitchenStarUseDirect);
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(ended, 0);
  Seconds(1.0);
  EXPECT_FALSE(star->IsEffectActive());
  EXPECT_EQ(ended, 1);
  Seconds(0.5);
  EXPECT_EQ(ended, 1);
  m_Bar->GetGameObject()->SetActive(false);
  BFUIGoodsInfo::PlayKitchenStaruseDirect({0, 0, 0}, [&ended] { ++ended; });
  EXPECT_EQ(ended, 2);
}

TEST_F(GoodsBar, ModesSlideTheGroupsAndPopReturnsToThePushedOne) {
  m_Bar->InitGoodsInfoType(GoodsInfoType::AllHide);
  EXPECT_THAT(m_Bar->PlayedClips,
              ElementsAre("HideGoodsUIGold@100", "HideGoodsUIStamina@100", "HideGoodsUIKitchenDecoStar@100"));
  EXPECT_EQ(m_Bar->m_VisibleObject->GetTransform()->LocalPosition().y, 2000.0f);
  m_Bar->PlayedClips.clear();
  BFUIGoodsInfo::SetGoodsInfoType(GoodsInfoType::ShowStaminaAndGold);
  EXPECT_EQ(m_Bar->m_VisibleObject->GetTransform()->LocalPosition().y, 0.0f);
  BFUIGoodsInfo::PushCurrGoodsInfoType();
  BFUIGoodsInfo::SetGoodsInfoType(GoodsInfoType::ShowOnlyGold);
  BFUIGoodsInfo::SetGoodsInfoType(GoodsInfoType::ShowOnlyGold);  // the same mode: nothing
  BFUIGoodsInfo::PopLastGoodsInfoType();
  BFUIGoodsInfo::PopLastGoodsInfoType();  // empty stack: nothing
  EXPECT_EQ(m_Bar->CurrentType(), GoodsInfoType::ShowStaminaAndGold);
  EXPECT_THAT(m_Bar->PlayedClips,
              ElementsAre("ShowGoodsUIGold@1", "ShowGoodsUIStamina@1", "HideGoodsUIStamina@1", "ShowGoodsUIStamina@1"));
}

TEST_F(GoodsBar, HeartsShowTheirCountdownAndTheButtonOnlyWhenNoneAreLeft) {
  struct Case {
    const char* name;
    int hearts;
    int64_t infiniteFor;
    GoodsInfoType mode;
    const char* time;  // nullptr: the full label instead
    bool button;
  };
  const Case cases[] = {
      {"three hearts, 100 s into the next", 3, 0, GoodsInfoType::ShowStaminaAndGold, "08:20", false},
      {"none left", 0, 0, GoodsInfoType::ShowStaminaAndGold, "08:20", true},
      {"none left, gold only", 0, 0, GoodsInfoType::ShowOnlyGold, "08:20", false},
      {"full", 5, 0, GoodsInfoType::ShowStaminaAndGold, nullptr, false},
      {"infinite for 2 h 5 min 7 s", 0, 7507, GoodsInfoType::ShowStaminaAndGold, "125:07", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetHearts(c.hearts, 100);
    Wallet().EndWingFreeTimeSec = c.infiniteFor ? kNow + c.infiniteFor : 0;
    BFUIGoodsInfo::SetGoodsInfoType(GoodsInfoType::None);
    m_Bar->InitGoodsInfoType(c.mode);
    EXPECT_EQ(m_Bar->m_StaminaTimeLabel->GetGameObject()->ActiveSelf(), c.time != nullptr);
    EXPECT_EQ(m_Bar->m_StaminaTimeFullLabel->GetGameObject()->ActiveSelf(), c.time == nullptr);
    if (c.time) {
      EXPECT_EQ(m_Bar->m_StaminaTimeLabel->Text(), c.time);
    }
    EXPECT_EQ(m_Bar->IsStaminaButtonEnabled(), c.button);
    EXPECT_EQ(m_Bar->m_StaminaFreeGroup->ActiveSelf(), c.infiniteFor > 0);
  }
}

}  // namespace

TEST_F(GoodsBar, GoldAloneIsCentredAndGoesBackBesideTheHearts) {
  auto goldX = [&] { return m_Bar->m_GoldUIGroup->GetTransform()->LocalPosition().x; };
  m_Bar->InitGoodsInfoType(GoodsInfoType::ShowStaminaAndGold);
  const float beside = goldX();
  EXPECT_GT(beside, 0.0f);
  BFUIGoodsInfo::PushCurrGoodsInfoType();
  BFUIGoodsInfo::SetGoodsInfoType(GoodsInfoType::ShowOnlyGold);
  EXPECT_EQ(goldX(), 0.0f);
  BFUIGoodsInfo::PopLastGoodsInfoType();
  EXPECT_EQ(goldX(), beside);
}
