#include "game/core/loading_screen.h"

#include "engine/core/ref.h"
#include "game/core/ui_root.h"

#include <utility>

namespace {
BFLoadingScreen::Maker& TheMaker() {
  static BFLoadingScreen::Maker maker;
  return maker;
}

engine::Ref<BFLoadingScreen>& TheLatest() {
  static engine::Ref<BFLoadingScreen> latest;
  return latest;
}
}  // namespace

void BFLoadingScreen::SetMaker(Maker maker) { TheMaker() = std::move(maker); }

BFLoadingScreen* BFLoadingScreen::Make() {
  BFLoadingScreen* screen = TheMaker() ? TheMaker()() : nullptr;
  TheLatest() = screen;
  return screen;
}

BFLoadingScreen* BFLoadingScreen::Latest() { return TheLatest().Get(); }

bool BFLoadingScreen::IsOnScreen() const {
  const engine::GameObject* object = GetGameObject();
  const BFUIRoot* root = BFUIRoot::Get();
  return object && object->ActiveInHierarchy() && root && GetTransform()->Parent() == root->GetTransform();
}

void BFLoadingScreen::SetActive(bool active) {
  engine::GameObject* object = GetGameObject();
  if (!object) return;
  if (active) AttachToScreens();
  if (object->ActiveSelf() != active) object->SetActive(active);
}

void BFLoadingScreen::AttachToScreens() {
  // Under the screens' root, which scales it to the window as it does every screen. Made before
  // that root (the start-up's first load), it would draw at the scene's origin in raw design
  // units, out of sight, so it moves there once the root is made.
  BFUIRoot* root = BFUIRoot::Get();
  engine::Transform* t = GetTransform();
  if (root == nullptr || t == nullptr || t->Parent() == root->GetTransform()) return;
  t->SetParent(root->GetTransform(), false);
}

void BFLoadingScreen::Update() {
  AttachToScreens();
  if (IsOnScreen()) m_WasOnScreen = true;
}

bool BFLoadingScreen::OnInputEvent(BFInputEvent inputEvent) {
  if (inputEvent == BFInputEvent::Pause) return true;
  return IsShown();
}

void BFLoadingScreen::OnEnable() { BFInputHelper::AddLastIfAny(this); }
void BFLoadingScreen::OnDisable() { BFInputHelper::RemoveIfAny(this); }
void BFLoadingScreen::OnDestroy() { BFInputHelper::RemoveIfAny(this); }
