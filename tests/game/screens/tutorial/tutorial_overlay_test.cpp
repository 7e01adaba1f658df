// The tutorial overlay and its typewriter on a running engine: the hole and its blocking sides,
// the lifted focus widget, the skip button's delay, the operator's click rules and lock, and
// typing in game time with line pauses and balloon growth.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/singleton_registry.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "game/core/input_locker.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/util.h"
#include "game/data/tutorial_records.h"
#include "game/screens/tutorial/tutorial_dialog_string_animation.h"
#include "game/screens/tutorial/tutorial_focus_object.h"
#include "game/screens/tutorial/tutorial_main_ui.h"
#include "game/screens/tutorial/tutorial_seq_prefab_object.h"

namespace {

// Seconds the manual clock advances per frame, so ten frames are one second and every frame count
// below can be read as a time.
constexpr double kFrame = 0.1;

// Runs a real engine on a manual clock, so timing is the same on every run. The handlers given to
// each overlay just count, which lets a test tell a click that was swallowed from one that reached
// the owner.
class TutorialOverlayTest : public ::testing::Test {
 protected:
  TutorialOverlayTest() {
    engine::EngineSettings settings;
    settings.clock = std::make_unique<engine::ManualClock>(kFrame);
    settings.contentRoot = VELMIRA_TEST_CONTENT_DIR;
    m_Engine = std::make_unique<engine::Engine>(std::move(settings));
    BFTimeUtil::SetTimeScale(1.0f);
    // The focus object registries are static and outlive a fixture. They are emptied before and
    // after each test so that a widget from one cannot be found by name in another.
    BFTutorialFocusObject::ResetRegistriesForTests();
  }
  ~TutorialOverlayTest() override {
    BFTimeUtil::SetTimeScale(1.0f);
    // The engine goes before the registries and singletons are cleared, so its objects are torn
    // down while those still exist.
    m_Engine.reset();
    BFTutorialFocusObject::ResetRegistriesForTests();
    engine::SingletonRegistry::Get().Clear();
  }

  void Frames(int n) { m_Engine->RunFrames(n); }

  BFTutorialMainUI* MakeOverlay() {
    BFTutorialMainUI* ui = BFTutorialMainUI::Create(nullptr);
    ui->SetEventHandler([this] { ++m_OperatorClicks; }, [this] { ++m_Skips; });
    return ui;
  }

  // A step that a click on the operator completes, with its dialog already filled in. Appear and
  // disappear types keep their defaults, and tests that need an entrance or a leave set them.
  static BFTutorialSequenceData OperatorStep(std::string dialog) {
    BFTutorialSequenceData row;
    row.CompleteType = TutorialCompleteType::ClickOperator;
    row.OperatorData->IsShow = true;
    row.OperatorData->IsTextBox = false;
    row.OperatorData->Dialog = std::move(dialog);
    return row;
  }

