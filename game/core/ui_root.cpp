/*
 * Builds the widget root with its named layer objects and publishes it as the singleton that the
 * static height queries read. Create must therefore run before those queries can return anything
 * but their neutral values, 0 for the gap and 1 for the factor.
 */
#include "game/core/ui_root.h"

#include <algorithm>

#include "engine/input/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/core/singleton.h"

BFUIRoot* BFUIRoot::Create() {
  engine::GameObject* root = engine::CreateUiRoot(ObjectName);
  auto* ui = root->AddComponent<BFUIRoot>();
  ui->m_UIRoot = root->GetComponent<engine::UIRoot>();
  ui->m_UICamera = root->GetComponentInChildren<engine::UICamera>(true);
  auto layer = [root](const char* name) {
    engine::GameObject* o = engine::GameObject::Create(name, root->GetTransform());
    o->SetLayer(engine::kUiLayer);
    return engine::Ref<engine::GameObject>(o);
  };
  ui->m_UIParent = layer("UI");
  ui->m_FieldParent = layer("Field");
  ui->m_IngameParent = layer("Ingame");
  ui->m_PopupParent = layer("Popup");
  ui->m_TutorialParent = layer("Tutorial");
  ui->m_CacheParent = layer("Cache");
  ui->m_ViewPortTopLeft = layer("ViewPortTopLeft");
  ui->m_ViewPortBottomRight = layer("ViewPortBottomRight");
  BFSingleton<BFUIRoot>::SetInstance(ui);
  return ui;
}

BFUIRoot* BFUIRoot::Get() { return BFSingleton<BFUIRoot>::Instance(); }

void BFUIRoot::FreeInstance() { BFSingleton<BFUIRoot>::SetInstance(nullptr); }

// The position is applied once, here, so a later change to m_LocalPosition does not move the root
// by itself.
void BFUIRoot::Start() { GetTransform()->SetLocalPosition(m_LocalPosition); }

namespace {
// The design height and the height the screen shows in its units; none without a root.
bool Heights(float& manual, float& active) {
  BFUIRoot* root = BFUIRoot::Get();
  engine::UIRoot* ui = root ? root->UIRoot() : nullptr;
  // Refusing a design height of 0 or less also protects the division in
  // GetResolutionHeightMulFactor.
  if (!ui || ui->ManualHeight() <= 0) return false;
  manual = static_cast<float>(ui->ManualHeight());
  active = static_cast<float>(ui->ActiveHeight());
  return true;
}
}  // namespace

float BFUIRoot::GetResolutionHeightGap() {
  float manual = 0, active = 0;
  // No root means no known extra height: a gap of 0, matching a screen of the design's shape.
  if (!Heights(manual, active)) return 0.0f;
  // With a design height of 1280, an active height of 1560 gives 280, while 1000 gives 0 because
  // the maximum falls back to the design height.
  return std::max(manual, active) - manual;
}

float BFUIRoot::GetResolutionHeightMulFactor() {
  float manual = 0, active = 0;
  if (!Heights(manual, active)) return 1.0f;
  // The same 1560 over 1280 gives 1.21875.
  return std::max(manual, active) / manual;
}
