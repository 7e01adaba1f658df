#pragma once
// The player's sound options: two switches and two volumes, all kept in the option record and
// applied to the sound manager at boot. The switches are flipped by the Setting tab and the pause
// popup; every setter stores its value beside the others unchanged.
class BFOptionManager;
class BFSoundManager;
struct BFSoundOptionData;

class BFSoundOptions {
 public:
  static void Apply(const BFSoundOptionData& record, BFSoundManager& manager);
  // Loads the options and applies them to the sound manager, if there is one.
  static void LoadAndApply(BFOptionManager& options);
  static void SetMusicMuted(BFOptionManager& options, bool muted);
  static void SetEffectsMuted(BFOptionManager& options, bool muted);
  // Clamped to [0, 1] and applied to the sound manager; a value that is not a number keeps the
  // stored one.
  static void SetMusicVolume(BFOptionManager& options, float volume);
  static void SetEffectsVolume(BFOptionManager& options, float volume);
  // What the music and the effects play at: 0 while muted, else the stored volume.
  static float MusicVolume(const BFSoundOptionData& record);
  static float EffectsVolume(const BFSoundOptionData& record);
};
