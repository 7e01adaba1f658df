/*
 * Turns sound kinds into ids and plays them with a minimum gap per id, holds delayed sounds until
 * they are due, and chooses the music tracks. Initialize must run before PlaySound accepts
 * anything, and Update has to be called regularly for delayed sounds to come out. Music runs
 * through one shared player that Create makes. The resume and continue calls act only when that
 * player has stopped, so they too need regular calls, and they put the bridge track between other
 * tracks.
 */
#include "game/presentation/sound/ingame_sound_system.h"

#include <iterator>

#include "engine/core/ref.h"
#include "engine/core/shared_random.h"
#include "game/core/app_environment.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/presentation/sound/sound_player.h"

namespace {

// Indexed by kind minus 1, in the same order as kNames. Some ids occur twice: kinds 9 and 10 both
// use 3074, and kinds 13 and 15 both use 3842. Such kinds share one entry in the sound system, so
// playing one also holds back the other.
constexpr uint32_t kSoundIds[] = {
    2050,   2818,   5378,   5634,   5890,   6146,   387587, 2562,   3074,   3074,   167171, 3330,   3842,
    6658,   3842,   29699,  190979, 904195, 28675,  7170,   6402,   7426,   155907, 156163, 156419, 268035,
    268035, 190467, 190723, 263427, 362755, 361731, 361987, 363011, 362243, 362499, 364035, 364291, 383491,
    442371, 442627, 442883, 443395, 443139, 608771, 609027, 655875, 656131, 656387, 656643, 656899, 657155,
    885763, 886275, 263427, 896771, 896515, 897795, 898051, 898307, 898563, 898819, 902403, 902659, 903939,
    904451, 906243, 905219, 905475, 886019, 887043, 7426,   263171, 158467, 443907, 608515, 23043,  23299,
    160515, 9218,   3586,   3586,   4866,   8194,   261123, 195587, 195843, 196099, 426499, 880131};
// The order must match kSoundIds position by position, since both tables are read with the same
// index.
constexpr std::string_view kNames[] = {"Block_Drop01",
                                       "Block_Combo01",
                                       "Block_Combo02",
                                       "Block_Combo03",
                                       "Block_Combo04",
                                       "Block_Combo05",
                                       "Block_Combo06",
                                       "Block_BombExplosion",
                                       "Block_Stripe",
                                       "Block_Diagonal",
                                       "Block_StripeBomb",
                                       "Block_MakeSpecialBlock",
                                       "Block_Destroy",
                                       "Block_FishTargetMoveStart",
                                       "Block_FishTargetMoveEnd",
                                       "Block_CandyLightning",
                                       "Cell_IceDestroy",
                                       "Cell_GrassDestroy",
                                       "Gimmick_CommonLanding",
                                       "Gimmick_CommonDestroy",
                                       "Gimmick_BrickHit",
                                       "Gimmick_LinkBrickHit",
                                       "Gimmick_PresentBrickDestroy",
                                       "Gimmick_RedbrickTargetMoveStart",
                                       "Gimmick_RedbrickDestroy",
                                       "Gimmick_LadyBugMoveTarget",
                                       "Gimmick_FireFlyMoveTarget",
                                       "Gimmick_AddLineDecreaser",
                                       "Gimmick_DelLineDecreaser",
                                       "Gimmick_FrogOnGoal",
                                       "Gimmick_HeartRingBoxHit",
                                       "Gimmick_HeartRingMoveToTarget",
                                       "Gimmick_MushroomHit",
                                       "Gimmick_MushroomDestroy",
                                       "Gimmick_ClockDestroy",
                                       "Gimmick_ClockIncTurn",
                                       "Gimmick_Gingerbread",
                                       "Gimmick_Firecracker",
                                       "Gimmick_DuckMoveToMission",
                                       "Gimmick_MovingMovingwalk",
                                       "Gimmick_2x2CookieBoxDestroy",
                                       "Gimmick_OvenDestroy",
                                       "Gimmick_OvenHit",
                                       "Gimmick_ButterFlyDestroy",
                                       "Gimmick_BalloonDestroy",
                                       "Gimmick_BigCandyHit",
                                       "Gimmick_IceBrickBox2x2Hit",
                                       "Gimmick_IceBrickBox2x2MoveStart",
                                       "Gimmick_DonutBoxHit",
                                       "Gimmick_DonutBoxMoveStart",
                                       "Gimmick_DonutBoxMoveMission",
                                       "Gimmick_DrumHit",
                                       "Gimmick_PuddingHit",
                                       "Gimmick_CuckooHitOn",
                                       "Gimmick_CuckooDestroy",
                                       "Gimmick_SweaterHit",
                                       "Gimmick_SweaterMove",
                                       "Gimmick_CarpetBundleDestroy",
                                       "Gimmick_CellCarpetDestroy",
                                       "Gimmick_MirrorHit",
                                       "Gimmick_MirrorDestroy",
                                       "Gimmick_MirrorChange",
                                       "Gimmick_RulerMoving",
                                       "Gimmick_CementDestroy",
                                       "Gimmick_FlowerPotHit",
                                       "Gimmick_Light3x3Hit",
                                       "Gimmick_Light3x3Destroy",
                                       "Gimmick_PigHit",
                                       "Gimmick_GargoyleHit",
                                       "Mission_MoveToEnd",
                                       "Mission_MoveToEndForJam",
                                       "Prop_SpiderDestroy",
                                       "Prop_JellyDestroy",
                                       "Prop_BubbleDestroy",
                                       "Prop_ColorBoxHit",
                                       "Prop_IceBrickDestroy",
                                       "Common_WinMessage",
                                       "Common_LoseMessage",
                                       "Common_Shuffle",
                                       "Common_SwapSuccess",
                                       "Common_WrongSwap",
                                       "Common_WrongSelectBlock",
                                       "Common_QuestAddValue",
                                       "Common_UseSkill",
                                       "Common_MergeSuccess",
                                       "Common_GradePointAddSound01",
                                       "Common_GradePointAddSound02",
                                       "Common_GradePointAddSound03",
                                       "Common_StageStart",
                                       "Common_ReadyForActiveSkill"};
// Catches a table that is too long or too short, but not entries in the wrong order. The count of
// 90 is also written out in GetSoundId, Name and Initialize, which must change along with it.
static_assert(std::size(kSoundIds) == 90 && std::size(kNames) == 90);

// The reference is a function-local static, so it is constructed on first use and does not depend
// on the initialization order of other globals.
engine::Ref<BFSoundBGMPlayer>& MusicPlayer() {
  static engine::Ref<BFSoundBGMPlayer> player;
  return player;
}

}  // namespace

