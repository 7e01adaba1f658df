/*
 * Turns the text of an input script into a list of steps and plays them into the running engine
 * between frames. Parsing is all or nothing: the first bad line drops the steps gathered so far
 * and reports its number. The player keeps one cursor into the list; BeforeFrame waits until a
 * step is due, tries it through Run and moves on only once it is done, so a waiting step holds
 * back those after it. A failure is kept as an error text and stops the player for good. Script
 * positions count y from the top, the input system from the bottom, so Run converts.
 */
#include "engine/app/input_script.h"

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/box_collider.h"
#include "engine/input/input_system.h"
#include "engine/input/ui_camera.h"
#include "engine/render/camera.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

// Words of a line; "..." keeps spaces. False (with the reason) on an open quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    // '\r' counts as a space, so a file with CRLF line ends reads the same as one with LF.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    // '#' and '"' have a meaning only where a word starts: Popup#2 stays one word, and the quote
    // in a"b is an ordinary character.
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      std::size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) {
        error = "a quote is not closed";
        return false;
      }
      // There is no escape, so a quoted word cannot hold a quote itself. An empty pair of quotes
      // gives an empty word, which the commands must check for.
      word = std::string(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

// A resize's bounds, per side: a window too small to show anything to one far beyond any screen.
constexpr int kMinResize = 16;
constexpr int kMaxResize = 8192;

// The whole text must be a number: for "12px" from_chars stops at 'p', so the result is false,
// though out already holds 12. The finite test is needed because from_chars also reads "inf" and
// "nan".
bool ParseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

// Parsing as an integer first is what refuses "3.5" (it stops at the dot) and values beyond 64
// bits. Unlike ParseNumber, it leaves out alone on failure.
bool ParseWholeNumber(std::string_view text, double& out) {
  std::int64_t n = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || n < 0) return false;
  out = static_cast<double>(n);
  return true;
}

// "N" frames or "Ts" seconds.
bool ParseDuration(std::string_view text, ScriptDelay& out) {
  // The trailing 's' picks the unit: "0.5s" is half a second, "30" is 30 frames, and "0.5" is
  // refused because frames are whole. out is set only on success, so a default held there survives
  // a bad text.
  if (text.ends_with('s')) {
    double s = 0;
    if (!ParseNumber(text.substr(0, text.size() - 1), s) || s < 0) return false;
    out = {ScriptDelay::Kind::Seconds, s};
    return true;
  }
  double n = 0;
  if (!ParseWholeNumber(text, n)) return false;
  out = {ScriptDelay::Kind::Frames, n};
  return true;
}

