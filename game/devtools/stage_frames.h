#pragma once
// Renders a stage as it plays on the real in-game screen, headless: the screen is drawn into an
// offscreen frame on a 60 Hz manual clock, the computer player touches its moves in, and every
// few frames the picture is written as a PNG, so a person can look at the timing of a turn.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>

struct BFStageData;

struct BFStageFramesOptions {
  std::shared_ptr<const BFStageData> Stage;
  std::filesystem::path OutDir;
  int32_t Moves = 1;  // the moves played before it stops
  int32_t Every = 2;  // frames between two pictures
  int32_t MaxFrames = 3600;
  int32_t Seed = 0;  // 0: the stage picks its own
};

class BFStageFrames {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;
  // Writes "frame_00000.png" on in OutDir from the first frame of play until the moves were
  // played and the stage waits again (or its result shows). 0 on success, 1 when the stage
  // could not be shown, played or written.
  static int Run(const BFStageFramesOptions& options, std::ostream& out, std::ostream& err);
};
