/*
 * Carries out two skills that leave the blocks alone: one changes the weapon's charge directly,
 * the other only submits a record. Both report success on every path, even when there was nothing
 * to act on.
 */
#include "game/stage/skill_charge_effects.h"

#include "game/rules/records/record_sink.h"
#include "game/rules/records/render_events.h"
#include "game/rules/records/skill_events.h"
#include "game/stage/ingame_player.h"
#include "game/stage/ingame_screen.h"

bool BFSkillFillChargeEffect::Execute(BFSkillSlot* /*slot*/, uint32_t /*uidA*/, uint32_t /*uidB*/,
                                      BFSkillUseSource /*parameter*/) {
  IngamePlayer* local = PlayerList != nullptr ? PlayerList->GetLocal() : nullptr;
  BFSkillSlot* weapon = local != nullptr ? local->Items.WeaponSkillAt(0) : nullptr;
  if (weapon == nullptr) return true;
  weapon->FillCharge();
  // Comes after the fill, so the screen syncs with the new charge.
  if (IngameScreen != nullptr) IngameScreen->SyncCurrSkillCollectCount();
  return true;
}

bool BFSkillFishUpgradeEffect::Execute(BFSkillSlot* slot, uint32_t /*uidA*/, uint32_t /*uidB*/,
                                       BFSkillUseSource parameter) {
  auto* record = EventSink != nullptr ? EventSink->CreateEvent<SkillFishUpgradeEvent>() : nullptr;
  if (record == nullptr) return true;
  // No block events are passed, since this skill has no target.
  record->Set(slot, parameter, nullptr, nullptr, nullptr, true);
  EventSink->SubmitEvent(record);
  return true;
}
