/*
 * Gives UI tests a running engine whose frames are drawn to an offscreen surface they can read
 * back. The constructor fixes the screen size, builds the renderer and engine, loads an empty
 * scene and makes a UI root of the same size as the screen. Tests then add widgets with the
 * helpers, call Frame to draw them, and read the result through m_Renderer.
 */
#pragma once
// A fresh engine with an offscreen SDL frame of a fixed size and a UI root drawn 1:1.
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/atlas.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"

#include <gtest/gtest.h>

namespace engine::testing {

class UiScene : public ::testing::Test {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  UiScene() {
    DeviceOverrides o;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    // Set before the renderer and the engine are created, so both start with the test's screen
    // size.
    Device::SetOverrides(o);
    EngineSettings settings;
    settings.clock = std::make_unique<ManualClock>(1.0 / 60.0);
    settings.contentRoot = VELMIRA_TEST_CONTENT_DIR;
    std::string message;
    auto renderer = SdlRenderer::Create({SdlTarget::Offscreen}, &message);
    EXPECT_TRUE(renderer) << message;
    renderer->SetFrameSource(CollectUiDrawList);
    // The plain pointer is taken before ownership moves into the settings and on to the engine. It
    // must not be used once m_Engine has been reset.
    m_Renderer = renderer.get();
    settings.renderer = std::move(renderer);
    m_Engine = std::make_unique<Engine>(std::move(settings));
    m_Engine->SetInputHook([] { InputSystem::Get().ProcessFrame(); });
    m_Engine->RegisterScene("ui", [](Scene&) {});
    m_Engine->LoadScene("ui", LoadSceneMode::Single);
    m_Root = CreateUiRoot();
    m_Root->GetComponent<UIRoot>()->SetManualSize(kWidth, kHeight);
    // Scales the root at once, so that positions and sizes can be measured before the first frame.
    m_Root->GetComponent<UIRoot>()->UpdateScale();
    m_Atlas = Atlases::Load("Atlas/UI/Common");
  }
  ~UiScene() override {
    // The engine goes first, while the screen overrides it ran with are still in place.
    m_Engine.reset();
    Device::ResetForTests();
  }

  // A child of `parent` (the root when null) on the UI layer.
  GameObject* Child(const char* name, GameObject* parent = nullptr, Vector3 position = {}) {
    GameObject* o = (parent ? parent : m_Root)->CreateChild(name);
    o->SetLayer(kUiLayer);
    o->GetTransform()->SetLocalPosition(position);
    return o;
  }
  Sprite* AddSprite(GameObject* o, const char* name, int w, int h, SpriteType type = SpriteType::Simple,
                    int depth = 0) {
    auto* s = o->AddComponent<Sprite>();
    s->SetAtlas(m_Atlas);
    s->SetSpriteName(name);
    s->SetType(type);
    s->SetDimensions(w, h);
    s->SetDepth(depth);
    return s;
  }
  Label* AddLabel(GameObject* o, const char* text, int size, int depth = 5) {
    auto* l = o->AddComponent<Label>();
    l->SetText(text);
    l->SetFontSize(size);
    // The widget takes the size of its text, so a test that wants wrapping or a fixed box has to
    // set another overflow and then the size.
    l->SetOverflow(LabelOverflow::ResizeFreely);
    l->SetDepth(depth);
    return l;
  }
  void Frame(int n = 1) { m_Engine->RunFrames(n); }
  // Screen pixels (y up) of a point in the root's space: the root is drawn 1:1 about the centre.
  static Vector2 Screen(float x, float y) { return {kWidth / 2.0f + x, kHeight / 2.0f + y}; }

  std::unique_ptr<Engine> m_Engine;
  SdlRenderer* m_Renderer = nullptr;
  GameObject* m_Root = nullptr;
  std::shared_ptr<Atlas> m_Atlas;
};

}  // namespace engine::testing
