// Booster and skill buttons: counts, the lock and its toast, taps through the collider, the
// gauge text and fill, and the charged rule.
#include <gmock/gmock.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/screens/ingame/skill_buttons.h"
#include "game/screens/popups/popup_helper.h"
#include "game/toolkit/widget_builders.h"
#include "tests/support/screens/popup_scene.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the booster button as a widget tree driven by taps, and the skill gauge's text, fill and
// charge rule as plain values. MakeItem builds the tree and a select callback that appends to
// m_Selected, so a test can tell an accepted tap from a refused one. The two table tests touch no
// widgets; they share the fixture without needing its scene.
class SkillButtons : public velmira_testing::PopupScene {
 public:
  BFUIItemObject* MakeItem() {
    namespace w = bf_widgets;
    // The item's label and group fields are not assigned here, so the component has to find them
    // among these children by name; renaming one breaks the lookup.
    engine::Button* b = w::ButtonChild(*m_Root, "UIItemObject_0", "button_green", 120, 120, 10);
    engine::GameObject* o = b->GetGameObject();
    w::SpriteChild(*o, "Lock", "icon_close", 40, 40, 12);
    engine::GameObject* show = w::Child(*o, "CountShow");
    w::LabelChild(*w::Child(*show, "Count"), "Label", "", 24, 12);
    w::Child(*show, "Free");
    w::Child(*o, "Activate");
    engine::SetLayerRecursive(o, engine::kUiLayer);
    auto* item = o->AddComponent<BFUIItemObject>();
    item->m_OnSelectItem = [this](uint32_t id) { m_Selected.push_back(id); };
    return item;
  }
  std::vector<uint32_t> m_Selected;
};

TEST_F(SkillButtons, ABoosterShowsItsCountOrFreeMarkAndALockAnswersWithAToast) {
  // The lock's toast takes its wording from this text row, so the row is in place before the tap;
  // {0} is filled with the level.
  m_Texts[651010] = "Unlocks at level {0}";
  BFUIItemObject* item = MakeItem();
  item->Set("me", 1201, 77, 1234, 0, false);
  EXPECT_EQ(item->m_ItemCountLabel->Text(), "1,234");
  EXPECT_TRUE(item->m_CountGroup->ActiveSelf());
  EXPECT_FALSE(item->m_FreeGroup->ActiveSelf());
  item->SetCount(0, 1);
  EXPECT_TRUE(item->m_FreeGroup->ActiveSelf());
  EXPECT_FALSE(item->m_CountGroup->ActiveSelf());
  Frame();
  Tap(item->GetGameObject());
  EXPECT_THAT(m_Selected, ElementsAre(1201u));
  // Locking hides CountShow, the parent of both the count and the free mark, so neither shows
  // whichever was active before.
  item->SetLock(true);
  EXPECT_FALSE(item->m_CountShowGroup->ActiveSelf());
  Frame();
  EXPECT_TRUE(item->m_ItemSprite->IsGrey());
  Tap(item->GetGameObject());
  EXPECT_THAT(m_Selected, ElementsAre(1201u));  // nothing sent
  EXPECT_EQ(TextAt(m_Manager->GetPopup(BFPopupType::CommonAutoHide), "Position/Context"), "Unlocks at level 1");
}

TEST_F(SkillButtons, TheGaugeShowsAtMostItsMaximumAndIsFullWithoutOne) {
  struct Case {
    int current, max;
    const char* text;
    float fill;
  };
  // 7 of 5 is cut to "5 / 5", and a maximum of 0 counts as full, which avoids dividing 0 by 0.
  const Case cases[] = {{7, 5, "5 / 5", 1.0f}, {3, 10, "3 / 10", 0.3f}, {0, 0, "0 / 0", 1.0f}, {0, 8, "0 / 8", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BFUISkillObjectCollectInfo::CountText(c.current, c.max), c.text);
    const float fill = BFUISkillObjectCollectInfo::FillOf(c.current, c.max);
    // A NaN would fail the next check as well; this one names the cause.
    EXPECT_FALSE(std::isnan(fill));
    EXPECT_NEAR(fill, c.fill, 1e-6f);
  }
}

TEST_F(SkillButtons, OnlyAFullSelectSkillOfAGaugeColourIsCharged) {
  struct Case {
    const char* name;
    BFSkillButtonCharge charge;
    bool charged;
  };
  // Each refused row differs from the first row in a single field, so a failure points at the
  // condition that was dropped.
  const Case cases[] = {
      {"full select skill", {true, 5, 10, 10, true}, true},
      {"beyond the maximum", {true, 5, 12, 10, true}, true},
      {"one short", {true, 5, 9, 10, true}, false},
      {"an immediate skill is never charged", {false, 5, 10, 10, true}, false},
      {"no gauge colour", {true, 2, 10, 10, true}, false},
      {"skills not allowed yet", {true, 5, 10, 10, false}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.charge.IsCharged(), c.charged) << c.name;
}

}  // namespace
