#pragma once
// The stage tool: builds a stage's first board from a binary table set as the game does and
// prints it in the board text notation, with the seed and the number of draws it took; on
// request removes some blocks and prints the board after the step down that follows; plays
// swaps as whole moves.
#include "game/data/board_types.h"
#include "game/rules/model/stage_start_info.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class BFAICategory;
class BFItemCategory;
class BFSkillCategory;
class BFStageData;

class BFStageTool {
 public:
  static constexpr int ExitOk = 0;
  static constexpr int ExitDataError = 1;
  static constexpr int ExitUsageError = 2;

  struct BoardOptions {
    // The folder of the binary set (holding TagRoot), or a content folder that holds one.
    std::string TablesDir;
    uint32_t StageUid = 0;
    // None: the seed the stage itself would pick.
    std::optional<int32_t> Seed;
    bool StepDown = false;
    // Cells whose blocks are removed before the step down.
    std::vector<BoardCoord> Clear;
  };

  struct PlayOptions {
    std::string TablesDir;
    uint32_t StageUid = 0;
    std::optional<int32_t> Seed;
    // Played one after another, each as a whole move.
    std::vector<std::pair<BoardCoord, BoardCoord>> Swaps;
  };

  struct AutoplayOptions {
    std::string TablesDir;
    uint32_t StageUid = 0;
    // Game i (from 0) plays with seed Seed + i.
    int32_t Seed = 0;
    int32_t Games = 1;
  };

  // The arguments after the program name (see Usage).
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static std::string Usage();

  static int Board(const BoardOptions& options, std::ostream& out, std::ostream& err);
  // "frames": the stage played on the in-game screen, written as offscreen pictures.
  static int Frames(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  // The stage's first board, then per swap the board after the whole move, the score and the
  // mission counts; a refused swap is reported and spends no move.
  static int Play(const PlayOptions& options, std::ostream& out, std::ostream& err);

  // Games of the computer player, each from its own seed: per game the end, moves used, score
  // and missions, then the clear rate and the mean and best moves of the cleared games.
  static int Autoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

  // What the computer player brings where the stage allows skills, as a player who owns them
  // would: the default weapon and every boost of the item table. Nothing elsewhere or without
  // an item table.
  static StagePlayerSetup SkillLoadout(const BFStageData& stage, const BFItemCategory* items);

  // The item and skill tables a loadout's slots are loaded from, and the computer player's
  // table (when given) the stage builds its computer player from, published for the lifetime of
  // the object.
  class PublishedTables {
   public:
    PublishedTables(std::shared_ptr<BFItemCategory> items, std::shared_ptr<BFSkillCategory> skills,
                    std::shared_ptr<BFAICategory> computer = nullptr);
    ~PublishedTables();
    PublishedTables(const PublishedTables&) = delete;
    PublishedTables& operator=(const PublishedTables&) = delete;

   private:
    bool m_Computer;
  };

  // "x1,y1,x2,y2"; false with a message on anything else.
  static bool ParseSwap(std::string_view text, BoardCoord& a, BoardCoord& b, std::string* error);

  // "x,y;x,y;..." with optional blanks; false with a message on anything else.
  static bool ParseCells(std::string_view text, std::vector<BoardCoord>& cells, std::string* error);
  // The root file of the binary set in dir: dir/TagRoot, else the set under dir as a content
  // folder. Empty with a message when there is neither.
  static std::string FindBinaryRoot(const std::string& dir, std::string* error);
};