  std::unique_ptr<engine::Engine> m_Engine;
  int m_OperatorClicks = 0;
  int m_Skips = 0;
};

TEST_F(TutorialOverlayTest, TheBlockingSidesFrameTheHoleAtItsCentreAndSize) {
  BFTutorialMainUI* ui = MakeOverlay();
  BFTutorialSequenceData row;
  row.IndicatorData->IsShow = true;
  row.IndicatorData->ShapeType = TutorialIndicatorShape::Rectangle;
  row.IndicatorData->CenterPositionX = 40;
  row.IndicatorData->CenterPositionY = -20;
  row.IndicatorData->ColliderSizeX = 200;
  row.IndicatorData->ColliderSizeY = 120;
  ASSERT_TRUE(ui->StartSequence(row, true, true));
  EXPECT_TRUE(ui->Indicator()->ActiveSelf());
  // Left, top, right and bottom, each on the edge of the hole. With centre (40, -20) and size 200
  // x 120 the half sizes are 100 and 60, which gives x = 40 - 100 = -60 and 40 + 100 = 140, and y
  // = -20 + 60 = 40 and -20 - 60 = -80.
  const engine::Vector3 expected[4] = {{-60, -20, 0}, {40, 40, 0}, {140, -20, 0}, {40, -80, 0}};
  for (int side = 0; side < 4; ++side) {
    SCOPED_TRACE(side);
    EXPECT_NEAR(ui->Collider(side)->LocalPosition().x, expected[side].x, 0.01f);
    EXPECT_NEAR(ui->Collider(side)->LocalPosition().y, expected[side].y, 0.01f);
  }
  // A hidden indicator takes its sides with it: nothing below is blocked by the mask.
  row.IndicatorData->IsShow = false;
  ui->StartSequence(row, false, true);
  EXPECT_FALSE(ui->Indicator()->ActiveSelf());
}

TEST_F(TutorialOverlayTest, ATargetIndicatorLiftsTheNamedWidgetForTheStepAndPutsItBack) {
  engine::GameObject* widget = engine::GameObject::Create("PlayButton");
  // The widget's world position differs clearly from the row's own centre of (7, 9), so the checks
  // can tell which of the two placed the hole.
  widget->GetTransform()->SetPosition({120, 300, 0});
  auto* outer = widget->AddComponent<engine::Panel>();
  outer->SetDepth(3);
  auto* inner = widget->CreateChild("Inner")->AddComponent<engine::Panel>();
  inner->SetDepth(5);
  widget->AddComponent<BFTutorialFocusObject>();

  BFTutorialMainUI* ui = MakeOverlay();
  BFTutorialSequenceData row;
  row.IndicatorData->IsShow = true;
  row.IndicatorData->ShapeType = TutorialIndicatorShape::Target;
  row.IndicatorData->CenterPositionX = 7;
  row.IndicatorData->CenterPositionY = 9;

  // No widget of that name: the hole stays where the row puts it and nothing is lifted.
  row.IndicatorData->TargetName = "Missing";
  ui->StartSequence(row, true, false);
  EXPECT_EQ(ui->RaisedFocusObject(), nullptr);
  EXPECT_NEAR(ui->IndicatorTransform()->LocalPosition().x, 7, 0.01f);
  EXPECT_NEAR(ui->IndicatorTransform()->LocalPosition().y, 9, 0.01f);
  ui->EndSequence();

  row.IndicatorData->TargetName = "PlayButton";
  row.IndicatorData->TargetOffsetPositionY = 10;
  ui->StartSequence(row, false, true);
  ASSERT_NE(ui->RaisedFocusObject(), nullptr);
  EXPECT_NEAR(ui->IndicatorTransform()->Position().x, 120, 0.01f);
  // The widget's y of 300 plus the row's target offset of 10. The row's centre plays no part once
  // a target is found.
  EXPECT_NEAR(ui->IndicatorTransform()->Position().y, 310, 0.01f);
  // Both panels rise by the same 90, from 3 to 93 and from 5 to 95, so the inner one still draws
  // above the outer one.
  EXPECT_EQ(outer->Depth(), 93);
  EXPECT_EQ(inner->Depth(), 95);
  EXPECT_TRUE(outer->UseSortingOrder());
  // The lifted widget draws above the mask.
  EXPECT_GT(outer->OrderKey(), ui->IndicatorPanel()->OrderKey());
  // The hole follows a widget that moves during the step.
  widget->GetTransform()->SetPosition({-50, 0, 0});
  Frames(1);
  EXPECT_NEAR(ui->IndicatorTransform()->Position().x, -50, 0.01f);

  ui->EndSequence();
  EXPECT_EQ(ui->RaisedFocusObject(), nullptr);
  // Everything the lift changed has to come back: the depths, the sorting flag and the sorting
  // order. Otherwise the widget would go on drawing above its neighbours after the tutorial.
  EXPECT_EQ(outer->Depth(), 3);
  EXPECT_EQ(inner->Depth(), 5);
  EXPECT_FALSE(outer->UseSortingOrder());
  EXPECT_EQ(outer->SortingOrder(), 0);
}

TEST_F(TutorialOverlayTest, AStepShowsOnlyTheObjectTemplatesMadeForItPlacedAsItsRowSays) {
  // The template starts inactive and with a scale of 3 on purpose. The copy is expected active and
  // at scale 1, so both have to be set by the step and cannot be left over from the template.
  engine::Resources::RegisterTemplate("Test/Tutorial/Arrow", [](engine::GameObject& root) {
    root.AddComponent<BFTutorialSeqPrefabObject>();
    root.GetTransform()->SetLocalScale({3, 3, 3});
    root.SetActive(false);
  });
  engine::Resources::RegisterTemplate("Test/Tutorial/Plain", [](engine::GameObject&) {});
  BFTutorialMainUI* ui = MakeOverlay();
  BFTutorialSequenceData row;
  // The usable template comes last, so the test also shows that the two skipped entries before it
  // do not end the loop.
  for (const char* path : {"Test/Tutorial/Plain", "Test/Tutorial/Missing", "Test/Tutorial/Arrow"}) {
    auto prefab = std::make_shared<BFTutorialSequencePrefabData>();
    prefab->PrefabPath = path;
    prefab->LocalPositionX = 40;
    prefab->LocalPositionY = -25;
    prefab->LocalRotationZ = 90;
    row.PrefabDataList.push_back(prefab);
  }
  ui->StartSequence(row, true, false);
  engine::Transform* list = ui->PrefabListParent();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->ChildCount(), 1) << "a template without the step object, or none, is skipped";
  engine::Transform* arrow = list->GetChild(0);
  ASSERT_NE(arrow->GetGameObject()->GetComponent<BFTutorialSeqPrefabObject>(), nullptr);
  EXPECT_TRUE(arrow->GetGameObject()->ActiveSelf());
  EXPECT_EQ(arrow->LocalPosition(), (engine::Vector3{40, -25, 0}));
  EXPECT_NEAR(arrow->LocalEulerAngles().z, 90, 0.01f);
  EXPECT_EQ(arrow->LocalScale(), (engine::Vector3{1, 1, 1})) << "attached with a reset transform";
  ui->EndSequence();
  // The objects are checked after a frame has passed, since destroyed children need not leave the
  // list within the same frame.
  Frames(1);
  EXPECT_EQ(list->ChildCount(), 0);
}

