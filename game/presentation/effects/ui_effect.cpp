/*
 * Runs the life cycle of pooled effects around two process-wide stores: the list of active
 * effects, in activation order, and a queue of idle ones per kind. Initialize comes first, because
 * it creates the list and records the kind that later picks the queue. SetActive moves an effect
 * between the stores, and Step drives it while it is active. Capacity is only stored and reported
 * here: TakeFromPool returns null on an empty queue and neither creates an instance nor ends an
 * active one.
 */
#include "game/presentation/effects/ui_effect.h"

#include "engine/core/time.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"
#include "game/presentation/effects/effect_auto_deactive.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Held by pointer so that "no list" differs from "empty list". After ReleaseActiveListAll,
// activations go unrecorded until the next Initialize makes a new list.
std::unique_ptr<std::vector<engine::Ref<BFUIEffect>>>& ActiveList() {
  static std::unique_ptr<std::vector<engine::Ref<BFUIEffect>>> list;
  return list;
}

struct PoolState {
  bool initialized = false;
  engine::Ref<engine::GameObject> root;
  // FIFO queues as vectors: taking from the front moves at most a kind's capacity, and a
  // warm queue never allocates.
  std::array<std::vector<engine::Ref<BFUIEffect>>, kEffectKindCount> queues;
  // Instances reported through NoteCreated, idle or active. Entries of destroyed ones stay until
  // LiveCount drops them.
  std::array<std::vector<engine::Ref<BFUIEffect>>, kEffectKindCount> made;
  std::array<int, kEffectKindCount> capacity{};
  std::array<bool, kEffectKindCount> fullNoticed{};
  PoolState() { capacity.fill(BFEffectPool::kDefaultCapacity); }
};

PoolState& Pool() {
  static PoolState state;
  return state;
}

int Index(EffectKind kind) { return static_cast<int>(kind); }

}  // namespace

// Copies the template values only. Kind, active flag, parent, cached lists and completion start at
// their defaults, so a clone of a showing effect is itself inactive and needs its own Initialize.
BFUIEffect::BFUIEffect(const BFUIEffect& other)
    : engine::Component(other),
      m_DepthType(other.m_DepthType),
      m_HideDelayTime(other.m_HideDelayTime),
      m_ModifySortingOrderFactor(other.m_ModifySortingOrderFactor) {}

void BFUIEffect::Initialize(EffectKind kind) {
  if (!ActiveList()) {
    ActiveList() = std::make_unique<std::vector<engine::Ref<BFUIEffect>>>();
    ActiveList()->reserve(64);
  }
  m_Kind = kind;
  m_Renderers.clear();
  m_Panels.clear();
  m_AutoDeactives.clear();
  m_AutoDeactivesFound = false;
  if (engine::GameObject* o = GetGameObject()) {
    for (engine::Widget* w : o->GetComponentsInChildren<engine::Widget>(true)) m_Renderers.emplace_back(w);
    for (engine::Panel* p : o->GetComponents<engine::Panel>()) m_Panels.emplace_back(p);
  }
  // Called last so that an override finds the kind, widgets and panels already filled in.
  OnInitialize();
}

// The base is stored even when there are no panels, so GetSortingOrder stays right. With a base of
// 20 and a modify factor of 60, each panel gets 80.
void BFUIEffect::UpdateSortingOrder(int baseOrder) {
  m_BaseSortingOrder = baseOrder;
  for (auto& p : m_Panels) {
    if (!p) continue;
    p->SetUseSortingOrder(true);
    p->SetSortingOrder(GetSortingOrder());
  }
}

void BFUIEffect::SetParent(engine::GameObject* parent) {
  // m_HasParent tells "never parented" from "parented to null". Returning early also keeps any
  // offset, rotation or scale set since the effect was attached.
  if (m_HasParent && m_CurrentParent.Get() == parent) return;
  m_CurrentParent = engine::Ref<engine::GameObject>(parent);
  m_HasParent = true;
  engine::GameObject* o = GetGameObject();
  if (!parent || !o) return;
  o->SetParent(parent, false);
  engine::Transform* t = o->GetTransform();
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
  // Its widgets find their panel again (the list kept since Initialize costs no walk).
  if (m_Renderers.empty())
    engine::Widget::NotifyParentChanged(o);
  else
    for (auto& w : m_Renderers)
      if (w) w->ParentHasChanged();
}

void BFUIEffect::SetWorldPosition(engine::Vector3 position) {
  if (engine::Transform* t = GetTransform()) t->SetPosition(position);
}

