#pragma once
// What the board asks of the rest of the game: the records this device keeps for stage play,
// the player's daily quests and the analytics. The board sits below the player data and the
// services, so stage play hands it an implementation through the play state; without one the
// board keeps no records, counts no quests and reports nothing.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

enum class BFQuestComplementType : int32_t;

// The alternative seeds of one stage map already played here, so each is played once before
// any repeats.
struct BFUsedSeeds {
  uint32_t StageMapUID = 0;
  std::vector<int32_t> Seeds;
};

// One daily quest as the board counts it.
struct BFBoardQuest {
  // The quest's progress when the stage started.
  int32_t StartValue = 0;
  int32_t CompleteValue = 0;
  // What the quest counter shows for this quest.
  uint32_t DisplayValue = 0;
};

class IBFBoardServices {
 public:
  using EventParams = std::map<std::string, std::string>;

  virtual ~IBFBoardServices() = default;

  virtual void LogEvent(const std::string& name, const EventParams& params) = 0;

  // Nothing when this device keeps no such record.
  virtual std::optional<BFUsedSeeds> LoadUsedSeeds() = 0;
  // Stored at once.
  virtual void SaveUsedSeeds(const BFUsedSeeds& seeds) = 0;

  // Whether the explanation of a special-block merge was shown (one flag for merges with a
  // rainbow candy, one for the others); setting it is stored at once.
  virtual bool IsMergeExplained(bool rainbow) = 0;
  virtual void SetMergeExplained(bool rainbow, bool value) = 0;

  // The running quest that counts this, not yet done; nothing when quests do not run.
  virtual std::optional<BFBoardQuest> FindActiveQuest(BFQuestComplementType type) const = 0;
};
