// "velmira-stage frames": a content stage played on the real in-game screen, offscreen, written
// as numbered pictures until its moves are played; and what it refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "game/core/app_environment.h"
#include "game/core/resource_cache.h"
#include "game/data/tag_categories.h"
#include "game/devtools/stage_tool.h"

namespace {

// What one run of the tool leaves behind: its exit code and the text of its two streams.
struct ToolRun {
  int code = 0;
  std::string out, err;
};

// Runs the tool inside the test process. The environment, resource cache and device are
// process-wide, so they are reset after each run, or the next run would start from what this one
// left.
ToolRun Tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  ToolRun run;
  run.code = BFStageTool::Run(args, out, err);
  run.out = out.str();
  run.err = err.str();
  BFAppEnvironment::ResetForTests();
  BFResourceCache::ResetForTests();
  engine::Device::ResetForTests();
  // The tables it loaded leave their stage files as the stage table's source.
  BFStageCategory::SetFileSource({});
  return run;
}

TEST(StageFrames, AMovePlayedOnTheScreenIsWrittenFrameByFrame) {
  // The process id keeps test processes running side by side out of each other's folder. Leftovers
  // are removed first, since every entry in it is counted below.
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("velmira_stage_frames_" + std::to_string(::getpid()));
  std::filesystem::remove_all(out);
  const ToolRun run = Tool({"frames", "--tables", VELMIRA_DEFAULT_CONTENT_DIR, "--stage", "1013", "--out", out.string(),
                            "--moves", "1", "--every", "5", "--seed", "11"});
  // This must stop the test: iterating a folder that was never made would throw.
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("(1 moves played)"), std::string::npos) << run.out;
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    EXPECT_EQ(entry.path().extension(), ".png");
    EXPECT_GT(entry.file_size(), 0u);
    ++pictures;
  }
  // A swap, its match, the fall and the refill take more than a few frames.
  EXPECT_GE(pictures, 4);
  // The number in a name counts pictures from zero, not screen frames: with one picture every 5
  // frames the second is still frame_00001.
  EXPECT_TRUE(std::filesystem::exists(out / "frame_00000.png"));
  std::filesystem::remove_all(out);
}

TEST(StageFrames, AFrameThatCannotBeWrittenEndsTheRunWithItsPath) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("velmira_stage_frames_unwritable_" + std::to_string(::getpid()));
  std::filesystem::remove_all(out);
  // The second picture's name is taken by a folder: the first is written, the second fails.
  std::filesystem::create_directories(out / "frame_00001.png");
  // The same arguments give at least four pictures in the test above, so the run is sure to reach
  // the blocked second name.
  const ToolRun run = Tool({"frames", "--tables", VELMIRA_DEFAULT_CONTENT_DIR, "--stage", "1013", "--out", out.string(),
                            "--moves", "1", "--every", "5", "--seed", "11"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("velmira-stage: cannot write the PNG " + (out / "frame_00001.png").string() + ": "),
            std::string::npos)
      << run.err;
  // The count of pictures already written is still reported on the output stream when the run
  // fails.
  EXPECT_NE(run.out.find("1 frames written"), std::string::npos) << run.out;
  EXPECT_GT(std::filesystem::file_size(out / "frame_00000.png"), 0u);
  // No third picture shows that the run stopped at the failure and did not skip over it.
  EXPECT_FALSE(std::filesystem::exists(out / "frame_00002.png"));
  std::filesystem::remove_all(out);
}

TEST(StageFrames, BadUsageIsRefusedBeforeAnythingIsShown) {
  // Each case pairs a command line with a piece of the error it must print. The last one also
  // lacks a stage, yet the unknown option is what must be reported.
  const struct {
    std::vector<std::string> args;
    const char* why;
  } cases[] = {
      {{"frames", "--stage", "1013", "--out", "x"}, "--tables is required"},
      {{"frames", "--tables", VELMIRA_DEFAULT_CONTENT_DIR, "--stage", "1013"}, "--out is required"},
      {{"frames", "--tables", VELMIRA_DEFAULT_CONTENT_DIR, "--stage", "1013", "--out", "x", "--moves", "0"},
       "--moves takes a count"},
      {{"frames", "--tables", VELMIRA_DEFAULT_CONTENT_DIR, "--out", "x", "--frames", "3"}, "unknown option"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.code, BFStageTool::ExitUsageError) << c.why;
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
  }
  // This command line is well formed, so the failure comes from the data and has its own exit
  // code, apart from the usage errors above.
  const ToolRun missing = Tool({"frames", "--tables", VELMIRA_DEFAULT_CONTENT_DIR, "--stage", "4242", "--out", "x"});
  EXPECT_EQ(missing.code, BFStageTool::ExitDataError);
  EXPECT_NE(missing.err.find("stage 4242 is not in the table set"), std::string::npos) << missing.err;
}

}  // namespace
