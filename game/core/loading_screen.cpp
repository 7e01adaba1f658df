#include "game/core/loading_screen.h"

#include <utility>

namespace {
BFLoadingScreen::Maker& TheMaker() {
  static BFLoadingScreen::Maker maker;
  return maker;
}
}  // namespace

void BFLoadingScreen::SetMaker(Maker maker) { TheMaker() = std::move(maker); }

BFLoadingScreen* BFLoadingScreen::Make() { return TheMaker() ? TheMaker()() : nullptr; }

void BFLoadingScreen::SetActive(bool active) {
  engine::GameObject* object = GetGameObject();
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}

bool BFLoadingScreen::OnInputEvent(BFInputEvent inputEvent) {
  if (inputEvent == BFInputEvent::Pause) return true;
  return IsShown();
}

void BFLoadingScreen::OnEnable() { BFInputHelper::AddLastIfAny(this); }
void BFLoadingScreen::OnDisable() { BFInputHelper::RemoveIfAny(this); }
void BFLoadingScreen::OnDestroy() { BFInputHelper::RemoveIfAny(this); }
