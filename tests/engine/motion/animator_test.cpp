/*
 * Steps an Animator through the states of a loaded controller and checks which state it is in and
 * the order of enter and exit calls. Make hangs a Counting behaviour on each of three states, all
 * writing to m_Log, while clip events arrive through Events in m_Events. A change of state is
 * asked for by Play or by setting a parameter, and the tests look for it after the next Update or
 * frame. The last test feeds faulty controller text to the parser instead.
 */
#include "engine/motion/animator.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::EngineTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class Counting : public StateMachineBehaviour {
 public:
  explicit Counting(std::vector<std::string>* log) : m_Log(log) {}
  // The layer is logged on entering but not on leaving, so expected entries differ in shape:
  // "enter Flip 0" but "exit Flip".
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override {
    m_Log->push_back("enter " + std::string(s.name) + " " + std::to_string(layer));
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override {
    m_Log->push_back("exit " + std::string(s.name));
  }
  std::vector<std::string>* m_Log;
};

class Events : public Cloneable<Events>, public AnimationEventReceiver {
 public:
  explicit Events(std::vector<std::string>* out = nullptr) : m_Out(out) {}
  bool OnAnimationEvent(const AnimationEvent& e) override {
    if (m_Out) m_Out->push_back(e.functionName);
    return true;
  }
  std::vector<std::string>* m_Out;
};

class AnimatorTest : public EngineTest {
 protected:
  Animator* Make() {
    auto* o = GameObject::Create("card");
    o->AddComponent<Events>(&m_Events);
    auto* a = o->AddComponent<Animator>();
    auto controller = LoadAnimatorController("Animation/Example/card");
    EXPECT_TRUE(controller);
    a->SetController(controller);
    // One list shared by the three states is what lets a test see that the old state's exit comes
    // before the new state's enter.
    for (const char* s : {"Idle", "Flip", "Shown"}) a->AddBehaviour(s, std::make_shared<Counting>(&m_Log));
    return a;
  }
  std::string Current(Animator* a) { return std::string(a->GetCurrentAnimatorStateInfo(0).name); }

  std::vector<std::string> m_Log;
  std::vector<std::string> m_Events;
};

}  // namespace

TEST_F(AnimatorTest, PlayThenUpdateZeroEntersTheStateOnceAtTheTimeAsked) {
  auto* a = Make();
  EXPECT_EQ(Current(a), "");
  EXPECT_TRUE(a->Play("Flip", 0, 0.5f));
  // A step of zero enters the requested state without moving time on, so normalizedTime is still
  // the 0.5 asked for.
  a->Update(0);
  EXPECT_EQ(Current(a), "Flip");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Flip"));
  a->Update(0);
  a->Play("Flip");  // the state that plays: goes on, no new enter
  a->Update(0);
  EXPECT_THAT(m_Log, ElementsAre("enter Flip 0"));

  a->Play("Idle", 0, 0.0f);
  a->Update(0);
  EXPECT_THAT(m_Log, ElementsAre("enter Flip 0", "exit Flip", "enter Idle 0"));
  EXPECT_FALSE(a->Play("Missing"));
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndExitTimesEndAState) {
  auto* a = Make();
  engine().RunFrames(3);
  EXPECT_EQ(Current(a), "Idle");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4);  // entered and moved on in frame 1
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).loop);
  EXPECT_EQ(a->GetInteger("Kind"), 1);

  a->SetBool("Open", true);
  EXPECT_TRUE(a->GetBool("Open"));
  engine().Tick();
  EXPECT_EQ(Current(a), "Flip");
  // pop lasts 0.5 s at speed 2: 0.25 s of frames, then the exit time moves on to Shown.
  engine().RunFrames(3);
  EXPECT_EQ(Current(a), "Shown");
  EXPECT_THAT(m_Events, ElementsAre("OnMiddleEndAnimationEvent", "OnEndAnimationEvent"));
  EXPECT_NEAR(a->GetTransform()->LocalScale().x, 1.0f, 1e-4);

  a->SetInteger("Kind", 0);  // the any-state transition
  engine().Tick();
  EXPECT_EQ(Current(a), "Idle");
  // Kind is still 0 on this extra frame. The count of two, one entry from the start and one from
  // the transition, shows that Idle is not entered anew while the parameter keeps its value.
  engine().Tick();
  EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "enter Idle 0"), 2);
}

TEST_F(AnimatorTest, UnknownParametersAreWarnedAndChangeNothing) {
  auto* a = Make();
  ScopedLogCapture log(LogLevel::Warning);
  // The 3 must not be turned into true for the bool of that name. Each of the two wrong calls adds
  // one warning.
  a->SetInteger("Open", 3);  // a bool, not an int
  a->SetBool("Nope", true);
  EXPECT_FALSE(a->GetBool("Open"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(AnimatorControllerFile, ReportsWhatIsWrong) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {"[]", "JSON object"},
      {R"({"layers": []})", "layers"},
      {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "twice"},
      {R"({"layers": [{"default": "B", "states": [{"name": "A"}]}]})", "default state 'B'"},
      {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C"}]}]})", "unknown state"},
      {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A",
          "conditions": [{"parameter": "P", "mode": "if"}]}]}]})",
       "unknown parameter 'P'"},
      {R"({"parameters": [{"name": "P", "type": "float"}], "layers": [{"states": [{"name": "A"}]}]})", "int or bool"},
  };
  // Each text is valid JSON, so the errors come from checks on the content, such as two states
  // both named A.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AnimatorController::Parse(c.json, &error), nullptr) << c.json;
    EXPECT_THAT(error, HasSubstr(c.error)) << c.json;
  }
}