// A screenshot's name becomes a file name inside the folder: nothing that could leave it.
bool IsPlainFileName(std::string_view name) {
  // Slashes and backslashes are not in the allowed set, and refusing a leading dot rules out "."
  // and "..". "shot.1" passes, "a/b" does not.
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

// Gives the word the script uses, except for the program's own commands, which share "program";
// their real name is in the step's name.
const char* CommandName(ScriptCommand c) {
  switch (c) {
    case ScriptCommand::PointerDown:
      return "down";
    case ScriptCommand::PointerMove:
      return "move";
    case ScriptCommand::PointerUp:
      return "up";
    case ScriptCommand::Key:
      return "key";
    case ScriptCommand::Screenshot:
      return "screenshot";
    case ScriptCommand::WaitForObject:
      return "wait-for-object";
    case ScriptCommand::ClickObject:
      return "click-object";
    case ScriptCommand::Resize:
      return "resize";
    case ScriptCommand::Quit:
      return "quit";
    case ScriptCommand::Program:
      return "program";
  }
  return "?";
}

// Whatever is not seconds reads as frames, the same split BeforeFrame uses when it measures a
// timeout.
std::string DescribeDelay(const ScriptDelay& d) {
  return d.kind == ScriptDelay::Kind::Seconds ? fmt::format("{} s", d.value) : fmt::format("{} frames", d.value);
}

// Compares from the last part of the path upwards, one parent per part. For "Popup/OK" the object
// must be named OK and its direct parent Popup; what is above Popup does not matter. Running out
// of parents before the path is used up is no match.
bool NameMatches(const GameObject& o, std::string_view path) {
  const GameObject* at = &o;
  while (true) {
    std::size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!at || at->Name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    at = at->Parent();
  }
}

// An object is tested before its children, so an outer match wins over one deeper in the same
// branch. A destroyed or inactive object cuts off its whole branch.
GameObject* FindIn(GameObject& o, std::string_view path) {
  if (o.IsDestroyed() || !o.ActiveInHierarchy()) return nullptr;
  if (NameMatches(o, path)) return &o;
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    if (GameObject* c = o.ChildAt(i))
      if (GameObject* found = FindIn(*c, path)) return found;
  return nullptr;
}

// Where a click on the object's collider lands (screen pixels, y up), through the highest UI
// camera that sees its layer; false with the reason when there is no such point.
bool ClickPoint(GameObject& target, Vector2& out, std::string& why) {
  const BoxCollider* box = nullptr;
  // The first enabled collider decides; further ones on the same object are not tried, even if
  // this one's centre turns out to be off screen.
  for (BoxCollider* b : target.GetComponents<BoxCollider>())
    if (b->Enabled()) {
      box = b;
      break;
    }
  if (!box) {
    why = "it has no enabled collider";
    return false;
  }
  std::vector<const Camera*> cameras;
  Engine::Current().ForEachScene([&](Scene& s) {
    for (std::size_t i = 0; i < s.RootCount(); ++i) {
      GameObject* root = s.RootAt(i);
      if (!root) continue;
      for (UICamera* ui : root->GetComponentsInChildren<UICamera>()) {
        const Camera* cam = ui->GetGameObject()->GetComponent<Camera>();
        if (!cam || !ui->Enabled() || !cam->Enabled() || !ui->GetGameObject()->ActiveInHierarchy()) continue;
        // The layer must be in 0..31 before it is used as a shift count, since a negative or too
        // large shift is undefined. A layer of 5 is seen when bit 5 of the mask is set.
        if (target.Layer() < 0 || target.Layer() >= 32 || !((ui->EffectiveMask() >> target.Layer()) & 1u)) continue;
        cameras.push_back(cam);
      }
    }
  });
  if (cameras.empty()) {
    why = "no UI camera sees its layer";
    return false;
  }
  // Highest depth first. The stable sort keeps cameras of equal depth in the order they were
  // collected, so ties are settled by scene and hierarchy order.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth() > b->Depth(); });
  // The highest camera that shows the collider's centre on screen: a camera that sees the layer
  // but not this object (a perspective camera over one part of the screen) places it nowhere.
  const Vector3 world = target.GetTransform()->TransformPoint(box->Center());
  for (const Camera* cam : cameras) {
    const Vector3 screen = cam->WorldToScreenPoint(world);
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y) || !cam->PixelRect().Contains({screen.x, screen.y}))
      continue;
    out = {screen.x, screen.y};
    return true;
  }
  why = "no UI camera shows its centre on screen";
  return false;
}

}  // namespace

