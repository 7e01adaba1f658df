/*
 * Runs single stages of a binary table set from the command line. Run parses the arguments and
 * hands them to Board, Play or Autoplay, while Frames parses its own. All four get their stage
 * from LoadStage, which finds the set, loads it and looks the stage up in the table or in its own
 * file. Board then needs only the board builder, Play and Autoplay use the headless driver, and
 * Frames shows the real screen. Usage errors print the usage text and return a different exit code
 * from data errors.
 */
#include "game/devtools/stage_tool.h"

#include "game/devtools/stage_frames.h"

#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/data/binary_stream.h"
#include "game/data/binary_table.h"
#include "game/data/item_records.h"
#include "game/data/record_reflection.h"
#include "game/data/stage_records.h"
#include "game/data/table_tool.h"
#include "game/data/tag_categories.h"
#include "game/data/tag_data_manager.h"
#include "game/devtools/headless_stage.h"
#include "game/rules/model/board_text.h"
#include "game/stage/stage_board_builder.h"
#include "game/stage/stage_launcher.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// Returns the exit code after writing the message, so a command can report and leave in one
// statement.
int Fail(std::ostream& err, const std::string& message) {
  err << "error: " << message << "\n";
  return BFStageTool::ExitDataError;
}

// Cuts spaces and tabs only, so a line break stays and makes ParseNumber fail. The result points
// into the caller's characters and must not outlive them.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The whole trimmed text has to be one number: " 7 " gives 7, while "7x" fails, and so does "+7",
// because from_chars takes no plus sign. A minus sign fails for an unsigned T. "7x" still leaves 7
// in value, so value counts only when this returns true.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
  text = Trim(text);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Stage files of the set read from its folder while the tool looks a stage up; the previous
// source is back afterwards.
class ScopedStageFiles {
 public:
  // The current source is copied in the initialiser list, before the body replaces it. The
  // destructor puts that copy back, also when the lookup throws. The source is shared by the whole
  // process, so nested instances must end in reverse order, as locals do.
  ScopedStageFiles(const fs::path& binaryFolder, std::shared_ptr<BFTagStringTable> strings)
      : m_Previous(BFStageCategory::GetFileSource()) {
    // Stage resource paths are relative to the binary set's folder in the content tree.
    const std::string prefix = fs::path(BFTagDataManager::BinaryRootPath).parent_path().generic_string() + "/";
    BFStageFileSource source;
    source.ReadsStageFiles = true;
    source.LoadBytes = [binaryFolder, prefix](const std::string& path) -> std::optional<std::vector<uint8_t>> {
      // Paths that do not start with the prefix are not served. For the others the prefix is cut
      // off and the rest is looked for under the set's folder, so a prefix of "a/b/" turns
      // "a/b/c/5" into "c/5" there.
      if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
      const fs::path file = binaryFolder / path.substr(prefix.size());
      // Tried as written first, then with the stage extension added, so a path works with or
      // without it. The error code form of is_regular_file keeps an unreadable path from throwing.
      for (const fs::path& candidate : {file, fs::path(file.string() + std::string(BFStageCategory::ms_Ext))}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return BFTagReadFileBytes(candidate.string());
      }
      return std::nullopt;
    };
    // Holds its own reference, so the string table stays alive as long as the source does.
    source.StringTable = [strings] { return strings; };
    BFStageCategory::SetFileSource(std::move(source));
  }
  ~ScopedStageFiles() { BFStageCategory::SetFileSource(m_Previous); }
  // A copy would put the previous source back a second time, when its own life ends.
  ScopedStageFiles(const ScopedStageFiles&) = delete;
  ScopedStageFiles& operator=(const ScopedStageFiles&) = delete;

 private:
  BFStageFileSource m_Previous;
};

}  // namespace

