#pragma once
// Starts the online services the app chose and hands their answers over once per frame on the
// main thread: the backend hub, purchases and the social platform (the advert manager steps
// itself as a component).
#include <filesystem>

#include "engine/core/game_object.h"

class BFOnlineServicesTicker : public engine::Cloneable<BFOnlineServicesTicker> {
 public:
  // Installs the local stand-ins over `dataFolder` (empty: the data folder), starts analytics,
  // attribution, adverts and the social platform, and keeps a ticker across scene loads.
  static void StartLocal(const std::filesystem::path& dataFolder = {});

  void Update() override;
};
