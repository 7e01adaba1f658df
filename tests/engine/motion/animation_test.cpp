/*
 * Runs clips parsed from short JSON strings or loaded by path, and checks the values their curves
 * write and the frame their events fire in. Make puts an EventLog beside an Animation, so an event
 * raised by the clip ends up in m_Events as name@frame, while X() reads what the curve wrote to
 * the transform. Frames last 0.1 s, which makes the expected figures plain sums: three frames of
 * kMoveClip give x = 3. A fixture test has to call Make before X(), since Make sets m_Object.
 */
#include "engine/motion/animation.h"
#include "engine/motion/tween_target.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::EngineTest;
using ::testing::ElementsAre;

namespace {

// Records each event with the frame it came in.
class EventLog : public Cloneable<EventLog>, public AnimationEventReceiver {
 public:
  // The list stays with the caller and must outlive the component. With null, events are still
  // accepted but not recorded.
  explicit EventLog(std::vector<std::string>* out = nullptr) : m_Out(out) {}
  // The entry is written before m_OnEvent runs, so an event whose hook destroys the object is
  // still in the list.
  bool OnAnimationEvent(const AnimationEvent& e) override {
    if (m_Out) m_Out->push_back(e.functionName + "@" + std::to_string(Time::FrameCount()));
    if (m_OnEvent) m_OnEvent(e);
    return true;
  }
  std::vector<std::string>* m_Out;
  std::function<void(const AnimationEvent&)> m_OnEvent;
};

class AlphaWidget : public Cloneable<AlphaWidget>, public TweenTarget {
 public:
  // Alpha is the one property claimed, so the getter and setter below can ignore which property
  // they are handed.
  bool HasTweenProperty(TweenProperty p) const override { return p == TweenProperty::Alpha; }
  float GetTweenFloat(TweenProperty) const override { return m_Alpha; }
  void SetTweenFloat(TweenProperty, float v) override { m_Alpha = v; }
  float m_Alpha = 1;
};

// A clip that fails to parse is reported with the parser's message, but EXPECT_TRUE does not stop
// the test, so the null clip is still returned.
std::shared_ptr<AnimationClip> ClipOf(const char* json, const char* name = "clip") {
  std::string error;
  auto clip = AnimationClip::Parse(json, name, &error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

// x goes 0 -> 10 over one second; events at 0, 0.05, 0.25 and 1.
constexpr const char* kMoveClip = R"({
  "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}],
  "events": [{"time": 0, "function": "A"}, {"time": 0.05, "function": "B"},
             {"time": 0.25, "function": "C"}, {"time": 1, "function": "OnEndAnimationEvent"}]
})";

class AnimationTest : public EngineTest {
 protected:
  // Automatic play is off so that time starts at the test's own Play call and event frames can be
  // worked out from there.
  Animation* Make(const char* json, WrapMode wrap = WrapMode::Once) {
    m_Object = GameObject::Create("animated");
    m_Object->AddComponent<EventLog>(&m_Events);
    auto* a = m_Object->AddComponent<Animation>();
    a->SetPlayAutomatically(false);
    a->AddClip(ClipOf(json), "move")->SetWrap(wrap);
    return a;
  }
  float X() const { return m_Object->GetTransform()->LocalPosition().x; }

  GameObject* m_Object = nullptr;
  std::vector<std::string> m_Events;
};

}  // namespace

TEST(AnimationClipFile, ReportsWhatIsWrongWithABrokenClip) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[]", "JSON object"},
      {R"({"wrap": "sometimes"})", "wrap"},
      {R"({"curves": [{"property": "glow", "keys": [[0, 1]]}]})", "unknown property 'glow'"},
      {R"({"curves": [{"property": "alpha", "keys": [[1, 1], [0, 0]]}]})", "time order"},
      {R"({"curves": [{"property": "alpha", "keys": [[0, 1, 2]]}]})", "a key must be"},
      {R"({"curves": [{"property": "alpha"}]})", "non-empty"},
      {R"({"events": [{"time": 0.5}]})", "event 0: needs"},
      {R"({"events": [{"time": -1, "function": "F"}]})", "0 or more"},
      {R"({"length": -2})", "length"},
  };
  // Each case needs both a null clip and a message containing the fragment, so the full wording
  // may change without breaking the test.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AnimationClip::Parse(c.json, "x", &error), nullptr) << c.json;
    EXPECT_THAT(error, ::testing::HasSubstr(c.error)) << c.json;
  }
  // The length defaults to the last key or event.
  EXPECT_FLOAT_EQ(ClipOf(kMoveClip)->Length(), 1.0f);
}