// Kinds start at 1, so 1 reads index 0 and gives 2050, and 90 reads index 89 and gives 880131.
// Anything outside that range, such as 0 or 91, gives 0, which stands for no sound.
uint32_t IngameSoundTable::GetSoundId(IngameSoundKind kind) {
  const auto k = static_cast<int32_t>(kind);
  return k >= 1 && k <= 90 ? kSoundIds[k - 1] : 0;
}

// Uses the same range check as GetSoundId and gives an empty view outside it. The views point at
// string literals, so callers may keep them.
std::string_view IngameSoundTable::Name(IngameSoundKind kind) {
  const auto k = static_cast<int32_t>(kind);
  return k >= 1 && k <= 90 ? kNames[k - 1] : std::string_view();
}

// Can be called again for a new stage: the effect player is kept if there is one, while the
// spacing entries are rebuilt and pending delayed sounds are dropped.
bool BFIngameSoundSystem::Initialize() {
  if (m_Player == nullptr) {
    m_Player = GetGameObject()->AddComponent<BFSoundMultiEffectPlayer>();
    m_Player->Caching();
  }
  m_Player->IsForcePlay = true;
  m_Entries.clear();
  m_Entries.reserve(64);
  // Starting every entry at now keeps the stage's first instants quiet.
  const float now = BFTimeUtil::GameTime();
  for (int32_t k = 1; k <= 90; ++k) {
    const uint32_t id = IngameSoundTable::GetSoundId(static_cast<IngameSoundKind>(k));
    // Entries are keyed by sound id, not by kind, so the second kind with the same id is skipped
    // and the 90 kinds yield 84 entries. Each starts with overlap off, which makes the spacing
    // check in PlaySound apply to it.
    if (id != 0 && !m_Entries.count(id)) m_Entries.emplace(id, IngameSoundEntry{false, id, now});
  }
  m_Initialized = true;
  m_Delayed.clear();
  m_Delayed.reserve(16);
  return true;
}

