#pragma once
// The player's two sound switches: applied to the sound manager at boot, and flipped by the
// Setting tab and the pause popup, which store the new flag beside the other one unchanged.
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
};
