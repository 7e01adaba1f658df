// Widget trees read from template files: a small file builds the widgets and components it names,
// repeats, uses other files, and a broken file is refused with the file and the node named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/input/box_collider.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/ui_text_translation.h"
#include "tests/support/engine_fixture.h"

namespace {

using bf_widgets::UiTemplateFile;

// Tests parse a template from a string or load it from a file, build it onto a root object and
// look the results up by path. Errors of form are reported by Parse or Load, while errors inside
// components appear at Build.
class UiTemplateFiles : public engine::testing::EngineTest {
 protected:
  // Tests that write their own files point the content root at a temporary directory instead, and
  // do so before parsing, because paths in "use" start from that root.
  UiTemplateFiles() { engine().GetResources().SetContentRoot(VELMIRA_TEST_CONTENT_DIR); }

  // The text id a label follows, 0 for none.
  static uint32_t TextIdOf(engine::Label* label) {
    // A missing label and a label without a translation both give 0, so a test that expects 0 must
    // know by other means that the label exists.
    auto* t = label ? label->GetGameObject()->GetComponent<BFUITextTranslation>() : nullptr;
    return t ? t->m_TranslationUID : 0;
  }

  template <class T>
  static T* At(engine::GameObject& root, const char* path) {
    // Null when either the object or the component is missing, so an assertion on the result
    // covers both.
    engine::Transform* t = root.GetTransform()->Find(path);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
  }
};

TEST_F(UiTemplateFiles, ANodeOfEachKindBuildsTheWidgetItNames) {
  // One tree with each widget kind. Between them the nodes use both the short and the long form of
  // a field, such as three or four colour numbers, so that the defaults can be checked as well.
  const char* text = R"({"layer": 40, "children": [
    {"kind": "blocker", "depth": 0, "alpha": 0.25},
    {"name": "Panel", "kind": "sprite", "sprite": "panel_frame", "size": [300, 200], "depth": 2, "sliced": true,
     "colour": [0.5, 0.25, 1], "at": [10, -20, 3], "scale": [2, 3], "children": [
       {"name": "Title", "kind": "label", "textId": 77, "size": 30, "depth": 4, "colour": [1, 0, 0, 0.5]},
       {"name": "Plain", "kind": "label", "text": "hello", "size": 20, "depth": 5},
       {"name": "Ok", "kind": "button", "sprite": "button_green", "size": [120, 60], "depth": 6, "captionId": 9,
        "captionDepth": 9, "children": [{"name": "Icon", "kind": "sprite", "sprite": "icon_star",
        "size": [20, 20], "depth": 8}]},
       {"name": "Back", "kind": "button", "sprite": "icon_close", "size": [40, 40], "depth": 6, "caption": "x"}]},
    {"name": "Group", "layer": 45}]})";
  std::string error;
  // The second argument is just the name that error messages carry; no file of that name is read.
  auto tree = UiTemplateFile::Parse(text, "test.json", error);
  ASSERT_TRUE(tree) << error;
  engine::GameObject root("root");
  ASSERT_TRUE(tree->Build(root));

  // A "layer" becomes a panel of that depth, on the root as well as on a node without a kind, such
  // as Group.
  ASSERT_TRUE(root.GetComponent<engine::Panel>());
  EXPECT_EQ(root.GetComponent<engine::Panel>()->Depth(), 40);
  ASSERT_TRUE(At<engine::Panel>(root, "Group"));
  EXPECT_EQ(At<engine::Panel>(root, "Group")->Depth(), 45);
  // The blocker node has no name in the text and is found under "Blocker". It gets a collider
  // along with its sprite.
  auto* blocker = At<engine::Sprite>(root, "Blocker");
  ASSERT_TRUE(blocker && At<engine::BoxCollider>(root, "Blocker"));
  EXPECT_FLOAT_EQ(blocker->GetColor().a, 0.25f);

  auto* panel = At<engine::Sprite>(root, "Panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->SpriteName(), "panel_frame");
  EXPECT_EQ(panel->Type(), engine::SpriteType::Sliced);
  EXPECT_EQ(panel->Width(), 300);
  EXPECT_EQ(panel->Depth(), 2);
  // Three colour numbers leave alpha at 1, whereas the title's fourth number sets it to 0.5.
  EXPECT_FLOAT_EQ(panel->GetColor().g, 0.25f);
  EXPECT_FLOAT_EQ(panel->GetColor().a, 1.0f);
  const engine::Vector3 at = panel->GetGameObject()->GetTransform()->LocalPosition();
  // All three numbers of "at" are used, so z is 3. "scale" has two here, and z then stays 1.
  EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), (std::vector<float>{10, -20, 3}));
  const engine::Vector3 scale = panel->GetGameObject()->GetTransform()->LocalScale();
  EXPECT_EQ((std::vector<float>{scale.x, scale.y, scale.z}), (std::vector<float>{2, 3, 1}));

  auto* title = At<engine::Label>(root, "Panel/Title");
  ASSERT_TRUE(title);
  // "textId" attaches a translation that follows the id, while "text" sets the words directly and
  // leaves the id at 0, as checked for Plain below.
  EXPECT_EQ(TextIdOf(title), 77u);
  EXPECT_EQ(title->FontSize(), 30);
  EXPECT_FLOAT_EQ(title->GetColor().a, 0.5f);
  EXPECT_EQ(At<engine::Label>(root, "Panel/Plain")->Text(), "hello");

  ASSERT_TRUE(At<engine::Button>(root, "Panel/Ok") && At<engine::BoxCollider>(root, "Panel/Ok"));
  // A button's caption is a child named "Label", which stands next to the children written in the
  // file, such as Icon.
  auto* caption = At<engine::Label>(root, "Panel/Ok/Label");
  ASSERT_TRUE(caption);
  EXPECT_EQ(TextIdOf(caption), 9u);
  EXPECT_EQ(caption->Depth(), 9);
  EXPECT_EQ(At<engine::Sprite>(root, "Panel/Ok/Icon")->Depth(), 8);
  EXPECT_EQ(At<engine::Label>(root, "Panel/Back/Label")->Text(), "x");
  // Back gives no "captionDepth", so its caption takes the button's depth plus one: 6 + 1 = 7. Ok
  // gives 9 and gets 9.
  EXPECT_EQ(At<engine::Label>(root, "Panel/Back/Label")->Depth(), 7) << "the caption sits above its button";
  EXPECT_EQ(TextIdOf(At<engine::Label>(root, "Panel/Plain")), 0u);
}

