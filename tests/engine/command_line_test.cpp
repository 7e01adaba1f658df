/*
 * Tests the flag parser directly, then drives RunApp from start to quit through hooks. The run
 * tests hand pointers to their own locals to CountingHooks; its start hook adds a counting
 * component and installs an input hook, and both write through those pointers. The test reads the
 * locals once RunApp has returned, so they must outlive the run.
 */
#include "engine/app_runner.h"
#include "engine/command_line.h"
#include "engine_fixture.h"

#include <gmock/gmock.h>

#include <sstream>

using namespace engine;

TEST(CommandLine, ParsesTheGamesFlags) {
    // Covers both ways to pass a value: as the next argument, and joined to the flag with an
    // equals sign.
    auto r = ParseCommandLine({"--headless", "--frames", "12", "--data-dir", "/tmp/d", "--content-dir=/tmp/c"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 12);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.contentDir, "/tmp/c");
    EXPECT_FALSE(r.options.help);

    auto none = ParseCommandLine({});
    ASSERT_TRUE(none.ok);
    EXPECT_FALSE(none.options.frames.has_value());
    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
    // Zero is a valid count and differs from the empty optional above, which means no frame limit
    // was given.
    EXPECT_EQ(ParseCommandLine({"--frames=0"}).options.frames, 0);
}

TEST(CommandLine, BadFlagsAndValuesAreErrorsNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // mentions is text the error must contain: the bad value or the flag at fault. The long number
    // is too large even for 64 bits, and a match on its leading 9999 is enough.
    const Case cases[] = {
        {{"--frames", "-3"}, "-3"},
        {{"--frames", "x"}, "'x'"},
        {{"--frames", "12abc"}, "12abc"},
        {{"--frames", "99999999999999999999999"}, "9999"},
        {{"--frames"}, "--frames"},
        {{"--data-dir"}, "--data-dir"},
        {{"--content-dir="}, "--content-dir"},
        {{"--bogus"}, "--bogus"},
        {{"--headless=yes"}, "--headless"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok) << ::testing::PrintToString(c.args);
        EXPECT_THAT(r.error, ::testing::HasSubstr(c.mentions)) << ::testing::PrintToString(c.args);
    }
    std::string help = CommandLineHelp("velmira");
    for (const char* flag : {"--help", "--headless", "--frames", "--data-dir", "--content-dir"})
        EXPECT_THAT(help, ::testing::HasSubstr(flag));
}

namespace {
class FrameCounter : public Cloneable<FrameCounter> {
public:
    explicit FrameCounter(int* updates, int* quits) : m_Updates(updates), m_Quits(quits) {}
    // Both pointers refer to ints owned by the test; the component increments them and never frees
    // them.
    int* m_Updates;
    int* m_Quits;

protected:
    void Update() override { ++*m_Updates; }
    void OnApplicationQuit() override { ++*m_Quits; }
};

RunHooks CountingHooks(int* updates, int* quits, std::string* scene) {
    RunHooks hooks;
    // Captures the pointers by value, because the hook runs after CountingHooks has returned and
    // its parameters are gone.
    hooks.onStart = [=](Engine& engine) {
        GameObject* counter = GameObject::Create("counter");
        counter->AddComponent<FrameCounter>(updates, quits);
        // Takes the counter out of the scene's lifetime, so a scene load does not end the
        // counting.
        Object::DontDestroyOnLoad(counter);
        engine.RegisterScene("probe", [](Scene&) {});
        *scene = "";
        // Overwrites the name on each call, so the test sees the scene that was active at the last
        // one.
        engine.SetInputHook([scene] { *scene = SceneManager::ActiveSceneName(); });
    };
    return hooks;
}
}  // namespace

TEST(HeadlessRun, RunsTheAskedFramesInTheEmptySceneAndQuits) {
    int updates = 0, quits = 0;
    std::string scene;
    CommandLineOptions options;
    options.headless = true;
    options.frames = 5;
    std::ostringstream err;
    EXPECT_EQ(RunApp(options, CountingHooks(&updates, &quits, &scene), err), 0);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(scene, kEmptySceneName);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(Engine::TryCurrent(), nullptr) << "the run tears its engine down";
}

TEST(HeadlessRun, WithoutHeadlessItSaysSoAndAStopRequestEndsTheRun) {
    int updates = 0, quits = 0;
    std::string scene;
    // Already true before the run starts, so the run ends with zero updates yet still delivers one
    // quit callback.
    std::atomic<bool> stop{true};
    RunHooks hooks = CountingHooks(&updates, &quits, &scene);
    hooks.stopRequested = &stop;
    CommandLineOptions options;  // no --frames: until quit
    std::ostringstream err;
    EXPECT_EQ(RunApp(options, hooks, err), 0);
    EXPECT_THAT(err.str(), ::testing::HasSubstr("headless"));
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(quits, 1);
}
