#pragma once
// The code tables the resolver reads: the colour of a 3 by 3 light's colour index and the quest
// types counted by destroyed colours and made specials.
#include "game/board/model/board_types.h"
#include "game/data/content_records.h"

class BFResolveCodes {
 public:
  // 1 Red, 2 Green, 4 Yellow, 5 Sky; every other index (3 included) names no colour.
  static BlockColor IndexToColor(int32_t index);
  // Red .. Orange give CollectRed .. CollectOrange (in the order Red, Green, Purple, Yellow,
  // Sky, Orange); every other colour None.
  static BFQuestComplementType QuestTypeForColor(BlockColor colour);
  // The make-count quest of a special kind; None for Diagonal, CandyBombExt and the rest.
  static BFQuestComplementType QuestTypeForSpecial(BlockKind kind);
};
