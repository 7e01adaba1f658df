/*
 * Owns the tab controllers and passes load, start, frame and back-key calls on to them, the last
 * two reaching just the current one. Add has to come before Bind, AddLoadFunctions and StartAll,
 * since each walks the list as it stands. No tab is current until the first successful Switch.
 */
#include "game/screens/lobby/field_contents_switcher.h"

void BFFieldContentsSwitcher::Add(std::unique_ptr<BFFieldContentsController> controller) {
  if (controller != nullptr) m_Controllers.push_back(std::move(controller));
}

bool BFFieldContentsSwitcher::Bind(BFUIFieldMain* fieldMain, BFTutorialManager* tutorial) {
  bool ok = true;
  // Initialize stands left of the &&, so a refusal by one controller doesn't keep the later ones
  // from being initialized.
  for (const auto& c : m_Controllers) ok = c->Initialize(fieldMain, tutorial) && ok;
  return ok;
}

void BFFieldContentsSwitcher::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  for (const auto& c : m_Controllers) c->AddLoadFunctions(functions);
}

void BFFieldContentsSwitcher::StartAll() {
  for (const auto& c : m_Controllers) c->OnStart();
}

void BFFieldContentsSwitcher::UpdateCurrent() {
  if (m_Current != nullptr) m_Current->UpdateFrame();
}

bool BFFieldContentsSwitcher::OnBackKey() { return m_Current != nullptr && m_Current->OnBackKey(); }

FieldContentsType BFFieldContentsSwitcher::GetCurrentType() const {
  return m_Current != nullptr ? m_Current->GetContentsType() : FieldContentsType::MaxCount;
}

BFFieldContentsController* BFFieldContentsSwitcher::Find(FieldContentsType type) const {
  for (const auto& c : m_Controllers)
    if (c->GetContentsType() == type) return c.get();
  return nullptr;
}

bool BFFieldContentsSwitcher::Switch(FieldContentsType type) {
  BFFieldContentsController* next = Find(type);
  // A tab without a controller would leave the lobby with no current tab at all.
  if (next == nullptr || next == m_Current) return false;
  FieldContentsType previous = FieldContentsType::MaxCount;
  if (m_Current != nullptr) {
    // OnLeave runs while the old tab is still current, so GetCurrentType called inside it gives
    // the tab being left.
    m_Current->OnLeave(type);
    previous = m_Current->GetContentsType();
  }
  m_Current = next;
  m_Current->OnEnter(previous);
  return true;
}

void BFFieldContentsSwitcher::Release() {
  for (const auto& c : m_Controllers) c->Release();
  m_Current = nullptr;
  m_Controllers.clear();
}
