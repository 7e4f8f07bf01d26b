#pragma once

#include <string_view>
#include <vector>

#include "korvane/platform/core/component.h"
#include "korvane/platform/core/math.h"

namespace korvane::platform {

/// Where an object is: its place in the hierarchy, and its position, rotation and scale.
class Transform : public Component {
 public:
  static void Describe(Type<Transform>& type);

  virtual Vector3 localPosition() const { return m_LocalPosition; }
  virtual void setLocalPosition(Vector3 position);
  Quaternion localRotation() const { return m_LocalRotation; }
  void setLocalRotation(Quaternion rotation);
  Vector3 localScale() const { return m_LocalScale; }
  void setLocalScale(Vector3 scale);

  Vector3 position() const { return localToWorld()[3]; }
  void setPosition(Vector3 position);
  Quaternion rotation() const;
  void setRotation(Quaternion rotation);
  /// The product of the scales from here up.
  Vector3 lossyScale() const;

  const Matrix& localToWorld() const;
  Vector3 TransformPoint(Vector3 local) const { return localToWorld() * Vector4(local, 1); }
  /// An axis that is scaled to nothing gives 0.
  Vector3 InverseTransformPoint(Vector3 world) const;

  Ref<Transform> parent() const;
  /// Becomes the last child of `parent`, or a root of the active scene. Throws `ArgumentException` for a
  /// parent that lies below this object.
  void SetParent(Ref<Transform> parent, bool worldPositionStays = true);
  /// True for `ancestor` itself too.
  bool IsChildOf(const Transform& ancestor) const;

  int childCount() const { return static_cast<int>(gameObject().children().size()); }
  /// Throws `ArgumentException` out of range.
  Ref<Transform> GetChild(int index) const;
  /// The children as they are now, safe to walk while the hierarchy changes.
  std::vector<Ref<Transform>> children() const;
  /// Follows a path of names such as "Window/Title"; ".." goes up, and a leading "/" starts from the
  /// roots of this object's scene. Empty when it leads nowhere.
  Ref<Transform> Find(std::string_view path) const;

  int siblingIndex() const;
  /// Clamps the index.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 protected:
  void MarkMoved();
  /// The parent is another, or its rectangle has changed.
  virtual void FollowParent() {}

  Vector3 m_LocalPosition{0};
  Quaternion m_LocalRotation{1, 0, 0, 0};
  Vector3 m_LocalScale{1};

 private:
  friend class GameObject;
  friend class RectTransform;
  friend class SceneBuilder;

  void Reparent(GameObject& holder, bool worldPositionStays);
  void PlaceAt(Vector3 position, Quaternion rotation, Vector3 scale);
  void NotifyParentChanged();

  mutable Matrix m_LocalToWorld;
  /// When it is set here, it is set on everything below too.
  mutable bool m_IsStale = true;
};

}  // namespace korvane::platform