InputScriptParse ParseInputScript(std::string_view text, const ScriptCommands& commands) {
  InputScriptParse result;
  std::vector<std::string> words;
  int lineNumber = 0;
  std::size_t start = 0;
  // The test is <= so that empty text still makes one (empty) line. For "a\nb", of size 3, start
  // goes 0, 2, 4: the last line ends at the size, and the step past it ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Clears the steps so that a caller never gets half a script. The line number is captured by
    // reference, so the message names the line being read, counted from 1.
    auto fail = [&](const std::string& message) {
      result.ok = false;
      result.steps.clear();
      result.error = fmt::format("line {}: {}", lineNumber, message);
      return result;
    };
    std::string error;
    if (!SplitWords(line, words, error)) return fail(error);
    // Blank and comment lines make no step but have been counted above, so numbers in messages
    // match the file.
    if (words.empty()) continue;
    InputScriptStep step;
    step.line = lineNumber;
    // Index of the command word: 0 on a plain line, 1 when a delay comes first.
    std::size_t at = 0;
    const std::string& first = words[0];
    if (first.starts_with('@')) {
      double n = 0;
      if (!ParseWholeNumber(std::string_view(first).substr(1), n))
        return fail(fmt::format("'{}' is not a frame number: write @N with N a whole number", first));
      step.when = {ScriptDelay::Kind::AtFrame, n};
      ++at;
    } else if (first.starts_with('+')) {
      if (!ParseDuration(std::string_view(first).substr(1), step.when))
        return fail(fmt::format("'{}' is not a delay: write +N frames or +Ts seconds", first));
      ++at;
    }
    // A line such as "+10" alone stops here; without this test words[at] would read past the end.
    if (at >= words.size()) return fail(fmt::format("'{}' needs a command after it", first));
    const std::string& command = words[at];
    // A copy, because a program command moves the arguments into its step while command still
    // refers into words.
    std::vector<std::string> args(words.begin() + static_cast<std::ptrdiff_t>(at) + 1, words.end());
    auto wantArgs = [&](std::size_t least, std::size_t most, const char* usage) -> bool {
      if (args.size() >= least && args.size() <= most) return true;
      error = fmt::format("{} takes {}", command, usage);
      return false;
    };
    if (command == "down" || command == "move" || command == "up") {
      if (!wantArgs(2, 2, "two numbers: X Y")) return fail(error);
      double x = 0, y = 0;
      if (!ParseNumber(args[0], x) || !ParseNumber(args[1], y))
        return fail(fmt::format("{} needs numbers, not '{} {}'", command, args[0], args[1]));
      step.command = command == "down"   ? ScriptCommand::PointerDown
                     : command == "move" ? ScriptCommand::PointerMove
                                         : ScriptCommand::PointerUp;
      step.position = {static_cast<float>(x), static_cast<float>(y)};
    } else if (command == "key") {
      if (!wantArgs(1, 1, "one key: back, enter or backspace")) return fail(error);
      step.command = ScriptCommand::Key;
      if (args[0] == "back" || args[0] == "escape")
        step.key = ScriptKey::Back;
      else if (args[0] == "enter")
        step.key = ScriptKey::Enter;
      else if (args[0] == "backspace")
        step.key = ScriptKey::Backspace;
      else
        return fail(fmt::format("unknown key '{}': back, enter or backspace", args[0]));
    } else if (command == "screenshot") {
      if (!wantArgs(1, 1, "one name")) return fail(error);
      if (!IsPlainFileName(args[0]))
        return fail(fmt::format("'{}' is not a plain file name (letters, digits, '_', '-', '.')", args[0]));
      step.command = ScriptCommand::Screenshot;
      step.name = args[0];
    } else if (command == "wait-for-object" || command == "click-object") {
      if (!wantArgs(1, 2, "a name and, optionally, a timeout (N frames or Ts)")) return fail(error);
      // A quoted empty name passes the count above, but FindActiveObject finds nothing for it, so
      // the step could only time out.
      if (args[0].empty()) return fail(fmt::format("{} needs a name", command));
      step.command = command == "click-object" ? ScriptCommand::ClickObject : ScriptCommand::WaitForObject;
      step.name = args[0];
      // Without a second argument the step keeps its default timeout.
      if (args.size() == 2 && !ParseDuration(args[1], step.timeout))
        return fail(fmt::format("'{}' is not a timeout: write N frames or Ts seconds", args[1]));
    } else if (command == "resize") {
      if (!wantArgs(2, 2, "two whole numbers: W H")) return fail(error);
      double w = 0, h = 0;
      // The bounds are tested before anything is narrowed. Whole numbers up to 8192 are exact in a
      // float, so Run's cast back to int gives the size that was written.
      if (!ParseWholeNumber(args[0], w) || !ParseWholeNumber(args[1], h) || w < kMinResize || h < kMinResize ||
          w > kMaxResize || h > kMaxResize)
        return fail(fmt::format("resize needs a width and a height of {} to {} pixels, not '{} {}'", kMinResize,
                                kMaxResize, args[0], args[1]));
      step.command = ScriptCommand::Resize;
      step.position = {static_cast<float>(w), static_cast<float>(h)};
    } else if (command == "quit") {
      if (!wantArgs(0, 0, "nothing")) return fail(error);
      step.command = ScriptCommand::Quit;
    } else if (auto own = commands.find(command); own != commands.end() && own->second.run) {
      // The arguments are checked while reading, so a mistake late in the script shows up before
      // the first step is played. An entry that has no run function is treated as an unknown
      // command.
      if (own->second.check)
        if (std::string wrong = own->second.check(args); !wrong.empty())
          return fail(fmt::format("{}: {}", command, wrong));
      step.command = ScriptCommand::Program;
      step.name = command;
      step.args = std::move(args);
      // The function is copied into the step, so the steps do not need the command map after
      // parsing.
      step.program = own->second.run;
      step.timeout = own->second.timeout;
      // With timeoutArgument 1, arguments "3 40s" replace the command's timeout by 40 seconds,
      // while "3" alone keeps it, as there is no argument at index 1.
      if (const int t = own->second.timeoutArgument;
          t >= 0 && step.args.size() > static_cast<std::size_t>(t) &&
          !ParseDuration(step.args[static_cast<std::size_t>(t)], step.timeout))
        return fail(fmt::format("{}: '{}' is not a timeout: write N frames or Ts seconds", command,
                                step.args[static_cast<std::size_t>(t)]));
    } else {
      return fail(fmt::format("unknown command '{}'", command));
    }
    result.steps.push_back(std::move(step));
  }
  result.ok = true;
  return result;
}

