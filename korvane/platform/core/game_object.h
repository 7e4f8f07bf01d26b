#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "korvane/platform/core/asset.h"
#include "korvane/platform/core/type_info.h"

namespace korvane::platform {

class RectTransform;
class Transform;

/// A named node of a scene. It owns its components and its children.
class GameObject final : public Object {
 public:
  /// An empty, active object under `parent`, or at the root of the active scene.
  static Ref<GameObject> Create(std::string name, Ref<Transform> parent = nullptr);
  /// The same with a `RectTransform`, as everything in a canvas needs.
  static Ref<GameObject> CreateRect(std::string name, Ref<Transform> parent = nullptr);

  ~GameObject() override;

  const std::string& name() const override { return m_Name; }
  void setName(std::string name) { m_Name = std::move(name); }
  /// Such as "/Canvas/Window/Title".
  std::string path() const;
  /// Where the object's data is to be found: the key of the template that the nearest copy at or above it
  /// was made from, or else the name of its scene.
  const std::string& origin() const;

  Transform& transform() const { return *m_Transform; }
  /// Throws `MissingObjectException` when the transform is a plain one.
  RectTransform& rectTransform() const;

  bool activeSelf() const { return m_ActiveSelf; }
  bool activeInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool active);

  /// Destroys the object, with everything below it, at the end of the frame.
  void Destroy();
  /// Makes the object a root that survives scene changes.
  void DontDestroyOnLoad();

  /// Null for a root.
  GameObject* parent() const { return m_Parent && !m_Parent->m_IsSceneRoot ? m_Parent : nullptr; }
  /// For walks that change nothing: any change of the hierarchy invalidates these two.
  std::span<const std::unique_ptr<GameObject>> children() const { return m_Children; }
  std::span<const std::unique_ptr<Component>> components() const { return m_Components; }

  /// On an active object the component is created and enabled at once. Include "type.h" to call it.
  template <class T>
  Ref<T> AddComponent() {
    return static_cast<T&>(AddComponent(TypeOf<T>()));
  }
  Component& AddComponent(const TypeInfo& type);

  /// T may be any base class or interface. These two are defined in "component.h".
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;

  /// The nearest on this object or above it, active or not.
  template <class T>
  Ref<T> GetComponentInParent() const {
    for (const GameObject* each = this; each; each = each->parent()) {
      if (Ref<T> match = each->GetComponent<T>()) return match;
    }
    return nullptr;
  }

  /// The first on this object or below it, depth first. Only the children's own active flags count, so an
  /// inactive object still finds its parts.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    if (Ref<T> match = GetComponent<T>()) return match;
    for (const auto& child : m_Children) {
      if (!includeInactive && !child->m_ActiveSelf) continue;
      if (Ref<T> match = child->GetComponentInChildren<T>(includeInactive)) return match;
    }
    return nullptr;
  }

  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<Ref<T>> matches = GetComponents<T>();
    for (const auto& child : m_Children) {
      if (!includeInactive && !child->m_ActiveSelf) continue;
      for (Ref<T>& match : child->GetComponentsInChildren<T>(includeInactive)) matches.push_back(match);
    }
    return matches;
  }

  /// Keeps an asset loaded for as long as this object, or a clone of it, exists.
  void Retain(std::shared_ptr<Asset> asset) { m_Retained.push_back(std::move(asset)); }

  /// How many game objects exist, templates included.
  static int liveCount() { return s_LiveCount; }

 private:
  friend class Transform;
  friend class RectTransform;
  friend class Scene;
  friend class SceneBuilder;
  friend class SceneManager;
  friend class Lifecycle;

  GameObject(std::string name, const TypeInfo& transformType);

  /// These four change the structure and wake nothing.
  GameObject& AddChild(std::string name, const TypeInfo& transformType);
  Component& Attach(const TypeInfo& type);
  void MoveUnder(GameObject& parent);
  std::unique_ptr<GameObject> Detach();

  void NotifyChildrenChanged() const;
  void Notify(void (Component::*callback)()) const;

  static inline int s_LiveCount = 0;

  std::string m_Name;
  Transform* m_Transform = nullptr;
  /// The roots of a scene hang from a hidden object, so that every object has siblings and an owner.
  GameObject* m_Parent = nullptr;
  std::vector<std::shared_ptr<Asset>> m_Retained;
  std::vector<std::unique_ptr<Component>> m_Components;
  std::vector<std::unique_ptr<GameObject>> m_Children;
  /// Of the root of a copy: the origin of what it was copied from.
  std::string m_Origin;
  bool m_IsSceneRoot = false;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = false;
  bool m_IsDying = false;
};

/// Clones an object with everything below it, under `parent` or at the root of the active scene.
/// References that stay inside the original lead to the same places in the copy. The copy has the
/// original's name, and its local placement unless `worldPositionStays`.
Ref<GameObject> Instantiate(const GameObject& original, Ref<Transform> parent = nullptr,
                            bool worldPositionStays = false);

}  // namespace korvane::platform
