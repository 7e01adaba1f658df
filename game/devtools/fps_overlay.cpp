#include "game/devtools/fps_overlay.h"

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/core/singleton.h"
#include "game/core/ui_root.h"
#include "game/toolkit/screen_layout.h"
#include "game/toolkit/widget_builders.h"

BFFpsOverlay* BFFpsOverlay::Install() {
  if (BFFpsOverlay* existing = BFSingleton<BFFpsOverlay>::Instance()) return existing;
  BFSingleton<BFFpsOverlay>::CreateNamed(ObjectName, true);
  return BFSingleton<BFFpsOverlay>::Instance();
}

void BFFpsOverlay::Awake() {
  engine::GameObject& self = *GetGameObject();
  self.SetLayer(engine::kUiLayer);
  self.AddComponent<engine::Panel>()->SetDepth(PanelDepth);
  // A pivot keeps the rectangle where it is by moving the object: each is placed after it.
  m_Box = bf_widgets::SpriteChild(self, "Box", "white", BoxWidth, BoxHeight, 0);
  m_Box->SetColor(engine::Color(0, 0, 0, 0.6f));
  m_Box->SetPivot(engine::Pivot::TopLeft);
  m_Box->GetTransform()->SetLocalPosition({0, 0, 0});
  m_Label = bf_widgets::LabelChild(*m_Box->GetGameObject(), "Text", "", 22, 1, {}, engine::Color(1, 1, 0.4f, 1));
  m_Label->SetPivot(engine::Pivot::Left);
  m_Label->GetTransform()->SetLocalPosition({8, -BoxHeight * 0.5f, 0});
  m_CheckerLabel = bf_widgets::LabelChild(self, "Checker", m_Checker.Text(), 18, 1, {}, engine::Color(1, 0, 0, 1));
  m_CheckerLabel->SetPivot(engine::Pivot::Center);
  m_Counter.Initialize();
}

void BFFpsOverlay::Update() {
  m_Counter.Tick(engine::Engine::Current().UnscaledDeltaTime(), engine::Device::VSyncCount());
  if (engine::Label* label = m_Label.Get(); label && label->Text() != m_Counter.Text())
    label->SetText(m_Counter.Text());
  m_Checker.Tick(engine::Engine::Current().UnscaledDeltaTime());
  if (engine::Label* label = m_CheckerLabel.Get(); label && label->Text() != m_Checker.Text())
    label->SetText(m_Checker.Text());
}

void BFFpsOverlay::Place() {
  BFUIRoot* root = BFUIRoot::Get();
  if (!root) return;
  engine::Transform* self = GetTransform();
  if (self->Parent() != root->GetTransform()) {
    self->SetParent(root->GetTransform(), false);
    self->SetLocalScale({1, 1, 1});
    engine::SetLayerRecursive(GetGameObject(), engine::kUiLayer);
  }
  // Screen pixels into the layout's: the box keeps its size on the screen whatever the window.
  engine::UIRoot* ui = root->UIRoot();
  const float perPixel = ui ? ui->PixelSizeAdjustment() : 1.0f;
  const float w = static_cast<float>(BFScreenLayout::GetVirtualScreenWidth());
  const float h = static_cast<float>(BFScreenLayout::GetVirtualScreenHeight());
  const float top = static_cast<float>(BFScreenLayout::BannerHeight()) + 5 * perPixel;
  self->SetLocalPosition({-w * 0.5f, h * 0.5f - top, 0});
  self->SetLocalScale({perPixel, perPixel, 1});
  // The count's field is placed from the screen's top, not the banner: in the object's screen
  // pixels the top is `top` above it and the centre half the screen's width to its right.
  if (engine::Label* checker = m_CheckerLabel.Get())
    checker->GetTransform()->SetLocalPosition(
        {w * 0.5f / perPixel, top / perPixel - CheckerTop - CheckerHeight * 0.5f, 0});
}
