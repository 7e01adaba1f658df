#pragma once
// Plays the stage the InGame scene shows as a player at the window would: whenever the stage
// waits for a move, the computer player chooses one on the live board and it is touched in, a
// drag from one block's cell onto the other's (a tap for a bomb), through the board layout, the
// UI camera and the mouse's touches, until the stage's clear or failed popup shows.
//
// It is the scripted runs' command "play-stage [timeout]" (engine/app/input_script.h): one
// step a frame, before the frame, so every touch goes through the frame's input like the mouse.
// "lose-stage [timeout]" plays the same way but throws moves away (the least useful legal swap:
// no special block, no mission colour where it can), so a run reaches the failed popup.
#include "engine/app/input_script.h"
#include "engine/core/math.h"

#include <cstdint>
#include <string>
#include <vector>

class BFIngameStageScene;

class BFStageClicker {
 public:
  static constexpr const char* kCommandName = "play-stage";
  static constexpr const char* kLoseCommandName = "lose-stage";
  static constexpr double kDefaultTimeoutSeconds = 180;
  // Moves between the two cells' points after the touch goes down, one a frame.
  static constexpr int32_t kDragSteps = 6;
  // Frames the stage may go on waiting for a move after its touch before the move counts as
  // refused.
  static constexpr int32_t kTakeFrames = 60;

  // The command for RunHooks::scriptCommands, under kCommandName (or kLoseCommandName).
  static engine::ScriptCommandSpec ScriptCommand(bool lose = false);

  explicit BFStageClicker(bool lose = false) : m_Lose(lose) {}

  // Forgets any move under way: the next Step starts by looking at the screen afresh.
  void Restart();
  // One step before a frame: Done once the result popup shows, Failed with the reason when the
  // stage cannot be played on, else Waiting with what it waits for.
  engine::ScriptStepState Step(std::string& reason);
  int32_t MovesPlayed() const { return m_Played; }

 private:
  struct Touch {
    enum class Kind { Down, Move, Up };
    Kind What = Kind::Down;
    engine::Vector2 At;  // screen pixels, y up
  };
  enum class Phase { Choose, Touching, Taking };

  engine::ScriptStepState Choose(BFIngameStageScene& scene, std::string& reason);

  bool m_Lose = false;
  Phase m_Phase = Phase::Choose;
  std::vector<Touch> m_Gesture;
  std::size_t m_NextTouch = 0;
  int32_t m_MovesBefore = 0;
  int32_t m_IdleFrames = 0;
  std::string m_Move;  // the move under way, for messages
  int32_t m_Played = 0;
};
