#include "game/screens/lobby/lobby_templates.h"

#include "engine/core/engine.h"
#include "game/screens/lobby/field_mail_view.h"
#include "game/screens/lobby/field_piece_item.h"
#include "game/screens/lobby/field_setting_tab.h"
#include "game/screens/lobby/field_shop_tab.h"
#include "game/screens/lobby/field_star_tab.h"
#include "game/screens/lobby/ui_field_contents_home.h"
#include "game/screens/lobby/ui_field_main.h"

void BFLobbyTemplates::RegisterAll() {
  BFUIFieldMain::RegisterTemplate();
  BFUIFieldContents_Home::RegisterTemplate();
  BFUIFieldContents_Setting::RegisterTemplate();
  BFUIFieldContents_Star::RegisterTemplates();
  BFUIFieldContents_Shop::RegisterTemplate();
  BFUIFieldContents_PieceItem::RegisterTemplate();
  BFUIFieldContents_Mail::RegisterTemplates();
}

void BFLobbyTemplates::EnsureRegistered() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (engine != nullptr && !engine->GetResources().HasTemplate(BFUIFieldMain::TemplatePath)) RegisterAll();
}
