#include "game/devtools/fps_overlay.h"

#include <memory>
#include <string>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/core/singleton.h"
#include "game/core/ui_root.h"
#include "game/toolkit/screen_layout.h"
#include "game/toolkit/ui_template_file.h"

namespace {

template <class T>
T* FindWidget(engine::GameObject& root, const char* path) {
  engine::Transform* t = root.GetTransform()->Find(path);
  return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

BFFpsOverlay* BFFpsOverlay::Install() {
  if (BFFpsOverlay* existing = BFSingleton<BFFpsOverlay>::Instance()) return existing;
  BFSingleton<BFFpsOverlay>::CreateNamed(ObjectName, true);
  return BFSingleton<BFFpsOverlay>::Instance();
}

void BFFpsOverlay::Awake() {
  engine::GameObject& self = *GetGameObject();
  self.SetLayer(engine::kUiLayer);
  // The box's top-left corner sits on the object's origin (a pivot keeps its rectangle where it
  // is, so the file places each pivoted widget's centre).
  std::string error;
  std::shared_ptr<const bf_widgets::UiTemplateFile> file = bf_widgets::UiTemplateFile::Load(TemplateFile, error);
  if (!file || !file->Build(self, &error)) engine::LogError("frame-rate overlay: {}", error);
  m_Box = FindWidget<engine::Sprite>(self, "Box");
  m_Label = FindWidget<engine::Label>(self, "Box/Text");
  m_CheckerLabel = FindWidget<engine::Label>(self, "Checker");
  if (engine::Label* checker = m_CheckerLabel.Get()) {
    checker->SetText(m_Checker.Text());
    m_CheckerAt = checker->GetTransform()->LocalPosition();
  }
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
  const float top = static_cast<float>(BFScreenLayout::BannerHeight());
  self->SetLocalPosition({-w * 0.5f, h * 0.5f - top, 0});
  self->SetLocalScale({perPixel, perPixel, 1});
  // The count's field is placed from the screen's top, not the banner: in the object's screen
  // pixels the top is `top` above it and the centre half the screen's width to its right.
  if (engine::Label* checker = m_CheckerLabel.Get())
    checker->GetTransform()->SetLocalPosition(
        {w * 0.5f / perPixel + m_CheckerAt.x, top / perPixel + m_CheckerAt.y, m_CheckerAt.z});
}
