/*
 * Passes the board effects on to a borrowed RecordingEffects and formats the other void screen
 * calls and the flights into that object's list, so a test can compare the order of calls across
 * both. Position queries answer with fixed points and write nothing. ScreenHandlerTest builds a
 * board, wraps its effects in the screen and points the environment at it, so UseScreenBoard has
 * to run before Step or StepUntilSettled touches the screen. Each step runs one frame and then the
 * landing host, and a test has settled once the director is idle and the host is empty.
 */
#pragma once
// The in-game screen as the flight, motion and gimmick handlers see it, recorded: every call
// is a line of text in the same list as the board's effects, icon counts are kept per mission,
// and the flights' landings wait on a host the test steps with the frames.
#include "game/presentation/handlers/board_screen.h"
#include "tests/game/presentation/handlers/handler_fixture.h"

#include <map>

namespace handlers_test {

class RecordingScreen final : public IBFBoardEffects, public IBFBoardScreen {
 public:
  // Keeps a reference and owns nothing, so the effects passed in must live as long as calls can
  // still reach this screen.
  explicit RecordingScreen(RecordingEffects& base) : m_Base(base) {}

  // What every flight reports as its length.
  float FlightTime = 0.5f;
  // When false, Landings() returns null, which lets a test run a handler with no landing host at
  // all.
  bool WithHost = true;
  // Moves on only when Step updates it; plain Frames calls leave the waiting landings where they
  // are.
  BFFlightLandings Host;
  // A mission gets its entry on its first increment, so a missing key means that IncMissionIcon
  // was not called for it.
  std::map<int32_t, int32_t> Collected;
  std::map<int32_t, int32_t> MaxCounts;
  int32_t SkillCollects = 0;
  int32_t Gold = 0;
  // When false, CookieBoxHpWorldPos returns false and leaves the caller's position untouched.
  bool CookieVisual = true;

  // Hands out the live list of the wrapped effects, so clearing it through here also drops the
  // lines written by the forwarded effects.
  std::vector<std::string>& Calls() { return m_Base.Calls; }
  static std::string At(engine::Vector2 p) { return RecordingEffects::Cell(p); }

  // --- the board's effects, into the same list ---
  void BlockMatch(engine::Vector2 at) override { m_Base.BlockMatch(at); }
  void BlockSwapMove(engine::Vector2 f, engine::Vector2 t, float d) override { m_Base.BlockSwapMove(f, t, d); }
  void MakeSpecialBlockCell(engine::Vector2 at) override { m_Base.MakeSpecialBlockCell(at); }
  void MergeComplete(engine::Vector2 at, bool h, bool first, BlockColor c1, BlockKind k1, BlockColor c2,
                     BlockKind k2) override {
    m_Base.MergeComplete(at, h, first, c1, k1, c2, k2);
  }
  void BlockDestroyed(BlockColor c, engine::Vector2 at, float s) override { m_Base.BlockDestroyed(c, at, s); }
  void ComboPlus(engine::Vector2 at, int32_t combo) override { m_Base.ComboPlus(at, combo); }
  void Stripe(BlockColor c, engine::Vector2 at, bool v) override { m_Base.Stripe(c, at, v); }
  void Diagonal(BlockColor c, engine::Vector2 at) override { m_Base.Diagonal(c, at); }
  void Boom(BlockColor c, engine::Vector2 at, bool ext) override { m_Base.Boom(c, at, ext); }
  void BoomBigCandy(engine::Vector2 at) override { m_Base.BoomBigCandy(at); }
  void StripeBomb(engine::Vector2 at, const std::string& h, const std::string& v) override {
    m_Base.StripeBomb(at, h, v);
  }
  void Fish(engine::Vector2 f, engine::Vector2 t, BlockColor c, bool jam, float d) override {
    m_Base.Fish(f, t, c, jam, d);
  }
  void LightningSphere(engine::Vector2 at, float d) override { m_Base.LightningSphere(at, d); }
  void Lightning(engine::Vector2 f, engine::Vector2 t) override { m_Base.Lightning(f, t); }
  void LightningHit(engine::Vector2 at) override { m_Base.LightningHit(at); }
  void ShakeBoard(BFBoardShake s) override { m_Base.ShakeBoard(s); }

  // --- flights and gimmick effects ---
  float PlayMissionFlight(const BFMissionFlight& f) override {
    // Enums are written as their integer values, so expected lines depend on the enumerator order.
    // Only the start point is in the line; the destination is not.
    Calls().push_back(fmt::format("Flight {} c={} k={} cover={} cement={} layer={} from {}", static_cast<int>(f.Kind),
                                  static_cast<int>(f.Color), static_cast<int>(f.Block), static_cast<int>(f.Cover),
                                  static_cast<int>(f.Cement), static_cast<int>(f.Layer), At(f.From)));
    // The same length for every kind of flight, so a test that needs another one sets FlightTime
    // before the flight starts.
    return FlightTime;
  }
  void PlayMissionMoveStart(engine::Vector2 at, engine::Vector2 offset, float scale, bool second) override {
    // With second set and a scale of 0.5 the line starts with "Start2" and ends with "x0.5"; the
    // scale keeps one decimal.
    Calls().push_back(fmt::format("Start{} {} +{} x{:.1f}", second ? "2" : "", At(at), At(offset), scale));
  }
  void PlayQuestAddValue(engine::Vector2 at, const std::string& sprite, int32_t value, bool complete) override {
    Calls().push_back(fmt::format("Quest {} {} {} {}", At(at), sprite, value, complete));
  }
  void PlayShuffle(engine::Vector2 at) override { Calls().push_back("Shuffle " + At(at)); }
  // The block kind and the target point are left out of the line, so a test can't check them
  // through the list.
  void PlayDummyBalloon(BlockColor c, BlockKind, engine::Vector2 from, engine::Vector2) override {
    Calls().push_back(fmt::format("DummyBalloon {} from {}", static_cast<int>(c), At(from)));
  }
  void PlayGimmickBlast(BFGimmickBlast blast, engine::Vector2) override {
    Calls().push_back(fmt::format("Blast {}", static_cast<int>(blast)));
  }
  void PlayHeartRingBoxHit(engine::Vector2 at) override { Calls().push_back("HeartRingHit " + At(at)); }
  void PlayMushroomDestroy(engine::Vector2 at) override { Calls().push_back("MushroomDestroy " + At(at)); }