InputScriptParse LoadInputScript(const std::filesystem::path& file, const ScriptCommands& commands) {
  // A failed read becomes an ordinary parse result with ok false, so callers have one kind of
  // error to handle.
  FileRead read = ReadRegularFile(file);
  if (!read) {
    InputScriptParse result;
    result.error = fmt::format("cannot read {}: it {}", file.string(), read.error);
    return result;
  }
  InputScriptParse result = ParseInputScript(read.bytes, commands);
  if (!result.ok) result.error = fmt::format("{}: {}", file.string(), result.error);
  return result;
}

// Also gives nullptr when no engine is running or the name is empty.
GameObject* FindActiveObject(std::string_view nameOrPath) {
  Engine* engine = Engine::TryCurrent();
  if (!engine || nameOrPath.empty()) return nullptr;
  GameObject* found = nullptr;
  // The walk over the scenes goes on after a match, but the !found test turns the rest into
  // no-ops, so the first scene's match stands.
  engine->ForEachScene([&](Scene& s) {
    for (std::size_t i = 0; i < s.RootCount() && !found; ++i)
      if (GameObject* r = s.RootAt(i)) found = FindIn(*r, nameOrPath);
  });
  return found;
}

InputScriptPlayer::InputScriptPlayer(std::vector<InputScriptStep> steps, std::filesystem::path screenshotFolder,
                                     SaveFrame saveFrame)
    : m_Steps(std::move(steps)), m_Folder(std::move(screenshotFolder)), m_SaveFrame(std::move(saveFrame)) {}

std::string InputScriptPlayer::CheckRunnable() const {
  // Only screenshots depend on what the player was given; the message names the first of them.
  for (const InputScriptStep& step : m_Steps) {
    if (step.command != ScriptCommand::Screenshot) continue;
    if (!m_SaveFrame) return fmt::format("line {}: a screenshot needs drawn frames, so not --headless", step.line);
    if (m_Folder.empty()) return fmt::format("line {}: a screenshot needs --screenshot-dir", step.line);
  }
  return {};
}

std::string InputScriptPlayer::Position() const {
  if (Done()) return "its end";
  const InputScriptStep& step = m_Steps[m_Next];
  std::string at =
      fmt::format("line {} ({}{}{})", step.line, CommandName(step.command), step.name.empty() ? "" : " ", step.name);
  // A reason outlives its step until the next one becomes due, so it is shown only while a step is
  // waiting.
  if (m_Waiting && !m_WaitReason.empty()) at += ": " + m_WaitReason;
  return at;
}