std::string BFStageTool::Usage() {
  return "usage: velmira-stage board --tables DIR --stage UID [--seed N] [--step-down [--clear \"x,y;x,y;...\"]]\n"
         "  Builds the stage's first board from the binary table set in DIR (the folder holding\n"
         "  TagRoot, or a content folder) and prints it in the board text notation, then the seed\n"
         "  and the number of draws of the stage's generator. Without --seed the stage picks its\n"
         "  own. --step-down removes the blocks of the --clear cells and prints the board after\n"
         "  the full step down instead.\n"
         "usage: velmira-stage play --tables DIR --stage UID [--seed N] --swap x1,y1,x2,y2 [--swap ...]\n"
         "  Builds the stage's first board, plays the swaps one after another as whole moves and\n"
         "  prints the board after each, the score and the mission counts. A refused swap is\n"
         "  reported and spends no move.\n"
         "usage: velmira-stage autoplay --tables DIR --stage UID --seed N [--games K]\n"
         "  The computer player plays K games (1 unless given) of the stage, game i from seed\n"
         "  N + i (0 skipped), choosing every move. Prints per game how it ended, the moves used, the score\n"
         "  (with the finish-time bonus of a clear) and the missions, then the clear rate and the\n"
         "  mean and best moves of the cleared games. The same seed plays the same games.\n"
         "usage: velmira-stage frames --tables DIR --stage UID --out DIR [--seed N] [--moves K] [--every F]\n"
         "  Shows the stage on the in-game screen, drawn offscreen at 360x640 and 60 frames a\n"
         "  second; the computer player touches in K moves (1 unless given) and every F-th frame\n"
         "  (2 unless given) is written to the --out folder as frame_00000.png, frame_00001.png ...\n"
         "Exit codes: 0 ok, 1 data error (or a move the rules could not settle), 2 usage error.\n";
}

// Reads "1,2;3,4" as the cells (1,2) and (3,4). Blank text is valid and gives no cells. On failure
// the list is left empty, never half filled, and the error names the entry that could not be read.
bool BFStageTool::ParseCells(std::string_view text, std::vector<BoardCoord>& cells, std::string* error) {
  cells.clear();
  auto fail = [&](std::string_view part) {
    if (error != nullptr) *error = fmt::format("\"{}\" is not a cell: write x,y", part);
    cells.clear();
    return false;
  };
  if (Trim(text).empty()) return true;
  size_t start = 0;
  // The test is <= so that text ending in ";" gets one more pass with an empty entry at its very
  // end, which the rule below lets through. In "1,2;;3,4" the empty entry is not at the end and
  // fails. After the last entry start is past the size, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    // A trailing separator is allowed; an empty entry elsewhere is not.
    if (!(Trim(part).empty() && end == text.size())) {
      // Only the first comma splits, so "1,2,3" leaves "2,3" for the second number and is refused.
      const size_t comma = part.find(',');
      BoardCoord c;
      if (comma == std::string_view::npos || !ParseNumber(part.substr(0, comma), c.X) ||
          !ParseNumber(part.substr(comma + 1), c.Y))
        return fail(part);
      cells.push_back(c);
    }
    start = end + 1;
  }
  return true;
}

// Returns the path of the TagRoot file itself, not of its folder. A TagRoot directly in dir wins
// over one at the content tree's place below it. An empty result means failure, and the error
// tells a missing folder from a folder without a set.
std::string BFStageTool::FindBinaryRoot(const std::string& dir, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    if (error != nullptr) *error = fmt::format("{}: no such folder", dir);
    return {};
  }
  for (const fs::path& root : {fs::path(dir) / "TagRoot", fs::path(dir) / BFTagDataManager::BinaryRootPath})
    if (fs::is_regular_file(root, ec)) return root.string();
  if (error != nullptr) *error = fmt::format("{}: holds no binary table set (no TagRoot)", dir);
  return {};
}

