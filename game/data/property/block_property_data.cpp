/*
 * Creates the block tuning asset's object and answers from it: clip names by state, frog jump
 * times and animal flight times. The times are worked out from the tuning fields on each call, so
 * a changed field takes effect at once.
 */
#include "game/data/property/block_property_data.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/resources.h"
#include "game/core/object_util.h"
#include "game/data/property/game_property_data.h"

namespace {

// Indexed by the state's numeric value, so the order must follow the enum: MakeSpecialBlock is 2
// and sits at index 2.
constexpr std::array<std::string_view, 18> kStateClipNames = {
    "",      "PossibleSwap", "MakeSpecialBlock", "Emotion",   "Damage",    "Execute", "MoveShort", "MoveLong", "Hit01",
    "Hit02", "Hit03",        "HitIdle01",        "HitIdle02", "HitIdle03", "Show",    "Hide",      "ShowIdle", "",
};

}  // namespace

engine::GameObject* BFBlockPropertyData::Create() {
  return BFObjectUtil::Instantiate(engine::Resources::Load(kTemplatePath));
}

std::string_view BFBlockPropertyData::GetStateClipName(BFBlockObjectStateType state) {
  auto value = static_cast<std::int32_t>(state);
  if (value < 0 || static_cast<std::size_t>(value) >= kStateClipNames.size()) return {};
  return kStateClipNames[static_cast<std::size_t>(value)];
}

void BFBlockPropertyData::CopyFrom(const BFBlockPropertyData& source) {
  if (&source == this) return;
#define BF_X(type, name, def) name = source.name;
  BF_BLOCK_PROPERTY_FIELDS(BF_X)
#undef BF_X
}

float BFBlockPropertyData::GetFrogJumpTime(float clipLength, std::int32_t jumpCount, std::int32_t jumpIndex) const {
  float jumpsToCome = static_cast<float>(std::max(0, jumpCount - 1 - jumpIndex));
  float time = clipLength / std::pow(m_FrogSpeedFactorPerJump, jumpsToCome);
  return std::min(time, m_FrogMaxJumpSpeed);
}

float BFBlockPropertyData::GetAnimalMoveTime(float distance) const {
  return BFGamePropertyData::GetFlightTime(m_AnimalMoveMinSec, m_AnimalMoveStandardDistance, m_AnimalMoveDirectionTime,
                                           distance);
}
