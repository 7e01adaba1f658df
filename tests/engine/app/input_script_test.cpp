/*
 * Follows input scripts from text to effect: ParseInputScript turns lines into steps, and an
 * InputScriptPlayer carries them out in order from BeforeFrame. The playing tests use a small UI
 * scene whose buttons write the touches they receive into m_Log, while a fake save function writes
 * each screenshot's path and frame into m_Shots. Checks compare these logs, or the player's
 * Position and Error texts, which say why a step is waiting or has failed. Commands supplied by
 * the program go through the same parser and player.
 */
#include "engine/app/input_script.h"

#include "engine/core/command_line.h"

#include "engine/input/box_collider.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_handler.h"
#include "engine/ui/ui_scene.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(InputScriptParse, ReadsEveryCommandWithItsTimingAndArguments) {
  auto r = ParseInputScript(
      "# start-up\n"
      "\n"
      "wait-for-object \"Title Panel\" 30s\n"
      "@120 down 10 20.5   # trailing comment\n"
      "+3 move 40 20\n"
      "+0.25s up 40 20\n"
      "key escape\n"
      "key enter\n"
      "screenshot intro-1\n"
      "click-object Popup/OK 90\n"
      "quit\n");
  ASSERT_TRUE(r.ok) << r.error;
  // Eleven lines give nine steps, since the comment and the blank line produce none.
  ASSERT_EQ(r.steps.size(), 9u);
  using K = ScriptDelay::Kind;
  const auto& s = r.steps;
  EXPECT_EQ(s[0].command, ScriptCommand::WaitForObject);
  EXPECT_EQ(s[0].name, "Title Panel");
  // Skipped lines still count, so step numbers match what an editor shows.
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[0].when.kind, K::None);
  EXPECT_EQ(s[0].timeout.kind, K::Seconds);
  EXPECT_EQ(s[0].timeout.value, 30);
  EXPECT_EQ(s[1].command, ScriptCommand::PointerDown);
  // The prefix selects the kind of delay: "@120" is an absolute frame, "+3" a number of frames and
  // "+0.25s" a time in seconds.
  EXPECT_EQ(s[1].when.kind, K::AtFrame);
  EXPECT_EQ(s[1].when.value, 120);
  EXPECT_EQ(s[1].position, Vector2(10, 20.5f));
  EXPECT_EQ(s[2].command, ScriptCommand::PointerMove);
  EXPECT_EQ(s[2].when.kind, K::Frames);
  EXPECT_EQ(s[2].when.value, 3);
  EXPECT_EQ(s[3].command, ScriptCommand::PointerUp);
  EXPECT_EQ(s[3].when.kind, K::Seconds);
  EXPECT_EQ(s[3].when.value, 0.25);
  // The "escape" spelling gives the Back key; "key back" in a later test does the same.
  EXPECT_EQ(s[4].key, ScriptKey::Back);
  EXPECT_EQ(s[5].key, ScriptKey::Enter);
  EXPECT_EQ(s[6].command, ScriptCommand::Screenshot);
  EXPECT_EQ(s[6].name, "intro-1");
  EXPECT_EQ(s[7].command, ScriptCommand::ClickObject);
  EXPECT_EQ(s[7].name, "Popup/OK");
  EXPECT_EQ(s[7].timeout.kind, K::Frames);
  // A timeout without the "s" suffix is counted in frames, unlike the "30s" of the first step.
  EXPECT_EQ(s[7].timeout.value, 90);
  EXPECT_EQ(s[8].command, ScriptCommand::Quit);
  EXPECT_EQ(s[8].line, 11);

  EXPECT_TRUE(ParseInputScript("").ok);
  EXPECT_TRUE(ParseInputScript("quit").ok) << "the last line needs no newline";
}

