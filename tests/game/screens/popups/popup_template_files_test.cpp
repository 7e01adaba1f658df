// The components the popup files place (a fade driving a widget below it, a button's resting
// colour, a sound), refused where they cannot work; and the popups' files as the game uses them:
// the toast fades every widget it has, the goods bar moves down out of the notch.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/device.h"
#include "engine/core/game_object.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/presentation/sound/ui_sound.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_common.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/toolkit/screen_layout.h"
#include "game/toolkit/ui_template_file.h"
#include "tests/support/screens/popup_scene.h"

namespace {

using bf_widgets::UiTemplateFile;

// Tests build small templates from inline text, or show the real popups, then look widgets up by
// path and check their state after some frames. The component types are registered on
// construction, before a template that names them is built.
class PopupTemplateFiles : public velmira_testing::PopupScene {
 public:
  PopupTemplateFiles() { bf_widgets::RegisterPopupComponents(); }
  ~PopupTemplateFiles() override {
    // Layout and device settings are global, so the resolution and notch set by one test would
    // otherwise carry over to the next.
    BFScreenLayout::ResetForTests();
    engine::Device::ResetForTests();
  }

  // Builds `text` under a fresh object; the error is empty when it built.
  engine::GameObject* Build(const std::string& text, std::string& error) {
    error.clear();
    // Text that does not parse gives null and creates no object. A fault found later, while
    // building, still returns the root with the error filled in, so callers check both the pointer
    // and the error.
    auto tree = UiTemplateFile::Parse(text, "test.json", error);
    if (!tree) return nullptr;
    engine::GameObject* root = Child("built");
    tree->Build(*root, &error);
    return root;
  }
  // Null when either the path or the component is missing, so tests assert the result before using
  // it. The path starts below the given root.
  template <class T>
  static T* At(engine::GameObject& root, const char* path) {
    engine::Transform* t = root.GetTransform()->Find(path);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
  }
};

TEST_F(PopupTemplateFiles, AFadeDrivesTheWidgetItNamesAndWaitsToBePlayed) {
  std::string error;
  // The fade sits on Position while the sprite is its child, so "Back" is looked up from the
  // object that holds the component.
  engine::GameObject* root = Build(R"({"children": [{"name": "Position", "children": [
      {"name": "Back", "kind": "sprite", "sprite": "white", "size": [10, 10], "depth": 1}],
      "components": [{"type": "PopupFade", "widget": "Back", "from": 0.25, "to": 0.75}]}]})",
                                   error);
  ASSERT_TRUE(root);
  ASSERT_EQ(error, "");
  auto* fade = At<engine::TweenAlpha>(*root, "Position");
  auto* back = At<engine::Sprite>(*root, "Position/Back");
  ASSERT_TRUE(fade && back);
  EXPECT_FALSE(fade->Enabled()) << "the popup plays it";
  EXPECT_EQ(fade->Target(), back);
  fade->PlayForward();
  // A little more than the full duration, so the last step has reached the end value: alpha runs
  // from 0.25 to 0.75.
  Seconds(fade->Duration() + 0.1);
  EXPECT_FLOAT_EQ(back->Alpha(), 0.75f);
}