TEST_F(AnimationTest, ClipFilesLoadByPathOnceAndMissingOnesAreAnError) {
  auto pop = LoadAnimationClip("Animation/Example/pop");
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->Name(), "pop");
  EXPECT_FLOAT_EQ(pop->Length(), 0.5f);
  EXPECT_EQ(pop->Events().size(), 2u);
  // Comparing the pointers shows that the path with backslashes finds the clip already loaded
  // instead of making a second one.
  EXPECT_EQ(LoadAnimationClip("Animation\\Example\\pop"), pop);

  ScopedLogCapture log(LogLevel::Error);
  EXPECT_EQ(LoadAnimationClip("Animation/Example/none"), nullptr);
  EXPECT_EQ(LoadAnimationClip("../outside"), nullptr);
  EXPECT_GE(log.Count(LogLevel::Error), 2u);
}

TEST_F(AnimationTest, EventsFireOnceEachAtTheirTimeEvenWhenAFrameSkipsPastThem) {
  auto* a = Make(kMoveClip);
  a->Play("move");
  engine().RunFrames(3);
  // Frame 1 covers 0 to 0.1 s and so passes both A at 0 and B at 0.05. C at 0.25 waits for frame
  // 3, which reaches 0.3 s.
  EXPECT_THAT(m_Events, ElementsAre("A@1", "B@1", "C@3"));
  EXPECT_NEAR(X(), 3.0f, 1e-3);
  engine().RunFrames(10);
  EXPECT_THAT(m_Events, ElementsAre("A@1", "B@1", "C@3", "OnEndAnimationEvent@10"));
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_FALSE(a->IsPlaying());

  // At speed 100 the whole clip passes in one frame: every event once, then it stops.
  m_Events.clear();
  // Thirteen frames have run, so the next is 14. It advances 0.1 x 100 = 10 s, ten times the
  // clip's length, yet a Once clip must not go round again.
  a->Play("move", 100.0f, true);
  engine().Tick();
  EXPECT_THAT(m_Events, ElementsAre("A@14", "B@14", "C@14", "OnEndAnimationEvent@14"));
  EXPECT_FALSE(a->IsPlaying("move"));
  engine().RunFrames(2);
  EXPECT_EQ(m_Events.size(), 4u);
}

TEST_F(AnimationTest, LoopingAndPingPongClipsPassTheirEventsEachRound) {
  auto* a = Make(kMoveClip, WrapMode::Loop);
  a->Play("move");
  engine().RunFrames(13);  // 1.3 s: the second round is under way
  // Frame 10 reaches 1 s, the end of one round and the start of the next, so the end event comes
  // before A in the same frame. Frame 13 is 0.3 s into round two, just past C.
  EXPECT_THAT(m_Events, ElementsAre("A@1", "B@1", "C@3", "OnEndAnimationEvent@10", "A@10", "B@11", "C@13"));
  EXPECT_NEAR(X(), 3.0f, 1e-3);
  EXPECT_TRUE(a->IsPlaying());

  // A huge step fires a bounded number of rounds, not thousands.
  m_Events.clear();
  // 5000 rounds of four events would be 20000 calls; the limit checked is 16, four rounds' worth.
  a->Step(5000.0f);
  EXPECT_LE(m_Events.size(), 16u);
  EXPECT_FALSE(m_Events.empty());

  m_Events.clear();
  a->Play("move", true);
  a->GetState("move")->SetWrap(WrapMode::PingPong);
  engine().RunFrames(18);  // forth to 1 s, back to 0.2
  // Counting from frame 13, the turn comes at 1 s on frame 23 and raises the end event once. C is
  // passed again 1.75 s in, on frame 31; B and A lie below the 0.2 s reached, so they do not
  // repeat.
  EXPECT_THAT(m_Events, ElementsAre("A@14", "B@14", "C@16", "OnEndAnimationEvent@23", "C@31"));
  EXPECT_NEAR(X(), 2.0f, 1e-3);
}

TEST_F(AnimationTest, SampleAppliesAtOnceAndPlayContinuesUnlessRestarted) {
  auto* a = Make(kMoveClip);
  m_Object->GetTransform()->SetLocalPosition({-5, 0, 0});
  a->Play("move");
  a->GetState("move")->SetTime(0.5f);
  // Sample writes the pose for 0.5 s without a frame, and must not fire A and B although they lie
  // before that time.
  a->Sample();
  EXPECT_FLOAT_EQ(X(), 5.0f);
  EXPECT_TRUE(m_Events.empty());

  engine().RunFrames(2);
  EXPECT_NEAR(X(), 7.0f, 1e-3);
  a->Play("move");  // already playing: goes on
  engine().Tick();
  EXPECT_NEAR(X(), 8.0f, 1e-3);
  a->Play("move", true);
  engine().Tick();
  EXPECT_NEAR(X(), 1.0f, 1e-3);
  // Stopping leaves the last value in place: x stays at 1 and does not go back to the -5 set at
  // the start.
  a->Stop();
  EXPECT_FALSE(a->IsPlaying());
  engine().Tick();
  EXPECT_NEAR(X(), 1.0f, 1e-3);
}

