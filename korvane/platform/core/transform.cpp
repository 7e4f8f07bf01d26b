/*
 * Stores position, rotation and scale relative to the parent and derives the world values from the
 * chain of parents. localToWorld caches its matrix, and MarkMoved marks it stale here and below,
 * to be rebuilt when next read. The world setters convert into the parent's space and go through
 * the local setters, which send the notices. Reparent combines these steps for a new parent, while
 * Find and the sibling methods work on the parent objects' lists of children.
 */
#include "korvane/platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "korvane/platform/core/lifecycle.h"
#include "korvane/platform/core/scene.h"
#include "korvane/platform/core/type.h"

namespace korvane::platform {
namespace {

// Works axis by axis, so one zero divisor leaves the other two axes exact.
Vector3 DivideOr(Vector3 value, Vector3 divisor, Vector3 fallback) {
  for (int i = 0; i < 3; ++i) value[i] = divisor[i] != 0 ? value[i] / divisor[i] : fallback[i];
  return value;
}

}  // namespace

void Transform::Describe(Type<Transform>& type) {
  type.Field("position", &Transform::m_LocalPosition)
      .Field("rotation", &Transform::m_LocalRotation)
      .Field("scale", &Transform::m_LocalScale);
}

void Transform::setLocalPosition(Vector3 position) {
  // exchange stores the new value and returns the old one, so setting an equal value sends no
  // notice.
  if (std::exchange(m_LocalPosition, position) != position) MarkMoved();
}

void Transform::setLocalRotation(Quaternion rotation) {
  if (std::exchange(m_LocalRotation, rotation) != rotation) MarkMoved();
}

void Transform::setLocalScale(Vector3 scale) {
  if (std::exchange(m_LocalScale, scale) != scale) MarkMoved();
}

void Transform::setPosition(Vector3 position) {
  setLocalPosition(parent() ? parent()->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
  return parent() ? parent()->rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::setRotation(Quaternion rotation) {
  setLocalRotation(parent() ? glm::inverse(parent()->rotation()) * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
  return parent() ? parent()->lossyScale() * m_LocalScale : m_LocalScale;
}

const Matrix& Transform::localToWorld() const {
  if (!m_IsStale) return m_LocalToWorld;

  Matrix local = glm::mat4_cast(m_LocalRotation);
  // Scaling the columns of the rotation makes the scale act before the rotation. The position goes
  // in last, through the virtual getter, so an override of it counts.
  for (int i = 0; i < 3; ++i) local[i] *= m_LocalScale[i];
  local[3] = Vector4(localPosition(), 1);
  const GameObject* above = gameObject().parent();
  // Reading the parent's matrix refreshes that one too. Were it left stale above a fresh child,
  // the next MarkMoved on the parent would stop at once and the child would keep an old matrix.
  m_LocalToWorld = above ? above->transform().localToWorld() * local : local;
  m_IsStale = false;
  return m_LocalToWorld;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 inParent = parent() ? parent()->InverseTransformPoint(world) : world;
  // Undoes position, rotation and scale in the reverse order. For an unrotated root at 10 with
  // scale 2, the world value 16 gives (16 - 10) / 2 = 3.
  return DivideOr(glm::inverse(m_LocalRotation) * (inParent - localPosition()), m_LocalScale, Vector3(0));
}

Ref<Transform> Transform::parent() const {
  const GameObject* above = gameObject().parent();
  return above ? &above->transform() : nullptr;
}

void Transform::SetParent(Ref<Transform> parent, bool worldPositionStays) {
  if (parent == this->parent()) return;
  if (parent && parent->IsChildOf(*this))
    throw ArgumentException(gameObject().path() + " cannot hang below itself.");
  Reparent(SceneManager::HolderFor(parent), worldPositionStays);
}

void Transform::Reparent(GameObject& holder, bool worldPositionStays) {
  if (gameObject().m_IsDying || gameObject().m_Parent == &holder) return;

  // These must be read before the move, as afterwards they would be worked out from the new
  // parent. Reading the position also refreshes the matrix, so the MarkMoved below does not stop
  // short at this object.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  gameObject().MoveUnder(holder);
  MarkMoved();
  FollowParent();
  if (worldPositionStays) PlaceAt(worldPosition, worldRotation, worldScale);
  NotifyParentChanged();
  Lifecycle::Refresh(gameObject());
}

void Transform::PlaceAt(Vector3 position, Quaternion rotation, Vector3 scale) {
  setPosition(position);
  setRotation(rotation);
  // A world scale of 6 under a parent scaled by 3 gives a local 2. On an axis where the parent's
  // scale is 0 no local value would do, so the present one stays.
  setLocalScale(parent() ? DivideOr(scale, parent()->lossyScale(), m_LocalScale) : scale);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const GameObject* each = &gameObject(); each; each = each->parent()) {
    if (each == &ancestor.gameObject()) return true;
  }
  return false;
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    throw ArgumentException(gameObject().path() + " has no child number " + std::to_string(index) + ".");
  }
  return gameObject().children()[index]->transform();
}

std::vector<Ref<Transform>> Transform::children() const {
  std::vector<Ref<Transform>> children;
  for (const auto& child : gameObject().children()) children.emplace_back(child->transform());
  return children;
}

Ref<Transform> Transform::Find(std::string_view path) const {
  const GameObject* object = &gameObject();
  while (path.starts_with('/') && object->m_Parent) object = object->m_Parent;

  while (object && !path.empty()) {
    const std::string_view step = path.substr(0, path.find('/'));
    // Removes the step and its slash. The last step has no slash after it, hence the limit to what
    // is left.
    path.remove_prefix(std::min(step.size() + 1, path.size()));
    if (step == "..") {
      object = object->m_Parent;
    } else if (!step.empty() && step != ".") {
      const auto child = std::ranges::find(object->m_Children, step, &GameObject::name);
      object = child == object->m_Children.end() ? nullptr : child->get();
    }
  }
  // The walk may pass through the holder of the roots, so "../Other" leads from one root to
  // another, but a path that ends on the holder gives nothing.
  return object && !object->m_IsSceneRoot ? &object->transform() : nullptr;
}

int Transform::siblingIndex() const {
  if (!gameObject().m_Parent) return 0;
  const auto& siblings = gameObject().m_Parent->m_Children;
  return static_cast<int>(std::ranges::find(siblings, &gameObject(), &std::unique_ptr<GameObject>::get) -
                          siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  GameObject* holder = gameObject().m_Parent;
  if (!holder) return;
  auto& siblings = holder->m_Children;
  const auto from = siblings.begin() + siblingIndex();
  // The list holds at least this object, so the upper bound is never below 0.
  const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;

  // Rotating shifts only the objects between the two places. In A B C D, moving A to index 2 gives
  // B C A D, and moving C to index 0 gives C A B D.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  holder->NotifyChildrenChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

void Transform::MarkMoved() {
  // Everything below a stale transform is stale already, so the walk can end here. Further moves
  // send no notice until the matrix has been read again.
  if (std::exchange(m_IsStale, true)) return;
  gameObject().Notify(&Component::OnTransformChanged);
  for (const auto& child : gameObject().children()) child->transform().MarkMoved();
}

// Has no such shortcut: the whole subtree hears of it, since a new parent higher up concerns each
// object below.
void Transform::NotifyParentChanged() {
  gameObject().Notify(&Component::OnParentChanged);
  for (const auto& child : gameObject().children()) child->transform().NotifyParentChanged();
}

}  // namespace korvane::platform