TEST_F(UiTemplateFiles, RepeatsUsedFilesComponentsAndStylesBuildAsWritten) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmira_ui_template_use";
  // A directory left over from an earlier run does no harm: this call accepts it, and the streams
  // below overwrite old files.
  std::filesystem::create_directories(dir / "ui");
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before Parse reads it.
  std::ofstream(dir / "ui" / "row.json") << R"({"components": [{"type": "Collider", "size": [50, 20]}],
    "children": [{"name": "Icon", "kind": "sprite", "sprite": "icon_star", "size": [10, 10], "depth": 3}]})";
  engine().GetResources().SetContentRoot(dir);
  // Row joins three sources: its own fields, the used file and its own children. The other nodes
  // each try one feature: an inactive object, a filled sprite, an anchor, a list of components,
  // and a reference to another object by name.
  const char* text = R"({"children": [
    {"name": "Row", "repeat": {"count": 3, "step": [0, -100]}, "at": [5, 50], "use": "ui/row.json",
     "children": [{"name": "Count", "kind": "label", "size": 20, "depth": 4, "textId": "Ok", "box": [80, 30],
                   "maxLines": 1, "align": "left", "outline": [0, 0, 0]}]},
    {"name": "Hidden", "active": false, "rotation": 90},
    {"name": "Bar", "kind": "sprite", "sprite": "bar_fill", "size": [100, 20], "depth": 2,
     "fill": {"direction": "horizontal", "amount": 0.25}, "pivot": "left"},
    {"name": "Top", "kind": "anchor", "edge": "top", "children": [{"name": "Inner", "at": [0, -40]}]},
    {"name": "List", "components": [{"type": "Panel", "depth": 7, "clip": [0, 0, 300, 400]},
                                    {"type": "ScrollView", "movement": "vertical"},
                                    {"type": "TweenScale", "from": [0.5, 0.5], "to": [1, 1], "duration": 0.2,
                                     "enabled": false}]},
    {"name": "Drag", "components": [{"type": "DragScrollView", "view": "List"}]}]})";
  std::string error;
  auto tree = UiTemplateFile::Parse(text, "test.json", error);
  ASSERT_TRUE(tree) << error;
  engine::GameObject root("root");
  // Build takes the error string too, since components are checked only while the tree is being
  // built.
  ASSERT_TRUE(tree->Build(root, &error)) << error;

  for (int i = 0; i < 3; ++i) {
    // A repeated node gets its number added to its name, starting from 0: Row0, Row1, Row2.
    const std::string row = "Row" + std::to_string(i);
    SCOPED_TRACE(row);
    engine::Transform* t = root.GetTransform()->Find(row);
    ASSERT_TRUE(t);
    // Each copy moves one more step from "at": y is 50, then -50, then -150.
    EXPECT_FLOAT_EQ(t->LocalPosition().y, 50.0f - 100.0f * static_cast<float>(i));
    EXPECT_TRUE(At<engine::BoxCollider>(root, row.c_str())) << "the used file's components join the node";
    EXPECT_TRUE(At<engine::Sprite>(root, (row + "/Icon").c_str())) << "and its children";
    // The row's own child must survive next to the Icon that comes from the used file.
    auto* count = At<engine::Label>(root, (row + "/Count").c_str());
    ASSERT_TRUE(count);
    // "textId" takes a caption's name as well as a number; here "Ok" stands for this id.
    EXPECT_EQ(TextIdOf(count), 734009u) << "a caption id by name";
    // "box" gives the label its width of 80 and, with it, an overflow mode that shrinks the text
    // to fit.
    EXPECT_EQ(count->Overflow(), engine::LabelOverflow::ShrinkContent) << "a box keeps the text inside it";
    EXPECT_EQ(count->Width(), 80);
  }
  // An inactive node is still built and can be found; it is merely switched off.
  EXPECT_FALSE(root.GetTransform()->Find("Hidden")->GetGameObject()->ActiveSelf());
  auto* bar = At<engine::Sprite>(root, "Bar");
  // A "fill" entry alone turns the sprite into a filled one; the node names no sprite type.
  EXPECT_EQ(bar->Type(), engine::SpriteType::Filled);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
  EXPECT_EQ(bar->GetPivot(), engine::Pivot::Left);
  // An anchor adds no level of its own, so its children are found directly under its name.
  EXPECT_TRUE(root.GetTransform()->Find("Top/Inner"));
  ASSERT_TRUE(At<engine::Panel>(root, "List"));
  // Clipping comes from the component's "clip" field; the panel in the first test, made from
  // "layer", has none in its text.
  EXPECT_TRUE(At<engine::Panel>(root, "List")->HasClipping());
  EXPECT_EQ(At<engine::Panel>(root, "List")->Depth(), 7);
  ASSERT_TRUE(At<engine::TweenScale>(root, "List"));
  EXPECT_FALSE(At<engine::TweenScale>(root, "List")->Enabled());
  // Its "view" names List, an object elsewhere in the same tree, so the name has to be resolved
  // against the template and not below Drag.
  ASSERT_TRUE(At<engine::DragScrollView>(root, "Drag"));
  std::filesystem::remove_all(dir);
}

