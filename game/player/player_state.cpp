/*
 * Keeps the player's modules in one list and passes each lifecycle step along it. Reset empties
 * them and then refills those backed by tables, so both halves belong together.
 */
#include "game/player/player_state.h"

#include "game/player/player_modules.h"
#include "game/player/quest_progress.h"

BFPlayerState::BFPlayerState() { Init(); }

BFPlayerState::~BFPlayerState() = default;

void BFPlayerState::Init() {
  // The order here is the order in which the loops below visit the modules.
  AddModule<BFSessionModule>();
  AddModule<BFEquipWeaponModule>();
  AddModule<BFHeartWalletModule>();
  AddModule<BFItemModule>();
  AddModule<BFMailboxModule>();
  AddModule<BFQuestModule>();
  AddModule<BFTutorialProgressModule>();
  AddModule<BFLobbyDirectModule>();
  AddModule<BFStarChestModule>();
  AddModule<BFKitchenDecoModule>();
}

void BFPlayerState::Reset() {
  for (const auto& module : m_Modules) module->Reset();
  RebuildFromTables();
}

void BFPlayerState::RebuildFromTables() {
  if (auto* items = GetModule<BFItemModule>()) {
    items->ClearItems();
    items->AddAllFromTable();
  }
  if (auto* tutorials = GetModule<BFTutorialProgressModule>()) tutorials->RebuildFromTable();
  if (auto* decorations = GetModule<BFKitchenDecoModule>()) decorations->RebuildFromTable();
}

void BFPlayerState::Release() {
  for (const auto& module : m_Modules) module->Release();
  // Destroys the modules only after the last Release; GetModule then answers null until Init
  // registers them again.
  m_Modules.clear();
}

void BFPlayerState::Tick() {
  for (const auto& module : m_Modules) module->Tick();
}
