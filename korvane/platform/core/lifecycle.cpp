/*
 * Decides when components wake, run, start, update and die. Refresh recomputes the active flags
 * and then runs the callbacks that follow from them. Running components that want updates go into
 * one list, which RunStarts, RunUpdates and RunLateUpdates walk. Destruction is only noted at
 * first; FinishFrame carries it out and then prunes the list. Callbacks may change the hierarchy
 * at nearly any point, so flags are set before the calls and loops go over copies or indices.
 */
#include "korvane/platform/core/lifecycle.h"

#include <algorithm>
#include <utility>

#include "korvane/platform/core/log.h"

namespace korvane::platform {
namespace {

/// The components that wait for their `Start` or take updates, in the order of their enabling.
constinit std::vector<Ref<Component>> s_Listed;
constinit std::vector<Ref<Object>> s_Doomed;
constinit std::vector<std::unique_ptr<Object>> s_Dead;

template <class T>
std::vector<T*> Snapshot(const std::vector<std::unique_ptr<T>>& owned) {
  // Plain pointers in a copy, as a callback may add to the owner's vector and move its storage.
  // They stay valid because destroyed objects are not freed before FinishFrame.
  std::vector<T*> pointers;
  pointers.reserve(owned.size());
  for (const auto& each : owned) pointers.push_back(each.get());
  return pointers;
}

}  // namespace

void Lifecycle::Refresh(GameObject& object) {
  const bool wasActive = object.m_ActiveInHierarchy;
  // The flags of the whole subtree are settled before the first callback, so no callback sees a
  // half-updated tree.
  UpdateFlags(object);
  if (object.m_ActiveInHierarchy != wasActive) RunCallbacks(object);
}

void Lifecycle::Refresh(Component& component) {
  if (component.gameObject().m_ActiveInHierarchy) Wake(component);
  UpdateRunning(component);
}

void Lifecycle::UpdateFlags(GameObject& object) {
  // Only a scene's hidden root is active without a parent; any other object that hangs from
  // nothing is inactive.
  const bool isParentActive = object.m_Parent ? object.m_Parent->m_ActiveInHierarchy : object.m_IsSceneRoot;
  const bool isActive = isParentActive && object.m_ActiveSelf && !object.m_IsDying;
  // Children depend on this flag alone, so when it stays the same nothing below can change.
  if (std::exchange(object.m_ActiveInHierarchy, isActive) == isActive) return;
  for (const auto& child : object.m_Children) UpdateFlags(*child);
}

void Lifecycle::RunCallbacks(GameObject& object) {
  const std::vector<Component*> components = Snapshot(object.m_Components);
  // Tested once, not for each: a component that deactivates its object does not keep the others asleep.
  if (object.m_ActiveInHierarchy) {
    for (Component* component : components) Wake(*component);
  }
  for (Component* component : components) UpdateRunning(*component);
  for (GameObject* child : Snapshot(object.m_Children)) RunCallbacks(*child);
}

void Lifecycle::Wake(Component& component) {
  // Marked before the call, so Awake runs once even if it leads back here.
  if (component.m_IsDying || std::exchange(component.m_IsAwake, true)) return;
  Log::Guard([&] { component.Awake(); });
}

void Lifecycle::UpdateRunning(Component& component) {
  const bool shouldRun = component.m_IsAwake && component.m_Enabled && !component.m_IsDying &&
                         component.gameObject().m_ActiveInHierarchy;
  // Only a change goes on, so a repeated refresh does not call OnEnable or OnDisable twice in a
  // row.
  if (std::exchange(component.m_IsRunning, shouldRun) == shouldRun) return;

  if (NeedsFrames(component) && !std::exchange(component.m_IsListed, true)) s_Listed.emplace_back(component);
  Log::Guard([&] { shouldRun ? component.OnEnable() : component.OnDisable(); });
}

bool Lifecycle::NeedsFrames(const Component& component) {
  return component.m_IsRunning && (component.m_WantsUpdate || component.m_WantsLateUpdate);
}

void Lifecycle::RunStarts() {
  // The list grows as starts enable other components, and those start in this pass too.
  for (std::size_t i = 0; i < s_Listed.size(); ++i) {
    // Fetched anew by index, as a callback may lengthen the list and move its storage.
    Component* component = s_Listed[i].get();
    if (!component || !component->m_IsRunning || std::exchange(component->m_IsStarted, true)) continue;
    Log::Guard([&] { component->Start(); });
  }
}

void Lifecycle::RunUpdates() { RunEachFrame(&Component::m_WantsUpdate, &Component::Update); }

void Lifecycle::RunLateUpdates() { RunEachFrame(&Component::m_WantsLateUpdate, &Component::LateUpdate); }

void Lifecycle::RunEachFrame(bool Component::* wants, void (Component::*callback)()) {
  for (std::size_t i = 0; i < s_Listed.size(); ++i) {
    Component* component = s_Listed[i].get();
    // A component enabled during this pass is reached at the end of the list but has not started,
    // so its first update waits until RunStarts has run.
    if (!component || !component->m_IsRunning || !component->m_IsStarted || !(component->*wants)) continue;
    Log::Guard([&] { (component->*callback)(); });
  }
}

void Lifecycle::DestroyLater(Object& object) { s_Doomed.emplace_back(object); }

void Lifecycle::FinishFrame() {
  // Callbacks and destructors may doom further objects, so this repeats until both lists are
  // empty. Each batch is taken out first, which lets them append meanwhile.
  while (!s_Doomed.empty() || !s_Dead.empty()) {
    for (const Ref<Object>& doomed : std::exchange(s_Doomed, {})) {
      if (const auto object = doomed.As<GameObject>()) DestroyNow(*object);
      if (const auto component = doomed.As<Component>()) DestroyNow(*component);
    }
    std::exchange(s_Dead, {});
  }
  std::erase_if(s_Listed, [](const Ref<Component>& component) {
    // Clearing the mark lets UpdateRunning list the component again later, at the end. One that is
    // disabled and enabled again before this point keeps its place.
    if (component) component->m_IsListed = NeedsFrames(*component);
    return !component || !component->m_IsListed;
  });
}

void Lifecycle::DestroyNow(GameObject& object) {
  if (std::exchange(object.m_IsDying, true)) return;
  // With m_IsDying set, this makes the subtree inactive, so OnDisable runs throughout before the
  // first OnDestroy. Detaching comes last, so the callbacks still find the object in its place.
  Refresh(object);
  SayFarewell(object);
  CutReferences(object);
  s_Dead.push_back(object.Detach());
}

void Lifecycle::DestroyNow(Component& component) {
  SayFarewell(component);
  component.MarkDestroyed();
  auto& components = component.gameObject().m_Components;
  // Looked up after the farewell, as its callbacks may have changed the vector.
  const auto owner = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
  s_Dead.push_back(std::move(*owner));
  components.erase(owner);
}

void Lifecycle::SayFarewell(Component& component) {
  if (std::exchange(component.m_IsDying, true)) return;
  UpdateRunning(component);
  // A component that never had its Awake gets no OnDestroy either.
  if (component.m_IsAwake) Log::Guard([&] { component.OnDestroy(); });
}

void Lifecycle::SayFarewell(GameObject& object) {
  for (Component* component : Snapshot(object.m_Components)) SayFarewell(*component);
  for (GameObject* child : Snapshot(object.m_Children)) {
    if (child->m_Parent == &object) SayFarewell(*child);  // A callback may have moved it to safety.
  }
}

void Lifecycle::CutReferences(GameObject& object) {
  // Marks the children too, so one that was also doomed by itself is not destroyed a second time.
  object.m_IsDying = true;
  object.MarkDestroyed();
  for (const auto& component : object.m_Components) component->MarkDestroyed();
  for (const auto& child : object.m_Children) CutReferences(*child);
}

}  // namespace korvane::platform
