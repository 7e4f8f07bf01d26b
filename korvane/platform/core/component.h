#pragma once

#include <vector>

#include "korvane/platform/core/game_object.h"

namespace korvane::platform {

/// A behaviour or a piece of data on a game object. Derive from it, override the callbacks that you need,
/// and list the data in `Describe` (see `Type`). An error out of a callback is logged.
class Component : public Object {
 public:
  static void Describe(Type<Component>&) {}

  /// The name of its game object.
  const std::string& name() const override { return m_GameObject->name(); }
  const TypeInfo& typeInfo() const { return *m_Type; }

  /// These two cannot be used in a constructor; use `Awake`.
  GameObject& gameObject() const { return *m_GameObject; }
  Transform& transform() const { return m_GameObject->transform(); }

  bool enabled() const { return m_Enabled; }
  void setEnabled(bool enabled);
  /// True from just before `OnEnable` until just before `OnDisable`.
  bool isActiveAndEnabled() const { return m_IsRunning; }

  /// Removes this component from its object at the end of the frame. A transform cannot be removed.
  void Destroy();

  template <class T>
  Ref<T> GetComponent() const {
    return m_GameObject->GetComponent<T>();
  }
  template <class T>
  Ref<T> GetComponentInParent() const {
    return m_GameObject->GetComponentInParent<T>();
  }
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    return m_GameObject->GetComponentsInChildren<T>(includeInactive);
  }

 protected:
  /// Once, when the object is first active in the hierarchy. All fields and references are set by then.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Once, before the first `Update`.
  virtual void Start() {}
  virtual void OnDisable() {}
  /// Only for a component that has had its `Awake`. References to it are still good.
  virtual void OnDestroy() {}

  // The next four reach only components that are active and enabled. They are for marking things dirty,
  // and must not change the hierarchy.

  /// The world placement changed. It is not called again until someone has read the new one.
  virtual void OnTransformChanged() {}
  /// The size or the pivot of the rect transform changed.
  virtual void OnRectChanged() {}
  /// The object, or one above it, was given another parent.
  virtual void OnParentChanged() {}
  /// A direct child came, went, changed its place among its siblings, or was switched on or off.
  virtual void OnChildrenChanged() {}

 private:
  friend class GameObject;
  friend class Transform;
  friend class RectTransform;
  friend class Lifecycle;
  friend class SceneBuilder;

  // A component that does not override these leaves the loop's lists at the first call, so that a screen
  // of idle components costs nothing. They are private so that no override can call them by accident.
  virtual void Update() { m_WantsUpdate = false; }
  virtual void LateUpdate() { m_WantsLateUpdate = false; }

  GameObject* m_GameObject = nullptr;
  const TypeInfo* m_Type = nullptr;
  bool m_Enabled = true;
  bool m_IsAwake = false;
  bool m_IsRunning = false;
  bool m_IsStarted = false;
  bool m_IsDying = false;
  bool m_IsListed = false;
  bool m_WantsUpdate = true;
  bool m_WantsLateUpdate = true;
};

template <class T>
Ref<T> GameObject::GetComponent() const {
  for (const auto& component : m_Components) {
    if (auto* match = dynamic_cast<T*>(component.get())) return {match, component->lifeline()};
  }
  return nullptr;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<T>> matches;
  for (const auto& component : m_Components) {
    if (auto* match = dynamic_cast<T*>(component.get())) matches.emplace_back(match, component->lifeline());
  }
  return matches;
}

/// Clones the component's object, and gives the same component of the copy.
template <std::derived_from<Component> T>
Ref<T> Instantiate(const T& original, Ref<Transform> parent = nullptr, bool worldPositionStays = false) {
  const auto siblings = original.gameObject().template GetComponents<T>();
  std::size_t index = 0;
  while (siblings.at(index).get() != &original) ++index;
  return Instantiate(original.gameObject(), parent, worldPositionStays)
      ->template GetComponents<T>()
      .at(index);
}

}  // namespace korvane::platform
