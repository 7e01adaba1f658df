#pragma once
// A stage of the game's compiled content, kept apart from the scene headers of the tests.
#include <cstdint>
#include <memory>

class BFStageData;

std::shared_ptr<const BFStageData> ScenesContentStage(uint32_t uid);

// Publishes a field list whose levels 1 .. levels (fields 701 ..) all play the content stage,
// and a stage table holding it; the last level is the game's last.
void PublishContentStageAtLevels(uint32_t uid, int32_t levels);
