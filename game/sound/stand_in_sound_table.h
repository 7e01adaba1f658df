#pragma once
// The sound table the game runs on while its table set holds none: every sound id of the stage
// kinds and the music ids, each on a generated stand-in clip ("Sound/Standin/...", made from
// content/audio/recipes.json), a different clip for each family of sound.
#include <cstdint>
#include <memory>

class BFSoundCategory;

class BFStandInSoundTable {
 public:
  // UI one-shots of the lobby screens.
  static constexpr uint32_t ButtonSoundId = 900001;
  static constexpr uint32_t PopupSoundId = 900002;

  static std::shared_ptr<BFSoundCategory> Make();
  // Publishes Make() when no sound table is published; true when it did.
  static bool InstallIfMissing();
};
