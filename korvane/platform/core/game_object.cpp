/*
 * Keeps the tree of game objects, passing creation and cloning to SceneBuilder, and activation and
 * destruction to Lifecycle. Each node owns its components and children through unique_ptr, so a
 * change of parent moves ownership from one list to another. SetActive and AddComponent change the
 * object first and call Lifecycle::Refresh afterwards, which brings the active state and the
 * callbacks into line with it.
 */
#include "korvane/platform/core/game_object.h"

#include <algorithm>

#include "korvane/platform/core/lifecycle.h"
#include "korvane/platform/core/rect_transform.h"
#include "korvane/platform/core/scene_builder.h"
#include "korvane/platform/core/type.h"

namespace korvane::platform {

Ref<GameObject> GameObject::Create(std::string name, Ref<Transform> parent) {
  return SceneBuilder::Create(std::move(name), TypeOf<Transform>(), parent);
}

Ref<GameObject> GameObject::CreateRect(std::string name, Ref<Transform> parent) {
  return SceneBuilder::Create(std::move(name), TypeOf<RectTransform>(), parent);
}

GameObject::GameObject(std::string name, const TypeInfo& transformType) : m_Name(std::move(name)) {
  // Attach refuses a transform once m_Transform is set. It is still null here, so this first one
  // passes.
  m_Transform = static_cast<Transform*>(&Attach(transformType));
  ++s_LiveCount;
}

GameObject::~GameObject() { --s_LiveCount; }

std::string GameObject::path() const { return (parent() ? parent()->path() : "") + "/" + m_Name; }

const std::string& GameObject::origin() const {
  const GameObject* object = this;
  while (object->m_Origin.empty() && object->m_Parent) object = object->m_Parent;
  // The hidden root of a scene, or of a template's, has its name.
  return object->m_Origin.empty() ? object->m_Name : object->m_Origin;
}

RectTransform& GameObject::rectTransform() const {
  if (auto* rect = dynamic_cast<RectTransform*>(m_Transform)) return *rect;
  throw MissingObjectException(path() + " has no RectTransform.");
}

void GameObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_ActiveSelf = active;
  if (m_Parent) m_Parent->NotifyChildrenChanged();
  // Comes last because it may run callbacks, which then find the flag set and the parent told.
  // Under an inactive parent the state in the hierarchy stays false, so activating the object
  // wakes nothing yet.
  Lifecycle::Refresh(*this);
}

void GameObject::Destroy() { Lifecycle::DestroyLater(*this); }

void GameObject::DontDestroyOnLoad() { m_Transform->Reparent(*SceneManager::keptScene().m_Root, true); }

Component& GameObject::AddComponent(const TypeInfo& type) {
  Component& component = Attach(type);
  Lifecycle::Refresh(component);
  return component;
}

GameObject& GameObject::AddChild(std::string name, const TypeInfo& transformType) {
  std::unique_ptr<GameObject> child(new GameObject(std::move(name), transformType));
  child->m_Parent = this;
  return *m_Children.emplace_back(std::move(child));
}

Component& GameObject::Attach(const TypeInfo& type) {
  if (!type.create) throw ArgumentException(type.name + " is abstract.");
  std::unique_ptr<Component> component = type.create();
  if (m_Transform && dynamic_cast<Transform*>(component.get())) {
    throw ArgumentException("An object gets its transform when it is created.");
  }
  // Set after type.create() returns, so a component's constructor cannot use its object yet. The
  // address of the type is kept, so the TypeInfo has to outlive the component.
  component->m_GameObject = this;
  component->m_Type = &type;
  return *m_Components.emplace_back(std::move(component));
}

void GameObject::MoveUnder(GameObject& parent) {
  // Detach clears m_Parent, so the new parent is set after it. The old parent's components are
  // told before the new parent's.
  std::unique_ptr<GameObject> self = Detach();
  m_Parent = &parent;
  parent.m_Children.push_back(std::move(self));
  parent.NotifyChildrenChanged();
}

std::unique_ptr<GameObject> GameObject::Detach() {
  // The object must have a parent. The returned pointer is its sole owner: dropping it deletes the
  // object and everything below it.
  GameObject& parent = *std::exchange(m_Parent, nullptr);
  const auto owner = std::ranges::find(parent.m_Children, this, &std::unique_ptr<GameObject>::get);
  std::unique_ptr<GameObject> self = std::move(*owner);
  parent.m_Children.erase(owner);
  parent.NotifyChildrenChanged();
  return self;
}

void GameObject::NotifyChildrenChanged() const { Notify(&Component::OnChildrenChanged); }

void GameObject::Notify(void (Component::*callback)()) const {
  for (const auto& component : m_Components) {
    if (component->m_IsRunning) (*component.*callback)();
  }
}

Ref<GameObject> Instantiate(const GameObject& original, Ref<Transform> parent, bool worldPositionStays) {
  return SceneBuilder::Instantiate(original, parent, worldPositionStays);
}

}  // namespace korvane::platform
