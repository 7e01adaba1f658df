// Runs of the executable's loop driven from outside: by an input script, and by the window's own
// events (SDL's dummy video driver stands in for a display).
#include "engine/app/app_runner.h"
#include "engine/core/data_folder.h"
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/input/box_collider.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_handler.h"
#include "engine/ui/ui_setup.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class Notes : public Cloneable<Notes> {
 public:
  explicit Notes(std::vector<std::string>* log) : m_Log(log) {}
  std::vector<std::string>* m_Log;

 protected:
  void Update() override {
    if (m_Log->empty() || m_Log->back() != "update") m_Log->push_back("update");
  }
  void OnApplicationQuit() override {
    m_Log->push_back("quit");
    // What the game stores at quit must still reach the disk.
    PlayerPrefs::SetInt("stored_at_quit", 1);
  }
  void OnDestroy() override {
    m_Log->push_back("destroy");
    LogInfo("notes torn down");
  }
};

class ClickNote : public Cloneable<ClickNote, TouchHandler> {
 public:
  explicit ClickNote(std::vector<std::string>* log) : m_Log(log) {}
  void OnClick() override { m_Log->push_back("click " + GetGameObject()->Name()); }
  std::vector<std::string>* m_Log;
};

class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = std::filesystem::temp_directory_path() / ("velmira-scripted-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_Dir);
    std::filesystem::create_directories(m_Dir);
    Prefs::ResetCurrent();
  }
  void TearDown() override {
    Prefs::ResetCurrent();
    DataFolder::Reset();
    std::filesystem::remove_all(m_Dir);
  }
  CommandLineOptions Options(const std::string& script) {
    std::ofstream(m_Dir / "script.txt") << script;
    CommandLineOptions options;
    options.dataDir = m_Dir / "data";
    options.contentDir = VELMIRA_TEST_CONTENT_DIR;
    options.inputScript = m_Dir / "script.txt";
    return options;
  }
  // A button "Play" in the middle of the screen, and notes of the frames and of quitting.
  RunHooks Hooks(Vector3 buttonPosition = {}) {
    RunHooks hooks;
    hooks.onStart = [this, buttonPosition](Engine& engine) {
      engine.RegisterScene("probe", [](Scene&) {});
      GameObject* root = CreateUiRoot();
      Object::DontDestroyOnLoad(root);
      root->AddComponent<Notes>(&m_Log);
      GameObject* button = root->CreateChild("Play");
      button->GetTransform()->SetLocalPosition(buttonPosition);
      button->AddComponent<BoxCollider>()->SetSize({200, 200, 0});
      button->AddComponent<ClickNote>(&m_Log);
      SetLayerRecursive(root, kUiLayer);
      InputSystem::Get().onAppEvent.Add([this](AppEventKind k) {
        if (k == AppEventKind::Back) m_Log.push_back("back");
      });
    };
    return hooks;
  }
  std::filesystem::path m_Dir;
  std::vector<std::string> m_Log;
};

}  // namespace

TEST_F(RunFixture, AScriptedRunClicksAndEndsWithItsScriptWhenNothingIsShown) {
  CommandLineOptions options = Options("wait-for-object Play\nclick-object Play\n+2 key back\n+2 screenshot start\n");
  options.screenshotDir = m_Dir / "shots";  // made when needed
  std::ostringstream err;
  // No --frames and no window (no display here): the run lasts as long as its script.
  ASSERT_EQ(RunApp(options, Hooks(), err), 0) << err.str();
  EXPECT_THAT(m_Log, ElementsAre("click Play", "update", "back", "update", "quit", "destroy"));
  EXPECT_GT(std::filesystem::file_size(m_Dir / "shots" / "start.png"), 0u);
  // --screenshot waits for the script too, then writes the frame it ended on.
  m_Log.clear();
  Prefs::ResetCurrent();
  CommandLineOptions shot = Options("wait-for-object Play\n+3 quit\n");
  shot.screenshot = m_Dir / "end.png";
  std::ostringstream shotErr;
  ASSERT_EQ(RunApp(shot, Hooks(), shotErr), 0) << shotErr.str();
  EXPECT_GT(std::filesystem::file_size(m_Dir / "end.png"), 0u);
  EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "quit"), 1);
  // What the tear-down logs (a save that fails as the game goes) still reaches the log file.
  std::ifstream log(m_Dir / "data" / "velmira.log");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, HasSubstr("notes torn down"));
}

