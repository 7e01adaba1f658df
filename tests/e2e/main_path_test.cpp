// The game as a player runs it: `velmira` in an X window under xvfb-run, driven by the input
// scripts beside this file, over a data folder of the test's own; afterwards the screenshots,
// the log and the saved account are checked.
#include "engine/app/input_script.h"
#include "engine/core/data_folder.h"
#include "game/devtools/script_commands.h"
#include "game/player/local_save_manager.h"
#include "tests/support/engine_fixture.h"

#include <SDL_image.h>
#include <gmock/gmock.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

const fs::path kSourceDir = VELMIRA_E2E_SOURCE_DIR;
const fs::path kScripts = kSourceDir / "tests" / "e2e";
// A run that has not ended by then hangs: it is stopped and fails.
constexpr auto kRunLimit = std::chrono::minutes(8);

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    fs::path candidate = fs::path(dir) / program;
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// Lines of the game's log that say a hook threw: a fault wherever it comes from.
std::vector<std::string> ThrowLines(const std::string& log) {
  std::vector<std::string> lines;
  std::stringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find(" threw") != std::string::npos) lines.push_back(line);
  return lines;
}

class EndToEnd : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    m_Xvfb = FindOnPath("xvfb-run");
    if (m_Xvfb.empty())
      GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb and xauth): the game's window "
                      "cannot be run here";
    m_Dir = fs::temp_directory_path() / ("velmira-e2e-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
  }
  void TearDown() override {
    engine::DataFolder::Reset();
    if (!m_Dir.empty() && !HasFailure()) fs::remove_all(m_Dir);
    if (HasFailure()) std::cerr << "the run's files are kept in " << m_Dir << "\n";
  }

  fs::path DataDir() const { return m_Dir / "data"; }
  fs::path Shots() const { return m_Dir / "shots"; }
  fs::path AccountFile() const { return DataDir() / "Saves" / "userdb.orv"; }

  // Runs the game in a window on a virtual display with the script, over the test's data folder.
  RunResult Play(const std::string& script, std::vector<std::string> extraEnv = {}) {
    return Run(kScripts / script, true, std::move(extraEnv));
  }

  // The same, or with no window at all (--headless): nothing is drawn and the run ends with
  // its script.
  RunResult Run(const fs::path& script, bool window, std::vector<std::string> extraEnv = {}) {
    RunResult result;
    fs::path out = m_Dir / (script.filename().string() + ".out");
    std::vector<std::string> args;
    if (window) args = {m_Xvfb.string(), "-a", "-s", "-screen 0 720x1280x24"};
    args.insert(args.end(), {VELMIRA_E2E_EXECUTABLE, "--input-script", script.string()});
    if (window)
      args.insert(args.end(), {"--screenshot-dir", Shots().string()});
    else
      args.push_back("--headless");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string_view v(*e);
      // The run is on the virtual X display whatever display the test itself has.
      bool replaced = false;
      for (const char* name :
           {"VELMIRA_DATA_DIR=", "LSAN_OPTIONS=", "SDL_AUDIODRIVER=", "SDL_VIDEODRIVER=", "WAYLAND_DISPLAY="})
        replaced |= v.starts_with(name);
      for (const std::string& extra : extraEnv) replaced |= v.starts_with(extra.substr(0, extra.find('=') + 1));
      if (!replaced) env.emplace_back(v);
    }
    env.push_back("VELMIRA_DATA_DIR=" + DataDir().string());
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    env.push_back("SDL_AUDIODRIVER=dummy");  // no sound card here; the game would fall back anyway
    // SDL's video start-up leaks a D-Bus allocation that is not ours.
    std::string lsan = "suppressions=" + (kSourceDir / "tests/engine/render/lsan_display.supp").string();
    if (const char* old = std::getenv("LSAN_OPTIONS"); old && *old) lsan = std::string(old) + ":" + lsan;
    env.push_back("LSAN_OPTIONS=" + lsan);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);  // its own group, so a hung run can be stopped whole
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (spawned != 0) {
      result.output = "cannot start " + args[0] + ": " + std::strerror(spawned);
      return result;
    }
    auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        result.output = ReadFile(out) + "\n(the run was stopped: it had not ended after eight minutes)";
        return result;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.output = ReadFile(out);
    return result;
  }

  // The run ended by its script, in a real window, and left the screenshots its script names.
  void ExpectCleanRun(const RunResult& run, const std::string& script) {
    ASSERT_EQ(run.exitCode, 0) << script << ":\n" << run.output;
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("cannot open a window"))) << run.output;
    auto parsed = engine::LoadInputScript(kScripts / script, BFGameScriptCommands());
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // The window opens at the design's size; a resize step gives it another.
    int width = 720, height = 1280;
    for (const engine::InputScriptStep& step : parsed.steps) {
      if (step.command == engine::ScriptCommand::Resize) {
        width = static_cast<int>(step.position.x);
        height = static_cast<int>(step.position.y);
      }
      if (step.command != engine::ScriptCommand::Screenshot) continue;
      fs::path shot = Shots() / (step.name + ".png");
      SDL_Surface* image = IMG_Load(shot.c_str());
      EXPECT_NE(image, nullptr) << shot << " is missing or not an image";
      if (!image) continue;
      EXPECT_EQ(image->w, width) << shot << " is not of the window's size";
      EXPECT_EQ(image->h, height) << shot << " is not of the window's size";
      SDL_FreeSurface(image);
    }
  }

  // The account in the data folder's save, read as the game reads it at start-up.
  BFLocalData_Account ReadAccount(const fs::path& dataDir, std::string* keptAside = nullptr) {
    engine::DataFolder::SetSetting(dataDir.string());
    BFLocalSaveManager store;
    store.Init();
    store.LoadAccount();
    if (keptAside) *keptAside = store.KeptAsidePath().string();
    return store.Account();
  }

  fs::path m_Xvfb;
  fs::path m_Dir;
};

}  // namespace