// Failed() tests m_Error for being non-empty; the line prefix makes that hold even when the
// message is empty.
void InputScriptPlayer::Fail(const InputScriptStep& step, const std::string& message) {
  m_Error = fmt::format("line {}: {}", step.line, message);
  LogError("input script: {}", m_Error);
}

// AtFrame counts from the start of the run, the other kinds from the end of the step before, or
// from zero for the first step. A time already past is due at once: @10 after a step that finished
// at frame 50 runs in frame 50.
bool InputScriptPlayer::Due(const Engine& engine, const InputScriptStep& step) const {
  switch (step.when.kind) {
    case ScriptDelay::Kind::None:
      return true;
    case ScriptDelay::Kind::AtFrame:
      return static_cast<double>(engine.FrameCount()) >= step.when.value;
    case ScriptDelay::Kind::Frames:
      return static_cast<double>(engine.FrameCount() - m_LastFrame) >= step.when.value;
    case ScriptDelay::Kind::Seconds:
      return engine.UnscaledTime() - m_LastTime >= step.when.value;
  }
  return true;
}

void InputScriptPlayer::BeforeFrame(Engine& engine) {
  // Steps that are due and done follow each other within one call, which is how lines without a
  // delay share a frame.
  while (!Done() && !Failed()) {
    const InputScriptStep& step = m_Steps[m_Next];
    if (!m_Waiting) {
      if (!Due(engine, step)) return;
      // From here the step is only retried: Due is not asked again and the timeout's start stays
      // fixed across frames.
      m_Waiting = true;
      m_WaitFrame = engine.FrameCount();
      m_WaitTime = engine.UnscaledTime();
      m_WaitReason.clear();
      m_ProgramStarted = false;
    }
    if (!Run(engine, step)) {
      if (Failed()) return;
      // Lateness is judged after a try, so a step that succeeds on its last frame still counts.
      // Due at frame 100 with a timeout of 30 frames, it is last tried at frame 130 and fails
      // there. A timeout of 0 allows one try.
      bool late = step.timeout.kind == ScriptDelay::Kind::Seconds
                      ? engine.UnscaledTime() - m_WaitTime >= step.timeout.value
                      : static_cast<double>(engine.FrameCount() - m_WaitFrame) >= step.timeout.value;
      if (late && step.command == ScriptCommand::Program)
        Fail(step, fmt::format("{} timed out after {}: {}", step.name, DescribeDelay(step.timeout), m_WaitReason));
      else if (late)
        Fail(step, fmt::format("{} '{}' timed out after {}: {}", CommandName(step.command), step.name,
                               DescribeDelay(step.timeout), m_WaitReason));
      return;
    }
    m_Waiting = false;
    // The next step's delay counts from when this one finished, not from when it became due, so
    // time spent waiting is not taken off it.
    m_LastFrame = engine.FrameCount();
    m_LastTime = engine.UnscaledTime();
    ++m_Next;
    // Steps written after a quit are skipped, and the script counts as done.
    if (step.command == ScriptCommand::Quit) m_Next = m_Steps.size();
  }
}