// A talk balloon a step carries types its own text once shown, into its own copy of the label;
// a balloon list comes again with the operator's dialog in place of the first set, and goes when
// the dialog closes.
TEST_F(TutorialOverlayTest, AStepsTalkBalloonTypesItsTextAndStandsOnceWithTheDialog) {
  const std::string text = "Enjoy the game!";
  // Answers one id and gives an empty string for the rest. The lookup holds a reference to the
  // local text, so it is cleared at the end of the test before that string goes away.
  BFUtil::SetTextLookup([&text](uint32_t id) { return id == 508674 ? text : std::string(); });
  BFTutorialMainUI* ui = MakeOverlay();
  ui->SetActive(true);
  BFTutorialSequenceData row = OperatorStep("Well done.");
  row.IsBalloonPrefabList = true;
  auto prefab = std::make_shared<BFTutorialSequencePrefabData>();
  prefab->PrefabPath = BFTutorialMainUI::TalkBalloonTemplatePath;
  row.PrefabDataList.push_back(prefab);
  ui->StartSequence(row, true, true);  // the dialog starts at once: the set is made twice
  Frames(1);
  engine::Transform* list = ui->PrefabListParent();
  ASSERT_EQ(list->ChildCount(), 1);
  engine::GameObject* balloon = list->GetChild(0)->GetGameObject();
  auto* typer = balloon->GetComponentInChildren<BFTutorialSeqTalkBalloonStringAnimation>();
  ASSERT_NE(typer, nullptr);
  auto* label = balloon->GetTransform()->Find("Balloon/Label")->GetGameObject()->GetComponent<engine::Label>();
  EXPECT_TRUE(typer->IsPlayingAnimation());
  EXPECT_FALSE(label->Text().empty());
  // After one frame the 15 characters cannot all be there, as about four are typed per 0.1 s. The
  // next check asks for a true prefix: rfind with position 0 can only match at the start.
  EXPECT_LT(label->Text().size(), text.size());
  EXPECT_EQ(text.rfind(label->Text(), 0), 0u) << label->Text();
  // Six frames in all leave room for 24 characters, which covers the balloon's 15 and the
  // operator's 10. Both texts are complete before the click below.
  Frames(5);
  EXPECT_EQ(label->Text(), text);
  EXPECT_FALSE(typer->IsPlayingAnimation());
  // Loads the shared template itself, not a copy of it. Its label must still be empty, or the next
  // balloon made from it would begin with old text.
  const engine::GameObject* original = engine::Resources::Load(BFTutorialMainUI::TalkBalloonTemplatePath);
  EXPECT_EQ(original->GetTransform()->Find("Balloon/Label")->GetGameObject()->GetComponent<engine::Label>()->Text(), "")
      << "the copy types into its own label";

  ui->OnClickEnter();  // the operator's text is typed: the click closes the dialog
  Frames(1);
  EXPECT_EQ(m_OperatorClicks, 1);
  EXPECT_EQ(list->ChildCount(), 0);
  BFUtil::SetTextLookup({});
}

