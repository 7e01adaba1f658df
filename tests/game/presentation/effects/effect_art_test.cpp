#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/forming_effects.h"

#include <gtest/gtest.h>

#include <string>

TEST(EffectArt, BlockPictureNamesByColourAndShape) {
  struct Case {
    BlockColor colour;
    const char* shape;
    const char* name;
  };
  const Case cases[] = {
      {BlockColor::Red, "normal", "block_red_normal"},
      {BlockColor::Sky, "normal", "block_blue_normal"},
      {BlockColor::Purple, "line", "block_purple_line"},
      {BlockColor::Orange, "line_v", "block_orange_line"},
      {BlockColor::Yellow, "bomb", "block_yellow_bomb"},
      {BlockColor::Green, "normal", "block_green_normal"},
      {BlockColor::Joker, "normal", ""},
      {BlockColor::None, "bomb", ""},
      {BlockColor::Red, "square", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.colour) << " " << c.shape);
    EXPECT_EQ(EffectBlockSpriteName(c.colour, c.shape), c.name);
  }
}

// Effects ask for a name every time they start, many a frame: the name is made once and handed
// out again, not built per call.
TEST(EffectArt, ANameIsTheSameStringEveryCall) {
  const std::string& first = EffectBlockSpriteName(BlockColor::Purple, "normal");
  EXPECT_EQ(&first, &EffectBlockSpriteName(BlockColor::Purple));
  EXPECT_EQ(&EffectBlockSpriteName(BlockColor::Orange, "line"), &EffectBlockSpriteName(BlockColor::Orange, "line_v"));
  EXPECT_EQ(&EffectKindSpriteName(BlockColor::Green, BlockKind::StripeY),
            &EffectBlockSpriteName(BlockColor::Green, "line"));
  EXPECT_EQ(&EffectKindSpriteName(BlockColor::Yellow, BlockKind::CandyBomb),
            &EffectBlockSpriteName(BlockColor::Yellow, "bomb"));
}
