// Content stages of every gimmick family played by the computer player with the presentation
// on: each turn's records play through the gimmick handlers, the board is let go, and at the
// settle every block view stands where its model block is and shows it, with nothing to
// repair.
#include "tests/game/board/golden/headless_play_fixture.h"
#include "tests/game/board/handlers/gimmick_fixture.h"

#include "game/board/model/board_block.h"

#include <optional>
#include <set>

namespace handlers_test {
namespace {

using golden_test::AITable;
using golden_test::DriveStage;

// A content stage set up headless, then shown with the gimmick effects recorded.
class GimmickStage {
 public:
  GimmickStage(uint32_t stage, int32_t seed) : m_Driver(DriveStage(stage, seed)) {
    if (m_Driver == nullptr) return;
    BFIngameLogicManager& logic = m_Driver->Logic;
    logic.SetInstant(false);
    logic.Flow->SetInstant(false);
    logic.Director.SetSuspended(false);
    // Flight distances are tuned in screen world units (1280 design pixels in 2 units); this
    // layout's units are design pixels.
    BFGamePropertyData& p = logic.Stage.Properties();
    p.m_DestroyBlockMoveStandardDistance *= 640.0f;
    p.m_GimmickBeeMoveStandardDistance *= 640.0f;
    p.m_GimmickFirecrackerMoveStandardDistance *= 640.0f;
    m_Present = std::make_unique<Presentation>(logic.Director, logic.Stage.Board, &logic.Stage.PlayState,
                                               &logic.Stage.Properties());
    m_Gimmicks = std::make_unique<RecordingGimmickEffects>(m_Present->Effects);
    m_Present->Env.Effects = m_Gimmicks.get();
  }
  ~GimmickStage() {
    if (m_Present) m_Present->Env.Effects = &m_Present->Effects;
    m_Present.reset();
    m_Driver.reset();
  }
  GimmickStage(const GimmickStage&) = delete;
  GimmickStage& operator=(const GimmickStage&) = delete;

  bool Ready() const { return m_Driver != nullptr; }
  BFHeadlessStage& Driver() { return *m_Driver; }
  BFBoardModel& Board() { return m_Driver->Board(); }

  // A drag from a onto b, then frames until the stage waits again or ends; false when it never
  // settled or left the board held.
  bool Play(BoardCoord a, BoardCoord b, std::string* what) {
    BFIngameLogicManager& logic = m_Driver->Logic;
    logic.InputState.OnDragStart(Board().GetBlock(a.X, a.Y)->Uid);
    logic.InputState.OnDragOver(Board().GetBlock(b.X, b.Y)->Uid);
    Frame();
    for (int32_t i = 0; i < 4000; ++i) {
      if (m_Driver->IsWaitingForInput() || m_Driver->IsEnded()) return !logic.Director.IsBusy();
      Frame();
    }
    *what = "never settled";
    for (const BFDirectHandler* h : m_Present->Render.Running())
      *what += fmt::format(" {}", static_cast<int>(h->GetEventType()));
    return false;
  }
  BFViewCheckResult Check() {
    m_Present->Views.RecycleHiddenViews();
    return m_Present->Views.CheckAgainstModel(Board(), false);
  }
  bool Legal(BoardCoord a, BoardCoord b) {
    BFBoardModel& board = Board();
    if (!board.IsPlayableCell(a.X, a.Y) || !board.IsPlayableCell(b.X, b.Y) || board.HasWallBetween(a, b)) return false;
    BFMatchScanner& scanner = m_Driver->Logic.Stage.Scanner;
    return scanner.AnyPatternAllowsSwap(a, b) || scanner.IsValidSwap(a, b);
  }
  const std::set<BFRenderEventType>& Played() const { return m_Played; }

 private:
  void Frame() {
    m_Driver->Logic.FrameStep(m_Clock.Delta);
    for (const BFDirectHandler* h : m_Present->Render.Running()) m_Played.insert(h->GetEventType());
    m_Present->Views.UpdateFrame(m_Clock.Delta, m_Clock.Delta);
  }

  ManualFrameClock m_Clock;
  std::unique_ptr<BFHeadlessStage> m_Driver;
  std::unique_ptr<Presentation> m_Present;
  std::unique_ptr<RecordingGimmickEffects> m_Gimmicks;
  std::set<BFRenderEventType> m_Played;
};

struct FamilyStage {
  uint32_t Uid;
  const char* Name;
  // A record kind of the family that the stage's games play.
  BFRenderEventType Kind;
};

TEST(GimmickStagesTest, EachFamilysStageSettlesEveryTurnWithEveryViewOnItsBlock) {
  using T = BFRenderEventType;
  const FamilyStage stages[] = {
      {1023, "big candy", T::GimmickProcessBigCandy},
      {1039, "chocolate", T::GimmickRedBrickBlock},
      {1059, "rainbow bombs", T::GimmickRainbowBomb},
      {1064, "mirrors", T::GimmickMirror},
      {1028, "sweaters", T::GimmickSweater},
      {1032, "heart-ring boxes", T::GimmickChangeHeartRingBox},
      {1033, "ice-brick boxes", T::GimmickChangeIceBrickBox},
      {1034, "rabbit boxes", T::GimmickChangeRabbitCandy},
      {1022, "frog train", T::GimmickMoveTrain},
      {1020, "line decreasers", T::GimmickDelLineDecreaser},
      {1054, "bees", T::GimmickBee},
      {1057, "firecrackers", T::GimmickFirecracker},
      {1025, "rulers", T::GimmickMovingRuler},
      {1061, "clocks", T::GimmickClock},
      {1019, "ovens", T::GimmickMissionOven},
      {1050, "carpet bundles", T::GimmickMakeCellCarpet},
      {1051, "flowerpots", T::GimmickMakeCellGrass},
  };
  constexpr int32_t kTurns = 12;
  for (const FamilyStage& s : stages) {
    SCOPED_TRACE(s.Name);
    std::set<BFRenderEventType> played;
    int32_t turns = 0;
    for (int32_t seed = 1; seed <= 3; ++seed) {
      GimmickStage stage(s.Uid, seed);
      ASSERT_TRUE(stage.Ready());
      BFAutoPlayer player(AITable(), AITable()->GetDataByUID(GameConstants::DefaultAIUID));
      player.Attach(stage.Driver());
      for (int32_t turn = 0; turn < kTurns && stage.Driver().IsWaitingForInput(); ++turn) {
        const std::optional<BFAutoPlayer::Move> move = player.ChooseMove();
        if (!move.has_value() || move->Tap || !stage.Legal(move->A, move->B)) break;
        std::string what;
        ASSERT_TRUE(stage.Play(move->A, move->B, &what)) << "seed " << seed << " turn " << turn << ": " << what;
        ++turns;
        const BFViewCheckResult check = stage.Check();
        ASSERT_EQ(check.Total(), 0) << fmt::format(
            "seed {} turn {}: {} missing, {} stray, {} misplaced, {} drawn wrong\n{}", seed, turn, check.Missing,
            check.Stray, check.Misplaced, check.WrongLook, BFBoardText::Print(stage.Board()));
      }
      played.insert(stage.Played().begin(), stage.Played().end());
    }
    EXPECT_GT(turns, 0);
    std::string kinds;
    for (BFRenderEventType k : played) kinds += fmt::format(" {}", static_cast<int>(k));
    EXPECT_TRUE(played.count(s.Kind) > 0) << "no " << static_cast<int>(s.Kind) << " record was played, only" << kinds;
  }
}

}  // namespace
}  // namespace handlers_test