TEST_F(AnimationTest, CrossFadeBlendsFromTheOldClipToTheNew) {
  auto* a =
      Make(R"({"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 0]]}]})", WrapMode::Loop);
  a->AddClip(
       ClipOf(R"({"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 10], [1, 10]]}]})", "right"))
      ->SetWrap(WrapMode::Loop);
  a->Play("move");
  engine().Tick();
  a->CrossFade("right", 0.4f);
  engine().RunFrames(2);
  // Two frames are half of the 0.4 s fade, so both clips weigh the same: 0.5 x 0 + 0.5 x 10 = 5.
  // The flat curves keep each clip's own time out of the sum.
  EXPECT_NEAR(X(), 5.0f, 1e-3);
  EXPECT_TRUE(a->IsPlaying("move"));
  engine().RunFrames(2);
  EXPECT_NEAR(X(), 10.0f, 1e-3);
  EXPECT_FALSE(a->IsPlaying("move"));
  EXPECT_TRUE(a->IsPlaying("right"));
}

TEST_F(AnimationTest, TheDefaultClipPlaysByItselfAndDrivesChildrenAndWidgets) {
  auto* o = GameObject::Create("spinner");
  auto* icon = o->CreateChild("Icon");
  auto* widget = icon->AddComponent<AlphaWidget>();
  std::vector<std::string> sounds;
  auto* handlers = o->AddComponent<AnimationEventHandlers>();
  handlers->SetHandler("OnPlaySound", [&](const AnimationEvent& e) { sounds.push_back(e.stringParameter); });
  auto* a = o->AddComponent<Animation>();
  // Unlike in Make, automatic play is left on and no Play call follows: the added clip becomes the
  // default and starts with the frames.
  ASSERT_TRUE(a->AddClip("Animation/Example/spin", ""));
  EXPECT_EQ(a->DefaultClip(), "spin");
  EXPECT_FLOAT_EQ(a->GetClipLength("spin"), 1.0f);
  EXPECT_FLOAT_EQ(a->GetClipLength("nothing"), 0.0f);
  engine().RunFrames(5);
  EXPECT_TRUE(a->IsPlaying("spin"));
  EXPECT_NEAR(o->GetTransform()->LocalEulerAngles().z, 180.0f, 0.05f);
  EXPECT_NEAR(widget->m_Alpha, 0.2f, 1e-3);
  EXPECT_THAT(sounds, ElementsAre("tick"));
  EXPECT_FALSE(a->Play("nothing"));
}

TEST_F(AnimationTest, AHandlerThatDestroysTheObjectEndsTheStep) {
  auto* a = Make(kMoveClip);
  m_Object->GetComponent<EventLog>()->m_OnEvent = [&](const AnimationEvent& e) {
    if (e.functionName == "B") Object::Destroy(m_Object);
  };
  // Speed 100 makes all four events due in one frame, so C and the end event are missing because B
  // destroyed the object, not for lack of time.
  a->Play("move", 100.0f, false);
  engine().RunFrames(2);
  EXPECT_THAT(m_Events, ElementsAre("A@1", "B@1"));
}

TEST_F(AnimationTest, AnEventNobodyTakesIsWarnedAboutOnce) {
  auto* o = GameObject::Create("plain");
  auto* a = o->AddComponent<Animation>();
  a->AddClip(ClipOf(R"({"length": 0.2, "events": [{"time": 0.1, "function": "OnHammerAnimHit"}]})"), "hit")
      ->SetWrap(WrapMode::Loop);
  ScopedLogCapture log(LogLevel::Warning);
  // Six frames are three rounds of the 0.2 s clip, so the event comes up at 0.1, 0.3 and 0.5 s for
  // a single warning.
  engine().RunFrames(6);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("OnHammerAnimHit"));
}

TEST_F(AnimationTest, ACopiedObjectsClipsDriveTheCopy) {
  auto* a = Make(kMoveClip);
  a->Play("move");
  engine().RunFrames(2);
  GameObject* copy = Object::Instantiate(m_Object);
  copy->GetTransform()->SetLocalPosition({-1, 0, 0});
  // Only the copy's state is moved. One frame later the original is at 0.3 s and the copy at 0.6
  // s; if they shared a state or a transform, one of the two x values would be wrong.
  copy->GetComponent<Animation>()->GetState("move")->SetTime(0.5f);
  engine().Tick();
  EXPECT_NEAR(X(), 3.0f, 1e-3);
  EXPECT_NEAR(copy->GetTransform()->LocalPosition().x, 6.0f, 1e-3);
}