namespace {

// The stage of the set in dir, with the set it came from; false after writing the error.
bool LoadStage(const std::string& dir, uint32_t uid, std::unique_ptr<BFTagRoot>& root,
               std::shared_ptr<BFStageData>& stage, std::ostream& err) {
  // The set is handed out along with the stage because callers take further tables from it
  // afterwards. On false, root may already be filled while no usable stage was found, so callers
  // just leave.
  std::string problem;
  const std::string rootFile = BFStageTool::FindBinaryRoot(dir, &problem);
  // Fail writes the message; the comma operator then drops its exit code and the function returns
  // false.
  if (rootFile.empty()) return Fail(err, problem), false;

  BFTagTypeRegistry::Init();
  try {
    root = BFTableTool::LoadBinarySet(rootFile);
  } catch (const std::exception& e) {
    return Fail(err, e.what()), false;
  }
  auto stages = std::dynamic_pointer_cast<BFStageCategory>(root->GetCategory("StageCategory"));
  // The cast gives null for a missing category as well as for one of another type, so one test
  // covers both.
  if (!stages) return Fail(err, fmt::format("{}: the set has no stage table", rootFile)), false;

  // The stage table first, else the stage's own file, as the stage table reads it.
  if (const std::shared_ptr<BFStageData>* cached = stages->Datas.Find(uid)) stage = *cached;
  // Tests the pointer rather than the find, so a UID listed with a null record is looked for in
  // its file too. The file source is replaced only within this block.
  if (!stage) {
    ScopedStageFiles files(fs::path(rootFile).parent_path(), root->StringTable());
    try {
      stage = BFStageCategory::LoadStageDataRuntime(uid);
    } catch (const BFTagReadError& e) {
      return Fail(err, fmt::format("stage {}: {}", uid, e.what())), false;
    }
  }
  if (!stage) return Fail(err, fmt::format("stage {} is not in the table set", uid)), false;
  // What the tool reports names the stage that was asked for; a record that holds another UID
  // (one left out of its file reads as 0) is said so once and played under the asked one.
  if (stage->UID != uid) {
    err << fmt::format("warning: stage {}: its record holds UID {}\n", uid, stage->UID);
    // The change is made on a copy, which leaves the record held by the stage table as it was
    // read.
    auto asked = std::make_shared<BFStageData>(*stage);
    asked->UID = uid;
    stage = std::move(asked);
  }
  return true;
}

// Numbers the missions from 0, one line each, as in "mission 0: 3/20". A stage without missions
// prints nothing.
void PrintMissions(const BFStagePlayState& play, std::ostream& out) {
  for (int32_t i = 0; i < play.MissionCount(); ++i) {
    const BFMissionTarget* m = play.GetMission(i);
    out << fmt::format("mission {}: {}/{}\n", i, m->Collected, m->Target);
  }
}

}  // namespace

// Prints the stage's first board, or the board after a step down. Nothing goes to out until every
// step has succeeded, so a failure leaves only the error message.
int BFStageTool::Board(const BoardOptions& options, std::ostream& out, std::ostream& err) {
  std::string problem;
  std::unique_ptr<BFTagRoot> root;
  std::shared_ptr<BFStageData> stage;
  if (!LoadStage(options.TablesDir, options.StageUid, root, stage, err)) return ExitDataError;

  BFStageBoardBuilder builder;
  if (!builder.BuildBoardFromStage(*stage, options.Seed, &problem)) return Fail(err, problem);
  if (options.StepDown) {
    // The cells are emptied before the step down, so that it finds the gaps to close. Without
    // --clear the list is empty and the step down runs on the board as built.
    if (!builder.ClearCells(options.Clear, &problem)) return Fail(err, problem);
    builder.RunStepDown();
  }
  out << BFBoardText::Print(builder.Board);
  // Read from the generator and not from the options, so a seed the stage picked itself is shown
  // too and can be given back with --seed. The count is taken last and includes draws made during
  // the step down.
  out << fmt::format("seed {}\ndraws {}\n", builder.Random.Seed(), builder.Random.DrawCount());
  return ExitOk;
}