TEST_F(TutorialOverlayTest, TheSkipButtonShowsThreeScaledSecondsAfterEachStepUnlessTheStepHidesIt) {
  BFTutorialMainUI* ui = MakeOverlay();
  ui->SetActive(true);
  BFTutorialSequenceData row;
  ui->StartSequence(row, true, false);
  // 29 frames are 2.9 s, just under the three seconds. The second run of 29 brings the total to
  // 5.8 s and the button is still hidden, which shows that the count began again with the new
  // step.
  Frames(29);
  EXPECT_FALSE(ui->SkipButton()->ActiveSelf());
  // A new step starts the count again.
  ui->StartSequence(row, false, false);
  Frames(29);
  EXPECT_FALSE(ui->SkipButton()->ActiveSelf());
  Frames(2);
  EXPECT_TRUE(ui->SkipButton()->ActiveSelf());

  // At half speed the three seconds take twice the frames.
  BFTimeUtil::SetTimeScale(0.5f);
  ui->StartSequence(row, false, false);
  // 40 frames at half speed are 2.0 s of game time. The 22 that follow bring it to 3.1 s, just
  // past the limit.
  Frames(40);
  EXPECT_FALSE(ui->SkipButton()->ActiveSelf());
  Frames(22);
  EXPECT_TRUE(ui->SkipButton()->ActiveSelf());
  BFTimeUtil::SetTimeScale(1.0f);

  row.IsSkipButtonHide = true;
  ui->StartSequence(row, false, true);
  Frames(40);
  EXPECT_FALSE(ui->SkipButton()->ActiveSelf());
  // The handler still fires when called directly: hiding the button removes the way to click it
  // but does not switch the skip itself off.
  ui->OnClickSkipTutorial();
  EXPECT_EQ(m_Skips, 1);
}

