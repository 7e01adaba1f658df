#pragma once
// The game's compiled content for tests whose other headers cannot sit beside the table headers
// (the loading screen stand-in of the scene tests repeats an enumeration of the tables).
#include <cstdint>
#include <memory>

class BFAICategory;
class BFItemCategory;
class BFSkillCategory;
class BFStageCategory;
class BFStageData;

// A stage of the compiled set; null (and a failure) when it is missing.
std::shared_ptr<const BFStageData> CompiledContentStage(uint32_t uid);

// Publishes a field list whose levels 1 .. levels (fields 701 ..) all play the content stage,
// and a stage table holding it; the last level is the game's last.
void PublishContentStageAtLevels(uint32_t uid, int32_t levels);

// The computer player's table of the same set.
std::shared_ptr<BFAICategory> ContentComputerTable();

// The item, skill and stage tables of the same set.
std::shared_ptr<BFItemCategory> ContentItemTable();
std::shared_ptr<BFSkillCategory> ContentSkillTable();
std::shared_ptr<BFStageCategory> ContentStageTable();