// Plays the swaps in order on one driver, so each meets the board the earlier ones left. A refused
// swap is printed and skipped, and the command still ends with ExitOk. A move that does not settle
// ends it with a data error, after the output of the moves before it.
int BFStageTool::Play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  std::unique_ptr<BFTagRoot> root;
  std::shared_ptr<BFStageData> stage;
  if (!LoadStage(options.TablesDir, options.StageUid, root, stage, err)) return ExitDataError;
  auto common = std::dynamic_pointer_cast<BFIngameCommonCategory>(root->GetCategory("IngameCommonCategory"));

  // common may be null when the set lacks that table. It is declared before the driver and so
  // outlives it, which matters because the driver gets only a raw pointer.
  BFHeadlessStage driver(nullptr, common.get());
  std::string problem;
  if (!driver.SetupStage(*stage, options.Seed, &problem)) return Fail(err, problem);
  out << BFBoardText::Print(driver.Board());
  out << fmt::format("seed {}\n", driver.Builder.Random.Seed());
  for (size_t i = 0; i < options.Swaps.size(); ++i) {
    const auto& [a, b] = options.Swaps[i];
    const BFHeadlessStage::MoveResult move = driver.PlayMove(a, b);
    if (move.Outcome != BFHeadlessStage::SwapOutcome::Played) {
      out << fmt::format("swap {},{} {},{} refused: {}\n", a.X, a.Y, b.X, b.Y,
                         BFHeadlessStage::OutcomeText(move.Outcome));
      continue;
    }
    if (move.Unsettled) return Fail(err, fmt::format("swap {},{} {},{} did not settle", a.X, a.Y, b.X, b.Y));
    // Numbered by the moves spent, not by the position on the command line: when the first of two
    // swaps is refused, the second prints as move 1.
    out << fmt::format("move {}: swap {},{} {},{}\n", driver.PlayState().MovesUsed, a.X, a.Y, b.X, b.Y);
    out << BFBoardText::Print(driver.Board());
    out << fmt::format("score {}\n", driver.PlayState().GradePoint);
    PrintMissions(driver.PlayState(), out);
  }
  out << fmt::format("moves used {}\n", driver.PlayState().MovesUsed);
  return ExitOk;
}

// Gives the default weapon and one entry for each boost item in the table, or an empty loadout
// when the stage does not enable skills or there is no item table.
StagePlayerSetup BFStageTool::SkillLoadout(const BFStageData& stage, const BFItemCategory* items) {
  StagePlayerSetup loadout;
  StageStartInfo probe;
  // This start info is filled only to read SkillEnabled, so the launcher's own rule decides and is
  // not repeated here.
  BFStageLauncher::FillFromStage(probe, stage, false, 0);
  if (!probe.SkillEnabled || items == nullptr) return loadout;
  loadout.WeaponList.push_back({GameConstants::DefaultWeaponUID});
  // The cast picks the boost items by their record type; other items give null and are passed
  // over.
  for (const auto& [uid, item] : items->Datas)
    if (std::dynamic_pointer_cast<BFItemData_Boost>(item)) loadout.BoostItemList.push_back({uid});
  return loadout;
}

// Publishes the tables as singletons for as long as this object lives. The flag is set in the
// initialiser list, before the body moves computer away. Without a computer player table that
// singleton is left alone, here and in the destructor.
BFStageTool::PublishedTables::PublishedTables(std::shared_ptr<BFItemCategory> items,
                                              std::shared_ptr<BFSkillCategory> skills,
                                              std::shared_ptr<BFAICategory> computer)
    : m_Computer(computer != nullptr) {
  BFSingleton<BFItemCategory>::SetInstance(std::move(items));
  BFSingleton<BFSkillCategory>::SetInstance(std::move(skills));
  if (m_Computer) BFSingleton<BFAICategory>::SetInstance(std::move(computer));
}

// Sets the singletons to null, not to what they held before. Two of these must therefore not
// overlap, as the first to end would withdraw the tables from the other.
BFStageTool::PublishedTables::~PublishedTables() {
  BFSingleton<BFItemCategory>::SetInstance(nullptr);
  BFSingleton<BFSkillCategory>::SetInstance(nullptr);
  if (m_Computer) BFSingleton<BFAICategory>::SetInstance(nullptr);
}

