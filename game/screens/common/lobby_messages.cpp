// Compiles the header beside the full payload enums, so a forward declaration that no longer
// matches its enum fails here.
#include "game/screens/common/lobby_messages.h"

#include "game/data/content_records.h"
#include "game/data/tutorial_records.h"