// A new player's way: the first stage played by clicks, the next stage entered from the clear
// popup through its stage-enter popup and played in place, the back key's pause menu in it, the
// lobby and its stage-enter popup; then a second start of the same folder is the same player, and
// a third plays on while its window is resized.
TEST_F(EndToEnd, ANewPlayerPlaysTwoStagesAndTheSecondStartIsTheSamePlayer) {
  RunResult first = Play("main_path.script");
  ExpectCleanRun(first, "main_path.script");
  ASSERT_TRUE(fs::exists(AccountFile())) << "the first start saved no account";
  BFLocalData_Account afterFirst = ReadAccount(DataDir());
  EXPECT_TRUE(afterFirst.IsValidUserData()) << "the first start saved an account without a player";
  EXPECT_GE(afterFirst.UserData.BestClearStageLevel, 2) << "both stages are counted as cleared";

  RunResult second = Play("second_start.script");
  ExpectCleanRun(second, "second_start.script");
  std::string keptAside;
  BFLocalData_Account now = ReadAccount(DataDir(), &keptAside);
  EXPECT_EQ(now.UserData.UserID, afterFirst.UserData.UserID) << "the second start made another player";
  EXPECT_EQ(now.UserData.BestClearStageLevel, afterFirst.UserData.BestClearStageLevel);
  EXPECT_EQ(keptAside, "");

  // The same player again, the window resized while the game starts, in a stage and in the lobby.
  RunResult resized = Play("resized_window.script");
  ExpectCleanRun(resized, "resized_window.script");

  std::string log = ReadFile(DataDir() / "velmira.log");
  EXPECT_EQ(ThrowLines(log), std::vector<std::string>{}) << "a hook threw during the runs";
  EXPECT_THAT(log, HasSubstr("screen size now 1536x2048")) << "the resize reached the engine";
  std::size_t runs = 0;
  for (std::size_t at = log.find("] ran "); at != std::string::npos; at = log.find("] ran ", at + 1)) ++runs;
  EXPECT_EQ(runs, 3u) << "every run reaches the end of its frame loop:\n" << log;
}

TEST_F(EndToEnd, TheGamesOwnScriptCommandFailsTheRunAtItsTimeoutNamingWhatItWaitedFor) {
  // Within its first second the start is still under the splash: no stage shows yet.
  const fs::path script = m_Dir / "no_stage.script";
  std::ofstream(script) << "# no stage comes\nplay-stage 1s\n";
  RunResult run = Run(script, false);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("line 2: play-stage timed out after 1 s: the InGame scene shows no stage"));
}

// A new player in a consent region is asked over the loading screen and, once accepted, goes on
// into the first stage.
TEST_F(EndToEnd, AConsentRegionsFirstStartAsksOverTheLoadingScreenAndGoesOn) {
  RunResult run = Play("consent_start.script", {"LANG=de_DE.UTF-8", "LC_ALL=de_DE.UTF-8"});
  ExpectCleanRun(run, "consent_start.script");
  ASSERT_TRUE(fs::exists(AccountFile())) << "the first start saved no account";
  EXPECT_TRUE(ReadAccount(DataDir()).IsValidUserData());
}

// A damaged save is kept aside as it was, the player is told, and a new player starts.
TEST_F(EndToEnd, ADamagedSaveIsKeptAsideAndANewAccountStarts) {
  ExpectCleanRun(Play("first_start.script"), "first_start.script");
  ASSERT_TRUE(fs::exists(AccountFile())) << "the first start saved no account";
  std::string firstId = ReadAccount(DataDir()).UserData.UserID;
  const std::string junk = "this is no save file \x01\x02\x03 at all";
  std::ofstream(AccountFile(), std::ios::binary | std::ios::trunc) << junk;

  ExpectCleanRun(Play("damaged_start.script"), "damaged_start.script");

  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(DataDir() / "Saves"))
    if (entry.path().extension() == ".bad") aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u) << "the damaged save was not kept aside";
  EXPECT_EQ(ReadFile(aside[0]), junk) << "the kept file is not the damaged one as it was";
  EXPECT_THAT(ReadFile(DataDir() / "velmira.log"), HasSubstr("The unreadable save was kept as"));
  BFLocalData_Account now = ReadAccount(DataDir());
  EXPECT_TRUE(now.IsValidUserData()) << "no new account was saved after the damaged one";
  EXPECT_NE(now.UserData.UserID, firstId);
}