TEST_F(RunFixture, AScriptThatCannotRunFailsOrEndsTooEarlyFailsTheRunAfterAnOrderlyQuit) {
  struct Case {
    const char* script;
    bool headless;
    std::optional<std::int64_t> frames;
    int exitCode;
    const char* mentions;
  };
  const Case cases[] = {
      {"quit\nbogus 1\n", true, {}, 2, "script.txt: line 2: unknown command 'bogus'"},
      {"screenshot a\n", true, {}, 2, "line 1: a screenshot needs drawn frames, so not --headless"},
      {"screenshot a\n", false, {}, 2, "line 1: a screenshot needs --screenshot-dir"},
      {"+1 wait-for-object Nothing 3\n", true, {}, 1, "line 1: wait-for-object 'Nothing' timed out after 3 frames"},
      {"wait-for-object Play\n+10 quit\n", true, 3, 1, "ended before its input script did, at line 2 (quit)"},
  };
  for (const Case& c : cases) {
    m_Log.clear();
    CommandLineOptions options = Options(c.script);
    options.headless = c.headless;
    options.frames = c.frames;
    std::ostringstream err;
    EXPECT_EQ(RunApp(options, Hooks(), err), c.exitCode) << c.script;
    EXPECT_THAT(err.str(), HasSubstr(c.mentions)) << c.script;
    if (c.exitCode == 1) {
      EXPECT_THAT(m_Log, ::testing::Contains("quit")) << "a failed script still quits in order";
    }
    Prefs::ResetCurrent();
    DataFolder::Reset();
  }
  CommandLineOptions missing = Options("");
  missing.inputScript = m_Dir / "none.txt";
  std::ostringstream err;
  EXPECT_EQ(RunApp(missing, Hooks(), err), 2);
  EXPECT_THAT(err.str(), HasSubstr("cannot read " + (m_Dir / "none.txt").string()));
}

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_Name(name) {
    if (const char* old = std::getenv(name)) m_Old = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (m_Old)
      ::setenv(m_Name, m_Old->c_str(), 1);
    else
      ::unsetenv(m_Name);
  }

 private:
  const char* m_Name;
  std::optional<std::string> m_Old;
};

// Posts window events as a player's hands and the window manager would: a click on the middle
// of the window and Escape on frame 3, the window's close on frame 6.
class WindowHands : public Cloneable<WindowHands> {
 protected:
  void Update() override {
    ++m_Frame;
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 256; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) window = w;
    ASSERT_NE(window, nullptr) << "the run opened no window";
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (m_Frame == 3) {
      for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // Just above the middle: the touch must arrive with y turned upward to land on the button.
        e.button.x = w / 2;
        e.button.y = h / 2 - 40;
        SDL_PushEvent(&e);
      }
      SDL_Event key{};
      key.type = SDL_KEYUP;
      key.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&key);
    }
    if (m_Frame == 6) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
  int m_Frame = 0;
};

}  // namespace

TEST_F(RunFixture, InAWindowTheMouseTouchesEscapeIsBackAndClosingQuitsInOrder) {
  ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  CommandLineOptions options;
  options.dataDir = m_Dir / "data";
  options.contentDir = VELMIRA_TEST_CONTENT_DIR;
  options.frames = 300;  // a bound only: the close ends the run long before
  // The button spans from the middle upward, so a click below the middle would miss it.
  RunHooks hooks = Hooks({0, 100, 0});
  auto build = hooks.onStart;
  hooks.onStart = [build](Engine& engine) {
    build(engine);
    GameObject* hands = GameObject::Create("hands");
    hands->AddComponent<WindowHands>();
    Object::DontDestroyOnLoad(hands);
  };
  std::ostringstream err;
  ASSERT_EQ(RunApp(options, hooks, err), 0) << err.str();
  EXPECT_THAT(err.str(), ::testing::Not(HasSubstr("offscreen"))) << "the dummy driver opens a window";
  EXPECT_THAT(m_Log, ElementsAre("update", "click Play", "back", "update", "quit", "destroy"));
  Prefs::ResetCurrent();  // read what reached the disk
  DataFolder::SetSetting((m_Dir / "data").string());
  EXPECT_EQ(PlayerPrefs::GetInt("stored_at_quit", 0), 1);
}

namespace {
// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char b[24] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  auto be = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
  return {be(16), be(20)};
}
}  // namespace

TEST_F(RunFixture, AResizeStepReframesAnOffscreenRunAndTheUiFollowsIt) {
  CommandLineOptions options = Options(
      "+2 screenshot before\nresize 1080 2340\n+2 screenshot taller\n+1 resize 1536 2048\n"
      "+2 screenshot wider\nclick-object Play\n+2 quit\n");
  options.screenshotDir = m_Dir / "shots";
  std::ostringstream err;
  std::vector<std::string> sizes;
  RunHooks hooks = Hooks();
  auto start = hooks.onStart;
  hooks.onStart = [&, start](Engine& engine) {
    start(engine);
    engine.AddScreenSizeHook([&](int w, int h) { sizes.push_back(std::to_string(w) + "x" + std::to_string(h)); });
  };
  ASSERT_EQ(RunApp(options, hooks, err), 0) << err.str();
  EXPECT_EQ(PngSize(m_Dir / "shots" / "before.png"), std::make_pair(720, 1280));
  EXPECT_EQ(PngSize(m_Dir / "shots" / "taller.png"), std::make_pair(1080, 2340));
  EXPECT_EQ(PngSize(m_Dir / "shots" / "wider.png"), std::make_pair(1536, 2048));
  EXPECT_THAT(sizes, ElementsAre("720x1280", "1080x2340", "1536x2048"));
  // The button in the middle is still hit at the middle of the new frame.
  EXPECT_THAT(m_Log, ::testing::Contains("click Play"));
  Device::ResetForTests();
}