TEST_F(TutorialOverlayTest, OperatorClicksWaitTheForcedTimeThenCompleteTheTextThenDismiss) {
  BFTutorialMainUI* ui = MakeOverlay();
  ui->SetActive(true);
  BFTutorialSequenceData row = OperatorStep("A long first line that takes a while to type out in full.");
  // The first click comes at 0.2 s, within the forced 0.5 s, and does nothing. The second comes at
  // 0.6 s, when about 24 of the 57 characters are out, so it finishes the text.
  row.ForceShowingTimeSec = 0.5f;
  ui->StartSequence(row, true, true);
  Frames(2);
  ui->OnClickEnter();
  EXPECT_TRUE(ui->DialogString()->IsPlayingAnimation());
  Frames(4);
  ui->OnClickEnter();
  EXPECT_FALSE(ui->DialogString()->IsPlayingAnimation());
  EXPECT_EQ(ui->DialogString()->ShownCount(), static_cast<int32_t>(ui->DialogString()->WrappedText().size()));
  EXPECT_TRUE(ui->DialogEndAlarm()->ActiveSelf());
  {
    // The end marker pulses: its frames in turn, each at its own size.
    auto* marker = ui->DialogEndAlarm()->GetComponent<engine::Sprite>();
    std::set<std::string> frames;
    std::set<int> widths;
    // Gathers names and widths into sets over four seconds, so the check is that each one turns up
    // and not when. Four frames give three widths because two of them share one.
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      frames.insert(marker->SpriteName());
      widths.insert(marker->Width());
    }
    EXPECT_EQ(frames, (std::set<std::string>{"end_marker_0", "end_marker_1", "end_marker_2", "end_marker_3"}));
    EXPECT_EQ(widths, (std::set<int>{20, 24, 28}));
  }
  // Neither the early click nor the one that completed the text reached the owner. The next one,
  // with the text complete, is the first that counts.
  EXPECT_EQ(m_OperatorClicks, 0);
  ui->ProcessBackButton();  // the back key is a click on the operator
  EXPECT_EQ(m_OperatorClicks, 1);
  EXPECT_FALSE(ui->DialogGroup()->ActiveSelf());

  // A step completed some other way ignores the operator.
  BFTutorialSequenceData swap = OperatorStep("Swap two.");
  swap.CompleteType = TutorialCompleteType::SwapBlock;
  ui->StartSequence(swap, false, true);
  // One second is ample for the nine characters, so the click is not swallowed as one that
  // completes the text. The count stays at 1 because of the step's completion type.
  Frames(10);
  ui->OnClickEnter();
  EXPECT_EQ(m_OperatorClicks, 1);
}

// The speech balloon never draws empty: from the frame it shows, it holds typed text, whether
// the operator is there at once or enters first.
TEST_F(TutorialOverlayTest, TheSpeechBalloonShowsWithItsFirstCharacter) {
  for (auto appear :
       {TutorialOperatorAppearType::None, TutorialOperatorAppearType::Appear, TutorialOperatorAppearType::Focus}) {
    SCOPED_TRACE(static_cast<int>(appear));
    BFTutorialMainUI* ui = MakeOverlay();
    ui->SetActive(true);
    BFTutorialSequenceData row = OperatorStep("Match three to clear them.");
    row.OperatorData->AppearType = appear;
    ui->StartSequence(row, true, true);
    // Sampled right after the start, because an operator without an entrance may show its balloon
    // before any frame has run. The loop likewise checks before it advances.
    bool shown = ui->DialogGroup()->ActiveInHierarchy();
    for (int frame = 0; frame < 30; ++frame) {
      if (ui->DialogGroup()->ActiveInHierarchy()) {
        shown = true;
        EXPECT_GT(ui->DialogString()->ShownCount(), 0) << "frame " << frame;
      }
      Frames(1);
    }
    // Guards the loop above, which would pass without checking anything if the balloon stayed
    // hidden throughout.
    EXPECT_TRUE(shown);
    // Each case makes its own overlay, so the old one is destroyed and given a frame to go before
    // the next is created.
    engine::Object::Destroy(ui->GetGameObject());
    Frames(1);
  }
}

TEST_F(TutorialOverlayTest, AnEnteringOperatorHoldsTheOperatorLockForItsWaitAndOneFrame) {
  BFSingleton<BFInputLocker>::SetInstance(BFInputLocker::Create()->GetComponent<BFInputLocker>());
  BFInputLocker* locker = BFInputLocker::Instance();
  ASSERT_NE(locker, nullptr);
  BFTutorialMainUI* ui = MakeOverlay();
  ui->SetActive(true);
  BFTutorialSequenceData row = OperatorStep("Hello.");
  row.OperatorData->AppearType = TutorialOperatorAppearType::Appear;
  row.OperatorData->DisappearType = TutorialOperatorDisappearType::Disappear;
  ui->StartSequence(row, true, true);
  EXPECT_TRUE(locker->IsDirectLocking());
  EXPECT_FALSE(ui->DialogGroup()->ActiveSelf());
  // Still locked after 1.0 s and free at 1.2 s. Checking on both sides of the moment allows for
  // the extra frame without tying the test to the exact one.
  Frames(10);  // 1.0 s
  EXPECT_TRUE(locker->IsDirectLocking());
  Frames(2);
  EXPECT_FALSE(locker->IsDirectLocking());
  EXPECT_TRUE(ui->DialogGroup()->ActiveSelf());
  // Six characters take 0.15 s, so depending on the frame the dialog began in, the text is still
  // being typed or its end marker is already up. Either one shows that the dialog has started.
  EXPECT_TRUE(ui->DialogString()->IsPlayingAnimation() || ui->DialogEndAlarm()->ActiveSelf());

  // Leaving: the handler runs only after the leave wait, under the same lock.
  Frames(5);
  ui->OnClickEnter();
  EXPECT_EQ(m_OperatorClicks, 0);
  EXPECT_TRUE(locker->IsDirectLocking());
  Frames(12);
  EXPECT_FALSE(locker->IsDirectLocking());
  EXPECT_EQ(m_OperatorClicks, 1);
  EXPECT_FALSE(ui->OperatorObject()->ActiveSelf());
}

