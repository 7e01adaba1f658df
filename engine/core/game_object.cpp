/*
 * Keeps the object tree, the cached world transforms and the component hooks in step with each
 * other. A setter on a Transform writes local values, marks the subtree stale and then calls the
 * transform hooks; world values are worked out at the next query, from the nearest fresh ancestor
 * down. Reparenting and activation share one pattern: the whole change is put in place first,
 * RefreshActive lists the objects whose state flipped, and the engine sends the hooks for that
 * list. Hooks may destroy, move or disable things, so objects are held by Ref and checked again
 * after outside code has run. Ownership stays in the child and root lists, and the other links are
 * plain pointers.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scratch_stack.h"

#include <algorithm>

namespace engine {
namespace {

// An axis with a zero divisor gives 0 instead of infinity or NaN: (6, 4, 5) by (2, 0, 1) is (3, 0,
// 5). A parent flattened on one axis therefore cannot put non-finite values into a local position
// or scale.
Vector3 DivideSafe(Vector3 v, Vector3 by) {
  auto d = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {d(v.x, by.x), d(v.y, by.y), d(v.z, by.z)};
}

}  // namespace

// ---- Transform -------------------------------------------------------------------------

void Transform::UpdateWorld() const {
  // A fresh transform implies fresh ancestors, because marking goes down the whole subtree and the
  // parent is refreshed first below. That is why one flag is enough to stop here.
  if (!m_WorldStale) return;
  if (const Transform* p = Parent()) {
    p->UpdateWorld();
    // Scale, then rotate, then move. With an unrotated parent at x = 10 and scale 2, a local x of
    // 3 lands at 2 * 3 + 10 = 16.
    m_WorldPosition = p->m_WorldRotation * Vector3::Scale(p->m_WorldScale, m_LocalPosition) + p->m_WorldPosition;
    m_WorldRotation = p->m_WorldRotation * m_LocalRotation;
    m_WorldScale = Vector3::Scale(p->m_WorldScale, m_LocalScale);
  } else {
    m_WorldPosition = m_LocalPosition;
    m_WorldRotation = m_LocalRotation;
    m_WorldScale = m_LocalScale;
  }
  m_WorldStale = false;
}

// Marks without telling any component, for SetParent, which calls the hooks later through Changed.
void Transform::MarkStale() {
  m_WorldStale = true;
  for (auto& child : m_GameObject->m_Children) child->m_Transform.MarkStale();
}

// Marks the subtree and gathers, parents before children, the components to tell. A component is
// left out only when no hook due for this change is overridden, so a reparent needs both flags set
// to skip it.
void Transform::CollectChanged(bool parentChanged, std::vector<Ref<Component>>& told) {
  m_WorldStale = true;
  // Only the gathering depends on the active state. Inactive objects and their children must still
  // be marked, or they would show an old place once queried.
  if (m_GameObject->m_ActiveInHierarchy)
    for (auto& c : m_GameObject->m_Components)
      if (c->m_Awoken && c->m_Enabled && !c->IsDestroyed() &&
          !(c->m_NoTransformChanged && (!parentChanged || c->m_NoTransformParentChanged)))
        told.emplace_back(c.get());
  for (auto& child : m_GameObject->m_Children) child->m_Transform.CollectChanged(parentChanged, told);
}

void Transform::Changed(bool parentChanged) {
  std::vector<Ref<Component>> told;
  CollectChanged(parentChanged, told);
  // Called once the whole change is in place, over a list a hook cannot disturb.
  if (parentChanged)
    for (auto& ref : told)
      if (Component* c = ref.Get(); c && !c->m_NoTransformParentChanged && c->IsActiveAndEnabled())
        detail::GuardHook(*c, "OnTransformParentChanged", [&] { c->OnTransformParentChanged(); });
  // A second pass, so every OnTransformParentChanged comes before the first OnTransformChanged.
  // Each component is tested again just before its call, since an earlier hook may have disabled
  // or destroyed it.
  for (auto& ref : told)
    if (Component* c = ref.Get(); c && !c->m_NoTransformChanged && c->IsActiveAndEnabled())
      detail::GuardHook(*c, "OnTransformChanged", [&] { c->OnTransformChanged(); });
}

// There is no comparison with the old value: setting the same position again still marks the
// subtree and calls the hooks. The other setters for local and world values behave alike.
void Transform::SetLocalPosition(Vector3 v) {
  m_LocalPosition = v;
  Changed(false);
}

void Transform::SetLocalRotation(Quaternion q) {
  m_LocalRotation = q;
  Changed(false);
}

void Transform::SetLocalScale(Vector3 v) {
  m_LocalScale = v;
  Changed(false);
}

Vector3 Transform::Position() const {
  UpdateWorld();
  return m_WorldPosition;
}

void Transform::SetPosition(Vector3 world) {
  if (const Transform* p = Parent()) {
    p->UpdateWorld();
    // UpdateWorld's formula run backwards. With an unrotated parent at x = 10 and scale 2, world x
    // 16 gives (16 - 10) / 2 = 3. On an axis where the parent's scale is 0 the local value becomes
    // 0.
    m_LocalPosition = DivideSafe(p->m_WorldRotation.Inverse() * (world - p->m_WorldPosition), p->m_WorldScale);
  } else {
    m_LocalPosition = world;
  }
  Changed(false);
}

Quaternion Transform::Rotation() const {
  UpdateWorld();
  return m_WorldRotation;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = Parent();
  m_LocalRotation = p ? p->Rotation().Inverse() * world : world;
  Changed(false);
}

Vector3 Transform::LossyScale() const {
  UpdateWorld();
  return m_WorldScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  UpdateWorld();
  return m_WorldRotation * Vector3::Scale(m_WorldScale, local) + m_WorldPosition;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  UpdateWorld();
  // Undoes TransformPoint, except on an axis of zero scale, where the result is 0 whatever the
  // input.
  return DivideSafe(m_WorldRotation.Inverse() * (world - m_WorldPosition), m_WorldScale);
}

Transform* Transform::Parent() const {
  GameObject* p = m_GameObject->m_Parent;
  return p ? &p->m_Transform : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  m_GameObject->SetParent(parent ? parent->m_GameObject : nullptr, worldPositionStays);
}

// Children marked destroyed still count until they are freed at the end of the frame, so a
// loop over the children that destroys them sees a stable list.
int Transform::ChildCount() const { return static_cast<int>(m_GameObject->m_Children.size()); }

Transform* Transform::GetChild(int index) const {
  // The negative test must come before the cast to size_t below, which would turn -1 into a huge
  // index.
  if (index < 0 || index >= ChildCount()) return nullptr;
  return &m_GameObject->m_Children[static_cast<std::size_t>(index)]->m_Transform;
}

// Walks one name at a time and takes the first live child that matches, without going back: if two
// siblings share a name, only the first one's subtree is searched. An empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b/" finds the same object as "a/b".
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (auto& child : at->m_GameObject->m_Children) {
      if (!child->IsDestroyed() && child->m_Name == part) {
        next = &child->m_Transform;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

// The place in the parent's child list or the scene's root list, counting objects marked destroyed
// that are still there. A template's root has no such list and reports 0.
int Transform::GetSiblingIndex() const {
  auto* list = m_GameObject->OwnerList();
  if (!list) return 0;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == m_GameObject) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* list = m_GameObject->OwnerList();
  if (!list || list->empty()) return;
  int from = GetSiblingIndex();
  // Out-of-range requests go to the nearest end. The rotations below shift only the objects
  // between the two places: in A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B
  // C.
  int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  auto first = list->begin();
  if (from < to)
    std::rotate(first + from, first + from + 1, first + to + 1);
  else if (from > to)
    std::rotate(first + to, first + from, first + from + 1);
}

void Transform::SetAsLastSibling() {
  if (auto* list = m_GameObject->OwnerList()) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

// ---- Component -------------------------------------------------------------------------

Component::Component(const Component& other) : Object(other), m_Enabled(other.m_Enabled) {}

Component::~Component() = default;

void Component::Update() { m_NoUpdate = true; }

void Component::LateUpdate() { m_NoLateUpdate = true; }

// Reached when the type has no override; Changed then stops calling the hook on this component. An
// override that calls this version sets the flag too, and so gets no further calls.
void Component::OnTransformChanged() { m_NoTransformChanged = true; }

void Component::OnTransformParentChanged() { m_NoTransformParentChanged = true; }

Transform* Component::GetTransform() const { return m_GameObject ? m_GameObject->GetTransform() : nullptr; }

std::string Component::GetName() const { return m_GameObject ? m_GameObject->Name() : std::string(); }

bool Component::IsActiveAndEnabled() const {
  return m_Enabled && !IsDestroyed() && m_GameObject && m_GameObject->ActiveInHierarchy();
}

// The flag is stored even when no hook can run yet, so a later activation can go by it. Hooks run
// here only for an awake component on an active object.
void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  if (IsDestroyed() || !m_GameObject || !m_GameObject->ActiveInHierarchy() || !m_Awoken) return;
  if (enabled && !m_EnableCalled) {
    // Set before the hook runs, so an OnEnable that disables its own component gets the matching
    // OnDisable at once, and neither hook runs twice in a row.
    m_EnableCalled = true;
    detail::GuardHook(*this, "OnEnable", [&] { OnEnable(); });
  } else if (!enabled && m_EnableCalled) {
    m_EnableCalled = false;
    detail::GuardHook(*this, "OnDisable", [&] { OnDisable(); });
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().GetRoutines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Current().GetRoutines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().GetRoutines().StopAll(this); }

// ---- GameObject ------------------------------------------------------------------------

GameObject::GameObject(std::string name) : m_Name(std::move(name)) {}

// The explicit loops matter: left to member destruction, m_Components, declared last, would go
// before m_Children, and a vector promises no order for its elements.
GameObject::~GameObject() {
  // Children before components, each in reverse order of creation.
  while (!m_Children.empty()) m_Children.pop_back();
  while (!m_Components.empty()) m_Components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  if (parent) return parent->GetGameObject()->CreateChild(std::move(name));
  Scene& scene = Engine::Current().CreationScene();
  auto object = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = object.get();
  raw->m_Scene = &scene;
  // Set directly, without hooks: a new root has no ancestor to hold it inactive and no component
  // yet to tell.
  raw->m_ActiveInHierarchy = true;
  scene.m_Roots.push_back(std::move(object));
  return raw;
}

GameObject* GameObject::CreateChild(std::string name) {
  if (IsDestroyed()) {
    LogError("cannot add child '{}' to destroyed object '{}'", name, m_Name);
    return nullptr;
  }
  auto child = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = child.get();
  raw->m_Parent = this;
  raw->m_Scene = m_Scene;
  // A child made under a template or under an inactive parent starts inactive, so components added
  // to it do not wake yet.
  raw->m_ActiveInHierarchy = m_Scene && m_ActiveInHierarchy;
  m_Children.push_back(std::move(child));
  return raw;
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->m_Parent) o = o->m_Parent;
  return o;
}

// The list that holds this object's unique_ptr. It is null for a template's root, which is owned
// from outside the hierarchy.
std::vector<std::unique_ptr<GameObject>>* GameObject::OwnerList() {
  if (m_Parent) return &m_Parent->m_Children;
  if (m_Scene) return &m_Scene->m_Roots;
  return nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto* list = OwnerList();
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
  if (it == list->end()) return nullptr;
  // Ownership is moved out before the erase, which would otherwise free the object. m_Parent and
  // m_Scene still name the old place, so the caller must set them anew.
  std::unique_ptr<GameObject> self = std::move(*it);
  list->erase(it);
  return self;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  m_Scene = scene;
  for (auto& child : m_Children) child->SetSceneRecursive(scene);
}

// All the refusals that log come before the detach, so they leave the tree as it was. Asking for
// the current parent succeeds without any hook.
bool GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == m_Parent) return true;
  if (IsDestroyed() || (parent && parent->IsDestroyed())) {
    LogError("SetParent: '{}' or its new parent is destroyed", m_Name);
    return false;
  }
  // Walks up from the new parent; meeting this object means the move would close a loop and cut
  // the subtree off from its scene.
  for (GameObject* p = parent; p; p = p->m_Parent) {
    if (p == this) {
      LogError("SetParent: '{}' cannot go under itself or its own child", m_Name);
      return false;
    }
  }
  // Both sides must be templates or both live. A template's child cannot become a root either,
  // because it has no scene whose root list could take it.
  if ((parent && parent->IsTemplate() != IsTemplate()) || (!parent && IsTemplate())) {
    LogError("SetParent: '{}' cannot move between a template and a scene", m_Name);
    return false;
  }
  // Read before the detach, while the old parent still defines the world values.
  Vector3 position = m_Transform.Position();
  Quaternion rotation = m_Transform.Rotation();
  Vector3 scale = m_Transform.LossyScale();

  std::unique_ptr<GameObject> self = DetachFromOwner();
  // A template's root passes the checks above but has no owner list to leave, so the move ends
  // here with false.
  if (!self) return false;
  if (parent) {
    m_Parent = parent;
    parent->m_Children.push_back(std::move(self));
    SetSceneRecursive(parent->m_Scene);
  } else {
    m_Parent = nullptr;
    m_Scene->m_Roots.push_back(std::move(self));
  }
  // The reads above left this transform fresh with values from the old parent. The activation
  // hooks run before Changed, and without this mark they would see the old place.
  m_Transform.MarkStale();
  if (worldPositionStays) {
    const Transform* p = m_Transform.Parent();
    if (p) p->UpdateWorld();
    // Fields are written directly, because the setters would call hooks three times on a
    // half-finished move. A world scale of 6 under a parent of scale 2 becomes a local scale of 3.
    m_Transform.m_LocalPosition =
        p ? DivideSafe(p->m_WorldRotation.Inverse() * (position - p->m_WorldPosition), p->m_WorldScale) : position;
    m_Transform.m_LocalRotation = p ? p->m_WorldRotation.Inverse() * rotation : rotation;
    m_Transform.m_LocalScale = p ? DivideSafe(scale, p->m_WorldScale) : scale;
  }
  Ref<GameObject> alive(this);
  if (!IsTemplate()) {
    detail::ScratchStack<Ref<GameObject>>::Lease changed(detail::ChangedObjectsScratch());
    RefreshActive(*changed);
    Engine::Current().SendActivationHooks(*changed);
  }
  // After the activation hooks, which may have moved it again.
  if (alive) m_Transform.Changed(true);
  return true;
}

// On a template only the object's own flag changes, and CloneTree carries it into copies. Under an
// inactive ancestor the refresh finds nothing changed, so no hook is due.
void GameObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_ActiveSelf = active;
  if (IsTemplate() || IsDestroyed()) return;
  detail::ScratchStack<Ref<GameObject>>::Lease changed(detail::ChangedObjectsScratch());
  RefreshActive(*changed);
  Engine::Current().SendActivationHooks(*changed);
}

// Parents are settled before their children, which read the parent's new state. If A is active and
// its child B is switched off, deactivating A lists only A, since B and all below it were already
// inactive.
void GameObject::RefreshActive(std::vector<Ref<GameObject>>& changed) {
  bool now = m_Scene && !IsDestroyed() && m_ActiveSelf && (!m_Parent || m_Parent->m_ActiveInHierarchy);
  if (now != m_ActiveInHierarchy) {
    m_ActiveInHierarchy = now;
    changed.emplace_back(this);
  }
  for (auto& child : m_Children) child->RefreshActive(changed);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  if (IsDestroyed()) {
    LogError("cannot add a component to destroyed object '{}'", m_Name);
    return nullptr;
  }
  Component* raw = component.get();
  raw->m_GameObject = this;
  m_Components.push_back(std::move(component));
  if (m_ActiveInHierarchy) {
    Ref<Component> ref(raw);
    // Set before Awake, so an Awake that enables its own component gets OnEnable straight from
    // SetEnabled.
    raw->m_Awoken = true;
    Engine::Current().NoteAwoken(*raw);
    detail::GuardHook(*raw, "Awake", [&] { raw->Awake(); });
    // Awake may have destroyed or disabled the component, deactivated the object, or already
    // caused OnEnable; each case rules out a call here.
    if (ref && raw->m_Enabled && m_ActiveInHierarchy && !raw->m_EnableCalled) {
      raw->m_EnableCalled = true;
      detail::GuardHook(*raw, "OnEnable", [&] { raw->OnEnable(); });
    }
  }
  return raw;
}

// Builds a copy without a scene, so nothing in it is active and no hook runs. Refs in the copied
// components still point into the original: the caller remaps them once the tree is complete,
// since a Ref may name an object copied later.
std::unique_ptr<GameObject> GameObject::CloneTree(ObjectRemap& remap) const {
  auto copy = std::make_unique<GameObject>(m_Name);
  copy->m_Tag = m_Tag;
  copy->m_Layer = m_Layer;
  copy->m_ActiveSelf = m_ActiveSelf;
  copy->m_Transform.m_LocalPosition = m_Transform.m_LocalPosition;
  copy->m_Transform.m_LocalRotation = m_Transform.m_LocalRotation;
  copy->m_Transform.m_LocalScale = m_Transform.m_LocalScale;
  remap.Add(*this, *copy);
  for (auto& c : m_Components) {
    if (c->IsDestroyed()) continue;
    std::unique_ptr<Component> cc = c->Clone();
    // A null clone drops just this component; the rest of the object is still copied.
    if (!cc) {
      LogWarning("a component of '{}' has no copy; the copy of the object goes without it", m_Name);
      continue;
    }
    cc->m_GameObject = copy.get();
    remap.Add(*c, *cc);
    copy->m_Components.push_back(std::move(cc));
  }
  for (auto& child : m_Children) {
    if (child->IsDestroyed()) continue;
    auto cc = child->CloneTree(remap);
    cc->m_Parent = copy.get();
    copy->m_Children.push_back(std::move(cc));
  }
  return copy;
}

void GameObject::CollectTree(std::vector<Ref<GameObject>>& out) {
  out.emplace_back(this);
  for (auto& child : m_Children) child->CollectTree(out);
}

}  // namespace engine
