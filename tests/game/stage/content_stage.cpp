/*
 * Forwards the uid to the golden fixture's stage lookup.
 */
#include "content_stage.h"

#include "game/board/golden/golden_fixture.h"

std::shared_ptr<const BFStageData> IngameContentStage(uint32_t uid) { return golden_test::ContentStage(uid); }
