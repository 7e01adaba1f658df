#pragma once
// The reminders' schedule from the running game: what it depends on read from the player state,
// the saved account and the tables, and the push option from the option manager.
#include <optional>

#include "game/services/local_notification.h"

// Nothing while the tables, the player state or the player's login are missing: the schedule of
// an earlier background phase then stays.
std::optional<BFNotificationFacts> BFReadNotificationFacts();

// When the app goes to the background or quits: the schedule rebuilt from the game (the push
// option defaults to on when no option manager is published).
void BFRescheduleNotificationsFromGame();
// When the app comes back: what was scheduled goes, and the shown reminders with it.
void BFCancelNotificationsOnReturn();
