#pragma once
// The board's cell atlas "Atlas/IngameAtlas2": the sprites of the recipe "Atlas/Ingame/Cells"
// and the corner tiles of every overlay and border decoration. A corner tile shows the quarter
// of each of its four cells that has the feature, edged where the feature ends, so adjacent
// corners join into one outline; each feature has its own fill pattern, so the features read
// apart without their colours.
#include <memory>

namespace engine {
class Atlas;
}

namespace BFBoardAtlas {

// Builds and registers the atlas on first use (per engine); null when the recipe is broken.
std::shared_ptr<engine::Atlas> Ensure();
// Puts the block sprites under the three atlas paths the block rules choose between (one stand-in
// sheet holds every block sprite); idempotent per engine.
void EnsureBlockAtlases();

}  // namespace BFBoardAtlas