TEST_F(PopupTemplateFiles, ComponentsThatCannotWorkWhereTheyArePlacedAreRefused) {
  struct Case {
    const char* file;
    const char* fault;
  };
  // Each fault is a fragment of the expected message, enough to show which rule refused the file
  // without fixing the whole wording.
  const Case cases[] = {
      {R"({"children": [{"name": "P", "components": [{"type": "PopupFade", "widget": "Missing"}]}]})",
       "no widget at \"Missing\""},
      {R"({"children": [{"name": "P", "components": [{"type": "PopupFade"}]}]})", "missing \"widget\""},
      {R"({"children": [{"name": "S", "kind": "sprite", "sprite": "white", "size": [4, 4], "depth": 1,
           "components": [{"type": "PopupButtonColour", "normal": [1, 1, 1, 0]}]}]})",
       "needs a button"},
      {R"({"children": [{"name": "B", "components": [{"type": "PopupSound", "sound": 1, "trigger": "hover"}]}]})",
       "\"trigger\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    // The returned object is ignored, because a refused component can still leave a built root;
    // only the error tells the cases apart.
    Build(c.file, error);
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

TEST_F(PopupTemplateFiles, AButtonKeepsItsRestingColourAndASoundItsTrigger) {
  std::string error;
  engine::GameObject* root = Build(R"({"children": [
      {"name": "Entry", "kind": "button", "sprite": "white", "size": [20, 20], "depth": 1,
       "components": [{"type": "PopupButtonColour", "normal": [1, 1, 1, 0]},
                      {"type": "PopupSound", "sound": 10242, "trigger": "custom"}]}]})",
                                   error);
  ASSERT_TRUE(root);
  ASSERT_EQ(error, "");
  // Lets the button apply its resting colour to the sprite before the alpha is read.
  Frame(2);
  auto* sprite = At<engine::Sprite>(*root, "Entry");
  auto* sound = At<BFUISound>(*root, "Entry");
  ASSERT_TRUE(sprite && sound);
  EXPECT_FLOAT_EQ(sprite->Alpha(), 0.0f) << "the button tints its widget clear at rest";
  // The file gives the sound as a number, while the component keeps it as text.
  EXPECT_EQ(sound->SaveSoundID, "10242");
  EXPECT_EQ(sound->trigger, BFUISoundTrigger::Custom);
}

TEST_F(PopupTemplateFiles, TheToastWithASubjectFadesInItsBackSubjectAndMessage) {
  BFPopupHelper::ShowToastEx("Level 12", "Unlocks at level 12", {});
  // The moment has to fall after the fade in and before the toast starts to fade out, as full
  // alpha holds only between them.
  Seconds(1.2);
  // Passing true includes inactive objects in the search, so a hidden toast would be found and
  // then judged by its alpha.
  auto* toast = m_Layer->GetComponentInChildren<BFPopup_CommonAutoHideEx>(true);
  ASSERT_TRUE(toast);
  for (const char* path : {"Position/Back", "Position/Subject", "Position/Context"}) {
    SCOPED_TRACE(path);
    // Looked up as the base Widget, so one check serves the back, the subject and the message
    // alike.
    auto* widget = At<engine::Widget>(*toast->GetGameObject(), path);
    ASSERT_TRUE(widget);
    EXPECT_FLOAT_EQ(widget->Alpha(), 1.0f);
  }
}

TEST_F(PopupTemplateFiles, TheGoodsBarMovesDownOutOfTheNotch) {
  BFUIGoodsInfo::RegisterTemplate();
  BFUIGoodsInfo* bar = BFUIGoodsInfo::Create();
  ASSERT_TRUE(bar);
  bar->SetParent(m_Root->GetTransform());
  engine::Transform* root = bar->m_RootObject->GetTransform();
  engine::Transform* top = bar->GetTransform()->Find("TopAnchor");
  ASSERT_TRUE(top);
  Frame(2);
  // Measured in the top anchor's own space, so the later comparison is against the top edge and
  // not against a world position that changes with the resolution.
  const float plain = top->InverseTransformPoint(root->Position()).y;

  engine::Device::SetResolution(1080, 2340, false);
  BFScreenLayout::SetNotchHeight(132);
  // Read back instead of reusing 132, because the layout may report the notch in its own units.
  // The check for a positive value keeps the comparison below from passing with no shift at all.
  const int notch = BFScreenLayout::GetNotchHeight();
  ASSERT_GT(notch, 0);
  Frame(2);
  // Moving down lowers y, so the old value minus the new one is positive: with a notch of 40, y
  // must end 40 lower, within half a unit.
  EXPECT_NEAR(plain - top->InverseTransformPoint(root->Position()).y, static_cast<float>(notch), 0.5f)
      << "the bar keeps its distance below the top edge, less the notch";
  // The root's local position is unchanged, so the shift has to come from something above it in
  // the hierarchy. Code that moved the root itself would pass the check above and fail here.
  EXPECT_EQ(root->LocalPosition().y, -50) << "its own place is the file's";
}

}  // namespace