TEST_F(UiTemplateFiles, ABadComponentIsReportedAndTheRestStillBuilds) {
  // The expected text is a part of the message, so a case may leave out the file and node names.
  struct Case {
    const char* components;
    const char* error;
  } cases[] = {
      {R"([{"type": "Wobble"}])", "node \"A\": component \"Wobble\": no such component"},
      {R"([{"type": "Panel", "deph": 3}])", "component \"Panel\": unknown field \"deph\""},
      {R"([{"type": "ScrollView", "movement": "sideways"}])", "\"movement\" must be one of"},
      {R"([{"type": "DragScrollView", "view": "Nowhere"}])", "no object \"Nowhere\" in the template"},
      {R"([{"type": "SpriteResizer"}])", "needs a sprite on its object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    // The faulty component sits on A, and B follows it, so finding B shows that building went on
    // after the error.
    std::string text =
        std::string(R"({"children": [{"name": "A", "components": )") + c.components + R"(}, {"name": "B"}]})";
    std::string error;
    auto tree = UiTemplateFile::Parse(text, "bad.json", error);
    // Parsing succeeds even with an unknown component type or a misspelt field in it; the refusal
    // comes from Build.
    ASSERT_TRUE(tree) << error;
    engine::GameObject root("root");
    // False means that something was reported, not that nothing was built: the root keeps the
    // parts that worked.
    EXPECT_FALSE(tree->Build(root, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_TRUE(root.GetTransform()->Find("B"));
  }
}

TEST_F(UiTemplateFiles, AUseThatLoopsOrIsMissingIsRefused) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmira_ui_template_loop";
  std::filesystem::create_directories(dir / "ui");
  // The file uses itself through its only child, so following it without a check would never end.
  std::ofstream(dir / "ui" / "loop.json") << R"({"children": [{"name": "Again", "use": "ui/loop.json"}]})";
  engine().GetResources().SetContentRoot(dir);
  std::string error;
  EXPECT_FALSE(UiTemplateFile::Load("ui/loop.json", error));
  EXPECT_NE(error.find("uses itself"), std::string::npos) << error;
  // Used files are read during parsing, so a missing one is refused here and no Build is needed to
  // notice it.
  EXPECT_FALSE(UiTemplateFile::Parse(R"({"children": [{"name": "A", "use": "ui/none.json"}]})", "a.json", error));
  EXPECT_NE(error.find("no such template file \"ui/none.json\""), std::string::npos) << error;
  // A name given as "textId" has to match a known caption exactly: "Ok" is accepted in the test
  // above, "Okay" is not.
  EXPECT_FALSE(UiTemplateFile::Parse(R"({"children": [{"name": "A", "kind": "label", "size": 1, "depth": 0,
    "textId": "Okay"}]})",
                                     "a.json", error));
  EXPECT_NE(error.find("no caption id named \"Okay\""), std::string::npos) << error;
  // 0 lies just below the allowed range, so a repeat cannot be used to leave a node out.
  EXPECT_FALSE(UiTemplateFile::Parse(R"({"children": [{"name": "A", "repeat": {"count": 0}}]})", "a.json", error));
  EXPECT_NE(error.find("count must be 1 to 100"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

TEST_F(UiTemplateFiles, ABrokenFileIsRefusedNamingTheFileAndTheNode) {
  // Each text is meant to fail for one reason, paired with the part of the message that names it.
  // A nested node is named by its path, such as "A/B"; a child without a usable name is given by
  // its place, counted from 0, as in "child 1".
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"children": [)", "bad.json: invalid JSON"},
      {R"([1, 2])", "bad.json: node \"(root)\": a node must be an object"},
      {R"({"children": [{"name": "A", "kind": "slider"}]})", "node \"A\": unknown widget kind \"slider\""},
      {R"({"children": [{"kind": "child"}]})", "child 0 of node \"(root)\": missing \"name\""},
      {R"({"children": [{"name": "A", "children": [{"name": "B", "kind": "sprite", "size": [1, 1], "depth": 0}]}]})",
       "node \"A/B\": missing \"sprite\""},
      {R"({"children": [{"name": "A", "kind": "label", "size": 10}]})", "node \"A\": missing \"depth\""},
      {R"({"children": [{"name": "A", "kind": "button", "sprite": "s", "size": [1], "depth": 0}]})",
       "node \"A\": \"size\" must have 2 numbers"},
      {R"({"children": [{"name": "A", "kind": "label", "size": "big", "depth": 0}]})",
       "node \"A\": \"size\": expected an integer, got string"},
      {R"({"children": [{"name": "A", "kind": "label", "size": 10, "depth": 0, "colour": "red"}]})",
       "node \"A\": \"colour\" must be an array of numbers"},
      {R"({"children": [{"name": "A", "kind": "label", "size": 10, "depth": 0, "textID": 4}]})",
       "node \"A\": unknown field \"textID\""},
      {R"({"children": [{"name": "A", "kind": "label", "size": 10, "depth": 0, "text": "a", "textId": 4}]})",
       "node \"A\": \"text\" and \"textId\" exclude each other"},
      {R"({"children": [{"name": "A", "sprite": "s"}]})", "node \"A\": unknown field \"sprite\""},
      {R"({"children": [{"kind": "blocker", "depth": 0, "at": [1, 2]}]})", "node \"Blocker\": unknown field \"at\""},
      {R"({"children": [{"name": "A/B"}]})", "bad name \"A/B\""},
      {R"({"children": [{"name": "A"}, 3]})", "child 1 of node \"(root)\": a node must be an object"},
      {R"({"children": {"name": "A"}})", "\"children\" must be an array"},
      {R"({"kind": "sprite"})", "the root is the template's own object"},
      {R"({"name": "Root"})", "unknown field \"name\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(UiTemplateFile::Parse(c.text, "bad.json", error));
    // The message is searched for the expected part, so rewording the rest of it does not break
    // the case.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the very start, so this asks that the
    // message begins with the name passed to Parse.
    EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
  }
}

TEST_F(UiTemplateFiles, OnlyAGoodFileIsRegisteredAndItsBehaviourRunsOnTheBuiltTree) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmira_ui_template_test";
  std::filesystem::create_directories(dir / "ui");
  std::ofstream(dir / "ui" / "good.json") << R"({"children": [{"name": "Window"}]})";
  // Valid JSON with an unknown widget kind, so the refusal comes from the template rules and not
  // from the JSON reader.
  std::ofstream(dir / "ui" / "broken.json") << R"({"children": [{"name": "Window", "kind": "slider"}]})";
  engine().GetResources().SetContentRoot(dir);

  EXPECT_FALSE(bf_widgets::RegisterUiTemplateFile("ui/broken.json", "Prefab/Broken"));
  // A refused file must leave no entry under its prefab name, or a later load would find a
  // template that cannot be built.
  EXPECT_FALSE(engine().GetResources().HasTemplate("Prefab/Broken"));
  EXPECT_FALSE(bf_widgets::RegisterUiTemplateFile("ui/missing.json", "Prefab/Missing"));
  EXPECT_FALSE(engine().GetResources().HasTemplate("Prefab/Missing"));

  bool sawWindow = false;
  // The behaviour receives the root with its children already in place, which is why it can look
  // for Window. It holds sawWindow by reference, so the flag has to live until the load below.
  ASSERT_TRUE(bf_widgets::RegisterUiTemplateFile("ui/good.json", "Prefab/Good", [&](engine::GameObject& root) {
    sawWindow = root.GetTransform()->Find("Window") != nullptr;
  }));
  // Loading by the prefab name is what builds the tree; the flag is read only after that.
  ASSERT_TRUE(engine::Resources::Load("Prefab/Good"));
  EXPECT_TRUE(sawWindow);
  std::filesystem::remove_all(dir);
}

}  // namespace
