/*
 * Maps colour indexes, block colours and block kinds to the codes the resolver needs, through
 * plain switches that keep no state and answer None for a value outside their cases.
 */
#include "game/board/resolve/resolve_codes.h"

BlockColor BFResolveCodes::IndexToColor(int32_t index) {
  switch (index) {
    case 1: return BlockColor::Red;
    case 2: return BlockColor::Green;
    case 4: return BlockColor::Yellow;
    case 5: return BlockColor::Sky;
    default: return BlockColor::None;
  }
}

BFQuestComplementType BFResolveCodes::QuestTypeForColor(BlockColor colour) {
  switch (colour) {
    case BlockColor::Red: return BFQuestComplementType::CollectRed;
    case BlockColor::Green: return BFQuestComplementType::CollectGreen;
    case BlockColor::Purple: return BFQuestComplementType::CollectPurple;
    case BlockColor::Yellow: return BFQuestComplementType::CollectYellow;
    case BlockColor::Sky: return BFQuestComplementType::CollectSky;
    case BlockColor::Orange: return BFQuestComplementType::CollectOrange;
    // Colours without a collect quest, such as Joker or Gimmick, end here, so a caller has to take
    // None as no quest to count.
    default: return BFQuestComplementType::None;
  }
}

BFQuestComplementType BFResolveCodes::QuestTypeForSpecial(BlockKind kind) {
  switch (kind) {
    case BlockKind::Fish: return BFQuestComplementType::FishMakeCount;
    // Both directions share one quest type, so a StripeX and a StripeY ask for the same count.
    case BlockKind::StripeX:
    case BlockKind::StripeY: return BFQuestComplementType::StripeMakeCount;
    case BlockKind::CandyBomb: return BFQuestComplementType::CandyBombMakeCount;
    case BlockKind::CandyRainbow: return BFQuestComplementType::CandyRainbowMakeCount;
    default: return BFQuestComplementType::None;
  }
}
