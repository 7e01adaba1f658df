/*
 * Keeps an ordered log of what handlers ask of the board effects, the direction effects and the
 * screen, with one fake object answering for all of them. Board effect calls go on to the recorder
 * in the fixture's presentation; the others append text to a shared list, change plain fields or
 * return fixed answers. Fields a test sets decide some answers, such as a flight's length, and so
 * steer the handler. The test base builds the board first and then installs the fake in the
 * handlers' environment; a test submits a record, steps frames until the director is idle and
 * compares the log.
 */
#pragma once
// The handler fixture with a screen and the direction effects: every call they take is one
// line of text, and the screen keeps the cell views, mission counts and scroll state a test
// sets up or reads back.
#include "game/presentation/handlers/direction_services.h"
#include "game/rules/model/railroad_path.h"
#include "game/data/property/skill_direct_data.h"
#include "tests/game/presentation/handlers/handler_fixture.h"

#include <map>
#include <utility>

namespace handlers_test {

// What a fake cell shows. A cell without an entry in Cells has no view at all, which is not the
// same as an entry left at these defaults.
struct FakeCellView {
  CellLayerKind Layer = CellLayerKind::None;
  int32_t Hp = 0;
  bool Jam = false;
  // Set by a test; LightRail refuses a cell where this is false.
  bool FrogRoad = false;
  // Written by LightRail, for a test to read back.
  bool RailOn = false;
};

// The board effects are passed on to the fixture's recorder; the rest is recorded here.
class RecordingDirection final : public IBFBoardEffects,
                                 public IBFDirectionServices,
                                 public IBFDirectionEffects,
                                 public IBFDirectionScreen {
 public:
  // Keeps a reference to the recorder, not a copy, so the recorder has to outlive this object.
  explicit RecordingDirection(RecordingEffects& board) : m_Board(board) {}

  // Lines stand in call order, so comparing the whole vector checks the sequence as well as the
  // calls. Nothing here empties it: a test that plays several cases clears it between them.
  std::vector<std::string> Calls;
  // Keyed by {x, y}. A test adds the cells it needs; SetCellViewInfo is the one call here that can
  // add an entry by itself.
  std::map<std::pair<int32_t, int32_t>, FakeCellView> Cells;
  // Keyed by mission index. An index that was not counted up has no entry, and its first increment
  // starts from zero. These counts leave no line in Calls.
  std::map<int32_t, int32_t> MissionCounts;
  std::map<int32_t, int32_t> MissionMaxCounts;
  // The answer SetCharacterUseSkill gives; the request is logged whether it is accepted or
  // refused.
  bool AcceptUseSkill = true;
  bool HasSupplyImages = false;
  // Seconds returned by the three flights to a mission icon: ice, carpet and the general cell
  // layer. Zero makes them complete at once.
  float FlightTime = 0.5f;
  float StageStartTime = 0.5f;
  // The address of the curve last handed over, so a test can tell which property was chosen even
  // when two curves have equal contents. It stays valid only as long as that property does.
  const engine::AnimationCurve* LastScrollCurve = nullptr;
  float LastScrollDuration = 0.0f;
  // The callback of the last ready flight, stored and not run. A test has to call it to report the
  // flight's end.
  std::function<void()> ReadyCompletion;
  // The fixed positions differ from one another, so a logged coordinate tells which of them the
  // handler asked for.
  engine::Vector3 ActorPos{11, 12, 0};
  engine::Vector3 SkillStartPos{21, 22, 0};

  // Counts lines that begin with the prefix: "PanelStatic" matches "PanelStatic true" and
  // "PanelStatic false" but not "BlockPanelStatic true", where the word stands further in.
  int32_t Count(const std::string& prefix) const {
    return static_cast<int32_t>(
        std::count_if(Calls.begin(), Calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
  }
  // Needs the whole line to be equal, arguments included; use Count to match by the first word
  // alone.
  bool Has(const std::string& call) const { return std::find(Calls.begin(), Calls.end(), call) != Calls.end(); }
  // Writes x and y with one decimal and drops z, so {1, 2, 0} becomes "1.0,2.0". Tests build
  // expected lines with this same function, which keeps the rounding equal on both sides.
  static std::string P(engine::Vector3 p) { return fmt::format("{:.1f},{:.1f}", p.x, p.y); }

  // --- IBFDirectionServices ---
  IBFDirectionEffects* DirectionEffects() override { return this; }
  // The effects and the screen are the same object, so calls to either land in one list and their
  // relative order can be checked.
  IBFDirectionScreen* DirectionScreen() override { return this; }

  // --- IBFBoardEffects ---
  void BlockMatch(engine::Vector2 at) override { m_Board.BlockMatch(at); }
  // Forwarded board effects leave no line in Calls; a test looks for them in present->Effects.
  void BlockSwapMove(engine::Vector2 f, engine::Vector2 t, float d) override { m_Board.BlockSwapMove(f, t, d); }
  void MakeSpecialBlockCell(engine::Vector2 at) override { m_Board.MakeSpecialBlockCell(at); }
  void MergeComplete(engine::Vector2 at, bool h, bool f, BlockColor c1, BlockKind k1, BlockColor c2,
                     BlockKind k2) override {
    m_Board.MergeComplete(at, h, f, c1, k1, c2, k2);
  }
  void BlockDestroyed(BlockColor c, engine::Vector2 at, float size) override { m_Board.BlockDestroyed(c, at, size); }
  void ComboPlus(engine::Vector2 at, int32_t combo) override { m_Board.ComboPlus(at, combo); }
  void Stripe(BlockColor c, engine::Vector2 at, bool v) override { m_Board.Stripe(c, at, v); }
  void Diagonal(BlockColor c, engine::Vector2 at) override { m_Board.Diagonal(c, at); }
  void Boom(BlockColor c, engine::Vector2 at, bool ext) override { m_Board.Boom(c, at, ext); }
  void BoomBigCandy(engine::Vector2 at) override { m_Board.BoomBigCandy(at); }
  void StripeBomb(engine::Vector2 at, const std::string& h, const std::string& v) override {
    m_Board.StripeBomb(at, h, v);
  }
  void Fish(engine::Vector2 f, engine::Vector2 t, BlockColor c, bool jam, float d) override {
    m_Board.Fish(f, t, c, jam, d);
  }
  void LightningSphere(engine::Vector2 at, float d) override { m_Board.LightningSphere(at, d); }
  void Lightning(engine::Vector2 f, engine::Vector2 t) override { m_Board.Lightning(f, t); }
  void LightningHit(engine::Vector2 at) override { m_Board.LightningHit(at); }
  void ShakeBoard(BFBoardShake s) override { m_Board.ShakeBoard(s); }

  // --- IBFDirectionEffects ---
  void SkillActorDirect(engine::Vector3 at) override { Calls.push_back("ActorDirect " + P(at)); }
  // Of the step's data only m_Value02 is logged, which is what tells one step from another in the
  // text. Scale and duration are rounded to two decimals.
  void SkillNormal(const BFSkillDirectSequenceInfoData& info, engine::Vector3 at, float scale, float d) override {
    Calls.push_back(fmt::format("Normal {} {} {:.2f} {:.2f}", info.m_Value02, P(at), scale, d));
  }
  void SkillMoveTarget(const BFSkillDirectSequenceInfoData& info, engine::Vector3 f, engine::Vector3 t, float scale,
                       float d) override {
    Calls.push_back(fmt::format("MoveTarget {} {} {} {:.2f} {:.2f}", info.m_Value02, P(f), P(t), scale, d));
  }
  // The two positions are left out of the line, so a wrong end point would not show here; the side
  // and the duration would.
  void SkillMoveTargetCurve(const BFSkillDirectSequenceInfoData& info, engine::Vector3, engine::Vector3, bool left,
                            float d) override {
    Calls.push_back(fmt::format("Curve {} {} {:.2f}", info.m_Value02, left ? "left" : "right", d));
  }
  void SkillThunder(const BFSkillDirectSequenceInfoData& info, engine::Vector3, engine::Vector3, float d) override {
    Calls.push_back(fmt::format("Thunder {} {:.2f}", info.m_Value02, d));
  }
  void SkillMoveTargetPingPong(const BFSkillDirectSequenceInfoData& info, engine::Vector3, engine::Vector3, float,
                               float d) override {
    Calls.push_back(fmt::format("PingPong {} {:.2f}", info.m_Value02, d));
  }
  void SkillBlockChangeComplete(engine::Vector3 at) override { Calls.push_back("ChangeComplete " + P(at)); }
  void Smoke(engine::Vector3 at) override { Calls.push_back("Smoke " + P(at)); }
  void FishUpgradeBooster(engine::Vector3 at) override { Calls.push_back("FishUpgrade " + P(at)); }
  // Logs where the flight goes but not where it starts. The completion is moved into
  // ReadyCompletion, replacing one left from an earlier call.
  void ReadyForActiveSkill(int32_t weapon, engine::Vector3, engine::Vector3 to,
                           std::function<void()> completion) override {
    Calls.push_back(fmt::format("ReadyForActiveSkill {} {}", weapon, P(to)));
    ReadyCompletion = std::move(completion);
  }
  void FinishTimeMoveToTarget(engine::Vector3 f, engine::Vector3 t, BlockColor c) override {
    Calls.push_back(fmt::format("FinishTimeMove {} {} {}", P(f), P(t), static_cast<int>(c)));
  }
  // The wall form changes the first word, giving "SwapWarningWall 3.0,0.0" for a position of (3,
  // 0). Counting by "SwapWarning" therefore takes in both forms.
  void ImpossibleSwapWarning(engine::Vector3 at, bool wall) override {
    Calls.push_back(fmt::format("SwapWarning{} {}", wall ? "Wall" : "", P(at)));
  }
  void ImpossibleSelectWarning(engine::Vector3 at) override { Calls.push_back("SelectWarning " + P(at)); }
  void NotMatchForceGameEnd() override { Calls.push_back("NotMatchForceGameEnd"); }
  void GameWinAnim() override { Calls.push_back("Win"); }
  void GameLoseAnim() override { Calls.push_back("Lose"); }
  // Logs how many icons and boosts arrive, not their contents, so a boost id of 0 counts like any
  // other. The returned seconds are the length of the direction.
  float StageStartDirectMatch(const BFStagePlayState*, const std::vector<engine::Vector3>& icons, bool lock,
                              const std::vector<uint32_t>& boosts, engine::Vector3) override {
    Calls.push_back(fmt::format("StageStart icons={} lock={} boosts={}", icons.size(), lock, boosts.size()));
    return StageStartTime;
  }
  void SpecialBlockMakeExplain(MatchShape shape, engine::Vector3 at, bool horizontal, IngameInputState*) override {
    Calls.push_back(fmt::format("Explain {} {} {}", static_cast<int>(shape), P(at), horizontal));
  }
  void CellIceDestroy(engine::Vector3 at) override { Calls.push_back("IceDestroy " + P(at)); }
  void CellCarpetDestroySound(engine::Vector3 at) override { Calls.push_back("CarpetDestroySound " + P(at)); }
  void MakeCellJam(engine::Vector3 at) override { Calls.push_back("MakeJam " + P(at)); }
  void MissionMoveStart(engine::Vector3 at) override { Calls.push_back("MissionMoveStart " + P(at)); }
  // The positions and the size are not logged; the returned time is what the caller gets to wait
  // for.
  float IceMoveToMission(engine::Vector3, engine::Vector3, engine::Vector2) override {
    Calls.push_back("IceToMission");
    return FlightTime;
  }
  float CarpetMoveToMission(engine::Vector3, engine::Vector3, engine::Vector2) override {
    Calls.push_back("CarpetToMission");
    return FlightTime;
  }
  float CellLayerMoveToMission(CellLayerKind layer, engine::Vector3, engine::Vector3, engine::Vector2) override {
    Calls.push_back(fmt::format("LayerToMission {}", static_cast<int>(layer)));
    return FlightTime;
  }
  void RedbrickMoveToTarget(engine::Vector3 f, engine::Vector3 t, float d) override {
    Calls.push_back(fmt::format("Redbrick {} {} {:.2f}", P(f), P(t), d));
  }

  // --- IBFDirectionScreen ---
  const IIngameScreen* AnchorScreen() const override { return nullptr; }
  bool SetCharacterUseSkill() override {
    Calls.push_back("UseSkillPose");
    return AcceptUseSkill;
  }
  engine::Vector3 ActorSkillStartWorldPos() const override { return ActorPos; }
  engine::Vector3 ActiveSkillIconWorldPos() const override { return {5, 6, 0}; }
  engine::Vector3 WeaponRootWorldPos() const override { return {7, 8, 0}; }
  int32_t WeaponUid() const override { return 42; }
  void UpdateActiveSkillUI() override { Calls.push_back("UpdateActiveSkillUI"); }
  void ShowTalkBalloon(uint32_t textId) override { Calls.push_back(fmt::format("TalkBalloon {}", textId)); }
  engine::Vector3 SkillStartWorldPos() const override { return SkillStartPos; }
  void DecMoveTurnCount() override { Calls.push_back("DecMoveTurnCount"); }
  engine::Vector3 MoveTurnLabelWorldPos() const override { return {1, 2, 0}; }
  void AddGradePoint(int32_t points) override { Calls.push_back(fmt::format("AddGradePoint {}", points)); }
  // The x tells the missions apart: index 2 lies at (102, 0).
  engine::Vector3 MissionIconWorldPos(int32_t i) const override { return {100.0f + static_cast<float>(i), 0, 0}; }
  engine::Vector2 MissionIconSize(int32_t) const override { return {50, 50}; }
  void IncMissionIconObjectCount(int32_t i) override { ++MissionCounts[i]; }
  void IncMissionIconObjectMaxCount(int32_t i) override { ++MissionMaxCounts[i]; }
  void SetActiveStartGameLocker(bool on) override { Calls.push_back(fmt::format("StartLocker {}", on)); }
  void SetActiveMissionIconAll(bool on) override { Calls.push_back(fmt::format("MissionIconAll {}", on)); }
  void UpdateCellActive(int32_t top, int32_t bottom) override {
    Calls.push_back(fmt::format("CellActive {} {}", top, bottom));
  }
  bool IsExistSupplyImageType() const override { return HasSupplyImages; }
  void HideSupplyImageAll(float d) override { Calls.push_back(fmt::format("HideSupply {:.2f}", d)); }
  void ShowSupplyImageAll(float d) override { Calls.push_back(fmt::format("ShowSupply {:.2f}", d)); }
  void SetActiveMultiLineBGTop(bool on) override { Calls.push_back(fmt::format("BGTop {}", on)); }
  void SetActiveMultiLineBGBottom(bool on) override { Calls.push_back(fmt::format("BGBottom {}", on)); }
  // Returns the requested duration unchanged, so the scroll takes just as long as the handler
  // worked out from the properties.
  float PlayMultiRoundBoardDirect(const engine::AnimationCurve& curve, float d) override {
    Calls.push_back(fmt::format("Scroll {:.2f}", d));
    LastScrollCurve = &curve;
    LastScrollDuration = d;
    return d;
  }
  void SetPanelStaticMode(bool on) override { Calls.push_back(fmt::format("PanelStatic {}", on)); }
  void SetBlockPanelStaticMode(bool on) override { Calls.push_back(fmt::format("BlockPanelStatic {}", on)); }
  // Counted instead of logged: it comes on every frame of a scroll, and a line each time would
  // bury the calls whose order the tests compare.
  void MovingCellGradientColor() override { ++GradientFrames; }
  void UpdateCellGradientColor(int32_t l, int32_t r, int32_t t, int32_t b) override {
    Calls.push_back(fmt::format("Gradient {} {} {} {}", l, r, t, b));
  }
  bool HasCellView(int32_t x, int32_t y) const override { return Cells.count({x, y}) != 0; }
  // This and the other accessors that use at() throw std::out_of_range for a cell without an
  // entry, so HasCellView has to be asked first.
  CellLayerKind CellViewLayer(int32_t x, int32_t y) const override { return Cells.at({x, y}).Layer; }
  int32_t CellViewHP(int32_t x, int32_t y) const override { return Cells.at({x, y}).Hp; }
  // There is no floor at zero: one hit too many leaves -1, which a test can see.
  void DecCellViewHP(int32_t x, int32_t y) override { --Cells.at({x, y}).Hp; }
  // Creates the entry if the cell has none. For an existing one it changes the layer and the
  // points and leaves the jam and rail flags as they were.
  void SetCellViewInfo(int32_t x, int32_t y, CellLayerKind layer, int32_t hp) override {
    Cells[{x, y}].Layer = layer;
    Cells[{x, y}].Hp = hp;
  }
  void SetCellViewJam(int32_t x, int32_t y) override { Cells.at({x, y}).Jam = true; }
  void HideCellCarpet(int32_t x, int32_t y) override { Calls.push_back(fmt::format("HideCarpet {},{}", x, y)); }
  void UpdateCellCarpetSprite(int32_t x, int32_t y) override {
    Calls.push_back(fmt::format("CarpetSprite {},{}", x, y));
  }
  void UpdateCellOverlay(BFCellOverlay o, int32_t x0, int32_t x1, int32_t y0, int32_t y1) override {
    // Indexed by the overlay's enum value, so the order here has to follow BFCellOverlay, and a
    // value added there needs a name here.
    static const char* kNames[] = {"Ice", "Oil", "Grass", "Jam"};
    Calls.push_back(fmt::format("Overlay {} {}..{} {}..{}", kNames[static_cast<int>(o)], x0, x1, y0, y1));
  }
  // False for a cell without a view or off the frog road, and then nothing changes. Lighting a
  // rail that is already on still returns true.
  bool LightRail(int32_t x, int32_t y) override {
    auto it = Cells.find({x, y});
    if (it == Cells.end() || !it->second.FrogRoad) return false;
    it->second.RailOn = true;
    return true;
  }
  void UpdateFrogRoadRail(const BFRailroadPath&, int32_t x, int32_t y) override {
    Calls.push_back(fmt::format("Rail {},{}", x, y));
  }

  int32_t GradientFrames = 0;

 private:
  RecordingEffects& m_Board;
};

// A handler test whose board effects carry the screen and the direction effects.
class DirectionTest : public HandlerTest {
 protected:
  // UseBoard has to run first: it provides present, whose recorder the new object refers to.
  // Env.Effects is then turned from that recorder to the object, so later records meet the
  // direction effects and the screen too.
  void UseDirectionBoard(const char* text) {
    UseBoard(text);
    direction = std::make_unique<RecordingDirection>(present->Effects);
    present->Env.Effects = direction.get();
  }
  // Submits the record and steps frames until the director is idle; the frames it took.
  int32_t Play(BFRenderEvent* record, int32_t limit = 600) {
    Submit(record);
    return FramesUntilIdle(limit);
  }
  // Counts one kind among the sounds played so far; a test that plays several cases clears the
  // list in between.
  int32_t Count(IngameSoundKind kind) const {
    return static_cast<int32_t>(std::count(Sounds().begin(), Sounds().end(), kind));
  }

  // As a member of the derived class it is destroyed before the base's present, so the recorder it
  // refers to is still there.
  std::unique_ptr<RecordingDirection> direction;
};

}  // namespace handlers_test