// Plays the games in a row on one driver and sums up the cleared ones. A game that cannot be set
// up or ends in a fault stops the whole run: the lines of earlier games are already out, but no
// clear rate follows.
int BFStageTool::Autoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
  std::unique_ptr<BFTagRoot> root;
  std::shared_ptr<BFStageData> stage;
  if (!LoadStage(options.TablesDir, options.StageUid, root, stage, err)) return ExitDataError;
  auto common = std::dynamic_pointer_cast<BFIngameCommonCategory>(root->GetCategory("IngameCommonCategory"));
  auto ai = std::dynamic_pointer_cast<BFAICategory>(root->GetCategory("AICategory"));
  auto contents = std::dynamic_pointer_cast<BFContentsCommonCategory>(root->GetCategory("ContentsCommonCategory"));
  // Looked up only to find out whether it exists, so that a set without the profile is reported
  // before the first game.
  std::shared_ptr<BFAIData> profile = ai ? ai->GetDataByUID(GameConstants::DefaultAIUID) : nullptr;
  if (!profile)
    return Fail(err, fmt::format("the table set has no computer player profile {}", GameConstants::DefaultAIUID));

  auto items = std::dynamic_pointer_cast<BFItemCategory>(root->GetCategory("ItemCategory"));
  auto skills = std::dynamic_pointer_cast<BFSkillCategory>(root->GetCategory("SkillCategory"));
  // Must be a named local: a temporary would end with this statement and withdraw the tables
  // before the first game. It is declared ahead of the driver and so also outlives it. The
  // pointers are passed as copies, which is why items can still be used below.
  const PublishedTables published(items, skills, ai);
  const StagePlayerSetup loadout = SkillLoadout(*stage, items.get());

  int32_t cleared = 0;
  int64_t clearedMoves = 0;
  int32_t best = 0;
  // One driver for every game: each SetupStage prepares it afresh and reuses its records.
  BFHeadlessStage driver(nullptr, common.get());
  driver.SetContentsTable(contents.get());
  driver.SetPlayerSetup(loadout);
  // Seed 0 asks the generator for a clock seed, so a run crossing it steps over it to stay repeatable.
  uint32_t next = static_cast<uint32_t>(options.Seed);
  // The seed is counted unsigned, so going past the largest value wraps around instead of
  // overflowing a signed number. Three games from --seed -1 use the seeds -1, 1 and 2, and from
  // then on each seed is one higher than N + i.
  for (int32_t i = 0; i < options.Games; ++i, ++next) {
    if (next == 0) ++next;
    const int32_t seed = static_cast<int32_t>(next);
    std::string problem;
    if (!driver.SetupStage(*stage, seed, &problem)) return Fail(err, problem);
    const BFHeadlessStage::GameResult game = driver.PlayComputerGame();
    if (game.End == BFHeadlessStage::GameEnd::Fault)
      return Fail(err, fmt::format("game {} (seed {}): {}", i + 1, seed, game.FaultText));
    std::string missions;
    for (const auto& [collected, target] : game.Missions) missions += fmt::format(" {}/{}", collected, target);
    const std::string bonus = game.Cleared() ? fmt::format(" (finish bonus {})", game.FinishBonus) : "";
    out << fmt::format("game {} seed {}: {} after {} move{}, score {}{}, missions{}, boosts {}, skills used {}\n",
                       i + 1, seed, BFHeadlessStage::GameEndText(game.End), game.MovesUsed,
                       game.MovesUsed == 1 ? "" : "s", game.Score, bonus, missions.empty() ? " none" : missions,
                       loadout.BoostItemList.size(), game.SkillsUsed);
    if (game.Cleared()) {
      ++cleared;
      clearedMoves += game.MovesUsed;
      // best starts at 0, which no game could undercut, so the first cleared game sets it
      // outright.
      if (cleared == 1 || game.MovesUsed < best) best = game.MovesUsed;
    }
  }
  // 100.0 comes first so that the division is done in floating point: 3 of 8 gives 300.0 / 8,
  // printed as 37.5%.
  out << fmt::format("clear rate {}/{} ({:.1f}%)\n", cleared, options.Games, 100.0 * cleared / options.Games);
  // Guards the division by cleared. Clears in 12 and 15 moves give a mean of 13.50 and a best of
  // 12; with none cleared, dashes keep the same two lines in the output.
  if (cleared > 0) {
    out << fmt::format("mean moves to clear {:.2f}\n", static_cast<double>(clearedMoves) / cleared);
    out << fmt::format("best moves to clear {}\n", best);
  } else {
    out << "mean moves to clear -\nbest moves to clear -\n";
  }
  return ExitOk;
}

