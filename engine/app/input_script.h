#pragma once
// A script of input events for test runs and tools: one step a line, played into the input
// system between frames, as a player at the window would.
//
//   # a comment; blank lines are skipped
//   [when] command [arguments]
//
// when (optional; without it the step follows the one before at once, in the same frame):
//   @N        once N frames of the run have run
//   +N        N frames after the step before
//   +Ts       T seconds of real time after the step before (e.g. +0.5s)
// commands (positions are pixels of the frame from its top-left, as in its screenshots):
//   down X Y | move X Y | up X Y    the mouse button (the touch) goes down, moves, comes up
//   key back|enter|backspace        a key ("escape" is the back key)
//   screenshot NAME                 the last frame drawn, as NAME.png in the screenshot folder
//   wait-for-object NAME [TIMEOUT]  until an object of that name is active
//   click-object NAME [TIMEOUT]     until the object's collider is the top one under its centre
//                                   and input is not locked, then a click there
//   resize W H                      the window (or the offscreen frame) becomes W x H pixels, as
//                                   a player dragging its border would make it (16..8192 each);
//                                   the screen re-lays in the next frame
//   quit                            asks the run to end, as closing the window does
// NAME may be a path ("Popup/OK") matched from its end, and is quoted when it holds spaces.
// TIMEOUT is N frames or Ts seconds (default 20s); a step that times out fails the run.
// The program may add commands of its own (ScriptCommands): the game's, which the engine
// cannot know, such as playing the shown stage by clicks.
#include "engine/core/math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;

enum class ScriptCommand {
  PointerDown,
  PointerMove,
  PointerUp,
  Key,
  Screenshot,
  WaitForObject,
  ClickObject,
  Resize,
  Quit,
  Program,  // one of the program's own commands
};
enum class ScriptKey { Back, Enter, Backspace };

// A wait, in frames or in seconds of real time.
struct ScriptDelay {
  enum class Kind { None, AtFrame, Frames, Seconds };
  Kind kind = Kind::None;
  double value = 0;
};

enum class ScriptStepState { Done, Waiting, Failed };

// One call of a program command's step, before a frame, until it is done or fails.
struct ScriptCall {
  Engine& engine;
  const std::vector<std::string>& args;
  bool first;           // the step's first call: it starts afresh
  std::string& reason;  // why it waits (shown when it times out) or why it failed
};

struct ScriptCommandSpec {
  std::function<ScriptStepState(ScriptCall&)> run;
  // Checks the arguments when the script is read; returns what is wrong, or nothing.
  std::function<std::string(const std::vector<std::string>&)> check;
  ScriptDelay timeout{ScriptDelay::Kind::Seconds, 20};
  // The argument that, when given, is the step's own timeout (N frames or Ts); -1: none.
  int timeoutArgument = -1;
};
// By command name; a name of the script's own commands is never looked up here.
using ScriptCommands = std::map<std::string, ScriptCommandSpec, std::less<>>;

struct InputScriptStep {
  int line = 0;
  ScriptDelay when;
  ScriptCommand command = ScriptCommand::Quit;
  Vector2 position;  // pixels from the frame's top-left; a resize's width and height
  ScriptKey key = ScriptKey::Back;
  std::string name;  // the screenshot's file name without ".png", or the object's name or path
  ScriptDelay timeout{ScriptDelay::Kind::Seconds, 20};
  std::vector<std::string> args;                        // a program command's arguments
  std::function<ScriptStepState(ScriptCall&)> program;  // and what runs it
};

struct InputScriptParse {
  bool ok = false;
  std::string error;  // "line N: ..." when !ok
  std::vector<InputScriptStep> steps;
};

InputScriptParse ParseInputScript(std::string_view text, const ScriptCommands& commands = {});
// Reads and parses the file; a file that cannot be read is an error naming it.
InputScriptParse LoadInputScript(const std::filesystem::path& file, const ScriptCommands& commands = {});

// The first active object of the name (or "parent/child" path, matched from its end) in the
// current engine's scenes, depth first; nullptr when none.
GameObject* FindActiveObject(std::string_view nameOrPath);

class InputScriptPlayer {
 public:
  // Writes the last frame drawn as PNG; false with the reason. Unset: the run draws nothing.
  using SaveFrame = std::function<bool(const std::filesystem::path&, std::string*)>;

  InputScriptPlayer(std::vector<InputScriptStep> steps, std::filesystem::path screenshotFolder, SaveFrame saveFrame);

  // Whether the steps can run with these means: screenshots need a folder and drawn frames.
  // Empty when they can, else why not.
  std::string CheckRunnable() const;

  // Runs every step that is due, before the engine's next frame.
  void BeforeFrame(Engine& engine);

  bool Done() const { return m_Next >= m_Steps.size(); }
  bool Failed() const { return !m_Error.empty(); }
  // "line N: ..." once failed.
  const std::string& Error() const { return m_Error; }
  // Where the script stands, for a run that ended before it did ("line N (wait-for-object X)").
  std::string Position() const;

 private:
  bool Due(const Engine& engine, const InputScriptStep& step) const;
  // False while the step waits; it has then either failed or is to be tried next frame.
  bool Run(Engine& engine, const InputScriptStep& step);
  void Fail(const InputScriptStep& step, const std::string& message);

  std::vector<InputScriptStep> m_Steps;
  std::filesystem::path m_Folder;
  SaveFrame m_SaveFrame;
  std::size_t m_Next = 0;
  std::string m_Error;
  // When the step before finished, and when the current step became due (its timeout's start).
  std::int64_t m_LastFrame = 0;
  double m_LastTime = 0;
  bool m_Waiting = false;
  std::int64_t m_WaitFrame = 0;
  double m_WaitTime = 0;
  std::string m_WaitReason;  // why the waiting step is not done yet
  bool m_ProgramStarted = false;
};

}  // namespace engine
