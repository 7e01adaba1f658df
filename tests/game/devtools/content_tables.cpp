#include "content_tables.h"

#include "tests/game/board/golden/golden_fixture.h"
// The stages are the in-game scene tests' own, from the same fixture.
#include "tests/game/screens/scenes/content_stage.cpp"

std::shared_ptr<BFAICategory> ContentComputerTable() {
  return std::dynamic_pointer_cast<BFAICategory>(golden_test::Tables()->GetCategory("AICategory"));
}