// Takes exactly four numbers. The first three must end at a comma and the fourth runs to the end,
// so "1,2,3" fails for want of a comma and "1,2,3,4,5" because "4,5" is no number. a and b are
// written only on success.
bool BFStageTool::ParseSwap(std::string_view text, BoardCoord& a, BoardCoord& b, std::string* error) {
  int32_t v[4] = {0, 0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    size_t end = i < 3 ? text.find(',', start) : text.size();
    if (end == std::string_view::npos || !ParseNumber(text.substr(start, end - start), v[i])) {
      if (error != nullptr) *error = fmt::format("\"{}\" is not a swap: write x1,y1,x2,y2", text);
      return false;
    }
    start = end + 1;
  }
  a = {v[0], v[1]};
  b = {v[2], v[3]};
  return true;
}

// Parses its own options, as they go into a different struct from those of the other commands.
// args[0] is the command name, so reading starts at 1. An option given twice keeps its last value.
int BFStageTool::Frames(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto usage = [&](const std::string& why) {
    err << "velmira-stage: " << why << "\n" << Usage();
    return ExitUsageError;
  };
  std::string tables;
  uint32_t uid = 0;
  BFStageFramesOptions options;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // The name is checked before the value, so an unknown option at the end of the line is
    // reported as unknown and not as lacking a value. It also leaves only --every for the last
    // branch below.
    if (flag != "--tables" && flag != "--stage" && flag != "--out" && flag != "--seed" && flag != "--moves" &&
        flag != "--every")
      return usage(fmt::format("unknown option \"{}\"", flag));
    if (i + 1 >= args.size()) return usage(fmt::format("{} needs a value", flag));
    const std::string& value = args[++i];
    if (flag == "--tables") {
      tables = value;
    } else if (flag == "--out") {
      options.OutDir = value;
    } else if (flag == "--stage") {
      if (!ParseNumber(value, uid)) return usage(fmt::format("--stage takes a stage uid, not \"{}\"", value));
    } else if (flag == "--seed") {
      if (!ParseNumber(value, options.Seed))
        return usage(fmt::format("--seed takes a 32-bit number, not \"{}\"", value));
    } else if (flag == "--moves") {
      if (!ParseNumber(value, options.Moves) || options.Moves < 1)
        return usage(fmt::format("--moves takes a count of 1 or more, not \"{}\"", value));
    } else if (!ParseNumber(value, options.Every) || options.Every < 1) {
      return usage(fmt::format("--every takes a count of 1 or more, not \"{}\"", value));
    }
  }
  if (tables.empty()) return usage("--tables is required");
  // Here 0 stands for a missing option, so an explicit --stage 0 is refused with the same message.
  if (uid == 0) return usage("--stage is required");
  if (options.OutDir.empty()) return usage("--out is required");
  std::unique_ptr<BFTagRoot> root;
  std::shared_ptr<BFStageData> stage;
  if (!LoadStage(tables, uid, root, stage, err)) return ExitDataError;
  options.Stage = stage;
  return BFStageFrames::Run(options, out, err) == 0 ? ExitOk : ExitDataError;
}

