/*
 * Hands the uid straight to the golden fixture's stage lookup.
 */
#include "content_stage.h"

#include "tests/game/board/golden/golden_fixture.h"

std::shared_ptr<const BFStageData> ScenesContentStage(uint32_t uid) { return golden_test::ContentStage(uid); }
