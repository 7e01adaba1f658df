#pragma once
// The lobby's object templates (frame, Home screen, left bar), registered with the running
// engine the first time a lobby is entered.
class BFLobbyTemplates {
 public:
  static void RegisterAll();
  // Registers them unless the running engine already has them.
  static void EnsureRegistered();
};