// Expects the command first, without the program's name. The three commands other than frames
// share one parsing loop that fills options; play and autoplay then copy what they need from it.
int BFStageTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto usage = [&](const std::string& why) {
    err << "velmira-stage: " << why << "\n" << Usage();
    return ExitUsageError;
  };
  if (args.empty()) return usage("no command given");
  const std::string& command = args[0];
  if (command == "-h" || command == "--help" || command == "help") {
    out << Usage();
    return ExitOk;
  }
  if (command == "frames") return Frames(args, out, err);
  if (command != "board" && command != "play" && command != "autoplay")
    return usage(fmt::format("unknown command \"{}\"", command));
  const bool play = command == "play";
  const bool autoplay = command == "autoplay";

  BoardOptions options;
  PlayOptions playOptions;
  AutoplayOptions autoplayOptions;
  bool haveTables = false, haveStage = false;
  // Kept as raw text until all options are read, because it is valid only with --step-down, which
  // may come later on the line.
  std::optional<std::string> clear;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Handled ahead of the rest because it takes no value. With play or autoplay it falls through
    // and is refused as unknown.
    if (flag == "--step-down" && !play && !autoplay) {
      options.StepDown = true;
      continue;
    }
    // Besides the three shared options each command knows one of its own, so "board --swap" is
    // refused here. The branches below can then go by the name alone, and the last one is left
    // with --clear.
    const bool known = flag == "--tables" || flag == "--stage" || flag == "--seed" ||
                       (play       ? flag == "--swap"
                        : autoplay ? flag == "--games"
                                   : flag == "--clear");
    if (!known) return usage(fmt::format("unknown option \"{}\"", flag));
    if (i + 1 >= args.size()) return usage(fmt::format("{} needs a value", flag));
    const std::string& value = args[++i];
    if (flag == "--tables") {
      options.TablesDir = value;
      haveTables = true;
    } else if (flag == "--stage") {
      if (!ParseNumber(value, options.StageUid))
        return usage(fmt::format("--stage takes a stage uid, not \"{}\"", value));
      haveStage = true;
    } else if (flag == "--seed") {
      // Read into a local first, so options.Seed becomes set only by a valid number.
      int32_t seed = 0;
      if (!ParseNumber(value, seed)) return usage(fmt::format("--seed takes a 32-bit number, not \"{}\"", value));
      options.Seed = seed;
    } else if (flag == "--games") {
      if (!ParseNumber(value, autoplayOptions.Games) || autoplayOptions.Games < 1)
        return usage(fmt::format("--games takes a count of 1 or more, not \"{}\"", value));
    } else if (flag == "--swap") {
      BoardCoord a, b;
      std::string problem;
      if (!ParseSwap(value, a, b, &problem)) return usage("--swap: " + problem);
      // Each --swap adds to the list, and Play goes through it in this order.
      playOptions.Swaps.emplace_back(a, b);
    } else {
      clear = value;
    }
  }
  if (!haveTables) return usage("--tables is required");
  if (!haveStage) return usage("--stage is required");
  if (autoplay) {
    // The optional tells a missing seed from 0. "--seed 0" is accepted, and Autoplay then starts
    // with seed 1.
    if (!options.Seed) return usage("autoplay needs --seed");
    autoplayOptions.TablesDir = options.TablesDir;
    autoplayOptions.StageUid = options.StageUid;
    autoplayOptions.Seed = *options.Seed;
    return Autoplay(autoplayOptions, out, err);
  }
  if (play) {
    if (playOptions.Swaps.empty()) return usage("play needs at least one --swap");
    playOptions.TablesDir = options.TablesDir;
    playOptions.StageUid = options.StageUid;
    playOptions.Seed = options.Seed;
    return Play(playOptions, out, err);
  }
  if (clear && !options.StepDown) return usage("--clear goes with --step-down");
  std::string problem;
  // A blank --clear value parses as no cells and is accepted. Bad cells count as a usage error and
  // are caught before any table is read.
  if (clear && !ParseCells(*clear, options.Clear, &problem)) return usage("--clear: " + problem);
  return Board(options, out, err);
}