// Drops the pending delayed sounds as well, so none of them can come out later. PlaySound returns
// false until Initialize has run again.
void BFIngameSoundSystem::Release() {
  m_Player = nullptr;
  m_Entries.clear();
  m_Delayed.clear();
  m_Initialized = false;
}

// Returns true only if the sound was passed on to be played. False covers an uninitialized system,
// the None and MaxCount kinds, disabled sound, an id without an entry and a repeat that comes too
// soon.
bool BFIngameSoundSystem::PlaySound(IngameSoundKind kind) {
  if (!m_Initialized || kind == IngameSoundKind::None || kind == IngameSoundKind::MaxCount || SoundDisabled())
    return false;
  auto it = m_Entries.find(IngameSoundTable::GetSoundId(kind));
  if (it == m_Entries.end()) return false;
  IngameSoundEntry& entry = it->second;
  const float now = BFTimeUtil::GameTime();
  // A gap exactly equal to the spacing is still refused. Refused calls do not move LastPlayTime,
  // so a steady stream of requests cannot silence a sound: with a spacing of 0.05 and a play at
  // 10.00, a request at 10.04 is dropped and one at 10.06 plays.
  if (!entry.AllowOverlap && now - entry.LastPlayTime <= SpacingSeconds()) return false;
  entry.LastPlayTime = now;
  PlaySoundId(entry.SoundID);
  return true;
}

// Plays by id without the disabled check or the spacing that PlaySound applies, and leaves
// LastPlayTime alone. Without a player it does nothing.
void BFIngameSoundSystem::PlaySoundId(uint32_t soundId) {
  if (m_Player == nullptr) return;
  m_Player->SetSoundID(soundId);
  m_Player->Play(false);
}

// A delay of zero or less plays at once; a longer one is queued with its elapsed time at 0 and
// counted up by Update.
void BFIngameSoundSystem::PlaySoundId(uint32_t soundId, float delay) {
  if (delay <= 0.0f) {
    PlaySoundId(soundId);
    return;
  }
  m_Delayed.push_back({soundId, delay, 0.0f});
}

// Sounds that fall due in the same call play in the order they were queued, because the list is
// walked from the front and erasing keeps its order.
void BFIngameSoundSystem::Update() {
  const float dt = BFTimeUtil::DeltaTime();
  for (size_t i = 0; i < m_Delayed.size();) {
    DelayedIngameSound& d = m_Delayed[i];
    d.Elapsed += dt;
    // The delay is rounded up to a whole update: with a delay of 0.05 and steps of 0.02 the
    // elapsed time goes 0.02, 0.04, 0.06, and the sound plays on the third.
    if (d.Elapsed >= d.Delay) {
      // The id is copied first because erasing invalidates the reference d. The index stays put
      // after an erase, as the next sound has moved into this slot.
      const uint32_t id = d.SoundID;
      m_Delayed.erase(m_Delayed.begin() + static_cast<std::ptrdiff_t>(i));
      PlaySoundId(id);
    } else {
      ++i;
    }
  }
}

// Music ------------------------------------------------------------------------------------

