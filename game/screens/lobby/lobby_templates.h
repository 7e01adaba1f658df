#pragma once
// The lobby's object templates (frame, tab screens, rows), registered with the running engine the
// first time a lobby is entered. Their trees are files under "ui/lobby/"; the code adds behaviour.
#include <string_view>

#include "engine/core/game_object.h"

class BFLobbyTemplates {
 public:
  static void RegisterAll();
  // Registers them unless the running engine already has them.
  static void EnsureRegistered();
  // The components the lobby's files name besides the toolkit's; idempotent.
  static void RegisterComponents();

  // The object at `path` under a built template's root; a missing one is logged against `file`
  // (a broken file must not crash the lobby) and read as null.
  static engine::GameObject* Part(engine::GameObject& root, std::string_view path, std::string_view file);
  template <class T>
  static T* PartComponent(engine::GameObject& root, std::string_view path, std::string_view file) {
    engine::GameObject* part = Part(root, path, file);
    return part ? part->template GetComponent<T>() : nullptr;
  }
};
