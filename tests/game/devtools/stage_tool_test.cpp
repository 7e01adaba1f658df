// velmira-stage run in-process on the compiled content: the board it prints, replays by seed,
// the step down after removed blocks, stages kept in their own files, and its errors.
#include "tests/support/stage/golden_fixture.h"

#include "game/data/binary_stream.h"
#include "game/data/binary_table.h"
#include "game/devtools/stage_tool.h"

#include <filesystem>
#include <sstream>

namespace golden_test {
namespace {

// The code starts at -1, so a result that was never filled in cannot pass for exit code 0.
struct ToolRun {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs the tool inside the test process with string streams in place of the console, so normal
// output and errors can be checked apart from each other.
ToolRun Tool(std::vector<std::string> args) {
  std::ostringstream out, err;
  ToolRun run;
  run.code = BFStageTool::Run(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The extra options go after the seed's value, so callers can add switches such as --step-down
// without repeating the common part.
ToolRun Board(uint32_t stage, const std::string& seed, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"board",  "--tables", CompiledTables(), "--stage", std::to_string(stage),
                                   "--seed", seed};
  args.insert(args.end(), more.begin(), more.end());
  return Tool(args);
}

TEST(StageToolTest, PrintsTheFirstBoardWithItsSeedAndDraws) {
  const ToolRun run = Board(1011, "7");
  ASSERT_EQ(run.code, 0) << run.err;
  // The draw count pins the use of the random generator as well as the board: one draw more or
  // less fails the test even if the blocks look the same. Rows count from 0 at the top, so the #
  // row is y 3.
  EXPECT_EQ(run.out, Canonical(R"(
    G^ Y^ P^ R^ G^ P^
    R  G  Y  Y  G  Y
    G  R  Y  G  Y  G
    #  #  #  #  #  #
    Y  R  P  P  R  G
    G  R  Y  R  G  P
    Y  G  G  Y  R  R)") + "seed 7\ndraws 336\n");
  EXPECT_EQ(run.err, "");
}

TEST(StageToolTest, SameSeedSameBoardAnotherSeedAnotherBoard) {
  for (uint32_t stage : {1001u, 1012u, 1014u}) {
    SCOPED_TRACE(stage);
    const ToolRun first = Board(stage, "42");
    const ToolRun again = Board(stage, "42");
    const ToolRun other = Board(stage, "43");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(again.out, first.out);
    ASSERT_EQ(other.code, 0) << other.err;
    // The boards differ, not only the seed line.
    EXPECT_NE(other.out.substr(0, other.out.find("seed")), first.out.substr(0, first.out.find("seed")));
  }
  // Without a seed the stage plays its own (1001: 11).
  const ToolRun own = Tool({"board", "--tables", CompiledTables(), "--stage", "1001"});
  ASSERT_EQ(own.code, 0) << own.err;
  // The whole output is compared, seed line included, so the tool must also print the seed it took
  // from the stage.
  EXPECT_EQ(own.out, Board(1001, "11").out);
}

TEST(StageToolTest, StepDownPrintsTheSettledBoard) {
  const ToolRun run = Board(1011, "7", {"--step-down", "--clear", "0,6"});
  ASSERT_EQ(run.code, 0) << run.err;
  // Cell 0,6 is the bottom left Y. The G and Y above it drop one row and a G appears at 0,4, while
  // column 5 above the # row moves down one, loses its lowest G and gets a new R on top. That one
  // new block is the 337th draw. The three G now side by side in the bottom row stay, because
  // stepping down does not clear matches.
  EXPECT_EQ(run.out, Canonical(R"(
    G^ Y^ P^ R^ G^ R^
    R  G  Y  Y  G  P
    G  R  Y  G  Y  Y
    #  #  #  #  #  #
    G  R  P  P  R  G
    Y  R  Y  R  G  P
    G  G  G  Y  R  R)") + "seed 7\ndraws 337\n");
  // Nothing removed: nothing moves.
  const ToolRun still = Board(1011, "7", {"--step-down"});
  ASSERT_EQ(still.code, 0) << still.err;
  // The equal output includes the draws line, so a step down with no holes takes nothing from the
  // random generator.
  EXPECT_EQ(still.out, Board(1011, "7").out);
  // The content folder of a build serves as well as the set's own folder.
  const std::filesystem::path content = Folders().base / "content";
  std::filesystem::create_directories(content / "Exteral Resources/Tag");
  // A link is enough to give the set a second path without copying it. The folder names must match
  // the ones the tool looks for below a content folder, spelling included.
  std::filesystem::create_directory_symlink(CompiledTables(), content / "Exteral Resources/Tag/Binary");
  const ToolRun viaContent =
      Tool({"board", "--tables", content.string(), "--stage", "1011", "--seed", "7", "--step-down", "--clear", "0,6"});
  // remove_all deletes the link itself and does not follow it, so the compiled tables stay in
  // place.
  std::filesystem::remove_all(content);
  EXPECT_EQ(viaContent.code, 0) << viaContent.err;
  EXPECT_EQ(viaContent.out, run.out);
}

// A set whose stage table leaves a stage out finds it in its own file, as the game does.
TEST(StageToolTest, StageKeptInItsOwnFileIsRead) {
  const std::filesystem::path folder = Folders().base / "stage_files";
  // Clears what an earlier run may have left: the plain copy below reports an error when a file
  // already exists.
  std::filesystem::remove_all(folder);
  std::filesystem::copy(CompiledTables(), folder);
  std::shared_ptr<BFStageData> stage = ContentStage(1013);
  ASSERT_NE(stage, nullptr);
  // A copy, so the record shared with the loaded content keeps its own UID. Only the UID differs,
  // which is why the board must later equal that of stage 1013.
  BFStageData copy = *stage;
  copy.UID = 8013;
  BFTagBinaryWriter writer;
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&copy.GetTagType());
  ASSERT_NE(info, nullptr);
  BFTagByteWriter stream;
  // The class header comes first and the record follows it; each stage file written here holds one
  // such pair.
  writer.WriteClassHeader(*info, stream);
  writer.WriteRecord(stream, copy);
  std::filesystem::create_directories(folder / "Stage");
  BFTagWriteFileBytes((folder / "Stage/Stage_8013.bytes").string(), stream.Bytes());
  // Three bytes that do not form a record, to see that a damaged stage file is reported under the
  // stage's uid and prints no board.
  const std::vector<uint8_t> broken = {1, 2, 3};
  BFTagWriteFileBytes((folder / "Stage/Stage_8014.bytes").string(), broken);

  std::ostringstream out, err;
  // Calls Board directly instead of going through the argument parser. The same options serve the
  // later cases, which change only the uid and use fresh streams.
  BFStageTool::BoardOptions options;
  options.TablesDir = folder.string();
  options.StageUid = 8013;
  options.Seed = 7;
  EXPECT_EQ(BFStageTool::Board(options, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), Board(1013, "7").out);

  // A record that left its UID out (it reads as 0): what is said names the stage asked for.
  BFStageData empty;
  // The layer data is present but empty, so the run gets as far as the board size and fails there.
  empty.LayerData = std::make_shared<BFLayerData>();
  BFTagByteWriter emptyStream;
  writer.WriteClassHeader(*info, emptyStream);
  writer.WriteRecord(emptyStream, empty);
  BFTagWriteFileBytes((folder / "Stage/Stage_8015.bytes").string(), emptyStream.Bytes());
  options.StageUid = 8015;
  std::ostringstream out3, err3;
  EXPECT_EQ(BFStageTool::Board(options, out3, err3), BFStageTool::ExitDataError);
  EXPECT_NE(err3.str().find("stage 8015 has an unusable board size"), std::string::npos) << err3.str();
  EXPECT_NE(err3.str().find("warning: stage 8015: its record holds UID 0"), std::string::npos) << err3.str();
  // The UID read from the record must not be used to name the stage in any message; only the
  // requested 8015 helps to find the file.
  EXPECT_EQ(err3.str().find("stage 0 "), std::string::npos) << err3.str();

  options.StageUid = 8014;
  std::ostringstream out2, err2;
  EXPECT_EQ(BFStageTool::Board(options, out2, err2), BFStageTool::ExitDataError);
  EXPECT_NE(err2.str().find("stage 8014"), std::string::npos) << err2.str();
  EXPECT_EQ(out2.str(), "");
  std::filesystem::remove_all(folder);
  // The stage table's file source is left as it was.
  EXPECT_FALSE(static_cast<bool>(BFStageCategory::GetFileSource().LoadBytes));
}

TEST(StageToolTest, ErrorsAndBadUsage) {
  const std::string tables = CompiledTables();
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* message;
  };
  // Code 1 stands for arguments that were understood but do not fit the data, code 2 for a command
  // line that is wrong in itself. So 7,0 gives 1, as it parses but lies off the board, while 1;2
  // gives 2, as its first entry is not a cell.
  const Case cases[] = {
      {{"board", "--tables", tables, "--stage", "4242", "--seed", "1"}, 1, "stage 4242 is not in the table set"},
      {{"board", "--tables", tables + "/nowhere", "--stage", "1001"}, 1, "no such folder"},
      {{"board", "--tables", VELMIRA_TEST_CONTENT_DIR, "--stage", "1001"}, 1, "holds no binary table set"},
      {{"board", "--tables", tables, "--stage", "1001", "--step-down", "--clear", "7,0"}, 1, "cell (7,0) is off"},
      {{"board", "--tables", tables, "--stage", "1011", "--step-down", "--clear", "0,0;2,3"},
       1,
       "cell (2,3) is not part of the board"},
      {{"board", "--tables", tables, "--stage", "1001", "--step-down", "--clear", "1;2"}, 2, "\"1\" is not a cell"},
      {{}, 2, "no command given"},
      {{"boards"}, 2, "unknown command \"boards\""},
      {{"board", "--stage", "1001"}, 2, "--tables is required"},
      {{"board", "--tables", tables}, 2, "--stage is required"},
      {{"board", "--tables", tables, "--stage", "x1"}, 2, "--stage takes a stage uid"},
      {{"board", "--tables", tables, "--stage", "-3"}, 2, "--stage takes a stage uid"},
      {{"board", "--tables", tables, "--stage", "1001", "--seed", "99999999999"}, 2, "--seed takes a 32-bit number"},
      {{"board", "--tables", tables, "--stage", "1001", "--seed"}, 2, "--seed needs a value"},
      {{"board", "--tables", tables, "--stage", "1001", "--clear", "1,1"}, 2, "--clear goes with --step-down"},
      {{"board", "--tables", tables, "--stage", "1001", "--fast"}, 2, "unknown option \"--fast\""},
  };
  for (const Case& c : cases) {
    const ToolRun run = Tool(c.args);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(run.code, c.code);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // A failed run prints nothing to the normal output, so a script reading it never takes an
    // error for a board.
    EXPECT_EQ(run.out, "");
  }
  // Help that was asked for is a success and goes to the normal output, unlike the empty command
  // line above, which is a usage error.
  const ToolRun help = Tool({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: velmira-stage board"), std::string::npos);
}

TEST(StageToolTest, CellListsParse) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<BoardCoord> cells;
  };
  // Blanks and one closing semicolon are accepted, but an empty entry between two cells is not. A
  // negative cell parses, since whether a cell lies on the board is not decided here; a number too
  // large for a coordinate is refused.
  const Case cases[] = {
      {"3,6", true, {{3, 6}}},
      {" 0 , 1 ; 2,3 ;", true, {{0, 1}, {2, 3}}},
      {"", true, {}},
      {"-1,4", true, {{-1, 4}}},
      {"1,2;;3,4", false, {}},
      {"1,2,3", false, {}},
      {"a,b", false, {}},
      {"1,", false, {}},
      {"99999999999,1", false, {}},
  };
  for (const Case& c : cases) {
    // Starts with a cell that no case expects, which shows that the parser replaces the list and
    // leaves it empty on failure instead of adding to it.
    std::vector<BoardCoord> cells = {{9, 9}};
    std::string error;
    EXPECT_EQ(BFStageTool::ParseCells(c.text, cells, &error), c.ok) << c.text;
    EXPECT_EQ(cells, c.cells) << c.text;
    // The error text is filled exactly when parsing fails.
    EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
  }
}

}  // namespace
}  // namespace golden_test
