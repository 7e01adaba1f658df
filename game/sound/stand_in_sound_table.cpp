/*
 * Builds a sound table from the constant rows below and installs it when no BFSoundCategory is
 * there yet. Make passes each row to Add, which fills a BFSoundData and files it under its id; the
 * group a row stands in decides its channel and volume. All groups end up in one table, so an id
 * has to be unique across effects, music and the two UI sounds. InstallIfMissing leaves an
 * existing table alone, so the place of its call decides which table is used.
 */
#include "game/sound/stand_in_sound_table.h"

#include <string>

#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/sound/ingame_sound_system.h"

namespace {

// One effect. The pointers refer to string literals, so the rows can be constexpr; Add copies both
// into the sound record. There is no loop or volume here, because Make gives effects 1.0 and no
// loop.
struct StandInRow {
  uint32_t id;
  const char* name;
  // Bare clip name without folder. Rows may share one: 190979 and 904195 both play "break".
  const char* clip;
};

// One row per sound id of the stage kinds (kinds that share an id share a row).
constexpr StandInRow kEffects[] = {
    {2050, "Block_Drop01", "drop"},
    {2818, "Block_Combo01", "combo1"},
    {5378, "Block_Combo02", "combo2"},
    {5634, "Block_Combo03", "combo3"},
    {5890, "Block_Combo04", "combo4"},
    {6146, "Block_Combo05", "combo5"},
    {387587, "Block_Combo06", "combo6"},
    {2562, "Block_BombExplosion", "bomb"},
    {3074, "Block_Stripe", "stripe"},
    {167171, "Block_StripeBomb", "stripe_bomb"},
    {3330, "Block_MakeSpecialBlock", "special"},
    {3842, "Block_Destroy", "match"},
    {6658, "Block_FishTargetMoveStart", "fly"},
    {29699, "Block_CandyLightning", "lightning"},
    {190979, "Cell_IceDestroy", "break"},
    {904195, "Cell_GrassDestroy", "break"},
    {28675, "Gimmick_CommonLanding", "land"},
    {7170, "Gimmick_CommonDestroy", "break"},
    {6402, "Gimmick_BrickHit", "hit"},
    {7426, "Gimmick_LinkBrickHit", "hit"},
    {155907, "Gimmick_PresentBrickDestroy", "break"},
    {156163, "Gimmick_RedbrickTargetMoveStart", "fly"},
    {156419, "Gimmick_RedbrickDestroy", "break"},
    {268035, "Gimmick_LadyBugMoveTarget", "fly"},
    {190467, "Gimmick_AddLineDecreaser", "chime"},
    {190723, "Gimmick_DelLineDecreaser", "chime"},
    {263427, "Gimmick_FrogOnGoal", "break"},
    {362755, "Gimmick_HeartRingBoxHit", "hit"},
    {361731, "Gimmick_HeartRingMoveToTarget", "fly"},
    {361987, "Gimmick_MushroomHit", "hit"},
    {363011, "Gimmick_MushroomDestroy", "break"},
    {362243, "Gimmick_ClockDestroy", "break"},
    {362499, "Gimmick_ClockIncTurn", "chime"},
    {364035, "Gimmick_Gingerbread", "hit"},
    {364291, "Gimmick_Firecracker", "hit"},
    {383491, "Gimmick_DuckMoveToMission", "fly"},
    {442371, "Gimmick_MovingMovingwalk", "fly"},
    {442627, "Gimmick_2x2CookieBoxDestroy", "break"},
    {442883, "Gimmick_OvenDestroy", "break"},
    {443395, "Gimmick_OvenHit", "hit"},
    {443139, "Gimmick_ButterFlyDestroy", "break"},
    {608771, "Gimmick_BalloonDestroy", "break"},
    {609027, "Gimmick_BigCandyHit", "hit"},
    {655875, "Gimmick_IceBrickBox2x2Hit", "hit"},
    {656131, "Gimmick_IceBrickBox2x2MoveStart", "fly"},
    {656387, "Gimmick_DonutBoxHit", "hit"},
    {656643, "Gimmick_DonutBoxMoveStart", "fly"},
    {656899, "Gimmick_DonutBoxMoveMission", "fly"},
    {657155, "Gimmick_DrumHit", "hit"},
    {885763, "Gimmick_PuddingHit", "hit"},
    {886275, "Gimmick_CuckooHitOn", "hit"},
    {896771, "Gimmick_SweaterHit", "hit"},
    {896515, "Gimmick_SweaterMove", "fly"},
    {897795, "Gimmick_CarpetBundleDestroy", "break"},
    {898051, "Gimmick_CellCarpetDestroy", "break"},
    {898307, "Gimmick_MirrorHit", "hit"},
    {898563, "Gimmick_MirrorDestroy", "break"},
    {898819, "Gimmick_MirrorChange", "chime"},
    {902403, "Gimmick_RulerMoving", "fly"},
    {902659, "Gimmick_CementDestroy", "break"},
    {903939, "Gimmick_FlowerPotHit", "hit"},
    {904451, "Gimmick_Light3x3Hit", "hit"},
    {906243, "Gimmick_Light3x3Destroy", "break"},
    {905219, "Gimmick_PigHit", "hit"},
    {905475, "Gimmick_GargoyleHit", "hit"},
    {886019, "Mission_MoveToEnd", "fly"},
    {887043, "Mission_MoveToEndForJam", "fly"},
    {263171, "Prop_JellyDestroy", "break"},
    {158467, "Prop_BubbleDestroy", "break"},
    {443907, "Prop_ColorBoxHit", "hit"},
    {608515, "Prop_IceBrickDestroy", "break"},
    {23043, "Common_WinMessage", "clear"},
    {23299, "Common_LoseMessage", "fail"},
    {160515, "Common_Shuffle", "shuffle"},
    {9218, "Common_SwapSuccess", "swap"},
    {3586, "Common_WrongSwap", "wrong"},
    {4866, "Common_QuestAddValue", "collect"},
    {8194, "Common_UseSkill", "skill"},
    {261123, "Common_MergeSuccess", "merge"},
    {195587, "Common_GradePointAddSound01", "grade1"},
    {195843, "Common_GradePointAddSound02", "grade2"},
    {196099, "Common_GradePointAddSound03", "grade3"},
    {426499, "Common_StageStart", "start"},
    {880131, "Common_ReadyForActiveSkill", "skill"},
};

// Like the effect row, but with its own loop flag, since music differs in that.
struct MusicRow {
  uint32_t id;
  const char* name;
  const char* clip;
  bool loop;
};

// Only the lobby row asks for looping. The first two ids come from IngameSoundTable, so these rows
// follow a change there, while the rest are written out.
constexpr MusicRow kMusic[] = {
    {IngameSoundTable::LobbyBGMId, "LobbyBGM", "music_loop", true},
    {IngameSoundTable::BridgeBGMId, "BridgeBGM", "music_bridge", false},
    {1538, "StageBGM01", "music_calm", false},
    {768771, "StageBGM02", "music_stage2", false},
    {769027, "StageBGM03", "music_stage3", false},
    {769283, "StageBGM04", "music_stage4", false},
};

// Every row goes through here, so a field added to all sounds is set in one place. The name is
// taken by value and moved on, which spares a second copy.
void Add(BFSoundCategory& table, uint32_t id, std::string name, SoundChannel channel, const char* clip, float volume,
         bool loop) {
  auto row = std::make_shared<BFSoundData>();
  row->UID = id;
  row->Name = std::move(name);
  row->SoundType = channel;
  // "drop" becomes "Sound/Standin/drop"; no file extension is added.
  row->SoundClip = std::string("Sound/Standin/") + clip;
  row->Volume = volume;
  row->IsLoop = loop;
  table.Datas.Add(id, row);
}

}  // namespace

// Each call builds a fresh table and does not install it; the caller shares in its ownership.
std::shared_ptr<BFSoundCategory> BFStandInSoundTable::Make() {
  auto table = std::make_shared<BFSoundCategory>("SoundCategory");
  for (const StandInRow& r : kEffects) Add(*table, r.id, r.name, SoundChannel::Effect, r.clip, 1.0f, false);
  // Music gets 0.8 where effects and UI sounds get 1.0, so it sits below them.
  for (const MusicRow& r : kMusic) Add(*table, r.id, r.name, SoundChannel::BGM, r.clip, 0.8f, r.loop);
  // These two take their ids from constants, and they alone go to the UI channel.
  Add(*table, ButtonSoundId, "UI_Button", SoundChannel::UI, "button", 1.0f, false);
  Add(*table, PopupSoundId, "UI_Popup", SoundChannel::UI, "popup", 1.0f, false);
  return table;
}

// True only when this call put the table in. The test comes before Make, so nothing is built when
// a table exists.
bool BFStandInSoundTable::InstallIfMissing() {
  if (BFSingleton<BFSoundCategory>::Instance() != nullptr) return false;
  BFSingleton<BFSoundCategory>::SetInstance(Make());
  return true;
}
