#pragma once
// The game's compiled content for the clicker's tests, kept apart from the scene headers: the
// scenes tests' stages and the computer player's table of the same set.
#include <cstdint>
#include <memory>

class BFAICategory;
class BFStageData;

std::shared_ptr<const BFStageData> ScenesContentStage(uint32_t uid);
std::shared_ptr<BFAICategory> ContentComputerTable();
