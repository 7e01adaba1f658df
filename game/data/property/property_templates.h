#pragma once
// The object templates of the three tuning assets:
//   "Prefab/Common/GamePropertyData"   BFGamePropertyData   with tuning/game_property.json
//   "Prefab/Common/BlockPropertyData"  BFBlockPropertyData  with tuning/block_property.json
//   "Prefab/Common/SkillPropertyData"  BFSkillPropertyData  with tuning/skill_property.json
// Each template is one object holding the asset with its defaults and its tuning file applied
// (read through the engine's resources, from the content folder). A missing or broken tuning
// file is logged and leaves the defaults, plus whatever valid keys it held.
//
// Registers the three builders with the current engine; call once at start-up, before the
// assets' Create. Registering again replaces the builders and drops templates already built.
void BFRegisterPropertyTemplates();