engine::Vector3 BFUIEffect::WorldPosition() const {
  engine::Transform* t = GetTransform();
  return t ? t->Position() : engine::Vector3{};
}

// Adds to the current local position, so two calls with (0, 5, 0) move it by 10. Attaching to a
// different parent clears the sum.
void BFUIEffect::SetOffsetLocalPos(engine::Vector3 offset) {
  if (engine::Transform* t = GetTransform()) t->SetLocalPosition(t->LocalPosition() + offset);
}

void BFUIEffect::SetScale(engine::Vector3 scale) {
  if (engine::Transform* t = GetTransform()) t->SetLocalScale(scale);
}

void BFUIEffect::SetActive(bool active) {
  engine::GameObject* o = GetGameObject();
  if (active) {
    // A second activation would put the effect in the active list twice.
    if (m_Active) return;
    if (o) {
      o->SetActive(true);
      // Bursts that switched themselves off after the last showing come back with the effect.
      if (!m_AutoDeactivesFound) {
        m_AutoDeactivesFound = true;
        for (BFEffectAutoDeactive* a : o->GetComponentsInChildren<BFEffectAutoDeactive>(true))
          m_AutoDeactives.emplace_back(a);
      }
      for (const engine::Ref<BFEffectAutoDeactive>& ref : m_AutoDeactives)
        if (BFEffectAutoDeactive* a = ref.Get(); a && !a->GetGameObject()->ActiveSelf())
          a->GetGameObject()->SetActive(true);
    }
    // The flag, the list entry and the time are all set before OnShow, so an override may finish
    // the effect at once and still leave the list properly.
    m_Active = true;
    m_IsHiding = false;
    if (ActiveList()) ActiveList()->emplace_back(this);
    m_ElapsedTime = 0.0f;
    OnShow();
    return;
  }
  // Never activated or already ended: only the object is hidden. OnHide, the pool and the
  // completion are left alone.
  if (!m_Active) {
    if (o && o->ActiveSelf()) o->SetActive(false);
    return;
  }
  // Cleared first, so a nested SetActive(false) from OnHide takes the inactive branch above and
  // cannot queue the effect twice.
  m_Active = false;
  if (o) o->SetActive(false);
  m_IsHiding = false;
  OnHide();
  if (auto& list = ActiveList()) {
    auto it = std::find_if(list->begin(), list->end(), [&](const engine::Ref<BFUIEffect>& r) { return r == this; });
    if (it != list->end()) list->erase(it);
  }
  // Pooled before the completion runs, so the callback may take this same instance for its next
  // effect.
  BFEffectPool::ReturnToPool(m_Kind, this);
  // Hidden before its end: whoever waits on it goes on now.
  InvokeCompletion();
}

// With a delay the effect stays active and listed, but Step stops calling OnUpdate. A second call
// during the delay restarts the wait.
void BFUIEffect::Finish() {
  if (!m_Active) return;
  if (m_HideDelayTime <= 0.0f) {
    SetActive(false);
    return;
  }
  m_IsHiding = true;
  m_ElapsedTime = 0.0f;
}

void BFUIEffect::InvokeCompletion() {
  if (!m_OnComplete) return;
  // Moved out and cleared before the call, so the callback can set a new completion on this effect
  // without losing it, and a nested call cannot run the old one again.
  auto completion = std::move(m_OnComplete);
  m_OnComplete = nullptr;
  completion();
}

void BFUIEffect::Step(float seconds) {
  if (!m_Active) return;
  // Time is added first, so OnUpdate sees this frame included. With a hide delay of 0.5 and steps
  // of 0.2, the third step (0.6) hides the effect.
  m_ElapsedTime += seconds;
  if (!m_IsHiding) {
    OnUpdate();
  } else if (m_ElapsedTime >= m_HideDelayTime) {
    m_IsHiding = false;
    SetActive(false);
  }
}

void BFUIEffect::Update() { Step(engine::Time::DeltaTime()); }

int BFUIEffect::GetActiveListCount() { return ActiveList() ? static_cast<int>(ActiveList()->size()) : 0; }

void BFUIEffect::DeactiveActiveListAll() {
  auto& list = ActiveList();
  if (!list) return;
  // Bounded: each pass removes the first entry (deactivation removes itself; a destroyed
  // one is dropped here), and a completion that starts new effects cannot keep it going.
  std::size_t guard = list->size() * 2 + 16;
  while (!list->empty() && guard-- > 0) {
    // A copy, not a reference: SetActive erases the list entry while this is still in use.
    engine::Ref<BFUIEffect> first = list->front();
    if (!first) {
      list->erase(list->begin());
      continue;
    }
    std::size_t before = list->size();
    first->SetActive(false);
    // Drops an entry that did not remove itself. Size alone is not enough: with 3 entries, a
    // completion that activates another effect brings the size back to 3, but a different effect
    // is then in front and must stay.
    if (list->size() == before && !list->empty() && list->front() == first) list->erase(list->begin());
  }
  list->clear();
}

