#pragma once
// Starts the online services the app chose and hands their answers over once per frame on the
// main thread: the backend hub, purchases, the store version check and the social platform (the
// advert manager steps itself as a component).
#include <filesystem>

#include "engine/core/game_object.h"
#include "game/services/store_version_check.h"

class BFOnlineServicesTicker : public engine::Cloneable<BFOnlineServicesTicker> {
 public:
  // Installs the local stand-ins over `dataFolder` (empty: the data folder), starts analytics,
  // attribution, adverts and the social platform, and keeps a ticker across scene loads.
  static void StartLocal(const std::filesystem::path& dataFolder = {});

  void Update() override;
  void OnDestroy() override;
  BFStoreVersionCheck& VersionCheck() { return m_VersionCheck; }

 private:
  BFStoreVersionCheck m_VersionCheck;
  bool m_UpdateReported = false;
};
