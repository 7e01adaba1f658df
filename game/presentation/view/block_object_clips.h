#pragma once
// The clips of the gimmick visuals that the board's handlers time themselves by (the heart-ring
// box's opening and hit, the sweater's mouse run, the frog's jump, the rabbit box's hit) and the
// shake of every gimmick that takes hits, one per hit level. The stand-in visuals are built in
// code, so their clips are too: short moves of scale and turn that end where they began, each
// named by its state.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace BFBlockObjectClips {

// Adds an animation with the clips of that visual type to the visual's object; nothing for a
// type without clips.
void AddTo(engine::GameObject& visual, int32_t type);

}  // namespace BFBlockObjectClips