bool InputScriptPlayer::Run(Engine& engine, const InputScriptStep& step) {
  InputSystem& input = InputSystem::Get();
  // Flips y between the script's top-left origin and the input system's bottom-left one: with a
  // height of 600, y 100 becomes 500. The height is read at each use, so a resize in between is
  // followed.
  auto screen = [&](Vector2 p) { return Vector2{p.x, static_cast<float>(Device::ScreenHeight()) - p.y}; };
  switch (step.command) {
    case ScriptCommand::PointerDown:
      input.PushPointerDown(InputSystem::kMouseId, screen(step.position));
      return true;
    case ScriptCommand::PointerMove:
      input.PushPointerMove(InputSystem::kMouseId, screen(step.position));
      return true;
    case ScriptCommand::PointerUp:
      input.PushPointerUp(InputSystem::kMouseId, screen(step.position));
      return true;
    case ScriptCommand::Key:
      if (step.key == ScriptKey::Back)
        input.PushBackKeyReleased();
      else
        input.PushEditKey(step.key == ScriptKey::Enter ? EditKey::Submit : EditKey::Backspace);
      return true;
    case ScriptCommand::Screenshot: {
      std::string error;
      std::error_code ec;
      // The error_code form does not throw; ec is not looked at, and the save's own result decides
      // the step.
      std::filesystem::create_directories(m_Folder, ec);
      if (!m_SaveFrame) {
        Fail(step, "a screenshot needs drawn frames");
      } else if (!m_SaveFrame(m_Folder / (step.name + ".png"), &error)) {
        Fail(step, error);
      } else {
        LogInfo("input script: screenshot {} at frame {}", step.name, engine.FrameCount());
        return true;
      }
      // Reached only after Fail, so a screenshot never waits for another frame.
      return false;
    }
    case ScriptCommand::WaitForObject:
      if (FindActiveObject(step.name)) return true;
      m_WaitReason = "no active object of that name";
      return false;
    case ScriptCommand::ClickObject: {
      GameObject* target = FindActiveObject(step.name);
      if (!target) {
        m_WaitReason = "no active object of that name";
        return false;
      }
      Vector2 point;
      if (!ClickPoint(*target, point, m_WaitReason)) return false;
      // The click is sent only when the target itself is the top hit; a child with its own
      // collider on top counts as something else. The point is worked out anew on each try, so a
      // moving object is followed.
      GameObject* top = input.HitTest(point);
      if (top != target) {
        // point has y up, so it is flipped back here to be read in the script's own coordinates.
        m_WaitReason = top ? fmt::format("'{}' is on top of it at ({:.0f}, {:.0f})", top->Name(), point.x,
                                         static_cast<float>(Device::ScreenHeight()) - point.y)
                           : fmt::format("nothing is hit at its centre ({:.0f}, {:.0f})", point.x,
                                         static_cast<float>(Device::ScreenHeight()) - point.y);
        return false;
      }
      if (input.IsLocked()) {
        m_WaitReason = "input is locked";
        return false;
      }
      // Press and release go in together at the same point. ClickPoint already gives y up, so the
      // flip is not applied.
      input.PushPointerDown(InputSystem::kMouseId, point);
      input.PushPointerUp(InputSystem::kMouseId, point);
      LogInfo("input script: click on {} at frame {}", step.name, engine.FrameCount());
      return true;
    }
    case ScriptCommand::Resize:
      // The renderer follows Device's size when it draws (a window is resized, an offscreen
      // frame made anew); the layouts follow it from the engine's one place.
      Device::SetResolution(static_cast<int>(step.position.x), static_cast<int>(step.position.y),
                            Device::IsFullScreen());
      engine.ApplyScreenSize();
      LogInfo("input script: resize to {}x{} at frame {}", Device::ScreenWidth(), Device::ScreenHeight(),
              engine.FrameCount());
      return true;
    case ScriptCommand::Quit:
      engine.RequestQuit();
      return true;
    case ScriptCommand::Program: {
      std::string reason;
      // The call only borrows the engine, the arguments and a local reason, so a command must not
      // keep it past its return. BeforeFrame clears m_ProgramStarted when a step becomes due,
      // which makes first true exactly once per step.
      ScriptCall call{engine, step.args, !m_ProgramStarted, reason};
      m_ProgramStarted = true;
      ScriptStepState state = step.program(call);
      if (state == ScriptStepState::Failed) {
        Fail(step, fmt::format("{}: {}", step.name, reason.empty() ? "failed" : reason));
        return false;
      }
      // The reason starts empty on each call, so a command has to give it every time it waits, or
      // a timeout reports "not done".
      m_WaitReason = reason.empty() ? "not done" : reason;
      return state == ScriptStepState::Done;
    }
  }
  // Each command returns above; a value outside the enum would count as done.
  return true;
}

}  // namespace engine
