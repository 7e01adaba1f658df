#pragma once
// A stage of the game's compiled content, kept apart from the scene headers of the tests.
#include <cstdint>
#include <memory>

class BFStageData;

std::shared_ptr<const BFStageData> ScenesContentStage(uint32_t uid);
