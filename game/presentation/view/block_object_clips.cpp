/*
 * Builds small animation clips from table rows and puts them on a visual's object. AddTo walks the
 * rows made for one type, then the shared hit rows if the type is in the shaken list. Both passes
 * feed one lambda, which turns a row into a three-key curve and registers the clip under its
 * state's name.
 */
#include "game/presentation/view/block_object_clips.h"

#include "engine/core/game_object.h"
#include "engine/motion/animation.h"
#include "game/presentation/view/ui_block_object.h"

#include <memory>
#include <vector>

namespace {

struct ClipSpec {
  BlockType Type;
  BlockAnimState State;
  float Length;
  engine::ClipProperty Property;
  // The peak of the move, reached half-way; the clip starts and ends at `rest`.
  float Peak;
  float Rest;
};

using P = engine::ClipProperty;
using S = BlockAnimState;
// A type may have several rows, each with its own state, since the state gives the clip its name.
const ClipSpec kClips[] = {
    {BlockType::HeartRingBox, S::Execute, 0.4f, P::ScaleX, 1.25f, 1.0f},
    {BlockType::HeartRingBox, S::Damage, 0.25f, P::EulerZ, 10.0f, 0.0f},
    {BlockType::Sweater, S::MoveShort, 0.3f, P::ScaleY, 0.9f, 1.0f},
    {BlockType::Sweater, S::MoveLong, 0.2f, P::ScaleY, 1.08f, 1.0f},
    {BlockType::Frog, S::MoveShort, 0.35f, P::ScaleY, 1.2f, 1.0f},
    {BlockType::Frog, S::MoveLong, 0.25f, P::ScaleX, 1.12f, 1.0f},
    {BlockType::RabbitCandyBox, S::Damage, 0.25f, P::EulerZ, 8.0f, 0.0f},
};

// Gimmicks that take hits shake on each one, harder at each level of damage.
const BlockType kHitShaken[] = {
    BlockType::Brick,          BlockType::LinkBrick,    BlockType::Chocolate,      BlockType::Mushroom,
    BlockType::Oven,           BlockType::Gingerbread,  BlockType::Clock,          BlockType::CookieBox2x2,
    BlockType::IceBrickBox2x2, BlockType::BigCandy2x2,  BlockType::Harp,           BlockType::Mirror,
    BlockType::Gargoyle,       BlockType::Pig,          BlockType::Light3x3,       BlockType::Flowerpot,
    BlockType::Frog,           BlockType::HeartRingBox, BlockType::RabbitCandyBox,
};
// The type here is not read: AddTo gives all three rows to any type in kHitShaken, so HeartRingBox
// ends up with five clips and Sweater, which is not listed, with two.
const ClipSpec kHitClips[] = {
    {BlockType::None, S::Hit01, 0.2f, P::EulerZ, 6.0f, 0.0f},
    {BlockType::None, S::Hit02, 0.2f, P::EulerZ, 9.0f, 0.0f},
    {BlockType::None, S::Hit03, 0.2f, P::EulerZ, 12.0f, 0.0f},
};

bool Is(int32_t type, BlockType t) { return type == static_cast<int32_t>(t); }

bool IsHitShaken(int32_t type) {
  for (BlockType t : kHitShaken)
    if (Is(type, t)) return true;
  return false;
}

}  // namespace

void BFBlockObjectClips::AddTo(engine::GameObject& visual, int32_t type) {
  engine::Animation* anim = nullptr;
  auto add = [&](const ClipSpec& c) {
    // The component is made with the first clip, so a type without rows gets none.
    if (anim == nullptr) {
      anim = visual.AddComponent<engine::Animation>();
      anim->SetPlayAutomatically(false);
    }
    // For HeartRingBox's Execute the keys are 1.0 at 0, 1.25 at 0.2 and 1.0 at 0.4.
    const float half = c.Length / 2.0f;
    engine::ClipCurve curve{
        "", c.Property, engine::AnimationCurve({{0, c.Rest, 0, 0}, {half, c.Peak, 0, 0}, {c.Length, c.Rest, 0, 0}})};
    const std::string name(BlockAnimStateClipName(c.State));
    anim->AddClip(std::make_shared<engine::AnimationClip>(name, c.Length, engine::WrapMode::Once,
                                                          std::vector<engine::ClipCurve>{curve},
                                                          std::vector<engine::AnimationEvent>{}),
                  name);
  };
  for (const ClipSpec& c : kClips)
    if (Is(type, c.Type)) add(c);
  if (IsHitShaken(type))
    for (const ClipSpec& c : kHitClips) add(c);
}
