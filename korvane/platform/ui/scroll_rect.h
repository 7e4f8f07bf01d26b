#pragma once

#include "korvane/platform/ui/scrollbar.h"

namespace korvane::platform {

/// Moves its content behind a viewport, by drag, wheel or scroll bar. A `RectMask` on the viewport hides what
/// lies outside. It runs on unscaled time. An override of any of its callbacks calls this one's.
class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
 public:
  /// What happens at the content's edges.
  enum class MovementType { Unrestricted, Elastic, Clamped };

  static void Describe(Type<ScrollRect>& type);

  Ref<RectTransform> content() const { return m_Content; }
  /// Unless another is given, its own rectangle.
  RectTransform& viewport() const { return m_Viewport ? *m_Viewport : gameObject().rectTransform(); }
  Ref<Scrollbar> horizontalScrollbar() const { return m_HorizontalScrollbar; }
  Ref<Scrollbar> verticalScrollbar() const { return m_VerticalScrollbar; }

  bool horizontal() const { return m_Horizontal; }
  bool vertical() const { return m_Vertical; }
  MovementType movementType() const { return m_MovementType; }
  bool inertia() const { return m_Inertia; }

  /// (0, 0) shows the content's lower left corner and (1, 1) its upper right. Content that fits counts as
  /// showing its upper left.
  Vector2 normalizedPosition() const;
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void setHorizontalNormalizedPosition(float position) { SetNormalizedPosition(0, position); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float position) { SetNormalizedPosition(1, position); }

  /// Of the content, in units a second.
  Vector2 velocity() const { return m_Velocity; }
  void StopMovement() { m_Velocity = {0, 0}; }
  bool isDragging() const { return m_DraggingPointer.has_value(); }

  void OnPotentialDrag(const PointerEventData&) override { StopMovement(); }
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;

  /// Raised with the normalised position, late in each frame in which it or a size has changed.
  Event<Vector2> onValueChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Vector2 freeAxes() const { return {m_Horizontal, m_Vertical}; }
  /// In the viewport's space, and never smaller than the viewport.
  Rect ContentBounds() const;
  /// How far the content, moved by `shift`, would have to come back to cover the viewport.
  Vector2 Overshoot(Vector2 shift) const;
  void Move(Vector2 shift);
  void Coast(float seconds);
  void SetNormalizedPosition(int axis, float position);
  void FollowHorizontalBar(float value);
  void FollowVerticalBar(float value);
  void UpdateScrollbars(const Rect& bounds);

  Ref<RectTransform> m_Content;
  Ref<RectTransform> m_Viewport;
  Ref<Scrollbar> m_HorizontalScrollbar;
  Ref<Scrollbar> m_VerticalScrollbar;
  bool m_Horizontal = true;
  bool m_Vertical = true;
  MovementType m_MovementType = MovementType::Elastic;
  bool m_Inertia = true;
  /// The share of its speed that coasting content has left after a second.
  float m_DecelerationRate = 0.135f;
  /// Units to a notch of the wheel.
  float m_ScrollSensitivity = 48;

  Vector2 m_Velocity;
  std::optional<int> m_DraggingPointer;
  /// From the pointer to the content, in the viewport's space.
  Vector2 m_Grip;
  Vector2 m_LastPosition;
  Rect m_LastBounds;
  Rect m_LastView;
};

}  // namespace korvane::platform
