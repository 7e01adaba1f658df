/*
 * Counts every engine reachability state except NotReachable as connected.
 */
#include "game/services/network_util.h"

#include "engine/online/network.h"

bool BFNetworkUtil::IsInternetReachable() {
  return engine::Network::Reachability() != engine::InternetReachability::NotReachable;
}