TEST(InputScriptParse, ErrorsNameTheLineAndTheProblem) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // The expected text is matched as a part of the error, so some rows fix the line number and
  // others only the wording. "+1.5" is refused because frames are whole, although a fraction is
  // fine in seconds. The resize rows try a missing number, a fraction, and sizes below and above
  // the range of 16 to 8192.
  const Case cases[] = {
      {"# ok\n\nclik 1 2\n", "line 3: unknown command 'clik'"},
      {"down 10\n", "line 1: down takes two numbers"},
      {"move a 3\n", "needs numbers, not 'a 3'"},
      {"up 1 2 3\n", "up takes two numbers"},
      {"key space\n", "unknown key 'space'"},
      {"key\n", "key takes one key"},
      {"wait-for-object \"Title Panel\n", "line 1: a quote is not closed"},
      {"wait-for-object\n", "wait-for-object takes a name"},
      {"click-object OK soon\n", "'soon' is not a timeout"},
      {"click-object OK -3\n", "'-3' is not a timeout"},
      {"wait-for-object \"\"\n", "needs a name"},
      {"@x quit\n", "'@x' is not a frame number"},
      {"@-2 quit\n", "'@-2' is not a frame number"},
      {"+1.5 quit\n", "'+1.5' is not a delay"},
      {"+s quit\n", "'+s' is not a delay"},
      {"+3\n", "'+3' needs a command"},
      {"quit now\n", "quit takes nothing"},
      {"screenshot\n", "screenshot takes one name"},
      // The name becomes a file in the screenshot folder: nothing may lead out of it.
      {"screenshot ../escape\n", "'../escape' is not a plain file name"},
      {"screenshot a/b\n", "not a plain file name"},
      {"screenshot .hidden\n", "not a plain file name"},
      {"down nan 3\n", "needs numbers"},
      {"resize 800\n", "resize takes two whole numbers"},
      {"resize 800.5 600\n", "resize needs a width and a height of 16 to 8192 pixels"},
      {"resize 0 600\n", "of 16 to 8192 pixels, not '0 600'"},
      {"resize 800 9000\n", "not '800 9000'"},
  };
  for (const Case& c : cases) {
    auto r = ParseInputScript(c.text);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_THAT(r.error, HasSubstr(c.mentions)) << c.text;
    // A script with an error yields no steps, so there is nothing a caller could play by mistake.
    EXPECT_TRUE(r.steps.empty()) << c.text;
  }
}