// --- the typewriter ---

class TutorialTypewriterTest : public TutorialOverlayTest {
 protected:
  // Builds a balloon with a label and a background and binds a typewriter of type T to them.
  // m_Label and m_BG follow the latest call, so after a second Make the checks look at the new
  // balloon. The background's height is set before Bind and is the base that growth is measured
  // from.
  template <class T>
  T* Make(int baseHeight = 100) {
    engine::GameObject* o = engine::GameObject::Create("Balloon");
    m_Label = o->CreateChild("Label")->AddComponent<engine::Label>();
    m_Label->SetFontSize(20);
    m_Label->SetSpacingY(4);
    m_Label->SetOverflow(engine::LabelOverflow::ResizeHeight);
    // Wide enough that none of the test texts wraps by itself, so the line breaks are exactly
    // those written in the strings.
    m_Label->SetWidth(2000);
    m_BG = o->AddComponent<engine::Sprite>();
    m_BG->SetHeight(baseHeight);
    auto* typer = o->AddComponent<T>();
    typer->Bind(m_Label, m_BG);
    typer->SetEventHandler([this] { ++m_Ends; }, [this] { ++m_LineChanges; });
    return typer;
  }
  engine::Label* m_Label = nullptr;
  engine::Sprite* m_BG = nullptr;
  int m_Ends = 0;
  int m_LineChanges = 0;
};

