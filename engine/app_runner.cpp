/*
 * Builds an engine with a null renderer, loads an empty scene and ticks until the frame count is
 * reached or a quit is asked for. The onStart hook runs before that scene is registered and
 * loaded, so a scene it registers under the same name is kept.
 */
#include "engine/app_runner.h"

#include "engine/engine.h"
#include "engine/log.h"

#include <chrono>
#include <ostream>
#include <thread>

namespace engine {

int RunApp(const CommandLineOptions& options, const RunHooks& hooks, std::ostream& err) {
    if (!options.headless) err << "velmira: no window backend yet; running headless\n";
    EngineSettings settings;
    settings.clock = std::make_unique<RealClock>();
    settings.renderer = std::make_unique<NullRenderer>();
    if (!options.contentDir.empty()) settings.contentRoot = options.contentDir;
    Engine engine(std::move(settings));
    if (hooks.onStart) hooks.onStart(engine);

    if (!engine.IsSceneRegistered(kEmptySceneName)) engine.RegisterScene(kEmptySceneName, [](Scene&) {});
    engine.LoadScene(kEmptySceneName, LoadSceneMode::Single);

    // Turns the outside stop flag into an engine quit, so both ways of stopping meet in one test
    // before each tick.
    auto stop = [&] {
        if (hooks.stopRequested && hooks.stopRequested->load()) engine.RequestQuit();
        return engine.IsQuitRequested();
    };
    if (options.frames) {
        for (std::int64_t i = 0; i < *options.frames && !stop(); ++i) engine.Tick();
    } else {
        using clock = std::chrono::steady_clock;
        auto next = clock::now();
        while (!stop()) {
            engine.Tick();
            int fps = engine.TargetFrameRate();
            if (fps > 0) {
                // Deadlines advance by a fixed step, 20 ms at 50 fps, so small sleep errors do not
                // add up.
                next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
                auto now = clock::now();
                if (next < now) next = now;  // fell behind: do not try to catch up
                std::this_thread::sleep_until(next);
            }
        }
    }
    engine.ApplicationQuit();
    LogInfo("ran {} frames", engine.FrameCount());
    return 0;
}

}  // namespace engine