TEST(InputScriptParse, AFileThatCannotBeReadOrHasAnErrorIsNamed) {
  auto missing = LoadInputScript("/nonexistent/velmira/script.txt");
  EXPECT_FALSE(missing.ok);
  EXPECT_THAT(missing.error, HasSubstr("/nonexistent/velmira/script.txt"));

  auto path = std::filesystem::temp_directory_path() / ("velmira-script-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path) << "quit\nbogus\n";
  auto bad = LoadInputScript(path);
  // Removed before the checks so that a failing one does not leave the file behind.
  std::filesystem::remove(path);
  EXPECT_FALSE(bad.ok);
  // The loader puts the path in front of the parser's own message, which keeps its line number.
  EXPECT_THAT(bad.error, HasSubstr(path.string() + ": line 2: unknown command 'bogus'"));
}

namespace {

// Notes the touch events it gets as "<object>.<event>".
class Probe : public Cloneable<Probe, TouchHandler> {
 public:
  // Probes of one test share a single log, so it also shows the order of events across objects.
  explicit Probe(std::vector<std::string>* log) : m_Log(log) {}
  void OnClick() override { Note("click"); }
  void OnDragStart() override { Note("dragstart"); }
  void OnDrop(GameObject* dragged) override { Note("drop:" + dragged->Name()); }
  std::vector<std::string>* m_Log;

 private:
  void Note(const std::string& what) { m_Log->push_back(GetGameObject()->Name() + "." + what); }
};

// A scene to play scripts against, with helpers that build touch targets and drive frames.
// Screenshots are only noted, not drawn, so a test can read the exact frame on which each was
// asked for.
class ScriptPlay : public engine::testing::UiScene {
 protected:
  // Makes a 100 by 100 target centred on the position, which is relative to the parent when one is
  // given. The sprite must come before the collider that is fitted to it.
  GameObject* Button(const char* name, Vector3 position, int depth = 0, GameObject* parent = nullptr) {
    GameObject* o = Child(name, parent, position);
    AddSprite(o, "white", 100, 100, SpriteType::Simple, depth);
    o->AddComponent<BoxCollider>()->FitToWidget();
    o->AddComponent<Probe>(&m_Log);
    return o;
  }
  // A script of `text`, saving "frames" into m_Shots.
  InputScriptPlayer Player(const std::string& text) {
    auto parsed = ParseInputScript(text);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    // The callback captures the fixture, so the player must not outlive the test. A screenshot
    // named "a" on frame 10 is noted as "shots/a.png@10".
    return InputScriptPlayer(std::move(parsed.steps), "shots", [this](const std::filesystem::path& p, std::string*) {
      m_Shots.push_back(p.string() + "@" + std::to_string(m_Engine->FrameCount()));
      return true;
    });
  }
  // Plays the script before each frame, as the run does, for at most `frames` frames.
  void Play(InputScriptPlayer& player, int frames) {
    // The frame count is an upper limit: playing stops as soon as the script is done or has
    // failed. Calling again with the same player continues where it stopped.
    for (int i = 0; i < frames && !player.Done() && !player.Failed(); ++i) {
      player.BeforeFrame(*m_Engine);
      // A quit asked for by the script takes effect before the frame that would have followed.
      if (m_Engine->IsQuitRequested()) break;
      Frame();
    }
  }
  // The script's pixels (from the top-left) of a point in the root's space.
  static std::string At(float x, float y) {
    // The root's origin is the middle of the frame and its y goes up, while script pixels start at
    // the top and go down. With the middle at (180, 320), the point (0, 150) becomes "180 170" and
    // (0, -150) becomes "180 470".
    return std::to_string(static_cast<int>(kWidth / 2.0f + x)) + " " +
           std::to_string(static_cast<int>(kHeight / 2.0f - y));
  }
  std::vector<std::string> m_Log;
  std::vector<std::string> m_Shots;
};

}  // namespace

// The first press starts on the upper button and is released on the lower one, in steps one frame
// apart. The second press and its release have no delay between them and still have to count as a
// click.
TEST_F(ScriptPlay, PointerStepsAreTouchesAtFramePixelsFromTheTopLeft) {
  Button("upper", {0, 150, 0});
  Button("lower", {0, -150, 0});
  // A drag from the upper button onto the lower one: y counts down the frame.
  InputScriptPlayer player =
      Player("down " + At(0, 150) + "\n+1 move " + At(0, 0) + "\n+1 move " + At(0, -150) + "\n+1 up " + At(0, -150) +
             "\n+1 down " + At(0, -150) + "\nup " + At(0, -150) + "\n+1 key back\n");
  bool backSeen = false;
  InputSystem::Get().onAppEvent.Add([&](AppEventKind k) { backSeen |= k == AppEventKind::Back; });
  Play(player, 20);
  EXPECT_TRUE(player.Done());
  EXPECT_FALSE(player.Failed()) << player.Error();
  // The drag gives a start and a drop but no click on either button; the one click comes from the
  // second press.
  EXPECT_THAT(m_Log, ElementsAre("upper.dragstart", "lower.drop:upper", "lower.click"));
  EXPECT_TRUE(backSeen);
}

TEST_F(ScriptPlay, StepsWaitForTheirFrameOrTime) {
  // The clock steps 1/60 s a frame: +0.5s is 30 frames.
  InputScriptPlayer player = Player("@10 screenshot a\n+5 screenshot b\n+0.5s screenshot c\nscreenshot d\n");
  Play(player, 100);
  ASSERT_TRUE(player.Done()) << player.Position();
  // Delays count from the step before: a at frame 10, b at 10 + 5 = 15, c at 15 + 30 = 45. Without
  // a delay, d follows in the same frame as c.
  EXPECT_THAT(m_Shots, ElementsAre("shots/a.png@10", "shots/b.png@15", "shots/c.png@45", "shots/d.png@45"));
}

// Three obstacles are removed one at a time: the popup is inactive, then covered, then input is
// locked. Position must name the current obstacle after each round, and no touch may get through
// before the last is gone.
TEST_F(ScriptPlay, ClickObjectWaitsUntilTheObjectIsActiveUncoveredAndInputIsFree) {
  GameObject* popup = Child("Popup");
  popup->AddComponent<Panel>()->SetDepth(5);
  GameObject* ok = Button("OK", {0, 0, 0}, 0, popup);
  Button("OK", {0, -200, 0});  // another "OK", not under "Popup"
  popup->SetActive(false);
  GameObject* cover = Child("Cover");
  // Depth 10 lies above the popup's 5, so the curtain takes the touch at the point where the
  // button is.
  cover->AddComponent<Panel>()->SetDepth(10);
  Button("Curtain", {0, 0, 0}, 0, cover);
  bool locked = true;
  // The lock is a function reading a local variable, so changing that variable below unlocks input
  // without another call.
  InputSystem::Get().SetInputLock([&] { return locked; });

  // A timeout of 100 frames is far more than the four rounds of three frames played here, so it
  // cannot end the wait.
  InputScriptPlayer player = Player("click-object Popup/OK 100\n");
  Play(player, 3);
  EXPECT_THAT(player.Position(), HasSubstr("no active object"));
  popup->SetActive(true);
  Play(player, 3);
  EXPECT_THAT(player.Position(), HasSubstr("'Curtain' is on top of it at (180, 320)"));
  cover->SetActive(false);
  Play(player, 3);
  EXPECT_THAT(player.Position(), HasSubstr("input is locked"));
  EXPECT_TRUE(m_Log.empty());
  locked = false;
  Play(player, 3);
  EXPECT_TRUE(player.Done());
  EXPECT_FALSE(player.Failed()) << player.Error();
  EXPECT_THAT(m_Log, ElementsAre("OK.click"));
  // Both buttons would log the same "OK.click", so this check shows that the path picks the one
  // under the popup.
  EXPECT_EQ(FindActiveObject("Popup/OK"), ok);
}

TEST_F(ScriptPlay, AWaitThatTimesOutFailsTheScriptWithItsLineAndReason) {
  struct Case {
    const char* script;
    int frames;
    const char* mentions;
  };
  Child("Plain");  // active, but with no collider
  const Case cases[] = {
      {"# wait\nwait-for-object Missing 5\n", 10,
       "line 2: wait-for-object 'Missing' timed out after 5 frames: no active object"},
      {"click-object Plain 0.5s\n", 60,
       "line 1: click-object 'Plain' timed out after 0.5 s: it has no enabled collider"},
  };
  for (const Case& c : cases) {
    InputScriptPlayer player = Player(c.script);
    // One frame more than the case's limit, which is already longer than the timeout: 0.5 s is 30
    // frames, and that case plays up to 61.
    Play(player, c.frames + 1);
    EXPECT_TRUE(player.Failed()) << c.script;
    EXPECT_THAT(player.Error(), HasSubstr(c.mentions));
  }
  // The object is there at once, so the wait is over before its timeout of 3 frames. Playing 5
  // frames shows that this timeout does not carry over to the delayed quit.
  InputScriptPlayer waiting = Player("wait-for-object Plain 3\n+1000 quit\n");
  Play(waiting, 5);
  EXPECT_FALSE(waiting.Failed()) << waiting.Error();
  EXPECT_THAT(waiting.Position(), HasSubstr("line 2 (quit)"));
}

TEST_F(ScriptPlay, QuitAsksTheEngineToEndAndEndsTheScript) {
  InputScriptPlayer player = Player("+2 quit\nscreenshot never\n");
  Play(player, 10);
  EXPECT_TRUE(m_Engine->IsQuitRequested());
  // Quit finishes the script even though a step is left, and that screenshot is not taken.
  EXPECT_TRUE(player.Done());
  EXPECT_TRUE(m_Shots.empty());
}

TEST(InputScriptPlayerCheck, ScreenshotsNeedAFolderAndDrawnFrames) {
  auto steps = ParseInputScript("quit\n").steps;
  EXPECT_EQ(InputScriptPlayer(steps, "", {}).CheckRunnable(), "") << "a script without screenshots runs anywhere";
  auto shots = ParseInputScript("# a\nscreenshot a\n").steps;
  auto save = [](const std::filesystem::path&, std::string*) { return true; };
  EXPECT_THAT(InputScriptPlayer(shots, "", save).CheckRunnable(),
              HasSubstr("line 2: a screenshot needs --screenshot-dir"));
  // An empty save function means that the run draws no frames, so a screenshot is refused before
  // playing even with a folder given.
  EXPECT_THAT(InputScriptPlayer(shots, "dir", {}).CheckRunnable(), HasSubstr("not --headless"));
  EXPECT_EQ(InputScriptPlayer(shots, "dir", save).CheckRunnable(), "");
}

TEST(InputScriptFlags, TheScriptTakesAFileAndItsScreenshotsAFolder) {
  // Covers both ways to pass a value: as the next argument and after an equals sign.
  auto r = ParseCommandLine({"--input-script", "path.txt", "--screenshot-dir=shots"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.options.inputScript, "path.txt");
  EXPECT_EQ(r.options.screenshotDir, "shots");
  EXPECT_THAT(ParseCommandLine({"--input-script"}).error, HasSubstr("--input-script needs a file"));
  // An empty value after the equals sign is treated like a missing one.
  EXPECT_THAT(ParseCommandLine({"--screenshot-dir="}).error, HasSubstr("--screenshot-dir needs a folder"));
  EXPECT_THAT(CommandLineHelp("velmira"), HasSubstr("--input-script FILE"));
}

TEST_F(ScriptPlay, TheProgramsOwnCommandsAreCheckedWhenReadAndRunUntilDone) {
  std::vector<std::string> calls;
  int count = 0;
  ScriptCommands commands;
  // Waits for as many frames as it is told, then is done.
  commands["count-to"].check = [](const std::vector<std::string>& args) {
    // An empty string accepts the arguments; other text becomes the error, with the line and the
    // command's name put in front.
    return args.size() == 1 ? std::string() : std::string("takes one number");
  };
  commands["count-to"].run = [&](ScriptCall& call) {
    // The count is shared by all uses of the command, so each step has to reset it on its first
    // call.
    if (call.first) count = 0;
    calls.push_back(call.args[0] + (call.first ? " first" : ""));
    // The reason is refreshed on each call, because the last one given is quoted if the step times
    // out.
    call.reason = "counted " + std::to_string(count);
    return ++count >= std::stoi(call.args[0]) ? ScriptStepState::Done : ScriptStepState::Waiting;
  };
  // Applies to steps that give no timeout themselves, as in the scripts below.
  commands["count-to"].timeout = {ScriptDelay::Kind::Frames, 4};
  commands["refuse"].run = [](ScriptCall& call) {
    call.reason = "no stage is shown";
    return ScriptStepState::Failed;
  };

  EXPECT_THAT(ParseInputScript("count-to\n", commands).error, HasSubstr("line 1: count-to: takes one number"));
  EXPECT_THAT(ParseInputScript("count-to 1\n").error, HasSubstr("unknown command 'count-to'"))
      << "without the program's commands";

  auto run = [&](const char* text) {
    auto parsed = ParseInputScript(text, commands);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    InputScriptPlayer player(std::move(parsed.steps), "", {});
    Play(player, 20);
    return player;
  };
  InputScriptPlayer twice = run("count-to 2\ncount-to 3\n");
  EXPECT_TRUE(twice.Done());
  EXPECT_FALSE(twice.Failed()) << twice.Error();
  // The command is called once more after each Waiting and not again after Done, so "count-to 2"
  // makes two calls and "count-to 3" three.
  EXPECT_THAT(calls, ElementsAre("2 first", "2", "3 first", "3", "3"));

  InputScriptPlayer late = run("count-to 9\n");
  // The reason is written before the count goes up, so "counted 4" comes from the fifth call, four
  // frames after the first.
  EXPECT_THAT(late.Error(), HasSubstr("line 1: count-to timed out after 4 frames: counted 4"));
  InputScriptPlayer refused = run("# x\nrefuse\n");
  // A command that reports Failed ends the script with its own reason, without waiting for a
  // timeout.
  EXPECT_THAT(refused.Error(), HasSubstr("line 2: refuse: no stage is shown"));
}
