#pragma once
// A stage of the game's compiled content, for tests whose other headers cannot sit beside the
// table headers (the loading screen stand-in repeats an enumeration of the tables).
#include <cstdint>
#include <memory>

class BFStageData;

std::shared_ptr<const BFStageData> IngameContentStage(uint32_t uid);