  // --- the icons ---
  engine::Vector2 MissionIconWorldPos(int32_t m) const override { return {1000.0f, 100.0f * static_cast<float>(m)}; }
  engine::Vector2 MissionIconSize(int32_t) const override { return {60, 60}; }
  void IncMissionIcon(int32_t m, bool forJam) override {
    ++Collected[m];
    Calls().push_back(fmt::format("Inc {}{}", m, forJam ? " jam" : ""));
  }
  void IncMissionIconMaxCount(int32_t m) override {
    ++MaxCounts[m];
    Calls().push_back(fmt::format("IncMax {}", m));
  }
  engine::Vector2 SkillCollectIconWorldPos() const override { return {-1000, 0}; }
  void IncSkillCollectCount() override {
    ++SkillCollects;
    Calls().push_back("IncSkillCollect");
  }
  engine::Vector2 MoveTurnIconWorldPos() const override { return {500, 500}; }
  engine::Vector2 RewardGoldIconWorldPos() const override { return {-500, 500}; }
  void AddRewardGold(int32_t amount) override {
    // Adds up over calls: amounts of 10 and 5 leave Gold at 15, while the list keeps a line for
    // each.
    Gold += amount;
    Calls().push_back(fmt::format("Gold {}", amount));
  }
  std::string QuestIconSprite(uint32_t questId) const override { return fmt::format("quest{}", questId); }

  // --- the board view ---
  engine::Vector2 CarpetMissionIconWorldPos(int32_t, int32_t) const override { return {0, 1000}; }
  engine::Vector2 CarpetMissionIconSize(int32_t, int32_t) const override { return {40, 40}; }
  void IncCarpetMissionIcon(int32_t carpet, int32_t m) override {
    Calls().push_back(fmt::format("IncCarpet {} {}", carpet, m));
  }
  void HideCarpet(int32_t carpet) override { Calls().push_back(fmt::format("HideCarpet {}", carpet)); }
  void HideAnimalCell(BoardCoord c) override { Calls().push_back(fmt::format("HideAnimal {},{}", c.X, c.Y)); }
  void PlayFulldownArrowDirect() override { Calls().push_back("FulldownArrow"); }
  bool CookieBoxHpWorldPos(uint32_t, int32_t slot, engine::Vector2* at) const override {
    // With the visual on, the point depends on the slot alone: slot 3 gives (30, 0) for any box
    // uid.
    if (!CookieVisual) return false;
    *at = {10.0f * static_cast<float>(slot), 0.0f};
    return true;
  }
  void SetLight3x3ValueWithTween(uint32_t uid, int32_t from, int32_t to) override {
    Calls().push_back(fmt::format("LightTween {} {}->{}", uid, from, to));
  }
  // The host stays owned by this screen; callers get a plain pointer that ends with it.
  BFFlightLandings* Landings() override { return WithHost ? &Host : nullptr; }

 private:
  RecordingEffects& m_Base;
};

// A handler test whose handlers reach the recording screen.
class ScreenHandlerTest : public HandlerTest {
 protected:
  // UseBoard goes first because the screen wraps the effects of the presentation that plays this
  // board. A later call replaces the screen along with the board.
  void UseScreenBoard(const char* text) {
    UseBoard(text);
    screen = std::make_unique<RecordingScreen>(present->Effects);
    present->Env.Effects = screen.get();
  }
  // The pipeline goes before the screen its handlers point at.
  void TearDown() override { present.reset(); }
  // Frames of the director, the views and the landing host, as the scene steps them.
  void Step(int32_t n) {
    // The host is updated after the frame, so a landing registered during a frame already receives
    // that frame's delta in the same pass.
    for (int32_t i = 0; i < n; ++i) {
      Frames(1);
      screen->Host.Update(clock.Delta);
    }
  }
  // Frames until the director is idle and every flight has landed; -1 past the limit.
  int32_t StepUntilSettled(int32_t limit = 600) {
    // The check comes before the step, so the result is the number of steps taken, and 0 means it
    // was settled on entry. With the limit at 600, settling after 599 steps returns 599, but
    // settling on the 600th returns -1.
    for (int32_t i = 0; i < limit; ++i) {
      if (!director.IsBusy() && screen->Host.Count() == 0) return i;
      Step(1);
    }
    return -1;
  }
  int32_t Pending() const {
    // One sum over the three counters, so a test can check with a single 0 that nothing is left
    // pending.
    return playState.PendingActionCount + playState.PendingSkillCollectCount + playState.PendingCarpetCount;
  }
  std::vector<std::string> CallsSince(size_t from) const {
    // Copies the tail of the list. The start is usually the list's size noted before an action;
    // equal to the current size it gives an empty result, and it must not be larger.
    return {Effects().begin() + static_cast<std::ptrdiff_t>(from), Effects().end()};
  }

  // A member of the derived fixture is destroyed before the base's members, which is why TearDown
  // drops the presentation by hand first.
  std::unique_ptr<RecordingScreen> screen;
};

}  // namespace handlers_test