TEST_F(TutorialTypewriterTest, TypesFortyCharactersAGameSecondAndPausesAfterInnerLineBreaks) {
  struct Case {
    const char* text;
    // Shown characters after each frame of 0.1 s.
    std::vector<int> shown;
    int lineChanges;
  };
  const Case cases[] = {
      {"abcdefghijklmnopqrst", {4, 8, 12, 16, 20}, 0},
      // The break stops the update after it; 0.5 s later typing catches up.
      {"ab\ncd", {3, 3, 3, 3, 3, 3, 5}, 1},
      // A break as the last character is no pause.
      {"abc\n", {4}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The counters belong to the fixture and would otherwise carry over from the case before.
    m_Ends = 0;
    m_LineChanges = 0;
    auto* typer = Make<BFTutorialOperatorDialogStringAnimation>();
    ASSERT_TRUE(typer->PlayAnimationText(0, c.text));
    // The first character shows at once, before any frame.
    EXPECT_EQ(typer->ShownCount(), 1);
    EXPECT_EQ(m_Label->Text(), typer->WrappedText().substr(0, 1));
    for (size_t i = 0; i < c.shown.size(); ++i) {
      Frames(1);
      EXPECT_EQ(typer->ShownCount(), c.shown[i]) << "frame " << i + 1;
      EXPECT_EQ(m_Label->Text(), typer->WrappedText().substr(0, static_cast<size_t>(c.shown[i])));
    }
    EXPECT_FALSE(typer->IsPlayingAnimation());
    // Runs on past the end to show that the end handler is called once and not on each idle frame.
    Frames(3);
    EXPECT_EQ(m_Ends, 1);
    EXPECT_EQ(m_LineChanges, c.lineChanges);
  }
}

// A Korean text types at forty characters a second, not forty bytes, and the label never holds
// part of a character.
TEST_F(TutorialTypewriterTest, TypesCharactersNotBytes) {
  auto* typer = Make<BFTutorialSeqTalkBalloonStringAnimation>();
  ASSERT_TRUE(typer->PlayAnimationText("가나다라마바사아자차"));
  // The text has ten characters of three bytes each in UTF-8. Four per frame gives 4, 8 and then
  // 10, where the third step is capped by the length; counted in bytes it would take far longer
  // and cut characters apart.
  const std::pair<int, const char*> frames[] = {{4, "가나다라"}, {8, "가나다라마바사아"}, {10, "가나다라마바사아자차"}};
  for (const auto& [shown, text] : frames) {
    Frames(1);
    EXPECT_EQ(typer->ShownCount(), shown);
    EXPECT_EQ(m_Label->Text(), text);
  }
  EXPECT_FALSE(typer->IsPlayingAnimation());
  EXPECT_EQ(m_Ends, 1);
}

TEST_F(TutorialTypewriterTest, SlowerGameTimeTypesSlowerAndForcingShowsAllWithoutTheEndHandler) {
  auto* typer = Make<BFTutorialOperatorDialogStringAnimation>();
  BFTimeUtil::SetTimeScale(0.5f);
  typer->PlayAnimationText(0, "abcdefghijklmnopqrst");
  // Two frames at half speed are 0.1 s of game time, which is four characters and not eight.
  Frames(2);
  EXPECT_EQ(typer->ShownCount(), 4);
  BFTimeUtil::SetTimeScale(1.0f);
  // Returns true when there was typing to cut short. The second call, with the text already
  // complete, returns false, and playing an empty text is refused in the same way.
  EXPECT_TRUE(typer->ForceAssignSetText());
  EXPECT_EQ(m_Label->Text(), "abcdefghijklmnopqrst");
  Frames(3);
  EXPECT_EQ(m_Ends, 0);
  EXPECT_FALSE(typer->ForceAssignSetText());
  EXPECT_FALSE(typer->PlayAnimationText(0, ""));
}

TEST_F(TutorialTypewriterTest, BalloonsGrowWithPrintedLinesAndAOneLineOperatorTextSitsHalfALineLower) {
  auto* op = Make<BFTutorialOperatorDialogStringAnimation>(100);
  // Font size 20 plus the spacing of 4 that Make sets on the label.
  const int lineHeight = 24;
  op->PlayAnimationText(0, "one");
  // Half a line of 24 is 12, so the label sits at -12. The two-line text that follows has to bring
  // it back to 0, which shows that the offset is set anew for each text and does not add up.
  EXPECT_NEAR(m_Label->GetTransform()->LocalPosition().y, -lineHeight * 0.5f, 0.01f);
  op->PlayAnimationText(0, "one\ntwo");
  EXPECT_NEAR(m_Label->GetTransform()->LocalPosition().y, 0.0f, 0.01f);
  op->PlayAnimationText(0, "one\ntwo\nthree\nfour");
  op->ForceAssignSetText();
  // Four lines grow this balloon by two, to 100 + 48 = 148, so its base height already has room
  // for two lines. The talk balloon below has room for one and grows by three, to 172.
  EXPECT_EQ(m_BG->Height(), 100 + 2 * lineHeight);

  auto* talk = Make<BFTutorialSeqTalkBalloonStringAnimation>(100);
  talk->PlayAnimationText("one\ntwo\nthree\nfour");
  talk->ForceAssignSetText();
  EXPECT_EQ(m_BG->Height(), 100 + 3 * lineHeight);
  // The talk balloon leaves its label where it was.
  talk->PlayAnimationText("one");
  EXPECT_NEAR(m_Label->GetTransform()->LocalPosition().y, 0.0f, 0.01f);
  // Brings the background back to the height it had when it was bound, whatever the last text had
  // made of it.
  talk->ResetAll();
  EXPECT_EQ(m_BG->Height(), 100);
}

}  // namespace