void BFBGMPlayerSet::Create() {
  // A second call keeps the existing player, so there is no second music object. The object is
  // marked to survive scene loads, which lets the music carry on from one scene to the next.
  if (MusicPlayer()) return;
  engine::GameObject* object = engine::GameObject::Create("BGMPlayer");
  engine::Object::DontDestroyOnLoad(object);
  MusicPlayer() = engine::Ref<BFSoundBGMPlayer>(object->AddComponent<BFSoundBGMPlayer>());
}

// After this Player() returns null, and Play, ResumeIfStopped, PlayStageMusic and
// ContinueStageMusic return early until Create is called again.
void BFBGMPlayerSet::Release() { MusicPlayer() = {}; }

BFSoundBGMPlayer* BFBGMPlayerSet::Player() { return MusicPlayer().Get(); }

void BFBGMPlayerSet::Play(uint32_t soundId) {
  BFSoundBGMPlayer* p = Player();
  if (p == nullptr) return;
  p->SetSoundID(soundId);
  p->Play(true);
}

// Alternates the lobby track with the bridge: if the bridge was the last id set, the lobby track
// follows, and after any other id the bridge does. Nothing changes while the app is paused or a
// track is still playing.
void BFBGMPlayerSet::ResumeIfStopped() {
  BFSoundBGMPlayer* p = Player();
  if (p == nullptr || BFAppEnvironment::IsPaused || p->IsPlaying()) return;
  if (p->SoundID() == IngameSoundTable::BridgeBGMId) {
    Play(IngameSoundTable::LobbyBGMId);
  } else {
    p->SetSoundID(IngameSoundTable::BridgeBGMId);
    p->Play(false);
  }
}

void BFBGMPlayerSet::PlayStageMusic() {
  BFSoundBGMPlayer* p = Player();
  if (p == nullptr) return;
  // Setting the bridge id without playing it makes NextStageTrackId choose a real stage track, so
  // a stage does not open with the bridge.
  p->SetSoundID(IngameSoundTable::BridgeBGMId);
  PlayNextStageTrack();
}

// Moves on only when the current track has ended by itself; during a pause the player may be
// silent without being finished, so the pause is checked as well.
void BFBGMPlayerSet::ContinueStageMusic() {
  BFSoundBGMPlayer* p = Player();
  if (p == nullptr || BFAppEnvironment::IsPaused || p->IsPlaying()) return;
  PlayNextStageTrack();
}

// Does not check for a missing player, so callers must have done so. The next id has to be worked
// out before SetSoundID, because the choice depends on the id still set in the player.
void BFBGMPlayerSet::PlayNextStageTrack() {
  BFSoundBGMPlayer* p = Player();
  const uint32_t id = NextStageTrackId();
  p->SetSoundID(id);
  // The bridge is not remembered, so RandomPick still knows which stage track came before it and
  // can avoid repeating it.
  if (id != IngameSoundTable::BridgeBGMId) s_LastStageTrack = id;
  p->Play(false);
}

// The first call gives the fixed opening track; after that the bridge and random picks take turns:
// first, bridge, random, bridge, random. These methods do not reset the remembered track, so a
// later stage opens with a random pick instead of the fixed one.
uint32_t BFBGMPlayerSet::NextStageTrackId() {
  if (s_LastStageTrack == 0) return IngameSoundTable::FirstStageBGMId;
  if (Player()->SoundID() == IngameSoundTable::BridgeBGMId) return RandomPick();
  return IngameSoundTable::BridgeBGMId;
}

// Picks among the stage tracks other than the last one played, so the same track is not heard on
// both sides of a bridge. StageBGMIds must hold at least one other id, or there is nothing to
// choose from.
uint32_t BFBGMPlayerSet::RandomPick() {
  std::vector<uint32_t> candidates;
  for (uint32_t id : IngameSoundTable::StageBGMIds)
    if (id != s_LastStageTrack) candidates.push_back(id);
  // The index is used without clamping, so Range has to exclude its upper bound: three candidates
  // must give 0, 1 or 2.
  const int index = engine::SharedRandom::Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(index)];
}
