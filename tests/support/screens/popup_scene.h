#pragma once
// An offscreen UI at the design size with the input stack, the input locker and the popup
// manager, whose popups go under the popup layer; touches reach buttons through the colliders.
#include <map>
#include <memory>
#include <string>

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_root.h"
#include "game/core/input_helper.h"
#include "game/core/input_locker.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/string_table.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_templates.h"
#include "tests/engine/ui/ui_scene.h"

namespace velmira_testing {

class PopupScene : public engine::testing::UiScene {
 public:
  PopupScene() {
    m_Root->GetComponent<engine::UIRoot>()->SetManualSize(720, 1280);
    m_Root->GetComponent<engine::UIRoot>()->UpdateScale();
    BFSingleton<BFInputHelper>::CreateNamed(BFInputHelper::ObjectName, true);
    BFSingleton<BFInputLocker>::SetInstance(BFInputLocker::Create()->GetComponent<BFInputLocker>());
    m_Layer = Child("Popup");
    m_Manager = std::make_shared<BFPopupManager>();
    m_Manager->Register();
    m_Manager->SetRoot(m_Layer->GetTransform());
    BFPopupTemplates::RegisterAll();
    BFUtil::SetTextLookup([this](uint32_t id) {
      auto it = m_Texts.find(id);
      if (it != m_Texts.end()) return it->second;
      // Ids a test does not set read as the game's English texts; an id the game lacks shows "#id".
      if (auto text = EnglishTexts().GetText(id); text && EnglishTexts().ContainsId(id)) return *text;
      return "#" + std::to_string(id);
    });
  }
  ~PopupScene() override {
    m_Manager->ReleaseAll();
    BFUtil::SetTextLookup(nullptr);
  }

  void Frame(int n = 1) { UiScene::Frame(n); }
  void Seconds(double s) { Frame(static_cast<int>(s * 60.0 + 0.5)); }
  void PressBack() {
    engine::InputSystem::Get().PushBackKeyReleased();
    Frame();
  }
  // A tap on the object's position, through the UI camera and the colliders.
  void Tap(const engine::GameObject* object) {
    engine::Camera* camera = m_Root->GetComponentInChildren<engine::Camera>(true);
    ASSERT_TRUE(camera && object);
    const engine::Vector3 p = camera->WorldToScreenPoint(object->GetTransform()->Position());
    engine::InputSystem::Get().PushPointerDown(engine::InputSystem::kMouseId, {p.x, p.y});
    Frame();
    engine::InputSystem::Get().PushPointerUp(engine::InputSystem::kMouseId, {p.x, p.y});
    Frame();
  }
  // The object at a name path under a popup's object (nullptr when absent).
  static engine::GameObject* Find(const engine::Component* popup, std::string_view path) {
    if (!popup) return nullptr;
    const engine::Transform* t = popup->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
  }
  static std::string TextAt(const engine::Component* popup, std::string_view path) {
    engine::GameObject* o = Find(popup, path);
    auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
    return label ? label->Text() : "<no label>";
  }

  static const BFTagStringTable& EnglishTexts() {
    static const BFTagStringTable table = [] {
      BFTagStringTable t;
      t.Init(BFLanguageType::ENG, false, 0);
      t.LoadTextFile(std::string(VELMIRA_TEST_CONTENT_DIR) + "/Assets/Exteral Resources/Tag/TagRoot_S.txt");
      return t;
    }();
    return table;
  }

  engine::GameObject* m_Layer = nullptr;
  std::shared_ptr<BFPopupManager> m_Manager;
  std::map<uint32_t, std::string> m_Texts;
};

}  // namespace velmira_testing