void BFUIEffect::ReleaseActiveListAll() { ActiveList().reset(); }

// The list is in activation order, so the first match is the oldest.
BFUIEffect* BFUIEffect::OldestActive(EffectKind kind) {
  if (!ActiveList()) return nullptr;
  for (auto& r : *ActiveList())
    if (r && r->m_Kind == kind) return r.Get();
  return nullptr;
}

// Only the queues are cleared; capacities set before this call are kept.
void BFEffectPool::InitEffectPool(engine::GameObject* root) {
  PoolState& s = Pool();
  if (s.initialized) return;
  s.initialized = true;
  s.root = engine::Ref<engine::GameObject>(root);
  for (auto& q : s.queues) q.clear();
}

// Only idle effects get Release; active ones are not touched. The reset also restores default
// capacities and the full notices, even if the pool was never initialised.
void BFEffectPool::ReleaseEffectPool() {
  PoolState& s = Pool();
  if (s.initialized) {
    for (auto& q : s.queues) {
      while (!q.empty()) {
        engine::Ref<BFUIEffect> e = q.front();
        q.erase(q.begin());
        if (e) e->Release();
      }
    }
  }
  s = PoolState{};
}

bool BFEffectPool::IsInitialized() { return Pool().initialized; }

engine::GameObject* BFEffectPool::PoolRoot() { return Pool().root.Get(); }

BFUIEffect* BFEffectPool::TakeFromPool(EffectKind kind) {
  PoolState& s = Pool();
  if (!s.initialized || !IsEffectKind(kind)) return nullptr;
  auto& q = s.queues[static_cast<std::size_t>(Index(kind))];
  while (!q.empty()) {
    engine::Ref<BFUIEffect> e = q.front();
    q.erase(q.begin());
    // Destroyed with a scene: forgotten.
    if (e) return e.Get();
  }
  return nullptr;
}

bool BFEffectPool::ReturnToPool(EffectKind kind, BFUIEffect* effect) {
  PoolState& s = Pool();
  if (!effect || !s.initialized) return false;
  // Done before the kind check, so an effect without a valid kind still ends up under the pool
  // root.
  effect->SetParent(s.root.Get());
  if (!IsEffectKind(kind)) return false;
  auto& q = s.queues[static_cast<std::size_t>(Index(kind))];
  // A second entry would let two callers take the same instance.
  for (auto& r : q)
    if (r == effect) return true;
  q.emplace_back(effect);
  return true;
}

int BFEffectPool::QueuedCount(EffectKind kind) {
  if (!IsEffectKind(kind)) return 0;
  int n = 0;
  for (auto& r : Pool().queues[static_cast<std::size_t>(Index(kind))])
    if (r) ++n;
  return n;
}

int BFEffectPool::LiveCount(EffectKind kind) {
  if (!IsEffectKind(kind)) return 0;
  auto& made = Pool().made[static_cast<std::size_t>(Index(kind))];
  // Destroyed instances are pruned here, so they stop counting against the capacity.
  std::erase_if(made, [](const engine::Ref<BFUIEffect>& r) { return !r; });
  return static_cast<int>(made.size());
}

int BFEffectPool::Capacity(EffectKind kind) {
  return IsEffectKind(kind) ? Pool().capacity[static_cast<std::size_t>(Index(kind))] : 0;
}

// At least 1, so a request for 0 stores 1. Lowering the value destroys nothing that already
// exists.
void BFEffectPool::SetCapacity(EffectKind kind, int capacity) {
  if (IsEffectKind(kind)) Pool().capacity[static_cast<std::size_t>(Index(kind))] = std::max(1, capacity);
}

void BFEffectPool::NoteCreated(EffectKind kind, BFUIEffect* effect) {
  if (IsEffectKind(kind) && effect) Pool().made[static_cast<std::size_t>(Index(kind))].emplace_back(effect);
}

bool BFEffectPool::FirstFullNotice(EffectKind kind) {
  if (!IsEffectKind(kind)) return false;
  bool& noticed = Pool().fullNoticed[static_cast<std::size_t>(Index(kind))];
  if (noticed) return false;
  noticed = true;
  return true;
}
